// Presses "Печать" in the sheet preview with the system's default printer and checks the PDF
// the queue wrote. Run by cups_print.sh, which makes a cups-pdf queue the default printer and
// names its output folder in VELTRANO_CUPS_OUT.
#include "test_support.h"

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
        QFile::remove(pdf);
        const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")});
        QCOMPARE(pages.size(), 1);
        const QImage page(dir.filePath(pages.first()));
        QRect ink;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        // Landscape: the sheet's long side lies along the paper's long side, whether the queue
        // turns the page or the drawing.
        const bool pageWide = page.width() > page.height();
        const bool inkWide = ink.width() > ink.height();
        QCOMPARE(inkWide, pageWide);
        // Four cards cover about 1053 x 669 sheet pixels, at one sheet pixel per 1/96 inch.
        const int longSide = qMax(ink.width(), ink.height());
        QVERIFY2(longSide > 1030 && longSide < 1075, qPrintable(QString::number(longSide)));
    }
};

QTEST_MAIN(CupsPrintTest)
#include "test_cups_print.moc"
