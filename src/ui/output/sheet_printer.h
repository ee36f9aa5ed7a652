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

// Draws one page on a printer that is set up already (a PDF file in tests). Error text or empty.
QString printSheet(QPrinter &printer, const PrintedSheet &sheet);

// Prints on the system's default printer, no dialog. Error text for the user, or empty.
QString printOnDefaultPrinter(const PrintedSheet &sheet);

} // namespace veltrano
