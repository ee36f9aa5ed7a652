/*
 * Keeps each printer's calibration offsets in a per-user INI store named "printers". Reading goes
 * through readPrinterOffsetMm; writing stores offsetXmm and offsetYmm under the group that
 * printerSettingsGroup gives for the name.
 */
#include "ui/output/printer_offsets.h"

#include "core/files/printer_settings.h"

#include <QSettings>

namespace veltrano {

QPointF printerOffsetMm(const QString &printerName)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("printers"));
    return readPrinterOffsetMm(s, printerName);
}

void setPrinterOffsetMm(const QString &printerName, QPointF offsetMm)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("printers"));
    s.beginGroup(printerSettingsGroup(printerName));
    s.setValue(QStringLiteral("offsetXmm"), offsetMm.x());
    s.setValue(QStringLiteral("offsetYmm"), offsetMm.y());
}

} // namespace veltrano
