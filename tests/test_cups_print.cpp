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
#include "ui/batch/batch_window.h"
#include "core/files/project_file.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>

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

    // "Печать листами" of the cards window: two cards a sheet on landscape paper, in the log's
    // order, each card's contact as text, every word on the paper.
    void printsCardSheetsFromTheLog()
    {
        const QString outDir = qEnvironmentVariable("VELTRANO_CUPS_OUT");
        if (outDir.isEmpty())
            QSKIP("run through cups_print.sh, which sets up the print queue");
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("cards")).clear();
        const QStringList before = pdfsIn(outDir);
        QTemporaryDir tmp;
        CardProject design = CardProject::initial();
        fillSample(design);
        design.log_on = 1;
        design.second_row_on = 0;
        const QString qso = tmp.filePath(QStringLiteral("design.qso"));
        writeAll(qso, writeProject(design));
        Program prog;
        QVERIFY(prog.w().openProject(qso));
        prog.prompts.files.push_back(QStringLiteral(VELTRANO_TEST_DATA "/batch.adi"));
        prog.find<QAction>(QStringLiteral("cards_from_log"))->trigger();
        auto *w = prog.w().findChild<BatchWindow *>(QStringLiteral("FormCards"));
        QVERIFY(w);
        w->findChild<QRadioButton *>(QStringLiteral("to_printer"))->click();
        auto *perSheet = w->findChild<QComboBox *>(QStringLiteral("sheet_count"));
        QVERIFY(perSheet->isEnabled());
        perSheet->setCurrentText(QStringLiteral("2"));
        QSignalSpy done(w, &BatchWindow::finished);
        prog.prompts.printAsOffered = true; // OK in the print dialog, on the default printer
        w->findChild<QPushButton *>(QStringLiteral("run"))->click();
        QVERIFY(done.count() > 0 || done.wait(60000));
        for (const AskedMessage &m : prog.prompts.messages)
            qWarning("%s", qPrintable(m.text));
        QVERIFY(prog.prompts.messages.empty());
        const QString summary = w->findChild<QLabel *>(QStringLiteral("summary"))->text();
        QVERIFY2(summary.contains(QString::fromUtf8("Создано карточек: 6 из 6 на принтере ") + QPrinterInfo::defaultPrinter().printerName()),
                 qPrintable(summary));

        const QString pdf = deliveredPdf(outDir, before);
        QVERIFY(!pdf.isEmpty());
        const QString info = output(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
        const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        const QSizeF paper(size.captured(1).toDouble(), size.captured(2).toDouble());
        // Sheets of six cards, two a sheet: the contacts in the log's order, with their dates.
        const QStringList perPage[] = {{"QQ2XYZ", "05.01.24", "QQ3AB/P", "10.01.24"},
                                       {"QQ2XYZ", "01.02.24", "QQ4CD", "15.03.24"},
                                       {"QQ4CD", "15.03.24", "QQ2XYZ", "01.04.24"}};
        static const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
        for (int page = 1; page <= 3; ++page) {
            const QString box = output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                                      QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
            QStringList words;
            for (auto it = word.globalMatch(box); it.hasNext();) {
                const auto m = it.next();
                const QRectF r(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
                words << m.captured(5).toUpper();
                QVERIFY2(QRectF(QPointF(), paper).contains(r), qPrintable(m.captured(5) + QStringLiteral(" off the paper")));
            }
            QCOMPARE(words.count(QStringLiteral("QQ1ABC")), 2); // the station's call, on both cards
            for (const QString &w : perPage[page - 1])
                QVERIFY2(words.contains(w), qPrintable(QStringLiteral("page %1: %2 not in %3").arg(page).arg(w, words.join(u' '))));
        }
        QFile::remove(pdf);
        QVERIFY(paper.width() > paper.height()); // landscape
    }

    // A sheet of Avery L7160 labels through "Печать…" of the labels window: A4 portrait as the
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
        prog.prompts.printAsOffered = true; // OK in the print dialog, on the default printer
        w->findChild<QPushButton *>(QStringLiteral("print_dialog"))->click();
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
