#pragma once
// The one drawing of the card. It paints a composed card on any QPainter (a window, an image
// at any resolution, a PDF, a printer); the designer shows it, and capture, export and printing
// draw it, so they cannot drift apart.
#include "core/render/card_composition.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace veltrano {

// The card in designer pixels, as the designer shows it: the window's ground in the card image
// rectangle, the white card, the background picture over it (stretched, or filling it), the border, then the
// texts and the log back to front. Nothing is clipped: a text dragged off the card is drawn
// where it stands, and the caller clips.
void paintCard(QPainter &painter, const CardComposition &card);
// Only what stands on the card: the border, the texts and the log, with no ground, white card or
// picture under them (the back side of a pre-printed card).
void paintCardTexts(QPainter &painter, const CardComposition &card);
// The same on a card of other proportions: every place stretched by `stretch` (each axis on its
// own, from the card area's corner; both at least 1), every text drawn at the painter's own
// scale around the point its alignment holds (the top left, or the middle of the top). No glyph
// is distorted, and a text that kept to its place or cell keeps to the stretched one.
void paintCardTexts(QPainter &painter, const CardComposition &card, QSizeF stretch);

// The part of a picture of size `picture` that covers an area of `area`: the whole picture
// stretched, or for Fill the largest centred part in the area's proportions.
QRectF pictureSource(QSize picture, QSizeF area, PictureFit fit);
// The picture over `area` (painter units) as `fit` says, smoothed as the card draws it.
void paintPicture(QPainter &painter, const QImage &picture, PictureFit fit, const QRectF &area);

// The card image rectangle (kCardImageRect) drawn into `target`, in the painter's units.
void drawCard(QPainter &painter, const CardComposition &card, const QRectF &target);

// The card image at `dpi` (96 gives 523 x 329 pixels; the image carries that resolution).
QImage renderCard(const CardComposition &card, double dpi = 96);

// The designer's ground colour around the card.
QColor cardGround();

} // namespace veltrano
