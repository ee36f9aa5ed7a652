#include "ui/batch/print_sheets.h"

#include "ui/common/prompts.h"

#include <QCoreApplication>
#include <QPrinter>

#include <algorithm>

namespace veltrano {

std::optional<SheetRange> askPrintSheets(QWidget *parent, Prompts &prompts, QPrinter &printer, int sheets,
                                         const QString &what)
{
    sheets = std::max(1, sheets);
    const QString title = QCoreApplication::translate("PrintSheets", "Печать: листов %1 (%2)").arg(sheets).arg(what);
    printer.setFromTo(0, 0);
    printer.setPrintRange(QPrinter::AllPages);
    if (!prompts.setUpPrinter(parent, printer, {title, sheets}))
        return std::nullopt;
    SheetRange range{1, sheets};
    // A range runs off the job's end where the user typed more than there is.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        range.first = std::clamp(printer.fromPage(), 1, sheets);
        range.last = std::clamp(std::max(printer.toPage(), printer.fromPage()), range.first, sheets);
    }
    // The job holds only the chosen sheets, so the printer must not pick pages from it again.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    return range;
}

} // namespace veltrano
