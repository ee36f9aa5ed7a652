#include "ui/output/sheet_printer.h"

#include "core/render/card_export.h"
#include "core/render/page.h"
#include "core/render/sheet.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace veltrano {

QString printSheet(QPrinter &printer, const PrintedSheet &sheet, PrintLayout layout)
{
    const QString refused = QCoreApplication::translate("SheetPrinter", "Принтер не принял задание.");
    PageWriter page(printer, printer.resolution(), layout == PrintLayout::Landscape);
    if (page.begin() != PageError::None)
        return refused;
    // A PDF file or a printer without copies of its own gets each copy as a page.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    // The printer goes through a PDF of its own: a small picture is smoothed first, as for one.
    const CardComposition card = withSmoothPicture(sheet.card);
    for (int i = 0; i < copies; ++i) {
        if (i > 0 && page.newPage() != PageError::None)
            return refused;
        drawSheet(page.painter(), card, sheet.cardsPerSheet, page.target());
    }
    if (page.finish() != PageError::None)
        return refused;
    return {};
}

QString printOnDefaultPrinter(const PrintedSheet &sheet, QString *printerName)
{
    // The printer is looked up only when the user prints.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QCoreApplication::translate("SheetPrinter", "Принтер по умолчанию не найден. Установите принтер и повторите печать.");
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return QCoreApplication::translate("SheetPrinter", "Принтер по умолчанию недоступен.");
    if (printerName)
        *printerName = info.description().isEmpty() ? info.printerName() : info.description();
    return printSheet(printer, sheet);
}

} // namespace veltrano
