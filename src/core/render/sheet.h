#pragma once
// The print sheet and the preview's measures: pure functions of the card and the texts the user
// typed. Sheet pixels are designer pixels: one card image is 523 x 329 of them.
#include "core/model/number_text.h" // leadingNumber, for the zoom texts
#include "core/render/card_composition.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

class QPainter;
class QRectF;

namespace veltrano {

constexpr QSize kCardImageSize(523, 329);
constexpr QSize kSheetSize(1063, 705);

// Card slots on the sheet by the exact cards-per-sheet text ("1" to "4"); none otherwise.
QVector<QPoint> cardSlots(const QString &cardsPerSheet);

// A white sheet with the card image at every slot.
QImage composeSheet(const QImage &card, const QString &cardsPerSheet);

// The sheet painter: a white sheet of kSheetSize drawn into `target` (the painter's units) with
// the composed card drawn at every slot, at whatever resolution the painter has.
void drawSheet(QPainter &painter, const CardComposition &card, const QString &cardsPerSheet, const QRectF &target);
// The same with a card of its own at each slot, in slot order; slots past the last card stay white.
void drawSheet(QPainter &painter, const QVector<CardComposition> &cards, const QString &cardsPerSheet,
               const QRectF &target);
QImage renderSheet(const CardComposition &card, const QString &cardsPerSheet, double dpi = 96);

// Preview lengths are centimetres on a 96 dpi screen.
int cmToPixels(double cm);

// The whole sheet at zoom p per cent, in centimetres.
constexpr double kSheetWidthCm = 28.18;
constexpr double kSheetHeightCm = 17.22;

} // namespace veltrano
