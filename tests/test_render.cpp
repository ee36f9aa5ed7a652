// The card without windows: composition as a value, the card and sheet painters at any
// resolution, a contact on a card, and opening a project. Links veltrano_core only.
#include "core/files/project_file.h"
#include "core/render/card_export.h"
#include "core/render/card_painter.h"
#include "core/render/contact_card.h"
#include "core/render/sheet.h"

#include "image_checks.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace veltrano;
using namespace veltrano::test;

namespace {
using E = ElementId;

// Tests the card's composition and rendering without any window, linking only the core library. A
// sample project is turned into a CardComposition, a value that later compositions take as their
// previous one, and the checks read that value directly. They also compare the card painter's
// output at 96 and 300 dpi, check the sheet painter against copies of the card image, and confirm
// that a contact card and opening a file each change only what they own. The tests also check that
// a PDF keeps its texts as text and that encodeBmp gives the same bytes as Qt's BMP writer.
CardProject sampleCard(int logOn = 1, int secondRow = 0, int white = 0)
{
    CardProject p = CardProject::initial();
    fillSample(p);
    p.log_on = logOn;
    p.second_row_on = secondRow;
    p.log_white = white;
    p.winver = QStringLiteral("1");
    return p;
}

// Composes with CardComposition::initial() as the previous composition, so a value that the
// project cannot decide falls back to the initial one rather than to an earlier card.
CardComposition composed(const CardProject &p) { return composeCard(p, CardComposition::initial()); }

// Strict thresholds: pure red (255, 0, 0) counts, but the picture's red half (200, 40, 40) does
// not, because 200 is not above 200. A background from picture() therefore never adds to the call
// sign's ink box.
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

// The box around the pixels of `img` inside `within` that satisfy `pred`.
QRect inkBox(const QImage &img, QRect within, bool (*pred)(QRgb))
{
    // A null QRect united with a pixel gives that pixel, so the box grows from the first match,
    // and the result stays null when no pixel matches.
    QRect box;
    // Clips the search to the image so that pixel() never reads outside it; for example, (-4, -4)
    // sized 10x10 becomes (0, 0) sized 6x6.
    within &= img.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (pred(img.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage picture()
{
    // A 40x30 background whose left 20 columns are dull red and the rest green, so scaling or
    // placing it wrongly shows up in the pixel comparisons.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(40, 160, 60));
    QPainter(&img).fillRect(0, 0, 20, 30, QColor(200, 40, 40));
    return img;
}

// Only the call and the date vary, and they are read as Latin-1; the time, band, mode and report
// are fixed, so the first log row's six cells are known in advance.
Contact contact(const char *call, const char *date)
{
    Contact c;
    c.call = QString::fromLatin1(call);
    c.date = QString::fromLatin1(date);
    c.utc = QStringLiteral("07:15");
    c.band = QStringLiteral("40M");
    c.mode = QStringLiteral("CW");
    c.rst = QStringLiteral("579");
    return c;
}
} // namespace

class RenderTest : public QObject {
    Q_OBJECT
private slots:
    void composesElementsFromTheModel();
    void stepsThatCannotDecideKeepThePrevious_data();
    void stepsThatCannotDecideKeepThePrevious();
    void pendingPositionsComposeWithoutTouchingTheProject();
    void paintOrderCoversEveryPartOnce();
    void printResolutionMatchesScreen_data();
    void printResolutionMatchesScreen();
    void pdfKeepsTextsAsText();
    void sheetPainterPlacesCardsBySlot_data();
    void sheetPainterPlacesCardsBySlot();
    void contactCardLeavesProjectAlone();
    void openReplacesEveryStoredField();
    void bmpBytesAsQtWritesThem_data();
    void bmpBytesAsQtWritesThem();
};

void RenderTest::composesElementsFromTheModel()
{
    CardProject p = sampleCard();
    // With its text cleared, Rig is hidden, yet its composed text still carries the "Rig: "
    // prefix.
    p.element(E::Rig).text.clear();
    // A fractional left is rounded to the nearest pixel: 101.6 lands at x 102.
    p.element(E::Qth).left = 101.6f;
    const CardComposition c = composed(p);
    const CardText &op = c.element(E::Operator);
    QCOMPARE(op.text, QStringLiteral("Op. Arvid"));
    QCOMPARE(op.font.family(), QStringLiteral("Liberation Serif")); // the face drawing Times New Roman
    QCOMPARE(op.font.pointSizeF(), 14.0);
    QVERIFY(op.font.bold() && op.font.italic());
    QCOMPARE(op.colour, QColor(Qt::black)); // window text draws black
    // The box is placed at the element's position and sized by textSize for its font and text, so
    // a longer text widens it without moving it.
    QCOMPARE(op.rect, QRect(QPoint(40, 96), textSize(op.font, op.text)));
    QCOMPARE(c.element(E::Callsign).colour, QColor(255, 0, 0));
    QCOMPARE(c.element(E::Region).text, QStringLiteral("WESTERN STEPPE")); // no prefix
    QVERIFY(!c.element(E::Rig).visible);
    QCOMPARE(c.element(E::Rig).text, QStringLiteral("Rig: "));
    QCOMPARE(c.element(E::Qth).rect.topLeft(), QPoint(102, 120));
    QCOMPARE(c.cells[0].text, QStringLiteral("QQ2XYZ/QRP"));
    QCOMPARE(c.cells[5].text, QStringLiteral("599"));
    // A longer text gives a wider box; an element keeps its place.
    p.element(E::Operator).text = QStringLiteral("Arvid Longname");
    // Composing again with c as the previous composition, as an edit after the first showing
    // would.
    const CardText longer = composeCard(p, c).element(E::Operator);
    QVERIFY(longer.rect.width() > op.rect.width());
    QCOMPARE(longer.rect.topLeft(), op.rect.topLeft());
}

void RenderTest::stepsThatCannotDecideKeepThePrevious_data()
{
    // First composition from switches (1, 1, 1) and the call sign at size 20, then a second from
    // the row's values; what the second must show.
    QTest::addColumn<int>("logOn");
    QTest::addColumn<int>("secondRow");
    QTest::addColumn<int>("white");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("logShown");
    QTest::addColumn<bool>("twoRows");
    QTest::addColumn<QColor>("cellColour");
    QTest::addColumn<QColor>("gridColour");
    QTest::addColumn<double>("callSize");
    const QColor w = Qt::white, k = Qt::black;
    // Each later row sets a switch to 2, the size to a non-number, or the size to zero. In those
    // rows the expected values are the first composition's, (1, 1, 1) with size 20, apart from
    // what the row does decide. The row " 30 " shows that spaces around a number are accepted.
    QTest::newRow("all decided") << 1 << 0 << 0 << "30" << true << false << k << k << 30.0;
    QTest::newRow("log off") << 0 << 1 << 1 << " 30 " << false << true << w << w << 30.0;
    QTest::newRow("size not a number") << 1 << 1 << 1 << "abc" << true << true << w << w << 20.0;
    QTest::newRow("size zero") << 1 << 1 << 1 << "0" << true << true << w << w << 20.0;
    QTest::newRow("log_on 2") << 2 << 1 << 1 << "20" << true << true << w << w << 20.0;
    QTest::newRow("log_on 2, one row") << 2 << 0 << 1 << "20" << true << false << w << w << 20.0;
    QTest::newRow("second row 2") << 1 << 2 << 1 << "20" << true << true << w << w << 20.0;
    QTest::newRow("log_white 2") << 1 << 1 << 2 << "20" << true << true << k << w << 20.0;
}

void RenderTest::stepsThatCannotDecideKeepThePrevious()
{
    QFETCH(int, logOn);
    QFETCH(int, secondRow);
    QFETCH(int, white);
    QFETCH(QString, size);
    QFETCH(bool, logShown);
    QFETCH(bool, twoRows);
    QFETCH(QColor, cellColour);
    QFETCH(QColor, gridColour);
    QFETCH(double, callSize);
    // The first composition has every switch at 1 and the call sign at size 20, so every value the
    // second one cannot decide has a known previous value to keep.
    CardProject p = sampleCard(1, 1, 1);
    p.element(E::Callsign).size_text = QStringLiteral("20");
    const CardComposition first = composed(p);
    p.log_on = logOn;
    p.second_row_on = secondRow;
    p.log_white = white;
    p.element(E::Callsign).size_text = size;
    const CardComposition c = composeCard(p, first);

    for (const CardText &h : c.headers) {
        QCOMPARE(h.visible, logShown);
        QCOMPARE(h.colour, gridColour);
    }
    for (const CardLine &g : c.grid) {
        QCOMPARE(g.visible, logShown);
        QCOMPARE(g.colour, gridColour);
    }
    for (int k = 0; k < kLogCellCount; ++k) {
        const bool row2 = logFieldTable()[std::size_t(k)].row == 2;
        QCOMPARE(c.cells[std::size_t(k)].visible, logShown && (twoRows || !row2));
        QCOMPARE(c.cells[std::size_t(k)].colour, cellColour);
    }
    const int bottom = twoRows ? 304 : 280;
    QCOMPARE(c.cells[0].rect.top(), twoRows ? 264 : 256);
    QCOMPARE(c.grid[8].line, QLine(40, bottom, 496, bottom));
    QCOMPARE(c.grid[3].line, QLine(304, 232, 304, bottom));
    QCOMPARE(c.element(E::Callsign).font.pointSizeF(), callSize);
    // The border stays black whatever the log switches say.
    for (const CardLine &b : c.border)
        QCOMPARE(b.colour, QColor(Qt::black));
}

void RenderTest::pendingPositionsComposeWithoutTouchingTheProject()
{
    CardProject p = sampleCard();
    for (int i = 0; i < kElementCount; ++i)
        p.pending[std::size_t(i)] = {QString::number(10 + i), QString::number(200 + i)};
    p.pending[std::size_t(index(E::Region))].left = QStringLiteral("x"); // stops at label 3
    p.s_form = 2;
    // Kept to prove that composing reads the pending positions and leaves the project, s_form
    // included, as it was.
    const CardProject before = p;
    const CardComposition c = composed(p);
    QCOMPARE(p.s_form, 2);
    QCOMPARE(p.element(E::Callsign).left, before.element(E::Callsign).left);
    QCOMPARE(c.element(E::Callsign).rect.topLeft(), QPoint(200, 10));
    QCOMPARE(c.element(E::Qth).rect.topLeft(), QPoint(200 + index(E::Qth), 10 + index(E::Qth)));
    // Region takes its pending top, but its non-numeric left leaves the sample's x of 356 in
    // place.
    QCOMPARE(c.element(E::Region).rect.topLeft(), QPoint(356, 10 + index(E::Region))); // top, then the stop at the sample's left
    QCOMPARE(c.element(E::Operator).rect.topLeft(), QPoint(40, 96));
}

void RenderTest::paintOrderCoversEveryPartOnce()
{
    std::array<int, 4> counts{};
    QSet<QPair<int, int>> seen;
    for (const CardLayer &l : paintOrder()) {
        // Counts the layers per part (elements, headers, cells, grid lines). The set of (part,
        // index) pairs then shows that no layer appears twice.
        ++counts[std::size_t(l.part)];
        seen.insert({int(l.part), l.index});
    }
    QCOMPARE(counts, (std::array<int, 4>{kElementCount, kHeaderCount, kLogCellCount, kGridLineCount}));
    QCOMPARE(seen.size(), kCardLayerCount);
    // Front to back begins with extra4 and ends with the call sign.
    QCOMPARE(paintOrder().back().index, index(E::Extra4));
    QCOMPARE(paintOrder().front().index, index(E::Callsign));
}

void RenderTest::printResolutionMatchesScreen_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<int>("secondRow");
    QTest::newRow("white card, one row") << false << 0;
    QTest::newRow("picture, two rows") << true << 1;
}

void RenderTest::printResolutionMatchesScreen()
{
    QFETCH(bool, withPicture);
    QFETCH(int, secondRow);
    CardProject p = sampleCard(1, secondRow);
    if (withPicture)
        p.background = picture();
    const CardComposition c = composed(p);
    const QImage screen = renderCard(c, 96);
    const QImage print = renderCard(c, 300);
    QCOMPARE(screen.size(), kCardImageSize);
    // 300 dpi gives a 1634x1028 image. Its stored resolution, 11811 dots per metre times 0.0254,
    // rounds back to 300 dots per inch.
    QCOMPARE(print.size(), QSize(1634, 1028));
    QCOMPARE(qRound(print.dotsPerMeterX() * 0.0254), 300);
    // Scaling the print down smoothly to the screen size makes the two images comparable pixel for
    // pixel.
    const QImage down = print.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);

    // Only the edges of letters and lines may differ (image_checks.h says why).
    const PixelDifference diff = difference(screen, down);
    qInfo("mean %.3f, max within a pixel %d", diff.mean, diff.worst);
    QVERIFY2(diff.mean < 5.0, qPrintable(QString::number(diff.mean)));
    QVERIFY2(diff.worst < 160, qPrintable(QString::number(diff.worst)));

    // The red call sign sits in the same box, within a pixel.
    const QRect call = c.element(E::Callsign).rect.translated(-kCardImageRect.topLeft()).adjusted(-4, -4, 4, 4);
    const QRect a = inkBox(screen, call, isRed), b = inkBox(down, call, isRed);
    // Where the call sign's red ink lies, as numbers: its label stands at 65..268 x 16..73 of
    // the card image, the 38-pt letters' ink from x 68 to 266 and from the cap line at y 28 to
    // the Q's tail at y 68. At 300 dpi each edge is 300/96 times as far, within three pixels.
    const auto near = [](const QRect &got, double left, double top, double right, double bottom, double slack) {
        return qAbs(got.left() - left) <= slack && qAbs(got.top() - top) <= slack && qAbs(got.right() - right) <= slack
               && qAbs(got.bottom() - bottom) <= slack;
    };
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 to %3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
    };
    QVERIFY2(near(a, 68, 28, 266, 68, 1), qPrintable(text(a)));
    // The same area at 300 dpi: every coordinate is multiplied by 300/96 = 3.125.
    const QRect big = inkBox(print, QRect(call.topLeft() * 300 / 96, call.size() * 300 / 96), isRed);
    // Edges are scaled from pixel boundaries. The last red column 266 ends at 267, and 267 × 3.125
    // - 1 ≈ 833.4 is the last big pixel. The top, 28, gives 87.5.
    QVERIFY2(near(big, 68 * 3.125, 28 * 3.125, 267 * 3.125 - 1, 69 * 3.125 - 1, 3), qPrintable(text(big)));
    QVERIFY(a.width() > 100 && a.height() > 20);
    QVERIFY2(qAbs(a.left() - b.left()) <= 1 && qAbs(a.right() - b.right()) <= 1 && qAbs(a.top() - b.top()) <= 1
                 && qAbs(a.bottom() - b.bottom()) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4 vs %5,%6 %7x%8")
                            .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                            .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())));
}

