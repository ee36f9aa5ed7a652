#pragma once
// The sheet on paper, placed by the page writer (core/render/page.h) and drawn through the card
// painter at the printer's own resolution: texts and lines as text and vectors, the background
// picture at its own resolution.
#include "core/render/card_composition.h"

#include <QString>

class QPrinter;

namespace veltrano {

// What "Печать" draws: the composed card at every slot of the sheet; a count of cards the sheet
// does not know leaves it white.
struct PrintedSheet {
    CardComposition card = CardComposition::initial();
    QString cardsPerSheet;
};

// Landscape, as "Печать" prints; or the paper and orientation the print dialog set.
enum class PrintLayout { Landscape, AsChosen };

// Draws the sheet on a printer that is set up already (a PDF file in tests), once per copy where
// the printer does not make the copies itself. Error text or empty.
QString printSheet(QPrinter &printer, const PrintedSheet &sheet, PrintLayout layout = PrintLayout::Landscape);

// Prints on the system's default printer, no dialog. Error text for the user, or empty;
// `printerName` gets the printer the page went to.
QString printOnDefaultPrinter(const PrintedSheet &sheet, QString *printerName = nullptr);

} // namespace veltrano
