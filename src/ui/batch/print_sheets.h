#pragma once
// A print job of many sheets from a log's window: it opens the print dialog stating how many
// sheets it is (printer, paper, copies, a range of sheets), never a printer on its own, so one
// click cannot send a whole log to whatever printer is the default.
#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace veltrano {

class Prompts;

// The sheets the user chose, 1-based and inclusive.
struct SheetRange {
    int first = 1;
    int last = 1;
    int count() const { return last - first + 1; }
};

// The dialog on `printer` for `sheets` sheets holding `what` ("карточек: 110"); the sheets to
// print, or none when the user cancelled.
std::optional<SheetRange> askPrintSheets(QWidget *parent, Prompts &prompts, QPrinter &printer, int sheets,
                                         const QString &what);

} // namespace veltrano