void RenderTest::pdfKeepsTextsAsText()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.pdf"));
    const CardComposition c = composed(sampleCard());
    {
        QPdfWriter pdf(path);
        // The page is the card image's size at 96 pixels per inch, with no margins, so drawCard
        // fills exactly the writer's whole page.
        pdf.setPageSize(QPageSize(QSizeF(kCardImageSize) / 96.0, QPageSize::Inch));
        pdf.setPageMargins(QMarginsF());
        QPainter painter(&pdf);
        drawCard(painter, c, QRectF(0, 0, pdf.width(), pdf.height()));
    }
    // The inner scope has destroyed the painter and the writer by now, so the PDF file is complete
    // before pdftotext reads it.
    QProcess run;
    run.start(pdftotext, {path, QStringLiteral("-")});
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const char *expected : {"QQ1ABC", "Op. Arvid", "QQ2XYZ/QRP", "Kenwood TS-1000", "To Radio"})
        QVERIFY2(text.contains(QString::fromLatin1(expected)), expected);
    // The sample has a second row of 0, so the row-2 text must not reach the PDF.
    QVERIFY(!text.contains(QStringLiteral("145.500"))); // row 2 is off
}

void RenderTest::sheetPainterPlacesCardsBySlot_data()
{
    QTest::addColumn<QString>("cards");
    QTest::newRow("1") << "1";
    QTest::newRow("3") << "3";
    QTest::newRow("4") << "4";
    // A count given as text with a leading space, to check that the painter and composeSheet read
    // such text the same way.
    QTest::newRow("other text") << " 2";
}

