#pragma once
// The sheet on paper: landscape, its top-left 200 twips right and 400 twips down from the
// printable area's corner, one sheet pixel per 1/96 inch.
#include <QImage>
#include <QString>

class QPrinter;

namespace veltrano {

// Draws one page on a printer that is set up already (a PDF file in tests). Error text or empty.
QString printSheet(QPrinter &printer, const QImage &sheet);

// Prints on the system's default printer, no dialog. Error text for the user, or empty.
QString printOnDefaultPrinter(const QImage &sheet);

} // namespace veltrano
