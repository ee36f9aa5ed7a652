#include "ui/output/printer_offsets.h"

#include <QSettings>
#include <QUrl>

namespace veltrano {

namespace {
// A printer's name may hold '/' or '\', which QSettings reads as groups: kept encoded.
QString keyOf(const QString &printerName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(printerName.isEmpty() ? QStringLiteral("-") : printerName));
}
} // namespace

QPointF printerOffsetMm(const QString &printerName)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("printers"));
    s.beginGroup(keyOf(printerName));
    return {s.value(QStringLiteral("offsetXmm"), 0.0).toDouble(), s.value(QStringLiteral("offsetYmm"), 0.0).toDouble()};
}

void setPrinterOffsetMm(const QString &printerName, QPointF offsetMm)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("printers"));
    s.beginGroup(keyOf(printerName));
    s.setValue(QStringLiteral("offsetXmm"), offsetMm.x());
    s.setValue(QStringLiteral("offsetYmm"), offsetMm.y());
}

} // namespace veltrano
