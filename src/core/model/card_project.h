#pragma once
// The card model: plain data, the one source of truth for the whole run. The main window is its
// editor, the designer draws it, the project file stores it.
#include "core/model/colour_value.h"
#include "core/model/element_table.h"

#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace veltrano {

struct CardElement {
    QString text;
    QString size_text;
    QString font_name;
    bool bold = false;
    bool italic = false;
    ColourValue color = kWindowText;
    // Position of the element's label on the card, designer pixels (single precision as the
    // designer holds it).
    float top = 0;
    float left = 0;
};

struct LogRow {
    QString date;
    QString utc;
    QString mhz;
    QString two_way;
    QString rst;
};

// A position pair read from a project file, kept as read until `positions` applies it.
struct PendingPair {
    QString top;
    QString left;
    bool operator==(const PendingPair &) const = default;
};

// `s_form`: where the label positions stand. Kept as a number, as the design keeps it; only the
// functions below (`positions`, `markPositionsPending`) change it.
enum SForm : int {
    kPositionsInitial = 0, // nothing opened yet: the labels stand where the program put them
    kPositionsApplied = 1, // `positions` has applied the pairs a project file gave
    kPositionsPending = 2, // pairs read from a project file wait for the next composition
};

// How the background picture covers the card: stretched to it (every card before the choice
// existed), or filling it with its proportions kept and the excess cut off evenly on both sides.
enum class PictureFit { Stretch, Fill };

// Switch values: 0 off, 1 on, 2 greyed (only a project file gives it).
enum class Switch { LogOn, SecondRowOn, LogWhite };

struct CardProject {
    std::array<CardElement, kElementCount> elements;
    QString to_radio;
    std::array<LogRow, 2> rows;
    int log_on = 0;
    int second_row_on = 0;
    int log_white = 0;
    QString pictpath;
    QImage background;
    PictureFit picture_fit = PictureFit::Stretch;
    QString winver;
    std::array<PendingPair, kElementCount> pending; // by element
    int s_form = kPositionsInitial; // SForm

    CardElement &element(ElementId id) { return elements[std::size_t(index(id))]; }
    const CardElement &element(ElementId id) const { return elements[std::size_t(index(id))]; }
    QString &logField(int tableIndex);
    const QString &logField(int tableIndex) const;
    int &switchValue(Switch s);
    int switchValue(Switch s) const;

    // The values the program starts with (before start-up sets the switches and the style).
    static CardProject initial();
};

constexpr const char *kPictPathPlaceholder = "Путь к фоновому рисунку";
constexpr const char *kWinverPlaceholder = "Версия Windows";

QString &logRowField(LogRow &row, LogColumn c);

// Every text field of the card by a stable name, for commands and checks that go over them all.
struct NamedText {
    QString name;
    QString *value;
};
std::vector<NamedText> allTexts(CardProject &p);

// A text of the card is one line: each line break (CR LF, CR or LF) becomes a blank. Every
// path into the model (typing, pasting, project file, imported contact) goes through this.
QString singleLine(const QString &text);

// Positions are kept well beyond the card but within what the designer can place and the
// project file can hold.
constexpr double kPositionLimit = 32000;
float clampPosition(double value);

// Put every element back at its initial position (designer reset).
void resetPositions(CardProject &p);

// Applies the pending pairs to the positions in label-number order; stops at the first pair
// that is not a number (s_form then stays pending). Returns whether all were applied.
bool positions(CardProject &p);
// The pending pairs were just read: they wait for the next composition.
void markPositionsPending(CardProject &p);
inline bool positionsPending(const CardProject &p) { return p.s_form == kPositionsPending; }
// Applies the pairs if they are pending (the designer's composition); nothing otherwise.
void applyPendingPositions(CardProject &p);

// Opening a project: the card read from the file replaces the whole model, so every field the
// file stores comes from it (a field added later cannot be forgotten here). What the file does
// not decide survives from the card open so far: the positions on the card, which the pending
// pairs replace only at the next composition, and the background picture last loaded, which
// stays when the file's picture cannot be read.
CardProject replaceOnOpen(const CardProject &current, CardProject read);

// The three text commands of the editor.
void clearCard(CardProject &p);
void clearLog(CardProject &p);
// The sample card; it also moves the two widest texts to their sample places when they stand
// where the initial layout puts them.
void fillSample(CardProject &p);

} // namespace veltrano
