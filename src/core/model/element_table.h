#pragma once
// The fifteen card elements, described once. Editor rows, designer labels, defaults and loops
// are all built from this table; orders that differ from it (composition, file, clear) are
// short id lists beside the code that uses them.
#include "core/model/colour_value.h"

#include <array>

namespace veltrano {

enum class ElementId : int {
    Callsign, Operator, Qth, Region, Waz, Rda, Kda, Itu, QthLoc, Rig, Ant,
    Extra1, Extra2, Extra3, Extra4,
};
constexpr int kElementCount = 15;

enum class LabelAlign { Left, Centre };

struct ElementSpec {
    ElementId id;
    const char *name;          // model name, e.g. "callsign"
    // Editor side (main window)
    const char *editorBox;     // "Text1"
    const char *caption;       // editor caption, nullptr for the extra lines
    const char *sizeBox;       // "Text24"
    const char *initialSize;   // initial size_text
    bool initialBold;
    bool initialItalic;
    ColourValue initialColour;
    double editorPointSize;    // the editor box shows the face at this size
    // Card side (designer)
    const char *label;         // "Label1"
    int labelNumber;           // N of the pending pair lNt / lNl
    const char *prefix;        // card prefix ("Op. "), "" for none
    int initialLeft;
    int initialTop;
    double labelPointSize;     // the label's font before the first composition
    bool labelBold;
    bool labelItalic;
    ColourValue labelColour;
    const char *labelCaption;  // the label's caption before the first composition
    LabelAlign align;
    int grabX;                 // drag grab offset
    int grabY;
};

const std::array<ElementSpec, kElementCount> &elementTable();
const ElementSpec &elementSpec(ElementId id);
inline int index(ElementId id) { return static_cast<int>(id); }

// The log's texts, described once as the elements are: to_radio, then row 1 and row 2 by
// column. Editor boxes, card cells, the file's order, clearing and checks loop over this table.
enum class LogColumn { Date, Utc, Mhz, TwoWay, Rst };
constexpr int kLogColumnCount = 5;
constexpr int kLogFieldCount = 1 + 2 * kLogColumnCount;

struct LogFieldSpec {
    const char *name;     // "to_radio", "row1.date", ...
    int row;              // 0 for to_radio, 1 or 2
    LogColumn column;     // unused for to_radio
    const char *editorBox;
    const char *cardCell;
};
// In the order the log_on handler treats the boxes (and the file stores them).
const std::array<LogFieldSpec, kLogFieldCount> &logFieldTable();

constexpr const char *kInitialFontName = "Times New Roman";
constexpr const char *kLabelFontName = "Trebuchet MS";

} // namespace veltrano
