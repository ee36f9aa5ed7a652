/*
 * Reads a printer's calibration offsets from a QSettings group named by its percent-encoded name;
 * an empty name uses the group "-".
 */
#include "core/files/printer_settings.h"

#include <QSettings>
#include <QUrl>

#include <cmath>

namespace veltrano {

QString printerSettingsGroup(const QString &printerName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(printerName.isEmpty() ? QStringLiteral("-") : printerName));
}

QPointF readPrinterOffsetMm(QSettings &s, const QString &printerName)
{
    s.beginGroup(printerSettingsGroup(printerName));
    const auto mm = [&s](const QString &key) {
        bool ok = false;
        const double v = s.value(key, 0.0).toDouble(&ok);
        // A value that does not parse, is infinite or NaN, or lies more than 10 mm either way
        // reads as 0, so 12.5 gives 0, not 10.
        return ok && std::isfinite(v) && std::abs(v) <= kMaxPrinterOffsetMm ? v : 0.0;
    };
    const QPointF offset(mm(QStringLiteral("offsetXmm")), mm(QStringLiteral("offsetYmm")));
    s.endGroup();
    return offset;
}

} // namespace veltrano
