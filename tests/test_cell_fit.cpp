// Every text of the log table whole and inside its cell on every device: the card's PDF, the
// sheet's PDF, pre-printed cards of two sizes, and images at 96 and 300 dpi; and a label's texts
// inside the label. The PDFs are read
// back with poppler; the images are checked pixel by pixel against the card's ruling. The cells
// are the card's own: between the log's vertical lines at x 40, 168, 240, 304, 368, 432, 496
// (the outer two 2 pixels wide), rows 24 pixels high from y 256. Links veltrano_core only.
#include "core/render/back_side.h"
#include "core/render/card_export.h"
#include "core/render/card_painter.h"
#include "core/render/label_pages.h"
#include "core/render/label_sheet.h"
#include "core/render/page.h"

#include "pdf_words.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// A cell of the log by its ruling, in card pixels: the columns between the lines, and where the
// text may stand (the lines' own pixels excluded).
struct Cell {
    QString text;
    double left, right; // the inside, from the left line's right edge to the right line's left edge
    double top, bottom;
};

constexpr int kLines[] = {40, 168, 240, 304, 368, 432, 496};
double insideLeft(int line) { return line + 1; }
double insideRight(int line) { return line == 496 ? line - 1 : line; } // 2-pixel lines cover x-1 and x

// The to_radio cell spans the first two columns and both rows; the other fields sit one a column.
QVector<Cell> cellsOf(const QString &call, const QStringList &row1, const QStringList &row2)
{
    QVector<Cell> cells{{call, insideLeft(kLines[0]), insideRight(kLines[1]), 256, 304}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            cells.append({(r ? row2 : row1).value(c), insideLeft(kLines[c + 1]), insideRight(kLines[c + 2]),
                          256.0 + 24 * r, 280.0 + 24 * r});
    return cells;
}

CardComposition cardWith(const QString &call, const QStringList &row1, const QStringList &row2)
{
    CardProject p = CardProject::initial();
    fillSample(p);
    p.log_on = 1;
    p.second_row_on = 1;
    p.log_white = 0;
    p.to_radio = call;
    for (int c = 0; c < 5; ++c) {
        LogRow &a = p.rows[0], &b = p.rows[1];
        QString *one[] = {&a.date, &a.utc, &a.mhz, &a.two_way, &a.rst};
        QString *two[] = {&b.date, &b.utc, &b.mhz, &b.two_way, &b.rst};
        *one[c] = row1.value(c);
        *two[c] = row2.value(c);
    }
    return composeCard(p, CardComposition::initial());
}

enum class Output { CardPdf, SheetPdf, BackSide140x90, BackSide100x70, Image96, Image300 };

// Where a card pixel lands on each vector output's page, in points.
QPointF onPage(Output out, QPointF px)
{
    switch (out) {
    case Output::CardPdf: return QPointF(px.x() - kCardImageRect.x(), px.y()) * 0.75;
    case Output::SheetPdf: // the printable margin, the sheet's 200 x 400 twips, then slot (10, 10)
        return QPointF(kPrintableMarginPt + 10 + (10 + px.x() - kCardImageRect.x()) * 0.75,
                       kPrintableMarginPt + 20 + (10 + px.y()) * 0.75);
    case Output::BackSide140x90:
    case Output::BackSide100x70: {
        // The card area is the card, each axis on its own.
        const QSizeF mm = out == Output::BackSide140x90 ? QSizeF(140, 90) : QSizeF(100, 70);
        return QPointF((px.x() - 8) * mm.width() / 521, px.y() * mm.height() / 329) * (72 / 25.4);
    }
    default: return px;
    }
}

QByteArray vectorOutput(Output out, const CardComposition &card)
{
    switch (out) {
    case Output::CardPdf: return exportCard(card, ExportFormat::Pdf, kPdfResolution).bytes;
    case Output::SheetPdf: return exportSheet(card, QStringLiteral("1"), ExportFormat::Pdf, kPdfResolution, Paper::A4).bytes;
    default: {
        const QSizeF mm = out == Output::BackSide140x90 ? QSizeF(140, 90) : QSizeF(100, 70);
        return onePagePdf(mm * (96 / 25.4), kPdfResolution, [&](QPainter &p, const QRectF &target) {
            paintBackSide(p, card, BackSideParts::contactData(), target, mm);
        }, nullptr);
    }
    }
}

// The box of the ink `full` has and `bare` has not, within `area` (image pixels).
QRect addedInk(const QImage &full, const QImage &bare, const QRect &area)
{
    QRect box;
    for (int y = qMax(0, area.top()); y <= qMin(full.height() - 1, area.bottom()); ++y)
        for (int x = qMax(0, area.left()); x <= qMin(full.width() - 1, area.right()); ++x)
            if (full.pixel(x, y) != bare.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

class CellFitTest : public QObject {
    Q_OBJECT
private slots:
    void everyCellTextWholeInsideItsCell_data()
    {
        QTest::addColumn<int>("output");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QStringList>("row2");
        const struct {
            const char *name;
            QString call;
            QStringList row1, row2;
        } logs[] = {
            {"long date, portable call, microwave", "VP2V/W1ABC/QRP", {"2 JUN 2024", "12:34", "10368.100", "DIGITALVOICE", "599"},
             {"12 DEC 2024", "23:59", "47088.100", "OLIVIA 16/500", "59"}},
            {"other date forms, long modes", "UA9/DL1ABCD/MM", {"2024-06-02", "0714", "24048.100", "DOMINOEX", "-12"},
             {"02.06.2024", "07:14", "0.137500", "JT65B", "+05"}},
            {"plain texts stay", "DL1ABC", {"02.06.24", "07:14", "14.074", "FT8", "599"}, {}},
        };
        const struct {
            const char *name;
            Output out;
        } outputs[] = {{"card PDF", Output::CardPdf},           {"sheet PDF", Output::SheetPdf},
                       {"pre-printed 140x90", Output::BackSide140x90}, {"pre-printed 100x70", Output::BackSide100x70},
                       {"image 96 dpi", Output::Image96},       {"image 300 dpi", Output::Image300}};
        for (const auto &log : logs)
            for (const auto &o : outputs)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(log.name), QLatin1String(o.name))))
                    << int(o.out) << log.call << log.row1 << log.row2;
    }

    void everyCellTextWholeInsideItsCell()
    {
        QFETCH(int, output);
        QFETCH(QString, call);
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row2);
        const Output out = Output(output);
        const CardComposition card = cardWith(call, row1, row2);
        const QVector<Cell> cells = cellsOf(call, row1, row2);

        if (out == Output::Image96 || out == Output::Image300)
            return checkImage(out == Output::Image96 ? 96 : 300, card, cells);

        if (!havePdfText())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = vectorOutput(out, card);
        QVERIFY(!bytes.isEmpty());
        f.write(bytes);
        f.close();
        const QVector<PdfPage> pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        for (const Cell &c : cells) {
            if (c.text.isEmpty())
                continue;
            const QRectF inside(onPage(out, QPointF(c.left, c.top)), onPage(out, QPointF(c.right, c.bottom)));
            const QRectF box = textBox(pages[0].words, c.text, inside);
            QVERIFY2(!box.isEmpty(), qPrintable(QStringLiteral("\"%1\" not whole in its cell").arg(c.text)));
            // Half a tenth of a point for the rounding of pdftotext's boxes; up and down a card
            // pixel more, since a word's box is its font's full height, not its ink.
            const QRectF slack(onPage(out, QPointF(c.left, c.top - 1)), onPage(out, QPointF(c.right, c.bottom + 1)));
            QVERIFY2(slack.adjusted(-0.05, -0.05, 0.05, 0.05).contains(box),
                     qPrintable(QStringLiteral("\"%1\" spans %2..%3 x %4..%5, its cell %6..%7 x %8..%9")
                                    .arg(c.text).arg(box.left()).arg(box.right()).arg(box.top()).arg(box.bottom())
                                    .arg(inside.left()).arg(inside.right()).arg(inside.top()).arg(inside.bottom())));
        }
    }

    // A label's texts and its table of contacts, long ones too, on a small label and a large one:
    // every word inside the label, and the words of a line (the table's columns) apart.
    void labelTextsWholeInsideTheLabel_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("38 x 21 mm") << 38.1 << 21.2;
        QTest::newRow("Avery L7160 size") << 63.5 << 38.1;
        QTest::newRow("100 x 50 mm") << 100.0 << 50.0;
    }
    void labelTextsWholeInsideTheLabel()
    {
        if (!havePdfText())
            QSKIP("poppler-utils is not installed");
        QFETCH(double, width);
        QFETCH(double, height);
        LabelData d;
        d.call = QStringLiteral("VP2V/W1ABC/QRP");
        d.via = QStringLiteral("DL1ABC/MGR");
        d.ownCall = QStringLiteral("UA3/R3ABC/QRP");
        d.mhz = true;
        d.rows = {{QStringLiteral("2 JUN 2024"), QStringLiteral("12:34"), QStringLiteral("10368.100"), QStringLiteral("DIGITALVOICE"), QStringLiteral("599")},
                  {QStringLiteral("12 DEC 2024"), QStringLiteral("23:59"), QStringLiteral("0.1375"), QStringLiteral("OLIVIA 16/500"), QStringLiteral("-10")}};
        // One label the size of the page.
        const LabelSheet sheet = customSheet({width, height, width, height, 1, 1, 0, 0, width, height});
        PageError error = PageError::NotStarted;
        const QByteArray pdf = labelPdf(sheet, {d}, 1, QStringLiteral("Liberation Sans"), &error);
        QCOMPARE(error, PageError::None);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("label.pdf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        f.close();
        const QVector<PdfPage> pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        const QRectF label(QPointF(), QSizeF(width, height) * (72 / 25.4));
        const QVector<PdfWord> &words = pages[0].words;
        for (const QString &text : {d.call, QStringLiteral("via ") + d.via, d.ownCall, d.rows[0].date, d.rows[0].band,
                                    d.rows[0].mode, d.rows[1].date, d.rows[1].band, d.rows[1].mode, d.rows[1].rst})
            QVERIFY2(!textBox(words, text, label).isEmpty(), qPrintable(text));
        for (const PdfWord &w : words) {
            QVERIFY2(label.adjusted(-0.05, -0.05, 0.05, 0.05).contains(w.box), qPrintable(w.text));
            for (const PdfWord &o : words)
                if (&o != &w && qAbs(o.box.top() - w.box.top()) < 0.5)
                    QVERIFY2(!o.box.intersects(w.box), qPrintable(w.text + QStringLiteral(" runs into ") + o.text));
        }
    }

private:
    // Every pixel a cell's text adds to the card lies inside that cell, and the text is as wide
    // as the PDF of the same card draws it (scaled to the image), so nothing was cut or dropped.
    void checkImage(int dpi, const CardComposition &card, const QVector<Cell> &cells)
    {
        const double k = dpi / 96.0;
        CardComposition bare = card;
        for (CardText &t : bare.cells)
            t.text.clear();
        const QImage full = renderCard(card, dpi), empty = renderCard(bare, dpi);
        const auto image = [&](double x, double y) { return QPointF((x - kCardImageRect.x()) * k, y * k); };
        // The whole log area: no added pixel may lie outside the cells' insides.
        const QRect log = QRectF(image(30, 250), image(505, 310)).toAlignedRect();
        const QRect all = addedInk(full, empty, full.rect());
        QVERIFY2(log.contains(all), "a log text drew outside the log");
        QVector<PdfWord> pdfWords;
        if (havePdfText()) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("card.pdf"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(exportCard(card, ExportFormat::Pdf, kPdfResolution).bytes);
            f.close();
            pdfWords = pdfPages(path).value(0).words;
        }
        for (const Cell &c : cells) {
            // The column between the cell's lines, over the whole log's height: nothing of the
            // cell's text may stand on the line pixels or beyond.
            const QRect column = QRectF(image(c.left, c.top), image(c.right, c.bottom)).toAlignedRect();
            // The card with this one text alone in the log (the texts of the table differ).
            CardComposition only = bare;
            for (std::size_t i = 0; i < card.cells.size(); ++i)
                if (card.cells[i].text == c.text && !c.text.isEmpty())
                    only.cells[i].text = c.text;
            const QRect ink = addedInk(renderCard(only, dpi), empty, full.rect());
            if (c.text.isEmpty()) {
                QVERIFY(ink.isEmpty());
                continue;
            }
            QVERIFY2(!ink.isEmpty(), qPrintable(c.text));
            // Antialiasing may grey a pixel at the edge of the inside.
            QVERIFY2(column.adjusted(-1, -1, 1, 1).contains(ink),
                     qPrintable(QStringLiteral("\"%1\" inks x %2..%3, its cell %4..%5")
                                    .arg(c.text).arg(ink.left()).arg(ink.right()).arg(column.left()).arg(column.right())));
            if (pdfWords.isEmpty())
                continue;
            const QRectF inside(QPointF(c.left - 7, c.top) * 0.75, QPointF(c.right - 7, c.bottom) * 0.75);
            const QRectF box = textBox(pdfWords, c.text, inside);
            QVERIFY2(!box.isEmpty(), qPrintable(c.text));
            const double wide = box.width() / 0.75 * k;
            QVERIFY2(qAbs(ink.width() - wide) <= 0.08 * wide + 2 * k,
                     qPrintable(QStringLiteral("\"%1\" %2 px wide, in the PDF %3").arg(c.text).arg(ink.width()).arg(wide)));
        }
    }
};

QTEST_MAIN(CellFitTest)
#include "test_cell_fit.moc"
