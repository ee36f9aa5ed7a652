#include "ui/output/sheet_printer.h"

#include "core/render/card_export.h"
#include "core/render/sheet.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace veltrano {

QString printSheet(QPrinter &printer, const PrintedSheet &sheet)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return QCoreApplication::translate("SheetPrinter", "Принтер не принял задание.");
    const double dpi = printer.resolution();
    const QRectF target(200.0 / 1440.0 * dpi, 400.0 / 1440.0 * dpi, kSheetSize.width() / 96.0 * dpi,
                        kSheetSize.height() / 96.0 * dpi);
    // The printer goes through a PDF of its own: a small picture is smoothed first, as for one.
    drawSheet(painter, withSmoothPicture(sheet.card), sheet.cardsPerSheet, target);
    if (!painter.end())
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
