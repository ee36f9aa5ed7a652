/*
 * Reads and writes stock sizes in millimetres and draws the card on a stock of any size.
 * drawStockCard does the drawing: it scales the card area evenly into the trim, stretches the area
 * to the trim's proportions, paints white paper over trim and bleed, then the picture and the
 * texts. renderStockCard hands it an image in pixels and drawStockPage a page in its own units;
 * stockPage lays that page out in millimetres. safeArea and the warnings flag shown texts whose
 * ink leaves the area a cut cannot reach.
 */
#include "core/render/card_stock.h"

#include "core/render/card_painter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {
constexpr double kMmPerInch = 25.4;

// Room on each side of the bleed for the crop marks, with a little air past their ends.
double markRoomMm(const CardStock &stock)
{
    // Gap, mark and a millimetre of air: 2 + 5 + 1 = 8 mm for the print shop, none otherwise.
    return stock.printShop() ? kMarkGapMm + kMarkLengthMm + 1 : 0;
}
} // namespace

std::optional<QSizeF> parseStockSize(const QString &text)
{
    // Two numbers with an optional decimal point or comma and one of the listed separators; "139,7
    // x 88,9" reads as 139.7 by 88.9.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*[xX×х]\\s*(\\d+(?:[.,]\\d+)?)\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const auto number = [](QString s) { return s.replace(u',', u'.').toDouble(); };
    const QSizeF size(number(m.captured(1)), number(m.captured(2)));
    // Both sides must be 20 to 400 mm, so "10x90" gives none.
    const auto inRange = [](double v) { return v >= kMinStockMm && v <= kMaxStockMm; };
    if (!inRange(size.width()) || !inRange(size.height()))
        return std::nullopt;
    return size;
}

QString stockSizeText(QSizeF sizeMm)
{
    // Writes a point and an x, so parseStockSize reads the text back.
    return QStringLiteral("%1x%2").arg(sizeMm.width()).arg(sizeMm.height());
}

void drawStockCard(QPainter &painter, const CardComposition &card, const QRectF &trim, double bleed, bool frame)
{
    // Evenly scaled until the card area fits; the area then stretched to the stock's proportions.
    const QSizeF area = QSizeF(kCardArea.size());
    // One axis of the trim limits the scale and gets a stretch of exactly 1; the other gets a
    // stretch of 1 or more, which keeps both at least 1 as paintCardTexts requires.
    const double scale = std::min(trim.width() / area.width(), trim.height() / area.height());
    const QSizeF stretch(trim.width() / (area.width() * scale), trim.height() / (area.height() * scale));
    const QRectF paper(trim.adjusted(-bleed, -bleed, bleed, bleed));

    painter.save();
    // Clipping to trim plus bleed keeps the picture and texts off the crop marks' room.
    painter.setClipRect(paper, Qt::IntersectClip);
    painter.fillRect(paper, Qt::white);
    painter.translate(trim.topLeft());
    painter.scale(scale, scale);
    painter.translate(-QPointF(kCardArea.topLeft()));
    // The bleed in card pixels, since the painter now works in card units.
    const double b = bleed / scale;
    const QRectF stock(QPointF(kCardArea.topLeft()), QSizeF(area.width() * stretch.width(), area.height() * stretch.height()));
    if (!card.background.isNull())
        paintPicture(painter, card.background, card.pictureFit, stock.adjusted(-b, -b, b, b));
    if (frame) {
        paintCardTexts(painter, card, stretch);
    } else {
        // The shop cuts where the frame would stand: within its tolerance a frame comes out uneven.
        CardComposition unframed = card;
        // Only a copy loses its border; the caller's card is left as it was.
        for (CardLine &l : unframed.border)
            l.visible = false;
        paintCardTexts(painter, unframed, stretch);
    }
    painter.restore();
}

QImage renderStockCard(const CardComposition &card, const CardStock &stock, double dpi)
{
    const double perMm = dpi / kMmPerInch;
    // At 300 dpi a millimetre is 11.81 pixels: 140 x 90 mm with 3 mm bleed gives 1724 x 1134
    // pixels.
    const double bleed = stock.bleed() * perMm;
    const QSizeF trim = stock.sizeMm * perMm;
    QImage image(QSize(int(std::lround(trim.width() + 2 * bleed)), int(std::lround(trim.height() + 2 * bleed))),
                 QImage::Format_RGB32);
    // 300 dpi gives 11811 dots per metre, which records the physical size.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    // Each edge at the pixel the trim line falls on.
    const QRectF target(QPointF(bleed, bleed), QSizeF(image.width() - 2 * bleed, image.height() - 2 * bleed));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawStockCard(painter, card, target, bleed, !stock.printShop());
    return image;
}