void RenderTest::sheetPainterPlacesCardsBySlot()
{
    QFETCH(QString, cards);
    CardProject p = sampleCard();
    p.background = picture();
    const CardComposition c = composed(p);
    // At 96 dpi the painted sheet is the card image copied into every slot, pixel for pixel.
    const QImage painted = renderSheet(c, cards, 96);
    QCOMPARE(painted.size(), kSheetSize);
    // renderSheet must equal composeSheet applied to the 96-dpi card image, for every count in the
    // table.
    QCOMPARE(painted, composeSheet(renderCard(c, 96), cards));
}

void RenderTest::contactCardLeavesProjectAlone()
{
    const CardProject p = sampleCard(1, 1);
    // The written bytes cover every stored field, so comparing them afterwards shows that
    // composing a contact card left the project untouched.
    const QByteArray before = writeProject(p);
    const CardComposition first = composed(p);
    const CardComposition second = composeContactCard(p, contact("UA9XYZ", "16.03.24"), first);
    QCOMPARE(writeProject(p), before);
    QCOMPARE(second.cells[0].text, QStringLiteral("UA9XYZ"));
    QCOMPARE(second.cells[1].text, QStringLiteral("16.03.24"));
    QCOMPARE(second.cells[2].text, QStringLiteral("07:15"));
    QCOMPARE(second.cells[3].text, QStringLiteral("40M"));
    QCOMPARE(second.cells[4].text, QStringLiteral("CW"));
    QCOMPARE(second.cells[5].text, QStringLiteral("579"));
    QCOMPARE(second.cells[6].text, QStringLiteral("02/02/05")); // row 2 stays
    QCOMPARE(second.elements, first.elements);
    QCOMPARE(second.grid, first.grid);
    // Only the log's row 1 and to_radio change on the card image.
    const QImage a = renderCard(first), b = renderCard(second);
    // The first log row spans x 33 to 532 and y 256 to 279; to_radio spans x 33 to 162 and y 264
    // to 288. Any pixel that changes outside both areas fails the test.
    const QRect logRows(40 - 7, 256, 500, 24);
    const QRect toRadio(40 - 7, 264, 130, 25);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!logRows.contains(x, y) && !toRadio.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 changed").arg(x).arg(y)));
    // At least one pixel must change, or the contact's cells were never drawn.
    QVERIFY(a != b);
}

