#pragma once
// The card at the size of the stock it is printed on (140 x 90 mm, the IARU's 139.7 x 88.9 mm, or
// any other), and the print shop's file: the stock plus bleed on every side, the background run
// into the bleed, nothing drawn on the cut line, crop marks outside the bleed.
//
// The design is scaled evenly until the card area fits the stock; the card area is then stretched
// to the stock's own proportions, so the texts keep their places relative to the card (no glyph
// is distorted) and the background fills the whole stock.
#include "core/render/card_composition.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace veltrano {

constexpr QSizeF kStockSizeMm(140, 90);
constexpr QSizeF kIaruStockSizeMm(139.7, 88.9);
constexpr double kDefaultBleedMm = 3;
// What a print shop can take: beyond these a stock is no card and a bleed no bleed.
constexpr double kMinStockMm = 20;
constexpr double kMaxStockMm = 400;
constexpr double kMaxBleedMm = 10;
// Crop marks: from this far past the bleed, this long.
constexpr double kMarkGapMm = 2;
constexpr double kMarkLengthMm = 5;
constexpr double kMarkWidthPt = 0.25;

struct CardStock {
    QSizeF sizeMm = kStockSizeMm;
    // Set: the print shop's file (frame left off, bleed around, crop marks and boxes in a PDF).
    std::optional<double> bleedMm;
    bool printShop() const { return bleedMm.has_value(); }
    double bleed() const { return bleedMm.value_or(0); }
    bool operator==(const CardStock &) const = default;
};

// "140x90", "139.7x88.9", "140X90", "140×90" (millimetres); none for anything else or a size
// out of range.
std::optional<QSizeF> parseStockSize(const QString &text);
// "140x90": as parseStockSize reads it.
QString stockSizeText(QSizeF sizeMm);

// The stock drawn into `trim` (the painter's units), its bleed `bleed` units wide on every side:
// white, the picture over trim and bleed, then the texts and the log (and the frame, unless the
// stock is for the print shop). Nothing is drawn outside the bleed.
void drawStockCard(QPainter &painter, const CardComposition &card, const QRectF &trim, double bleed, bool frame);

// The stock with its bleed as an image at `dpi`, its physical size recorded.
QImage renderStockCard(const CardComposition &card, const CardStock &stock, double dpi);

// The page of a stock's PDF, in millimetres from its top left: the trim, the bleed box around it,
// and for the print shop the room for the crop marks around that.
struct StockPage {
    QSizeF pageMm;
    QRectF trimMm;
    QRectF bleedMm;
};
StockPage stockPage(const CardStock &stock);

// The whole page drawn into `target`, which stands for the whole stockPage: the card, and for the
// print shop the crop marks.
void drawStockPage(QPainter &painter, const CardComposition &card, const CardStock &stock, const QRectF &target);

// The card area less the safe margin (3 mm inside the trim of a 140 x 90 mm card, in card
// pixels): what a shop's cut may take lies outside it.
constexpr double kSafeMarginMm = 3;
QRectF safeArea();
// The elements shown that stand within the safe margin (and not already past the edge).
std::vector<ElementId> elementsInSafeMargin(const CardComposition &card);
// One remark for each: "Текст «QTH» ближе 3 мм к краю обреза".
QStringList safeMarginWarnings(const CardComposition &card);

} // namespace veltrano
