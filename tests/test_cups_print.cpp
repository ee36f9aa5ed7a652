// Presses "Печать" in the sheet preview with the system's default printer and checks the PDF the
// queue delivered: texts as text, the sheet where and as large as the 96-dpi bitmap was printed.
// Run by cups_print.sh, which makes its test queue the default printer and names the folder the
// queue delivers jobs to in VELTRANO_CUPS_OUT.
#include "test_support.h"
#include "image_checks.h"
#include "core/render/card_painter.h"
#include "core/render/sheet.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QProcess>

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
} // namespace

class CupsPrintTest : public QObject {
    Q_OBJECT
private slots:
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
};

QTEST_MAIN(CupsPrintTest)
#include "test_cups_print.moc"
