#pragma once
// The card as a value. `composeCard` builds, from a CardProject and the composition before it,
// what every text, log header, log cell and grid line of the card shows; the card painter draws
// it on any QPainter. The designer shows it, capture, export and print draw it, and a card for
// another contact is composed without any window.
//
// Everything is in designer pixels (the card area lies at 8, 0 and measures 521 x 329), the
// unit of the element positions in the model.
#include "core/model/card_project.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>

#include <QStringList>

#include <array>
#include <vector>

namespace veltrano {

// The white card inside its border, and the card image: the area plus the column on each side.
constexpr QRect kCardArea(8, 0, 521, 329);
constexpr QRect kCardImageRect(7, 0, 523, 329);

constexpr int kHeaderCount = 6;   // Label8(0)..Label8(5)
constexpr int kLogCellCount = kLogFieldCount; // in the log field table's order
constexpr int kGridLineCount = 11; // Line5(0)..Line5(10)
constexpr int kBorderLineCount = 4; // Line3 (top), Line2 (bottom), Line1 (left), Line4 (right)

struct CardText {
    QString text;
    QFont font;
    QColor colour;
    Qt::Alignment align = Qt::AlignHCenter | Qt::AlignTop;
    bool visible = true;
    QRect rect; // the elements' rectangles are sized to their text
    QRect ink;  // the pixels the text covers, relative to the top left of `rect`
    bool operator==(const CardText &) const = default;
};

struct CardLine {
    QLine line;
    int width = 1;
    QColor colour = Qt::black;
    bool visible = true;
    // The pixels it covers: a 2-wide line at x takes columns x-1 and x, a 1-wide line column x.
    QRect pixelRect() const;
    bool operator==(const CardLine &) const = default;
};

struct CardComposition {
    std::array<CardText, kElementCount> elements{}; // by ElementId
    std::array<CardText, kHeaderCount> headers{};
    std::array<CardText, kLogCellCount> cells{};
    std::array<CardLine, kGridLineCount> grid{};
    std::array<CardLine, kBorderLineCount> border{};
    QImage background; // over the card area as pictureFit says; none: the white card shows
    PictureFit pictureFit = PictureFit::Stretch;

    CardText &element(ElementId id) { return elements[std::size_t(index(id))]; }
    const CardText &element(ElementId id) const { return elements[std::size_t(index(id))]; }

    // The designer's card before its first composition: the labels' own captions and fonts at
    // their initial positions, the log in its two-row layout, everything black and shown.
    static CardComposition initial();
};

// Composes the card. Each step stands alone, and what a step cannot decide stays as `previous`
// had it: a size that does not read as a number keeps the element's size; a switch at 2 keeps
// what that switch governs (log shown, layout, header and grid colour). Positions waiting from
// a project file (s_form pending) are applied to the result as `positions` would apply them; the
// project itself is never changed.
CardComposition composeCard(const CardProject &p, const CardComposition &previous);

// Moves every element to its position in the model (after a drag), keeping all else.
void placeElements(CardComposition &card, const CardProject &p);

// The size of a text drawn in `font` at 96 dpi, as a label sized to its text takes it.
QSize textSize(const QFont &font, const QString &text);

// The elements shown whose text runs past the card's edge (a drawing cuts them there).
std::vector<ElementId> elementsOffCard(const CardComposition &card);
// An element as the editor names it ("QTH", "Дополнительно 2"), in the program's language.
QString elementName(ElementId id);
// One warning for each, naming the element as the editor does: "Текст «QTH» выходит за край
// карточки".
QStringList offCardWarnings(const CardComposition &card);

// Back-to-front order of the card's texts and grid lines (above the picture and the border).
enum class CardPart { Element, Header, Cell, Grid };
struct CardLayer {
    CardPart part;
    int index; // ElementId index, header number, log field table index, grid line number
};
constexpr int kCardLayerCount = kElementCount + kHeaderCount + kLogCellCount + kGridLineCount;
const std::array<CardLayer, kCardLayerCount> &paintOrder();

} // namespace veltrano
