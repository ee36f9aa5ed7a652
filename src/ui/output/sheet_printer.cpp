#include "ui/output/sheet_printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace veltrano {

QString printSheet(QPrinter &printer, const QImage &sheet)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return QString::fromUtf8("Принтер не принял задание.");
    const double dpi = printer.resolution();
    const QRectF target(200.0 / 1440.0 * dpi, 400.0 / 1440.0 * dpi, sheet.width() / 96.0 * dpi,
                        sheet.height() / 96.0 * dpi);
    painter.drawImage(target, sheet);
    if (!painter.end())
        return QString::fromUtf8("Принтер не принял задание.");
    return {};
}

QString printOnDefaultPrinter(const QImage &sheet)
{
    // The printer is looked up only when the user prints.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QString::fromUtf8("Принтер по умолчанию не найден. Установите принтер и повторите печать.");
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return QString::fromUtf8("Принтер по умолчанию недоступен.");
    return printSheet(printer, sheet);
}

} // namespace veltrano
