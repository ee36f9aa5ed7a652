/*
 * Lays out up to four card images on a white print sheet measured in designer pixels, and paints
 * it at any scale. cardSlots turns the exact cards-per-sheet text into top-left corners.
 * composeSheet stamps a ready image at those corners. drawSheet scales both the corners and the
 * card size into a target rectangle, and renderSheet sizes an image for a dpi before handing it to
 * drawSheet.
 */
#include "core/render/sheet.h"

#include "core/render/card_painter.h"

#include <QPainter>

#include <cmath>

namespace veltrano {

QVector<QPoint> cardSlots(const QString &cardsPerSheet)
{
    // These four corners form two columns and two rows, so choice "2" stacks a over c in the left
    // column rather than placing the cards side by side.
    const QPoint a(10, 10), b(540, 10), c(10, 350), d(540, 350);
    if (cardsPerSheet == u"1")
        return {a};
    if (cardsPerSheet == u"2")
        return {a, c};
    if (cardsPerSheet == u"3")
        return {a, b, c};
    if (cardsPerSheet == u"4")
        return {a, b, c, d};
    return {};
}

QImage composeSheet(const QImage &card, const QString &cardsPerSheet)
{
    QImage sheet(kSheetSize, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    if (card.isNull())
        return sheet;
    QPainter p(&sheet);
    for (const QPoint &slot : cardSlots(cardsPerSheet))
        p.drawImage(slot, card);
    return sheet;
}

void drawSheet(QPainter &painter, const QVector<CardComposition> &cards, const QString &cardsPerSheet,
               const QRectF &target)
{
    const double sx = target.width() / kSheetSize.width();
    const double sy = target.height() / kSheetSize.height();
    painter.fillRect(target, Qt::white);
    const QVector<QPoint> places = cardSlots(cardsPerSheet);
    // The loop stops at the shorter of the two lists: surplus cards are dropped, unfilled slots
    // stay white, and an unknown text gives no slots, leaving only the white fill.
    for (qsizetype k = 0; k < cards.size() && k < places.size(); ++k)
        drawCard(painter, cards[k],
                 QRectF(target.x() + places[k].x() * sx, target.y() + places[k].y() * sy,
                        kCardImageSize.width() * sx, kCardImageSize.height() * sy));
}

void drawSheet(QPainter &painter, const CardComposition &card, const QString &cardsPerSheet, const QRectF &target)
{
    drawSheet(painter, QVector<CardComposition>(cardSlots(cardsPerSheet).size(), card), cardsPerSheet, target);
}

QImage renderSheet(const CardComposition &card, const QString &cardsPerSheet, double dpi)
{
    const double scale = dpi / 96.0;
    // At 300 dpi the scale is 3.125, so 1063 x 705 becomes 3322 x 2203 pixels after rounding.
    const QSize size(int(std::lround(kSheetSize.width() * scale)), int(std::lround(kSheetSize.height() * scale)));
    QImage sheet(size, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    sheet.setDotsPerMeterX(dotsPerMeter);
    sheet.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&sheet);
    drawSheet(painter, card, cardsPerSheet, QRectF(QPointF(0, 0), QSizeF(size)));
    return sheet;
}

int cmToPixels(double cm) { return qRound(cm * 96.0 / 2.54); }

} // namespace veltrano
