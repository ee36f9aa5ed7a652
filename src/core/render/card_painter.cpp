#include "core/render/card_painter.h"

#include <QFontMetricsF>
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

// The picture at a device size. On screen it is scaled as a stretched image box scales it; at
// print resolutions a picture enlarged in both directions is interpolated by the painter, which
// looks the same and takes a fraction of the time. The cards of a batch and the designer's
// repaints share one picture, so the last scaling is kept.
QImage scaledPicture(const QImage &picture, QSize size, bool screen)
{
    thread_local struct {
        qint64 key = 0;
        QSize size;
        bool screen = false;
        QImage image;
    } last;
    if (last.key == picture.cacheKey() && last.size == size && last.screen == screen && !last.image.isNull())
        return last.image;
    QImage out;
    if (!screen && size.width() >= picture.width() && size.height() >= picture.height()) {
        out = QImage(size, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), size), picture);
    } else {
        out = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    last = {picture.cacheKey(), size, screen, out};
    return out;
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
        const bool screen = qFuzzyCompare(t.m11(), 1.0) && qFuzzyCompare(t.m22(), 1.0);
        const QImage scaled = scaledPicture(picture, device.size(), screen);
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

// A text of the log table keeps to its cell: one wider than the cell (a long portable call, a
// frequency with many digits) is drawn smaller, measured on the device itself, so it fits at
// every resolution instead of running over the grid or being cut.
QFont fittedFont(QFont f, const QPainter &painter, const CardText &t)
{
    const double room = t.rect.width() - 1;
    for (int k = 0; k < 4 && room > 0 && f.pointSizeF() > 1; ++k) {
        const double wide = QFontMetricsF(f, painter.device()).horizontalAdvance(t.text);
        if (wide <= room)
            break;
        f.setPointSizeF(qMax(1.0, f.pointSizeF() * room / wide * 0.98));
    }
    return f;
}

void drawText(QPainter &painter, const CardText &t, bool fitCell = false)
{
    if (!t.visible || t.text.isEmpty())
        return;
    const QFont font = deviceFont(t.font, painter);
    painter.setFont(fitCell ? fittedFont(font, painter, t) : font);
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
    paintCardTexts(painter, card);
    painter.restore();
}

void paintCardTexts(QPainter &painter, const CardComposition &card)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const CardLine &l : card.border)
        drawLine(painter, l);
    for (const CardLayer &layer : paintOrder()) {
        const auto i = std::size_t(layer.index);
        switch (layer.part) {
        case CardPart::Element: drawText(painter, card.elements[i]); break;
        case CardPart::Header: drawText(painter, card.headers[i], true); break;
        case CardPart::Cell: drawText(painter, card.cells[i], true); break;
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
