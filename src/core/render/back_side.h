#pragma once
// Pre-printed cards: the contact data (and whichever of the card's own texts the user ticks)
// printed onto a card fed through the printer. A page is the card's size and holds only the
// ticked texts and log parts, at the design's positions, as text: no picture, no border.
//
// Where things go: the design's card area (521 x 329 designer pixels) is the standard card of
// 140 x 90 mm, each axis scaled on its own. Every other card size keeps those positions in
// millimetres from the card's top-left corner: an IARU card (139.7 x 88.9 mm) differs by a few
// tenths of a millimetre at its far edges, a larger card has room to the right and below.
#include "core/render/card_composition.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <array>
#include <optional>

class QPainter;

namespace veltrano {

inline constexpr QSizeF kStandardCardMm(140, 90);
inline constexpr QSizeF kIaruCardMm(139.7, 88.9);
// A custom card's sides, each in millimetres.
inline constexpr double kMinCardSideMm = 30;
inline constexpr double kMaxCardSideMm = 300;

// What is printed: ticks by the element table, by the log field table, and the log's ruling
// with its captions as one.
struct BackSideParts {
    std::array<bool, kElementCount> elements{};
    std::array<bool, kLogCellCount> cells{};
    bool table = false;

    // The contact data alone: the log's cells (the card carries everything else printed).
    static BackSideParts contactData();
    bool any() const;
    // The ticked parts by their model names ("callsign", "to_radio", "row1.date", "log_table"),
    // for the settings and the command line.
    QStringList names() const;
    // Names as `names` gives them; a name not known leaves the parts unread and is returned in
    // `unknown`.
    static std::optional<BackSideParts> fromNames(const QStringList &names, QString *unknown = nullptr);
    bool operator==(const BackSideParts &) const = default;
};
inline constexpr const char *kLogTablePartName = "log_table";

// A card size: "140x90", "iaru" or "WxH" in millimetres ("148 x 105", "148×105", "139,7x88,9").
enum class CardSizeProblem { None, NotUnderstood, OutOfRange };
struct CardSizeCheck {
    CardSizeProblem problem = CardSizeProblem::None;
    QString detail; // the text as typed
};
std::optional<QSizeF> parseCardSize(const QString &text, CardSizeCheck *check = nullptr);
// "140x90", "139.7x88.9": the size as parseCardSize reads it back.
QString cardSizeText(QSizeF mm);

// The card with only the ticked parts shown, no picture and no border.
CardComposition backSideOf(const CardComposition &card, const BackSideParts &parts);

// One card's back side drawn into `target` (the page, in the painter's units), a page of
// `pageMm`; `offsetMm` (a printer's calibration) moves everything.
void paintBackSide(QPainter &painter, const CardComposition &card, const BackSideParts &parts, const QRectF &target,
                   QSizeF pageMm, QPointF offsetMm = {});

// Where a designer pixel of the card lands on the back side's page, in millimetres from its
// top-left corner (before any offset).
QPointF backSideMm(QPointF cardPixel);

// The ticked texts that run past a page of `pageMm` (a custom card smaller than the design):
// the elements, by ElementId, and whether any of the log does.
struct OffPage {
    std::vector<ElementId> elements;
    bool log = false;
    bool empty() const { return elements.empty() && !log; }
};
OffPage backSideOffPage(const CardComposition &card, const BackSideParts &parts, QSizeF pageMm);

} // namespace veltrano
