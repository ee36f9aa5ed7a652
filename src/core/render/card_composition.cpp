/*
 * Builds the card as a value: initial() lays out every label, log header, cell, grid line and
 * border line from fixed tables, and composeCard starts from a previous composition and lays over
 * it only what the project decides, switch by switch. Text sizes and ink are measured on one
 * shared 1 x 1 image set to 96 dpi, so a composition measures the same on any screen.
 * elementsOffCard tests each shown element's ink against kCardArea, and offCardWarnings turns the
 * result into translated messages. paintOrder builds, once, the fixed back-to-front list of layers
 * a painter walks.
 */
#include "core/render/card_composition.h"

#include "core/model/number_text.h"
#include "core/render/face_resolver.h"

#include <QCoreApplication>
#include <QFontMetrics>

namespace veltrano {

namespace {
using E = ElementId;

// The order composition treats the elements in.
constexpr std::array<E, kElementCount> kComposeOrder = {
    E::Extra1, E::Callsign, E::Region, E::Operator, E::Qth, E::Waz, E::Rda, E::Itu,
    E::Kda, E::QthLoc, E::Rig, E::Ant, E::Extra2, E::Extra3, E::Extra4,
};

// A log header's caption and its horizontal span in designer pixels; every header shares
// kHeaderTop and kLogRowHeight.
struct HeaderSpec {
    const char *text;
    int left;
    int width;
};
constexpr std::array<HeaderSpec, kHeaderCount> kHeaders = {{
    {"To Radio", 64, 89}, {"Date", 168, 73}, {"UTC", 240, 65}, {"MHz", 304, 65}, {"2-Way", 368, 65}, {"RST", 432, 65},
}};
constexpr int kHeaderTop = 232;
constexpr int kLogRowHeight = 25;

// The two-row layout; the one-row layout moves some ends up to y 280.
constexpr std::array<std::pair<QLine, int>, kGridLineCount> kGrid = {{
    {QLine(40, 232, 40, 304), 2}, {QLine(168, 232, 168, 304), 1}, {QLine(240, 232, 240, 304), 1},
    {QLine(304, 232, 304, 304), 1}, {QLine(368, 232, 368, 304), 1}, {QLine(432, 232, 432, 304), 1},
    {QLine(496, 232, 496, 304), 2}, {QLine(40, 232, 496, 232), 2}, {QLine(40, 304, 496, 304), 2},
    {QLine(496, 256, 40, 256), 2}, {QLine(496, 280, 168, 280), 1},
}};
// The border's four lines in the order top, bottom, left, right; initial() draws each of them 2
// wide.
constexpr std::array<QLine, kBorderLineCount> kBorder = {
    QLine(8, 0, 528, 0), QLine(8, 328, 528, 328), QLine(8, 0, 8, 328), QLine(528, 0, 528, 328)};

// Cell columns: left and width by log column; to_radio spans the first two columns.
constexpr std::array<std::pair<int, int>, kLogColumnCount> kCellColumns = {{{168, 73}, {240, 65}, {304, 65}, {368, 65}, {432, 65}}};
// Spans x 40 to 168, the first two column lines; setLogLayout moves its top between
// kToRadioTopOneRow and kToRadioTopTwoRows.
const QRect kToRadioCell(40, 264, 129, kLogRowHeight);
constexpr int kToRadioTopOneRow = 256;
constexpr int kToRadioTopTwoRows = 264;
constexpr int kRow1Top = 256;
constexpr int kRow2Top = 280;

// The face and style are set first, then the fractional point size.
QFont cardFont(const QString &family, double points, bool bold, bool italic)
{
    QFont f;
    setCardFace(f, family, bold, italic);
    f.setPointSizeF(points);
    return f;
}

// Measured on a 96 dpi surface, whatever the screen: the card has one size everywhere.
const QImage &cardSurface()
{
    // Built once on first use; 3780 dots per metre is 96 dpi (3780 × 0.0254 ≈ 96.0).
    static const QImage surface = [] {
        QImage s(1, 1, QImage::Format_RGB32);
        s.setDotsPerMeterX(3780);
        s.setDotsPerMeterY(3780);
        return s;
    }();
    return surface;
}

// A text drawn at the top left of its rectangle covers these pixels.
QRect inkOf(const QFont &font, const QString &text)
{
    // An empty text covers nothing and gets a null rectangle.
    if (text.isEmpty())
        return {};
    const QFontMetricsF fm(font, &cardSurface());
    // The tight bounding rectangle is relative to the baseline; shifting it down by the ascent
    // makes it relative to the top left where the text is drawn, and toAlignedRect rounds it
    // outwards to whole pixels.
    return fm.tightBoundingRect(text).translated(0, fm.ascent()).toAlignedRect();
}

void sizeToText(CardText &t)
{
    // The rectangle keeps its top left and takes the laid-out size; the ink is stored separately
    // because glyphs can overhang that box or fall short of it.
    t.rect.setSize(textSize(t.font, t.text));
    t.ink = inkOf(t.font, t.text);
}

// Row 0 is to_radio and row 1 the first log row, so only row 2 counts here.
bool isRow2Cell(int k) { return logFieldTable()[std::size_t(k)].row == 2; }

// Switches the log between one row (grid bottom at y 280) and two (y 304).
void setLogLayout(CardComposition &c, bool twoRows)
{
    const int bottom = twoRows ? 304 : 280;
    // Entries 0 to 6 of kGrid are the verticals; only their lower end moves.
    for (int i = 0; i <= 6; ++i) {
        QLine &l = c.grid[std::size_t(i)].line;
        l = QLine(l.x1(), l.y1(), l.x2(), bottom);
    }
    QLine &l8 = c.grid[8].line;
    l8 = QLine(l8.x1(), bottom, l8.x2(), bottom);
    c.cells[0].rect.moveTop(twoRows ? kToRadioTopTwoRows : kToRadioTopOneRow);
    // composeCard calls this after the log switch, so with one row the row-2 cells stay hidden
    // even when the log is on.
    for (int k = 0; k < kLogCellCount; ++k)
        if (isRow2Cell(k))
            c.cells[std::size_t(k)].visible = twoRows;
}

void composeElement(CardText &t, const CardElement &e, ElementId id)
{
    // A size that is not a number, or is not between 0 and 2048, keeps the font size the previous
    // composition had.
    const std::optional<double> size = readTypedNumber(e.size_text);
    if (size && *size > 0 && *size < 2048) // beyond that the font refuses the size
        t.font.setPointSizeF(*size);
    setCardFace(t.font, e.font_name, e.bold, e.italic);
    t.colour = resolveColour(e.color);
    // Visibility follows the user's text alone, so an element that would show only its prefix is
    // hidden.
    t.visible = !e.text.isEmpty();
    t.text = QString::fromUtf8(elementSpec(id).prefix) + e.text;
    sizeToText(t);
}
} // namespace

// Half the width, rounded down, lies before the line: width 2 at x 40 covers columns 39 and 40,
// width 1 covers column 40. Horizontal lines split the same way about y, and the ends are
// inclusive, hence the +1.
QRect CardLine::pixelRect() const
{
    const int before = width / 2;
    const int x1 = qMin(line.x1(), line.x2()), x2 = qMax(line.x1(), line.x2());
    const int y1 = qMin(line.y1(), line.y2()), y2 = qMax(line.y1(), line.y2());
    if (x1 == x2)
        return QRect(x1 - before, y1, width, y2 - y1 + 1);
    return QRect(x1, y1 - before, x2 - x1 + 1, width);
}

QSize textSize(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font, &cardSurface());
    // Laid out from the top left of a 2000 x 2000 box, so line breaks in the text give several
    // lines.
    return fm.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop, text).size();
}

