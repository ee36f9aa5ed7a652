#pragma once
// The printers' settings file (printers.ini): for each printer, the offsets its calibration page
// measured, in a group named by the printer's name (percent-encoded, since QSettings reads '/' and
// '\' in a key as groups). Read here, so that a file edited by hand or damaged never moves a print
// off its paper.
#include <QPointF>
#include <QString>

class QSettings;

namespace veltrano {

// The most the calibration moves a page either way, in millimetres.
inline constexpr double kMaxPrinterOffsetMm = 10;

QString printerSettingsGroup(const QString &printerName);
// The printer's offsets (x to the right, y down); a value that is no number or lies past the
// calibration's range counts as none kept (0).
QPointF readPrinterOffsetMm(QSettings &settings, const QString &printerName);

} // namespace veltrano
