#include "core/render/card_painter.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace veltrano {

namespace {
constexpr double kCardDpi = 96;

// Card fonts are sized for a 96 dpi surface. The painter sizes a font for its device's dpi,
// and the transform scales card pixels to device pixels: so the font is given for 96 dpi
// whatever the device, and the text keeps its layout at every resolution.
QFont deviceFont(const QFont &font, const QPainter &painter)
{
    QFont f = font;
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : int(kCardDpi);
    if (f.pointSizeF() > 0 && dpi > 0 && dpi != int(kCardDpi))
        f.setPointSizeF(f.pointSizeF() * kCardDpi / dpi);
    return f;
}

void drawBackground(QPainter &painter, const QImage &picture)
{
    const QTransform t = painter.combinedTransform();
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (raster && t.type() <= QTransform::TxScale) {
        // On pixels, scale once with a smoothing filter to the device size, as a stretched
        // image box does; vector devices get the picture itself and scale it on output.
        const QRect device = t.mapRect(QRectF(kCardArea)).toAlignedRect();
        if (device.isEmpty())
            return;
        const QImage scaled = picture.scaled(device.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.save();
        painter.resetTransform();
        painter.drawImage(device.topLeft(), scaled);
        painter.restore();
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(kCardArea), picture);
    painter.restore();
}

void drawText(QPainter &painter, const CardText &t)
{
    if (!t.visible || t.text.isEmpty())
        return;
    painter.setFont(deviceFont(t.font, painter));
    painter.setPen(t.colour);
    painter.drawText(t.rect, int(t.align), t.text);
}

void drawLine(QPainter &painter, const CardLine &l)
{
    if (l.visible)
        painter.fillRect(l.pixelRect(), l.colour);
}
} // namespace

QColor cardGround() { return resolveColour(kActiveBorder); }

void paintCard(QPainter &painter, const CardComposition &card)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(kCardImageRect, cardGround());
    painter.fillRect(kCardArea, Qt::white);
    if (!card.background.isNull())
        drawBackground(painter, card.background);
    for (const CardLine &l : card.border)
        drawLine(painter, l);
    for (const CardLayer &layer : paintOrder()) {
        const auto i = std::size_t(layer.index);
        switch (layer.part) {
        case CardPart::Element: drawText(painter, card.elements[i]); break;
        case CardPart::Header: drawText(painter, card.headers[i]); break;
        case CardPart::Cell: drawText(painter, card.cells[i]); break;
        case CardPart::Grid: drawLine(painter, card.grid[i]); break;
        }
    }
    painter.restore();
}

void drawCard(QPainter &painter, const CardComposition &card, const QRectF &target)
{
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / kCardImageRect.width(), target.height() / kCardImageRect.height());
    painter.translate(-kCardImageRect.topLeft());
    painter.setClipRect(kCardImageRect, Qt::IntersectClip);
    paintCard(painter, card);
    painter.restore();
}

QImage renderCard(const CardComposition &card, double dpi)
{
    const double scale = dpi / kCardDpi;
    const QSize size(int(std::lround(kCardImageRect.width() * scale)), int(std::lround(kCardImageRect.height() * scale)));
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(cardGround());
    QPainter painter(&image);
    drawCard(painter, card, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace veltrano