void RenderTest::openReplacesEveryStoredField()
{
    CardProject current = sampleCard();
    current.background = picture();
    current.element(E::Rig).left = 300;
    current.element(E::Rig).top = 12;
    CardProject other = CardProject::initial();
    // Each text is set to its own name plus a suffix, so a field that came from the current
    // project instead of the file would show as a mismatch.
    for (const NamedText &t : allTexts(other))
        *t.value = t.name + QStringLiteral(" from the file");
    for (CardElement &e : other.elements) {
        e.size_text = QStringLiteral("9");
        e.font_name = QStringLiteral("Arial");
        // Each element's bold is flipped, so the file's value differs from whatever the initial
        // project holds.
        e.bold = !e.bold;
        e.color = 0x123456;
    }
    other.log_on = 2;
    other.second_row_on = 1;
    other.log_white = 1;
    other.pictpath = QStringLiteral("/elsewhere/bg.jpg");
    other.winver = QStringLiteral("2");
    other.element(E::Rig).top = 77;
    const auto read = readProject(writeProject(other));
    QVERIFY(read);

    const CardProject opened = replaceOnOpen(current, *read);
    // Every stored field comes from the file (its bytes, pending positions included, are the
    // file's), and the positions wait until the next composition.
    QCOMPARE(writeProject(opened), writeProject(*read));
    QCOMPARE(opened.pending, read->pending);
    // The positions only wait in pending: s_form is 2 and Rig keeps the current 300 and 12 until
    // the next composition places it at the file's top of 77. The picture also stays the current
    // one.
    QCOMPARE(opened.s_form, 2);
    QCOMPARE(opened.element(E::Rig).left, 300.0f);
    QCOMPARE(opened.element(E::Rig).top, 12.0f);
    QCOMPARE(opened.background, current.background);
    QCOMPARE(composed(opened).element(E::Rig).rect.top(), 77);
}

