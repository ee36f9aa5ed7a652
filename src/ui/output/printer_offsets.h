#pragma once
// Where a printer really puts a page. Many printers feed the paper a millimetre or two off; for
// labels and pre-printed cards that matters, so the user measures it once on a test page and
// every label and card print on that printer adds the offsets. Kept per printer and per user.
#include <QPointF>
#include <QString>

namespace veltrano {

// The offsets in millimetres (x to the right, y down) for the printer of that name; none kept: 0,0.
QPointF printerOffsetMm(const QString &printerName);
void setPrinterOffsetMm(const QString &printerName, QPointF offsetMm);

} // namespace veltrano
