/*
 * Looks up and edits the parts of a card: the log texts through a table of eleven entries, the
 * three switches, and the positions. It builds the starting card from the element table, lists
 * every text by name, folds texts to one line, and carries out the editor's clear and sample
 * commands. Positions arrive in two steps: a project file's pairs wait in `pending` until
 * `positions` parses and clamps them, and `replaceOnOpen` keeps the current positions and picture
 * when a file is opened.
 */
#include "core/model/card_project.h"

#include "core/model/item_number.h"

#include <algorithm>

namespace veltrano {

namespace {
using E = ElementId;
using C = LogColumn;

// The index here is the one `logField` and `allTexts` use: 0 is to_radio, whose column is never
// read; 1 to 5 are row one and 6 to 10 are row two, each in date, UTC, MHz, two-way, RST order.
const std::array<LogFieldSpec, 11> kLogFields = {{
    {"to_radio", 0, C::Date, "Text8", "Label16"},
    {"row1.date", 1, C::Date, "Text9", "Label17"},
    {"row1.utc", 1, C::Utc, "Text13", "Label18"},
    {"row1.mhz", 1, C::Mhz, "Text12", "Label21"},
    {"row1.two_way", 1, C::TwoWay, "Text11", "Label24"},
    {"row1.rst", 1, C::Rst, "Text10", "Label26"},
    {"row2.date", 2, C::Date, "Text14", "Label19"},
    {"row2.utc", 2, C::Utc, "Text18", "Label20"},
    {"row2.mhz", 2, C::Mhz, "Text17", "Label22"},
    {"row2.two_way", 2, C::TwoWay, "Text16", "Label23"},
    {"row2.rst", 2, C::Rst, "Text15", "Label25"},
}};

// The order `positions` moves the labels in: by label number.
constexpr std::array<E, kElementCount> kPositionsOrder = {
    E::Callsign, E::Qth, E::Region, E::Operator, E::QthLoc, E::Rda, E::Waz, E::Itu,
    E::Kda, E::Rig, E::Ant, E::Extra1, E::Extra2, E::Extra3, E::Extra4,
};
} // namespace

const std::array<LogFieldSpec, 11> &logFieldTable() { return kLogFields; }

QString &logRowField(LogRow &row, LogColumn c)
{
    switch (c) {
    case C::Date: return row.date;
    case C::Utc: return row.utc;
    case C::Mhz: return row.mhz;
    case C::TwoWay: return row.two_way;
    case C::Rst: return row.rst;
    }
    return row.date;
}

QString &CardProject::logField(int tableIndex)
{
    // `tableIndex` must lie in 0 to 10 because the array is indexed unchecked. For example, index
    // 8 is "row2.mhz", has row 2, and gives rows[1].mhz.
    const LogFieldSpec &f = kLogFields[std::size_t(tableIndex)];
    if (f.row == 0)
        return to_radio;
    return logRowField(rows[std::size_t(f.row - 1)], f.column);
}

const QString &CardProject::logField(int tableIndex) const
{
    return const_cast<CardProject *>(this)->logField(tableIndex);
}

int &CardProject::switchValue(Switch s)
{
    switch (s) {
    case Switch::LogOn: return log_on;
    case Switch::SecondRowOn: return second_row_on;
    case Switch::LogWhite: return log_white;
    }
    return log_on;
}

int CardProject::switchValue(Switch s) const { return const_cast<CardProject *>(this)->switchValue(s); }

CardProject CardProject::initial()
{
    // Texts stay empty and the switches stay 0. Each element takes its size, font, style and
    // colour from its table row, and its place through resetPositions.
    CardProject p;
    for (const ElementSpec &s : elementTable()) {
        CardElement &e = p.element(s.id);
        e.size_text = QString::fromLatin1(s.initialSize);
        e.font_name = QString::fromLatin1(kInitialFontName);
        e.bold = s.initialBold;
        e.italic = s.initialItalic;
        e.color = s.initialColour;
    }
    resetPositions(p);
    p.pictpath = QString::fromUtf8(kPictPathPlaceholder);
    p.winver = QString::fromUtf8(kWinverPlaceholder);
    return p;
}

std::vector<NamedText> allTexts(CardProject &p)
{
    std::vector<NamedText> out;
    // The fifteen element texts come first in table order, then the eleven log texts. The pointers
    // lead into `p`, so they serve only while that card lives where it is.
    for (const ElementSpec &s : elementTable())
        out.push_back({QString::fromLatin1(s.name), &p.element(s.id).text});
    for (int i = 0; i < int(kLogFields.size()); ++i)
        out.push_back({QString::fromLatin1(kLogFields[std::size_t(i)].name), &p.logField(i)});
    return out;
}

QString singleLine(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out = text;
    // CR LF is replaced first so the pair gives one blank, not two. So "a\r\nb" becomes "a b",
    // while "a\n\rb" becomes "a  b".
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

// For example, 40000 becomes 32000, -50000 becomes -32000, and 12.5 stays 12.5.
float clampPosition(double value) { return float(std::clamp(value, -kPositionLimit, kPositionLimit)); }

void resetPositions(CardProject &p)
{
    for (const ElementSpec &s : elementTable()) {
        p.element(s.id).left = float(s.initialLeft);
        p.element(s.id).top = float(s.initialTop);
    }
}

bool positions(CardProject &p)
{
    for (E id : kPositionsOrder) {
        const PendingPair &pair = p.pending[std::size_t(index(id))];
        // An unset pair counts as 0.
        const auto top = pair.top.isEmpty() ? std::optional<double>(0) : parseItemNumber(pair.top);
        // A pair that does not parse stops the loop. Elements before it keep their new places, and
        // so does this element's top if only its left fails. s_form is left as it was.
        if (!top)
            return false;
        p.element(id).top = clampPosition(*top);
        const auto left = pair.left.isEmpty() ? std::optional<double>(0) : parseItemNumber(pair.left);
        if (!left)
            return false;
        p.element(id).left = clampPosition(*left);
    }
    // This is reached only when every pair was applied, and it marks the positions applied.
    p.s_form = 1;
    return true;
}

CardProject replaceOnOpen(const CardProject &current, CardProject read)
{
    // Everything else, pending pairs and s_form included, comes from `read`; only the positions
    // and the loaded picture carry over from `current`.
    for (int i = 0; i < kElementCount; ++i) {
        read.elements[std::size_t(i)].top = current.elements[std::size_t(i)].top;
        read.elements[std::size_t(i)].left = current.elements[std::size_t(i)].left;
    }
    read.background = current.background;
    return read;
}

void clearCard(CardProject &p)
{
    // Clears nine element texts, then the log, then ITU, KDA and Extra1. Extra2 to Extra4 and
    // every size, font, colour and switch keep their values.
    for (E id : {E::Callsign, E::Operator, E::Qth, E::Region, E::Waz, E::Rda, E::QthLoc, E::Rig, E::Ant})
        p.element(id).text.clear();
    clearLog(p);
    for (E id : {E::Itu, E::Kda, E::Extra1})
        p.element(id).text.clear();
}

void clearLog(CardProject &p)
{
    for (int i = 0; i < int(kLogFields.size()); ++i)
        p.logField(i).clear();
}

void fillSample(CardProject &p)
{
    const auto set = [&p](E id, const char *t) { p.element(id).text = QString::fromUtf8(t); };
    set(E::Callsign, "QQ1ABC");
    set(E::Operator, "Arvid");
    set(E::Qth, "Kelmarsk");
    set(E::Region, "WESTERN STEPPE");
    set(E::Waz, "16");
    set(E::Rda, "ZZ-01");
    set(E::QthLoc, "AA00AA");
    set(E::Rig, "Kenwood TS-1000");
    set(E::Ant, "15-el Yagi");
    p.to_radio = QStringLiteral("QQ2XYZ/QRP");
    p.rows[0] = {QStringLiteral("01/02/05"), QStringLiteral("01:00"), QStringLiteral("28.550"),
                 QStringLiteral("SSB"), QStringLiteral("599")};
    p.rows[1] = {QStringLiteral("02/02/05"), QStringLiteral("15:35"), QStringLiteral("145.500"),
                 QStringLiteral("FM"), QStringLiteral("599")};
    set(E::Itu, "ITU-ITU");
    set(E::Kda, "KDA-KDA");
    set(E::Extra1, "73");
    set(E::Extra2, "QSL Via______");
    set(E::Extra3, "TNX QSL");
    set(E::Extra4, "PSE QSL");
    // From the initial layout's places the two widest texts of the sample would run past the
    // card's right edge (in Times New Roman and its metric twin alike): on a layout the user
    // has not changed they stand a little to the left, in the same column.
    for (const auto &[id, left] : {std::pair{E::Region, 356.0F}, std::pair{E::QthLoc, 366.0F}}) {
        CardElement &e = p.element(id);
        const ElementSpec &s = elementSpec(id);
        // The exact float comparison holds because resetPositions stores whole-number table values
        // as float. An element moved off its initial place in either coordinate keeps its place.
        // For example, Region at 388, 32 moves to 356.
        if (e.left == float(s.initialLeft) && e.top == float(s.initialTop))
            e.left = left;
    }
}

} // namespace veltrano