StockPage stockPage(const CardStock &stock)
{
    const double bleed = stock.bleed();
    // 140 x 90 mm with 3 mm bleed: margin 11 mm, page 162 x 112, trim at (11, 11), bleed box from
    // (8, 8), 146 x 96.
    const double margin = bleed + markRoomMm(stock);
    StockPage page;
    page.pageMm = QSizeF(stock.sizeMm.width() + 2 * margin, stock.sizeMm.height() + 2 * margin);
    page.trimMm = QRectF(QPointF(margin, margin), stock.sizeMm);
    page.bleedMm = page.trimMm.adjusted(-bleed, -bleed, bleed, bleed);
    return page;
}

void drawStockPage(QPainter &painter, const CardComposition &card, const CardStock &stock, const QRectF &target)
{
    const StockPage page = stockPage(stock);
    // Page units per millimetre come from the width alone, so `target` is expected in the page's
    // proportions.
    const double perMm = target.width() / page.pageMm.width();
    const auto at = [&](QPointF mm) { return target.topLeft() + mm * perMm; };
    const QRectF trim(at(page.trimMm.topLeft()), page.trimMm.size() * perMm);
    drawStockCard(painter, card, trim, stock.bleed() * perMm, !stock.printShop());
    if (!stock.printShop())
        return;
    // Each trim line carried out past the bleed at the four corners, clear of the bleed itself.
    painter.save();
    QPen pen(Qt::black);
    // 0.25 pt is about 0.088 mm, turned into page units.
    pen.setWidthF(kMarkWidthPt / 72.0 * kMmPerInch * perMm);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // With a 3 mm bleed each mark runs from 5 to 10 mm past the trim, inside the 11 mm margin.
    const double from = (stock.bleed() + kMarkGapMm) * perMm, to = from + kMarkLengthMm * perMm;
    for (const QPointF corner : {trim.topLeft(), trim.topRight(), trim.bottomLeft(), trim.bottomRight()}) {
        // The signs point each mark away from the card at its corner.
        const double dx = corner.x() < trim.center().x() ? -1 : 1;
        const double dy = corner.y() < trim.center().y() ? -1 : 1;
        painter.drawLine(QPointF(corner.x() + dx * from, corner.y()), QPointF(corner.x() + dx * to, corner.y()));
        painter.drawLine(QPointF(corner.x(), corner.y() + dy * from), QPointF(corner.x(), corner.y() + dy * to));
    }
    painter.restore();
}

QRectF safeArea()
{
    // A text keeps its place relative to the card on every stock; on the 140 x 90 mm one a card
    // pixel is this many millimetres across and down.
    const double across = kSafeMarginMm * kCardArea.width() / kStockSizeMm.width();
    // Across and down differ because the card pixel covers different millimetres on each axis.
    const double down = kSafeMarginMm * kCardArea.height() / kStockSizeMm.height();
    return QRectF(kCardArea).adjusted(across, down, -across, -down);
}

std::vector<ElementId> elementsInSafeMargin(const CardComposition &card)
{
    const std::vector<ElementId> off = elementsOffCard(card);
    const QRectF safe = safeArea();
    std::vector<ElementId> near;
    for (const ElementSpec &s : elementTable()) {
        const CardText &t = card.element(s.id);
        if (!t.visible || t.text.isEmpty() || std::find(off.begin(), off.end(), s.id) != off.end())
            continue;
        // The ink box is relative to the text's rectangle, so it is moved to card pixels; the
        // whole ink must lie inside the safe area.
        if (!safe.contains(QRectF(t.ink.translated(t.rect.topLeft()))))
            near.push_back(s.id);
    }
    return near;
}

QStringList safeMarginWarnings(const CardComposition &card)
{
    const auto say = [](const char *text) { return QCoreApplication::translate("CardStock", text); };
    QStringList warnings;
    for (ElementId id : elementsInSafeMargin(card))
        warnings << say(QT_TRANSLATE_NOOP("CardStock", "Текст «%1» ближе 3 мм к краю обреза")).arg(elementName(id));
    return warnings;
}

} // namespace veltrano
