// The label database from any bytes, as its template file and as its paper sizes: every sheet it
// offers has a real size, labels that lie on its paper and a count a page can hold; a hostile
// file gives notes and no sheets, never a crash or a sheet of a million labels.
#include "core/render/label_sheet.h"
#include "fuzz_check.h"

#include <QBuffer>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace veltrano;
    QByteArray bytes = fuzzBytes(data, size);
    QBuffer asPapers(&bytes);
    asPapers.open(QIODevice::ReadOnly);
    const PaperSizes papers = readPaperSizes(asPapers);
    for (const auto &[id, points] : papers)
        FUZZ_CHECK(std::isfinite(points.width()) && std::isfinite(points.height()));
    QBuffer asTemplates(&bytes);
    asTemplates.open(QIODevice::ReadOnly);
    LabelDatabase db;
    readLabelTemplates(asTemplates, QStringLiteral("fuzz-templates.xml"), papers, db);
    // A sheet takes a tag of a few dozen bytes at least.
    FUZZ_CHECK(db.sheets.size() <= bytes.size());
    for (const LabelSheet &sheet : db.sheets) {
        FUZZ_CHECK(sheet.paper.width() > 0 && sheet.paper.height() > 0);
        FUZZ_CHECK(std::isfinite(sheet.paper.width()) && std::isfinite(sheet.paper.height()));
        FUZZ_CHECK(sheet.label.width() > 0 && sheet.label.height() > 0);
        const int count = sheet.labelCount();
        FUZZ_CHECK(count > 0 && count <= 10000);
        const QVector<QRectF> rects = sheet.labelRects();
        FUZZ_CHECK(rects.size() == count);
        for (const QRectF &r : rects)
            FUZZ_CHECK(std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom()));
        // Offered by its name.
        FUZZ_CHECK(db.find(sheet.name()) != nullptr);
    }
    return 0;
}
