#pragma once
// The sheet on paper, placed by the page writer (core/render/page.h) and drawn through the card
// painter at the printer's own resolution: texts and lines as text and vectors, the background
// picture at its own resolution. A paper that cannot hold the sheet's cards whole at real size
// is asked about before anything is printed: fewer cards a sheet, or the sheet at a stated scale.
#include "core/render/card_composition.h"
#include "core/render/page.h"

#include <QString>

#include <functional>
#include <optional>

class QPageLayout;
class QPrinter;
class QWidget;

namespace veltrano {

class Prompts;

// What "Печать" draws: the composed card at every slot of the sheet; a count of cards the sheet
// does not know leaves it white.
struct PrintedSheet {
    CardComposition card = CardComposition::initial();
    QString cardsPerSheet;
};

// How a sheet goes on a paper that cannot hold it whole: this many cards, at this scale.
struct SheetChoice {
    int cards = 0;
    int percent = 100;
};
// Asked when the sheet's cards do not all lie whole on `paper` (its name, "A4"); none cancels.
using SheetFitQuestion = std::function<std::optional<SheetChoice>(const SheetFit &fit, const QString &paper)>;
// The question through the prompts seam: the user picks the fewer cards at real size or the
// whole sheet at the scale that fits; where neither can be printed the user is told so.
SheetFitQuestion askSheetFit(QWidget *parent, Prompts &prompts);
// The paper's name as the user knows it ("A4", "Letter", a printer's own name for it).
QString paperName(const QPageLayout &layout);

// Landscape, as "Печать" prints; or the paper and orientation the print dialog set.
enum class PrintLayout { Landscape, AsChosen };

// Draws the sheet on a printer that is set up already (a PDF file in tests), once per copy where
// the printer does not make the copies itself. A sheet the printable area cannot hold is asked
// about through `ask` (none: drawn at the scale that fits). Error text or empty; `cancelled`
// tells when the question was cancelled and nothing printed.
QString printSheet(QPrinter &printer, const PrintedSheet &sheet, PrintLayout layout = PrintLayout::Landscape,
                   const SheetFitQuestion &ask = {}, bool *cancelled = nullptr);

// Prints on the system's default printer, no dialog. Error text for the user, or empty;
// `printerName` gets the printer the page went to.
QString printOnDefaultPrinter(const PrintedSheet &sheet, QString *printerName = nullptr, const SheetFitQuestion &ask = {},
                              bool *cancelled = nullptr);

} // namespace veltrano