CardComposition CardComposition::initial()
{
    CardComposition c;
    const QString labelFace = QString::fromLatin1(kLabelFontName);
    for (const ElementSpec &s : elementTable()) {
        CardText &t = c.element(s.id);
        t.text = QString::fromLatin1(s.labelCaption);
        t.font = cardFont(labelFace, s.labelPointSize, s.labelBold, s.labelItalic);
        t.colour = resolveColour(s.labelColour);
        t.align = s.align == LabelAlign::Centre ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop;
        t.rect.moveTopLeft(QPoint(s.initialLeft, s.initialTop));
        sizeToText(t);
    }
    // Headers and to_radio use the label face bold italic, the other cells the initial face bold
    // upright, all at 12 points.
    const QFont logFont = cardFont(labelFace, 12, true, true);
    const QFont cellFont = cardFont(QString::fromLatin1(kInitialFontName), 12, true, false);
    for (int i = 0; i < kHeaderCount; ++i) {
        const HeaderSpec &h = kHeaders[std::size_t(i)];
        // Headers keep a fixed rectangle and an empty ink; they are not sized to their text.
        c.headers[std::size_t(i)] = {QString::fromLatin1(h.text), logFont, Qt::black, Qt::AlignHCenter | Qt::AlignTop,
                                     true, QRect(h.left, kHeaderTop, h.width, kLogRowHeight), {}};
    }
    // Cells start with no text; only their font, colour and rectangle are set here.
    for (int k = 0; k < kLogCellCount; ++k) {
        const LogFieldSpec &f = logFieldTable()[std::size_t(k)];
        CardText &t = c.cells[std::size_t(k)];
        t.font = f.row == 0 ? logFont : cellFont;
        t.colour = Qt::black;
        if (f.row == 0) {
            t.rect = kToRadioCell;
        } else {
            const auto &[left, width] = kCellColumns[std::size_t(f.column)];
            t.rect = QRect(left, f.row == 1 ? kRow1Top : kRow2Top, width, kLogRowHeight);
        }
    }
    for (int i = 0; i < kGridLineCount; ++i)
        c.grid[std::size_t(i)] = {kGrid[std::size_t(i)].first, kGrid[std::size_t(i)].second, Qt::black, true};
    for (int i = 0; i < kBorderLineCount; ++i)
        c.border[std::size_t(i)] = {kBorder[std::size_t(i)], 2, Qt::black, true};
    return c;
}

