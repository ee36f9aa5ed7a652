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
QImage scaledPicture(const QImage &whole, QRect source, QSize size, bool screen)
{
    thread_local struct {
        qint64 key = 0;
        QRect source;
        QSize size;
        bool screen = false;
        QImage image;
    } last;
    if (last.key == whole.cacheKey() && last.source == source && last.size == size && last.screen == screen
        && !last.image.isNull())
        return last.image;
    const QImage picture = source == whole.rect() ? whole : whole.copy(source);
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
    last = {whole.cacheKey(), source, size, screen, out};
    return out;
}
} // namespace

QRectF pictureSource(QSize picture, QSizeF area, PictureFit fit)
{
    const QRectF whole(QPointF(0, 0), QSizeF(picture));
    if (fit == PictureFit::Stretch || picture.isEmpty() || area.isEmpty())
        return whole;
    // The largest part of the picture in the area's proportions, centred.
    const double scale = std::min(picture.width() / area.width(), picture.height() / area.height());
    const QSizeF part(area.width() * scale, area.height() * scale);
    return QRectF(QPointF((picture.width() - part.width()) / 2, (picture.height() - part.height()) / 2), part);
}

void paintPicture(QPainter &painter, const QImage &picture, PictureFit fit, const QRectF &area)
{
    const QRectF sourceF = pictureSource(picture.size(), area.size(), fit);
    const QRect source = sourceF.toAlignedRect() & picture.rect();

    const QTransform t = painter.combinedTransform();
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (raster && t.type() <= QTransform::TxScale) {
        // On pixels, scale once with a smoothing filter to the device size, as a stretched
        // image box does; vector devices get the picture itself and scale it on output.
        const QRect device = t.mapRect(area).toAlignedRect();
        if (device.isEmpty())
            return;
        const bool screen = qFuzzyCompare(t.m11(), 1.0) && qFuzzyCompare(t.m22(), 1.0);
        const QImage scaled = scaledPicture(picture, source, device.size(), screen);
        painter.save();
        painter.resetTransform();
        painter.drawImage(device.topLeft(), scaled);
        painter.restore();
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, picture, sourceF);
    painter.restore();
}

namespace {

// A text of the log table keeps to its cell: one wider than the cell (a long portable call, a
// frequency with many digits, a long mode) is drawn smaller. The size is decided once, in card
// pixels on a 96 dpi surface with unhinted metrics, whatever the painter's device: a PDF, a
// printer and an image at any dpi draw the same size, and what fits on the screen fits on paper.
// The room leaves the grid lines, a pixel of air each side, and a share for hinted glyphs that
// come out a little wider on some screens.
constexpr int kCellSides = 4;
constexpr double kHintingShare = 0.97;

QFont fittedFont(const QFont &font, const CardText &t)
{
    static const QImage surface = [] {
        QImage s(1, 1, QImage::Format_RGB32);
        s.setDotsPerMeterX(3780);
        s.setDotsPerMeterY(3780);
        return s;
    }();
    const double room = (t.rect.width() - kCellSides) * kHintingShare;
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    const double wide = QFontMetricsF(unhinted, &surface).horizontalAdvance(t.text);
    if (room <= 0 || wide <= room || font.pointSizeF() <= 0)
        return font;
    QFont f = font;
    f.setPointSizeF(qMax(0.5, font.pointSizeF() * room / wide));
    return f;
}

void drawText(QPainter &painter, const CardText &t, bool fitCell = false)
{
    if (!t.visible || t.text.isEmpty())
        return;
    painter.setFont(deviceFont(fitCell ? fittedFont(t.font, t) : t.font, painter));
    painter.setPen(t.colour);
    // A fitted text needs no clip; a drawing that clipped would cut a character off unseen.
    painter.drawText(t.rect, int(t.align) | Qt::TextDontClip, t.text);
}

void drawLine(QPainter &painter, const CardLine &l)
{
    if (l.visible)
        painter.fillRect(l.pixelRect(), l.colour);
}

// A card place stretched from the card area's corner.
QPointF stretched(QPointF p, QSizeF stretch)
{
    const QPointF o = kCardArea.topLeft();
    return {o.x() + (p.x() - o.x()) * stretch.width(), o.y() + (p.y() - o.y()) * stretch.height()};
}

void drawStretchedText(QPainter &painter, const CardText &t, bool fitCell, QSizeF stretch)
{
    if (!t.visible || t.text.isEmpty())
        return;
    const QPointF anchor = t.align & Qt::AlignHCenter ? QPointF(t.rect.x() + t.rect.width() / 2.0, t.rect.y())
                                                      : QPointF(t.rect.topLeft());
    painter.save();
    painter.translate(stretched(anchor, stretch) - anchor);
    drawText(painter, t, fitCell);
    painter.restore();
}

void drawStretchedLine(QPainter &painter, const CardLine &l, QSizeF stretch)
{
    if (!l.visible)
        return;
    const QRectF r = l.pixelRect();
    painter.fillRect(QRectF(stretched(r.topLeft(), stretch), stretched(r.bottomRight(), stretch)), l.colour);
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
        paintPicture(painter, card.background, card.pictureFit, QRectF(kCardArea));
    paintCardTexts(painter, card);
    painter.restore();
}

void paintCardTexts(QPainter &painter, const CardComposition &card) { paintCardTexts(painter, card, QSizeF(1, 1)); }

void paintCardTexts(QPainter &painter, const CardComposition &card, QSizeF stretch)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    const bool plain = stretch == QSizeF(1, 1);
    const auto text = [&](const CardText &t, bool fitCell) {
        plain ? drawText(painter, t, fitCell) : drawStretchedText(painter, t, fitCell, stretch);
    };
    const auto line = [&](const CardLine &l) { plain ? drawLine(painter, l) : drawStretchedLine(painter, l, stretch); };
    for (const CardLine &l : card.border)
        line(l);
    for (const CardLayer &layer : paintOrder()) {
        const auto i = std::size_t(layer.index);
        switch (layer.part) {
        case CardPart::Element: text(card.elements[i], false); break;
        case CardPart::Header: text(card.headers[i], true); break;
        case CardPart::Cell: text(card.cells[i], true); break;
        case CardPart::Grid: line(card.grid[i]); break;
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