void RenderTest::bmpBytesAsQtWritesThem_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("dotsPerMeter"); // 0: the image names none
    // Widths 1 to 4 give every row padding; the card and the sheet are what captures write.
    for (int w = 1; w <= 4; ++w)
        QTest::addRow("%d x 3", w) << QSize(w, 3) << 0;
    // 3780 dots per metre is 96 dpi (3780 × 0.0254 ≈ 96.0), and 11811 is 300 dpi.
    QTest::newRow("card, 96 dpi") << kCardImageSize << 3780;
    QTest::newRow("sheet, no resolution") << kSheetSize << 0;
    QTest::newRow("card, 300 dpi") << QSize(1634, 1028) << 11811;
}

// Captures and "Сохранить" write the same bytes as before the encoder was our own.
void RenderTest::bmpBytesAsQtWritesThem()
{
    QFETCH(QSize, size);
    QFETCH(int, dotsPerMeter);
    QImage image(size, QImage::Format_RGB32);
    // The seed is built from the size, so each row gets repeatable pixels; a 1x3 image, for
    // example, seeds 7922.
    QRandomGenerator rng(size.width() * 7919 + size.height());
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xff000000u | rng.generate());
    if (dotsPerMeter) {
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
    }
    QByteArray qt;
    QBuffer buffer(&qt);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "BMP"));
    // The encoder's output is compared byte for byte with what QImage::save writes as BMP for the
    // same image.
    QCOMPARE(encodeBmp(image), qt);
}

QTEST_MAIN(RenderTest)
#include "test_render.moc"