CardComposition composeCard(const CardProject &project, const CardComposition &previous)
{
    // Pending positions from a project file count as applied; the caller's model is untouched.
    CardProject positioned;
    const CardProject *pp = &project;
    // The project is copied only when positions are pending.
    if (positionsPending(project)) {
        positioned = project;
        positions(positioned);
        pp = &positioned;
    }
    const CardProject &p = *pp;
    // Starting from previous is what lets every undecided switch keep its state.
    CardComposition c = previous;

    // The log on or off; 2 leaves it as it was.
    if (p.log_on == 0 || p.log_on == 1) {
        const bool on = p.log_on == 1;
        for (CardText &t : c.cells)
            t.visible = on;
        for (CardText &t : c.headers)
            t.visible = on;
        for (CardLine &l : c.grid)
            l.visible = on;
    }
    // One row or two: two only with the log on; row 2 at 2 keeps the layout.
    if (p.second_row_on == 0)
        setLogLayout(c, false);
    else if (p.second_row_on == 1 && p.log_on == 1)
        setLogLayout(c, true);

    for (E id : kComposeOrder)
        composeElement(c.element(id), p.element(id), id);
    // composeElement keeps each rectangle's top left, so placing the elements afterwards sets
    // their final spot.
    placeElements(c, p);

    // Cells are recoloured on every call: white only at 1, black at 0 and at 2 alike. Headers and
    // grid change colour only at 0 or 1.
    const QColor cellColour = p.log_white == 1 ? Qt::white : Qt::black;
    for (int k = 0; k < kLogCellCount; ++k) {
        c.cells[std::size_t(k)].colour = cellColour;
        c.cells[std::size_t(k)].text = p.logField(k);
    }
    c.background = p.background;
    c.pictureFit = p.picture_fit;
    if (p.log_white == 0 || p.log_white == 1) {
        for (CardText &t : c.headers)
            t.colour = cellColour;
        for (CardLine &l : c.grid)
            l.colour = cellColour;
    }
    return c;
}

