// The paper holds the whole card: on A4 and Letter, for one to four cards a sheet, every card of
// the sheet's PDF (the command line's and the menu's) and of the printed page lies whole inside
// the printable area, at its real size; where the paper cannot hold them, the program says so
// before it makes anything and the user chooses fewer cards or the stated scale. Every page is
// read back: its words by pdftotext, its ink by pdftoppm.
#include "test_support.h"

#include "core/files/project_file.h"
#include "pdf_words.h"
#include "ui/designer/designer_window.h"

#include <QAction>
#include <QComboBox>
#include <QPageSize>
#include <QRegularExpression>

using namespace veltrano;
using namespace veltrano::test;

namespace {
constexpr double kMarginPt = 10; // a sheet PDF's printable area: 10 points in from every edge
constexpr double kCardWidthPt = 523 * 0.75;

bool popplerMissing()
{
    for (const char *tool : {"pdftoppm", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return true;
    return false;
}

// The page at 72 dpi: one pixel a point.
QImage pageAt72(const QString &pdf)
{
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("p"))});
    return QImage(dir.filePath(QStringLiteral("p.png"))).convertToFormat(QImage::Format_RGB32);
}

QRect inkOf(const QImage &img)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The sheet on the page: `cards` whole cards (each its call sign and its log's last caption),
// and no ink outside `printable` (points); the cards' pitch tells the scale they were drawn at.
QString checkSheet(const QString &pdf, int cards, const QRectF &printable, double percent = 100)
{
    const QVector<PdfPage> pages = pdfPages(pdf);
    if (pages.size() != 1)
        return QStringLiteral("%1 pages").arg(pages.size());
    QVector<QRectF> calls;
    int rst = 0;
    for (const PdfWord &w : pages[0].words) {
        if (w.text == u"QQ1ABC")
            calls.append(w.box);
        rst += w.text == u"RST";
        if (!printable.contains(w.box))
            return QStringLiteral("\"%1\" at %2,%3 outside the printable area").arg(w.text).arg(w.box.right()).arg(w.box.bottom());
    }
    if (calls.size() != cards || rst != cards)
        return QStringLiteral("%1 call signs and %2 logs for %3 cards").arg(calls.size()).arg(rst).arg(cards);
    const QRect ink = inkOf(pageAt72(pdf));
    if (!printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(ink)))
        return QStringLiteral("ink %1..%2 x %3..%4 outside %5..%6 x %7..%8")
            .arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom())
            .arg(printable.left()).arg(printable.right()).arg(printable.top()).arg(printable.bottom());
    // Two cards side by side stand 530 designer pixels apart at real size.
    for (const QRectF &a : calls)
        for (const QRectF &b : calls)
            if (qAbs(a.top() - b.top()) < 1 && b.left() - a.left() > 100) {
                const double pitch = (b.left() - a.left()) / (530 * 0.75) * 100;
                if (qAbs(pitch - percent) > 0.3)
                    return QStringLiteral("cards drawn at %1 %, not %2 %").arg(pitch).arg(percent);
            }
    // At real size a card's call sign is as wide as on the designer.
    if (percent == 100 && !calls.isEmpty() && calls[0].width() > kCardWidthPt)
        return QStringLiteral("call sign %1 pt wide").arg(calls[0].width());
    return {};
}

QSizeF landscapePt(const char *paper)
{
    return QPageSize(qstrcmp(paper, "letter") == 0 ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Point).transposed();
}
} // namespace

class PaperFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        CardProject p = CardProject::initial();
        fillSample(p);
        p.log_on = 1;
        QVERIFY(m_dir.isValid());
        writeAll(m_dir.filePath(QStringLiteral("card.qso")), writeProject(p));
    }

    // --export x.pdf --sheet N --paper P: a sheet the paper holds is made at real size; one it
    // does not is refused, naming how many cards fit and the scale --fit would use, and --fit
    // makes it at that scale, every card whole.
    void commandLine_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("fits");
        for (const char *paper : {"a4", "letter"})
            for (int n = 1; n <= 4; ++n)
                QTest::addRow("%s, %d", paper, n) << QString::fromLatin1(paper) << n << (qstrcmp(paper, "a4") == 0 || n <= 2);
    }
    void commandLine()
    {
        if (popplerMissing())
            QSKIP("poppler-utils is not installed");
        QFETCH(QString, paper);
        QFETCH(int, cards);
        QFETCH(bool, fits);
        const QString pdf = m_dir.filePath(QStringLiteral("sheet-%1-%2.pdf").arg(paper).arg(cards));
        QFile::remove(pdf);
        const QStringList args = {QStringLiteral("--export"), pdf, QStringLiteral("--project"), m_dir.filePath(QStringLiteral("card.qso")),
                                  QStringLiteral("--sheet"), QString::number(cards), QStringLiteral("--paper"), paper};
        const QSizeF page = landscapePt(qPrintable(paper));
        const QRectF printable(kMarginPt, kMarginPt, page.width() - 2 * kMarginPt, page.height() - 2 * kMarginPt);
        Run r = runProgramAt(QStringLiteral(VELTRANO_EXE), args);
        if (fits) {
            QVERIFY2(r.status == 0, qPrintable(r.err));
            const QString problem = checkSheet(pdf, cards, printable);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            return;
        }
        QCOMPARE(r.status, 2);
        QVERIFY(!QFile::exists(pdf));
        const auto said = QRegularExpression(QStringLiteral(R"(--sheet 2\b.*\b(\d+) % \(--fit\))")).match(r.err);
        QVERIFY2(said.hasMatch() && r.err.contains(QStringLiteral("Letter")), qPrintable(r.err));
        const int percent = said.captured(1).toInt();
        QVERIFY2(percent >= 90 && percent < 100, qPrintable(r.err));

        r = runProgramAt(QStringLiteral(VELTRANO_EXE), args + QStringList{QStringLiteral("--fit")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("%1 %").arg(percent)), qPrintable(r.err));
        const QString problem = checkSheet(pdf, cards, printable, percent);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The menu's sheet PDF and the printer (Ctrl+P, printed to a PDF file) on Letter: four cards
    // do not fit, and the user is asked first; each answer gives whole cards, cancel gives nothing.
    void windowsAskFirst_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("answer"); // the item chosen; -1 cancels
        QTest::addColumn<int>("cards");
        for (const char *route : {"export_sheet", "print_dialog"}) {
            QTest::addRow("%s, fewer cards", route) << QString::fromLatin1(route) << 0 << 2;
            QTest::addRow("%s, smaller sheet", route) << QString::fromLatin1(route) << 1 << 4;
            QTest::addRow("%s, cancelled", route) << QString::fromLatin1(route) << -1 << 0;
        }
    }
    void windowsAskFirst()
    {
        if (popplerMissing())
            QSKIP("poppler-utils is not installed");
        QFETCH(QString, route);
        QFETCH(int, answer);
        QFETCH(int, cards);
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        openDesigner(prog)->cardsPerSheet()->setEditText(QStringLiteral("4"));
        const QString pdf = prog.path(QStringLiteral("sheet.pdf"));
        const bool printer = route == u"print_dialog";
        if (printer) {
            prog.prompts.printToPdf = pdf;
            prog.prompts.printPaper = QPageSize(QPageSize::Letter);
        } else {
            prog.prompts.files = {pdf};
            prog.prompts.filters = {2}; // PDF
            prog.prompts.items = {QStringLiteral("Letter")};
        }
        // The answer to the question about the paper, picked from the items it offers.
        prog.prompts.items.push_back(std::nullopt);
        prog.find<QAction>(route)->trigger();
        const auto question = std::find_if(prog.prompts.itemRequests.begin(), prog.prompts.itemRequests.end(),
                                           [](const AskedItem &a) { return a.items.size() == 2 && !a.items.contains(QStringLiteral("Letter")); });
        QVERIFY2(question != prog.prompts.itemRequests.end(), "no question about the paper");
        QVERIFY2(question->items[0].contains(QStringLiteral("2")) && question->items[1].contains(QRegularExpression(QStringLiteral("\\b9\\d %"))),
                 qPrintable(question->items.join(u'|')));
        if (answer < 0) {
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        // Again, answering this time.
        const QStringList offered = question->items;
        QFile::remove(pdf);
        prog.prompts.itemRequests.clear();
        if (printer) {
            prog.prompts.items = {offered[answer]};
        } else {
            prog.prompts.files = {pdf};
            prog.prompts.filters = {2};
            prog.prompts.items = {QStringLiteral("Letter"), offered[answer]};
        }
        prog.find<QAction>(route)->trigger();
        QVERIFY(QFile::exists(pdf));
        const double percent = answer == 1 ? QRegularExpression(QStringLiteral("(\\d+) %")).match(offered[1]).captured(1).toDouble() : 100;
        // A PDF printer's printable area is its page less its margins; a sheet PDF's, 10 points in.
        QRectF printable(QPointF(kMarginPt, kMarginPt), landscapePt("letter") - QSizeF(2 * kMarginPt, 2 * kMarginPt));
        if (printer) {
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setPageSize(QPageSize(QPageSize::Letter));
            p.setPageOrientation(QPageLayout::Landscape);
            printable = p.pageLayout().paintRect(QPageLayout::Point);
        }
        const QString problem = checkSheet(pdf, cards, printable, percent);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(PaperFitTest)
#include "test_paper_fit.moc"
