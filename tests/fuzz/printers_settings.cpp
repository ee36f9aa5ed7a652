// The printers' settings file (printers.ini) from any bytes: every printer it names has offsets
// a print can take (finite, within the calibration's range), and an offset written reads back.
#include "core/files/printer_settings.h"
#include "fuzz_check.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace veltrano;
    static QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("printers.ini"));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QSettings s(path, QSettings::IniFormat);
    QStringList printers{QString(), QStringLiteral("PDF"), QStringLiteral("Office/Laser")};
    for (const QString &group : s.childGroups())
        printers << QUrl::fromPercentEncoding(group.toLatin1());
    for (const QString &name : printers) {
        const QPointF mm = readPrinterOffsetMm(s, name);
        FUZZ_CHECK(std::isfinite(mm.x()) && std::isfinite(mm.y()));
        FUZZ_CHECK(std::abs(mm.x()) <= kMaxPrinterOffsetMm && std::abs(mm.y()) <= kMaxPrinterOffsetMm);
    }
    // What the calibration writes is what a print then takes.
    s.beginGroup(printerSettingsGroup(QStringLiteral("Office/Laser")));
    s.setValue(QStringLiteral("offsetXmm"), 1.5);
    s.setValue(QStringLiteral("offsetYmm"), -2.25);
    s.endGroup();
    FUZZ_CHECK(readPrinterOffsetMm(s, QStringLiteral("Office/Laser")) == QPointF(1.5, -2.25));
    return 0;
}