void placeElements(CardComposition &card, const CardProject &p)
{
    for (int i = 0; i < kElementCount; ++i) {
        const CardElement &e = p.elements[std::size_t(i)];
        // Model positions are fractional and are rounded to whole pixels; the sizes stay as
        // composed.
        card.elements[std::size_t(i)].rect.moveTopLeft(QPoint(qRound(e.left), qRound(e.top)));
    }
}

std::vector<ElementId> elementsOffCard(const CardComposition &card)
{
    std::vector<ElementId> off;
    for (const ElementSpec &s : elementTable()) {
        const CardText &t = card.element(s.id);
        // The ink is relative to rect, so it is moved to the rect's position first; the whole ink
        // must lie inside kCardArea. An ink from x 520 to 539 passes x 528 and counts as off the
        // card.
        if (t.visible && !t.text.isEmpty() && !kCardArea.contains(t.ink.translated(t.rect.topLeft())))
            off.push_back(s.id);
    }
    return off;
}

namespace {
// In the program's language.
QString say(const char *text) { return QCoreApplication::translate("CardComposition", text); }
} // namespace

QString elementName(ElementId id)
{
    // Extra lines are numbered by their distance from Extra1, so Extra2 is 2.
    const ElementSpec &s = elementSpec(id);
    // The extra lines have no caption of their own; the editor's frame calls them so.
    return s.caption ? QCoreApplication::translate("ElementTable", s.caption)
                     : say(QT_TRANSLATE_NOOP("CardComposition", "Дополнительно %1")).arg(index(id) - index(E::Extra1) + 1);
}

QStringList offCardWarnings(const CardComposition &card)
{
    QStringList warnings;
    // One warning for each element off the card, in the element table's order.
    for (ElementId id : elementsOffCard(card))
        warnings << say(QT_TRANSLATE_NOOP("CardComposition", "Текст «%1» выходит за край карточки")).arg(elementName(id));
    return warnings;
}

const std::array<CardLayer, kCardLayerCount> &paintOrder()
{
    static const std::array<CardLayer, kCardLayerCount> order = [] {
        std::array<CardLayer, kCardLayerCount> o{};
        std::size_t n = 0;
        // Each helper appends at n, which only grows.
        const auto element = [&](E id) { o[n++] = {CardPart::Element, index(id)}; };
        const auto header = [&](int i) { o[n++] = {CardPart::Header, i}; };
        for (E id : {E::Callsign, E::Qth, E::Operator})
            element(id);
        header(0);
        for (E id : {E::Rig, E::Ant})
            element(id);
        // The cells by their label number, Label17 to Label26.
        for (int number = 17; number <= 26; ++number)
            for (int k = 0; k < kLogCellCount; ++k)
                if (QLatin1String(logFieldTable()[std::size_t(k)].cardCell) == QStringLiteral("Label%1").arg(number))
                    o[n++] = {CardPart::Cell, k};
        element(E::Extra1);
        // to_radio is cell 0, placed on its own between Extra1 and the remaining headers.
        o[n++] = {CardPart::Cell, 0}; // Label16, to_radio
        for (int i = 1; i < kHeaderCount; ++i)
            header(i);
        for (int i = 0; i < kGridLineCount; ++i)
            o[n++] = {CardPart::Grid, i};
        for (E id : {E::QthLoc, E::Itu, E::Rda, E::Waz, E::Region, E::Kda, E::Extra2, E::Extra3, E::Extra4})
            element(id);
        return o;
    }();
    return order;
}

} // namespace veltrano
