#include "ui/output/sheet_printer.h"

#include "core/render/card_export.h"
#include "core/render/page.h"
#include "core/render/sheet.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace veltrano {

QString printSheet(QPrinter &printer, const PrintedSheet &sheet)
{
    PageWriter page(printer, printer.resolution());
    if (page.begin() != PageError::None)
        return QCoreApplication::translate("SheetPrinter", "Принтер не принял задание.");
    // The printer goes through a PDF of its own: a small picture is smoothed first, as for one.
    drawSheet(page.painter(), withSmoothPicture(sheet.card), sheet.cardsPerSheet, page.target());
    if (page.finish() != PageError::None)
        return QCoreApplication::translate("SheetPrinter", "Принтер не принял задание.");
    return {};
}

QString printOnDefaultPrinter(const PrintedSheet &sheet)
{
    // The printer is looked up only when the user prints.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QCoreApplication::translate("SheetPrinter", "Принтер по умолчанию не найден. Установите принтер и повторите печать.");
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return QCoreApplication::translate("SheetPrinter", "Принтер по умолчанию недоступен.");
    return printSheet(printer, sheet);
}

} // namespace veltrano
