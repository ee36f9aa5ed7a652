// The labels' settings file (labels.ini) from any bytes, read as the labels window reads it: the
// custom sheet's numbers are a sheet only where the check passes them, and a sheet it passes has
// a count of labels a page can hold, each on the paper; its text reads back as a sheet.
#include "core/render/label_sheet.h"
#include "fuzz_check.h"

#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace veltrano;
    static QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("labels.ini"));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QSettings s(path, QSettings::IniFormat);
    const CustomSheetMm d;
    const auto number = [&s](const char *key, double fallback) { return s.value(QLatin1String(key), fallback).toDouble(); };
    CustomSheetMm mm;
    mm.paperWidth = number("paper_w", d.paperWidth);
    mm.paperHeight = number("paper_h", d.paperHeight);
    mm.labelWidth = number("label_w", d.labelWidth);
    mm.labelHeight = number("label_h", d.labelHeight);
    mm.left = number("left", d.left);
    mm.top = number("top", d.top);
    mm.hPitch = number("pitch_h", d.hPitch);
    mm.vPitch = number("pitch_v", d.vPitch);
    mm.columns = s.value(QStringLiteral("columns"), d.columns).toInt();
    mm.rows = s.value(QStringLiteral("rows"), d.rows).toInt();
    (void)s.value(QStringLiteral("sheet")).toString();
    (void)s.value(QStringLiteral("custom")).toBool();
    if (checkCustomSheet(mm).problem != SheetProblem::None)
        return 0;
    const LabelSheet sheet = customSheet(mm);
    const int count = sheet.labelCount();
    FUZZ_CHECK(count > 0 && count <= 10000);
    const QRectF paper(QPointF(0, 0), sheet.paper);
    for (const QRectF &r : sheet.labelRects())
        FUZZ_CHECK(std::isfinite(r.left()) && std::isfinite(r.top()) && paper.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r));
    SheetCheck again;
    const auto back = parseCustomSheet(customSheetText(mm), &again);
    FUZZ_CHECK(back.has_value());
    return 0;
}
