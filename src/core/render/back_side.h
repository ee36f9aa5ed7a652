#pragma once
// Pre-printed cards: the contact data (and whichever of the card's own texts the user ticks)
// printed onto a card fed through the printer. A page is the card's size and holds only the
// ticked texts and log parts, at the design's positions, as text: no picture, no border.
//
// Where things go: the design's card area (521 x 329 designer pixels) is the card, whatever its
// size. Every place is scaled to the card, each axis on its own; every text is drawn at the
// smaller of the two scales around the point its alignment holds, so no glyph is stretched and a
// text that keeps to its cell on the design keeps to it on the card. The standard card of
// 140 x 90 mm and the IARU card differ from the design's proportions by under 2 %; a 100 x 70 mm
// card takes the design narrower and its texts smaller, a larger card spreads it out.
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

// Where a designer pixel of the card lands on the back side's page of `pageMm`, in millimetres
// from its top-left corner (before any offset).
QPointF backSideMm(QPointF cardPixel, QSizeF pageMm = kStandardCardMm);

// The ticked texts that run past a page of `pageMm` (texts the design has beyond the card's
// edge): the elements, by ElementId, and whether any of the log does. Check it on the card
// composed for the contact: a log cell that is empty on the design is filled on the cards.
struct OffPage {
    std::vector<ElementId> elements;
    bool log = false;
    bool empty() const { return elements.empty() && !log; }
    // Adds what `other` names.
    void add(const OffPage &other);
};
OffPage backSideOffPage(const CardComposition &card, const BackSideParts &parts, QSizeF pageMm);

// Whether the back side prints any text whole on a page of `pageMm`: a page without one is no
// card made (nothing ticked has a text for this contact, or all of it runs off the card).
bool backSidePrintsText(const CardComposition &card, const BackSideParts &parts, QSizeF pageMm);

} // namespace veltrano
