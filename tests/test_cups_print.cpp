// Presses "Печать" in the sheet preview and in the labels window with the system's default printer
// and checks the PDFs the queue delivered: texts as text, the sheet where and as large as the
// 96-dpi bitmap was printed, the label sheet on its own paper.
// Run by cups_print.sh, which makes its test queue the default printer and names the folder the
// queue delivers jobs to in VELTRANO_CUPS_OUT.
#include "test_support.h"
#include "image_checks.h"
#include "core/render/card_painter.h"
#include "core/render/sheet.h"
#include "ui/labels/labels_window.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

using namespace veltrano;
using namespace veltrano::test;

namespace {
QStringList pdfsIn(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

QString output(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF the queue delivered after `before`, once it is whole; empty when none came.
QString deliveredPdf(const QString &outDir, const QStringList &before)
{
    QString pdf;
    const auto arrived = [&] {
        for (const QString &f : pdfsIn(outDir))
            if (!before.contains(f))
                pdf = f;
        return !pdf.isEmpty();
    };
    QDeadlineTimer deadline(60000);
    while (!arrived() && !deadline.hasExpired())
        QTest::qWait(100);
    deadline.setRemainingTime(20000);
    while (!pdf.isEmpty() && QProcess::execute(QStringLiteral("pdfinfo"), {pdf}) != 0 && !deadline.hasExpired())
        QTest::qWait(100);
    return pdf;
}
} // namespace

class CupsPrintTest : public QObject {
    Q_OBJECT
private slots:
    // The windows' remembered choices and the printers' offsets stay out of the user's settings.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("labels")).clear();
    }

    void printsOnTheDefaultPrinter()
    {
        const QString outDir = qEnvironmentVariable("VELTRANO_CUPS_OUT");
        if (outDir.isEmpty())
            QSKIP("run through cups_print.sh, which sets up the print queue");
        const QStringList before = pdfsIn(outDir);

        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        DesignerWindow *d = openDesigner(prog);
        d->cardsPerSheet()->setEditText(QStringLiteral("4"));
        d->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QWidget *preview = topLevel("Form3");
        QVERIFY(preview);
        preview->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        for (const AskedMessage &m : prog.prompts.messages)
            qWarning("%s", qPrintable(m.text));
        QVERIFY(prog.prompts.messages.empty());
        // The window says which printer the sheet went to.
        QVERIFY(preview->findChild<QLabel *>(QStringLiteral("status"))->text().contains(QPrinterInfo::defaultPrinter().printerName())
                || preview->findChild<QLabel *>(QStringLiteral("status"))->text().contains(QPrinterInfo::defaultPrinter().description()));

        QString pdf;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QString &f : pdfsIn(outDir))
                    if (!before.contains(f))
                        pdf = f;
                return !pdf.isEmpty();
            }(),
            60000);
        // Let the queue finish writing it.
        QTRY_VERIFY_WITH_TIMEOUT(QProcess::execute(QStringLiteral("pdfinfo"), {pdf}) == 0, 20000);

        QTemporaryDir dir;
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf,
                                    dir.filePath(QStringLiteral("page"))}),
                 0);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        QFile::remove(pdf);
        // The cards' texts reached the printer as text.
        QCOMPARE(QString::fromUtf8(text.readAllStandardOutput()).count(QStringLiteral("QQ1ABC")), 4);

        const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")});
        QCOMPARE(pages.size(), 1);
        const QImage page(dir.filePath(pages.first()));
        QVERIFY(page.width() > page.height()); // landscape

        // The place and size the 96-dpi sheet bitmap was printed at: 200 and 400 twips off the
        // printable corner, one sheet pixel per 1/96 inch.
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        const QPointF corner = printer.pageLayout().paintRectPixels(96).topLeft();
        const QImage bitmap = composeSheet(renderCard(d->composition()), QStringLiteral("4"));
        const QRect expected =
            boundsOf(bitmap, isInk).translated((corner + QPointF(200 / 15.0, 400 / 15.0)).toPoint());
        const QRect ink = boundsOf(page, isInk);
        qInfo() << "printed ink" << ink << "bitmap's place" << expected;
        for (const auto &[a, b] : {std::pair{ink.left(), expected.left()}, {ink.top(), expected.top()},
                                   {ink.right(), expected.right()}, {ink.bottom(), expected.bottom()}})
            QVERIFY2(qAbs(a - b) <= 2, qPrintable(QStringLiteral("%1 against %2").arg(a).arg(b)));
    }

    // A sheet of Avery L7160 labels through "Печать" of the labels window: A4 portrait as the
    // sheet is, the texts as text in embedded fonts.
    void printsALabelSheet()
    {
        const QString outDir = qEnvironmentVariable("VELTRANO_CUPS_OUT");
        if (outDir.isEmpty())
            QSKIP("run through cups_print.sh, which sets up the print queue");
        if (!QFile::exists(QStringLiteral("/usr/share/libglabels-3.0/templates/avery-iso-templates.xml")))
            QSKIP("glabels-data is not installed");
        const QStringList before = pdfsIn(outDir);
        Program prog;
        prog.prompts.files.push_back(QStringLiteral(VELTRANO_TEST_DATA "/batch.adi"));
        prog.find<QAction>(QStringLiteral("labels_from_log"))->trigger();
        auto *w = prog.w().findChild<LabelsWindow *>(QStringLiteral("FormLabels"));
        QVERIFY(w);
        auto *search = w->findChild<QLineEdit *>(QStringLiteral("sheet_search"));
        search->setFocus();
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier); // over whatever it offers
        QTest::keyClicks(search, QStringLiteral("Avery L7160"));
        w->findChild<QPushButton *>(QStringLiteral("print"))->click();
        for (const AskedMessage &m : prog.prompts.messages)
            qWarning("%s", qPrintable(m.text));
        QVERIFY(prog.prompts.messages.empty());

        const QString pdf = deliveredPdf(outDir, before);
        QVERIFY(!pdf.isEmpty());
        const QString info = output(QStringLiteral("pdfinfo"), {pdf});
        const QString fonts = output(QStringLiteral("pdffonts"), {pdf});
        const QString text = output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QFile::remove(pdf);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842"))), qPrintable(info));
        QVERIFY2(fonts.count(u'\n') > 2, qPrintable(fonts)); // a heading, a rule and a font at least
        for (const char *s : {"QQ2XYZ", "QQ3AB/P", "QQ4CD", "To Radio"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
    }
};

QTEST_MAIN(CupsPrintTest)
#include "test_cups_print.moc"
