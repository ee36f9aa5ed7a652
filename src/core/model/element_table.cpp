/*
 * Holds the constant tables of the fifteen card elements and the eleven log texts and hands them
 * out by reference. Each element row carries both the editor's settings and the designer's
 * settings for that element, from box names and initial style to label place, caption and grab
 * offset. elementSpec finds a row by the element's enum value.
 */
#include "core/model/element_table.h"

namespace veltrano {

namespace {
using E = ElementId;
// Short names keep the table's columns aligned. R is plain RGB red and K plain RGB black, while W
// is the system window-text colour, resolved only when drawn.
constexpr ColourValue R = kRgbRed;
constexpr ColourValue W = kWindowText;
constexpr ColourValue K = kRgbBlack;
// C and L set each label's alignment in the table below. The captions wrapped in QT_TRANSLATE_NOOP
// are only marked for translation under the ElementTable context and stay as written here; the
// extra lines have a null caption.
constexpr auto C = LabelAlign::Centre;
constexpr auto L = LabelAlign::Left;

// clang-format off
const std::array<ElementSpec, kElementCount> kTable = {{
//  id          name       editor   caption     size    init  bold  ital  colour ed.pt label     N   prefix      left top  lab.pt bold  ital  colour caption     align gx  gy
  {E::Callsign,"callsign","Text1", QT_TRANSLATE_NOOP("ElementTable", "Позывной"), "Text24","38", true, true, R,    9,   "Label1",  1,  "",         72,  16, 38.25, false,false, R,    "call-sign", C,   70, 50},
  {E::Operator,"operator","Text2", QT_TRANSLATE_NOOP("ElementTable", "Оператор"), "Text25","14", true, true, W,    9,   "Label4",  4,  "Op. ",     40,  96, 14.25, true, true,  K,    "Op.",       L,   20, 40},
  {E::Qth,     "qth",     "Text7", "QTH",      "Text26","14", true, true, W,    9,   "Label2",  2,  "QTH: ",    40, 120, 14.25, true, true,  K,    "qth",       L,   20, 40},
  {E::Region,  "region",  "Text6", QT_TRANSLATE_NOOP("ElementTable", "Регион"), "Text27","14", true, true, W,    8.25,"Label3",  3,  "",        388,  32, 14.25, true, true,  W,    "region",    C,   20, 40},
  {E::Waz,     "waz",     "Text5", "WAZ",      "Text28","14", true, true, W,    9,   "Label7",  7,  "WAZ: ",   395,  80, 14.25, true, true,  K,    "WAZ:",      C,   20, 40},
  {E::Rda,     "rda",     "Text4", "RDA",      "Text29","14", true, true, W,    9,   "Label6",  6,  "RDA: ",   398, 104, 14.25, true, true,  K,    "RDA:",      C,   20, 40},
  {E::Kda,     "kda",     "Text22",QT_TRANSLATE_NOOP("ElementTable", "A-Z DA"),   "Text30","14", true, true, W,    9,   "Label10", 10, "",        400, 152, 14.25, true, true,  K,    "KDA:",      C,   20, 40},
  {E::Itu,     "itu",     "Text19","ITU",      "Text31","14", true, true, W,    9,   "Label9",  9,  "ITU: ",   400, 128, 14.25, true, true,  K,    "ITU:",      C,   20, 40},
  {E::QthLoc,  "qth_loc", "Text3", QT_TRANSLATE_NOOP("ElementTable", "QTH -Loc"), "Text32","14", true, true, W,    9,   "Label5",  5,  "QTH Loc: ",378,  56, 14.25, true, true,  K,    "QTH Loc:",  C,   20, 40},
  {E::Rig,     "rig",     "Text21","RIG",      "Text33","12", true, true, W,    8.25,"Label14", 14, "Rig: ",    40, 192, 12,    true, true,  K,    "Rig:",      L,   20, 40},
  {E::Ant,     "ant",     "Text20","ANT",      "Text34","12", true, true, W,    8.25,"Label15", 15, "Ant: ",    40, 208, 12,    true, true,  K,    "Ant:",      L,   20, 40},
  {E::Extra1,  "extra1",  "Text35",nullptr,    "Text36","20", true, true, R,    9,   "Label27", 27, "",        408, 192, 20.25, true, true,  R,    "73",        C,   20, 40},
  {E::Extra2,  "extra2",  "Text38",nullptr,    "Text40","14", false,false,W,    9,   "Label13", 13, "",        240, 104, 14.25, true, true,  K,    "1",         C,   20, 40},
  {E::Extra3,  "extra3",  "Text39",nullptr,    "Text41","14", false,false,W,    9,   "Label28", 28, "",        240, 128, 14.25, true, true,  K,    "2",         C,   20, 40},
  {E::Extra4,  "extra4",  "Text43",nullptr,    "Text42","14", false,false,W,    9,   "Label29", 29, "",        240, 152, 14.25, true, true,  K,    "3",         C,   20, 40},
}};
// clang-format on

using LC = LogColumn;
// Row 0 marks to_radio, whose Date column is not used; rows 1 and 2 stand for the card's rows[0]
// and rows[1]. For example, entry 5, "row1.rst", pairs editor box Text10 with card cell Label26.
const std::array<LogFieldSpec, kLogFieldCount> kLogFields = {{
    {"to_radio", 0, LC::Date, "Text8", "Label16"},
    {"row1.date", 1, LC::Date, "Text9", "Label17"},
    {"row1.utc", 1, LC::Utc, "Text13", "Label18"},
    {"row1.mhz", 1, LC::Mhz, "Text12", "Label21"},
    {"row1.two_way", 1, LC::TwoWay, "Text11", "Label24"},
    {"row1.rst", 1, LC::Rst, "Text10", "Label26"},
    {"row2.date", 2, LC::Date, "Text14", "Label19"},
    {"row2.utc", 2, LC::Utc, "Text18", "Label20"},
    {"row2.mhz", 2, LC::Mhz, "Text17", "Label22"},
    {"row2.two_way", 2, LC::TwoWay, "Text16", "Label23"},
    {"row2.rst", 2, LC::Rst, "Text15", "Label25"},
}};
} // namespace

// The table's order is the ElementId order, so a loop over it meets Callsign, Operator, Qth and so
// on, and each element's row sits at index(id).
const std::array<ElementSpec, kElementCount> &elementTable() { return kTable; }

// The cast uses the enum value as the array index, so the rows must keep the enum's order. A row
// moved out of place would return another element's spec.
const ElementSpec &elementSpec(ElementId id) { return kTable[static_cast<std::size_t>(id)]; }

const std::array<LogFieldSpec, kLogFieldCount> &logFieldTable() { return kLogFields; }

} // namespace veltrano
