/*
 * Gives each label a page and a slot on the sheet, then draws the labels page by page through a
 * PageWriter, or makes one PDF of them. placeLabels picks the slots. paintLabelPages opens pages
 * as the slots move on and maps the sheet's points onto each page's target. labelPdf runs that
 * into a buffer, then states the colour space.
 */
#include "core/render/label_pages.h"

#include "core/render/pdf_boxes.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>

namespace veltrano {

QVector<LabelPlacement> placeLabels(const LabelSheet &sheet, qsizetype labels, int start)
{
    QVector<LabelPlacement> out;
    const int perPage = sheet.labelCount();
    if (perPage < 1)
        return out;
    // Slots count on across pages from the clamped start. With 21 per page, start 20 and 3 labels
    // give page 0 slots 19 and 20, then page 1 slot 0.
    qsizetype at = std::clamp(start, 1, perPage) - 1;
    for (qsizetype i = 0; i < labels; ++i, ++at)
        out.append({int(at / perPage), int(at % perPage)});
    return out;
}

PageError paintLabelPages(PageWriter &pages, const LabelSheet &sheet, const QVector<LabelData> &labels, int start,
                          const QString &face, QPointF offsetMm, const SheetProgress &progress)
{
    const QVector<QRectF> rects = sheet.labelRects();
    const QVector<LabelPlacement> places = placeLabels(sheet, labels.size(), start);
    const int sheets = places.isEmpty() ? 0 : places.constLast().page + 1;
    int page = 0;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const LabelPlacement &p = places[i];
        // The first page is the caller's; a new page is opened for each page the placements move
        // past.
        for (; page < p.page; ++page)
            if (const PageError e = pages.newPage(); e != PageError::None)
                return e;
        QPainter &painter = pages.painter();
        const QRectF target = pages.target();
        painter.save();
        painter.translate(target.topLeft());
        // Sheet coordinates are points of the paper; this scale fits the paper to the target, and
        // the offset is then added in points.
        painter.scale(target.width() / sheet.paper.width(), target.height() / sheet.paper.height());
        painter.translate(offsetMm * kPointsPerMm);
        paintLabel(painter, rects[p.slot], labels[i], face);
        painter.restore();
        // The sheet is done where the next label goes on another, or none follows.
        if (progress && (i + 1 == places.size() || places[i + 1].page != p.page) && !progress(p.page + 1, sheets))
            break;
    }
    return PageError::None;
}

QByteArray labelPdf(const LabelSheet &sheet, const QVector<LabelData> &labels, int start, const QString &face,
                    PageError *error, const SheetProgress &progress, bool *stopped)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    PageError e;
    bool stop = false;
    {
        PageWriter pages(buffer, sheet.paper * (96.0 / 72.0), 600);
        e = pages.begin();
        // The wrapper records whether the caller's progress asked to stop, so that finishing and
        // the colour step are skipped.
        const SheetProgress watch = progress ? SheetProgress([&](int done, int total) {
            stop = !progress(done, total);
            return !stop;
        }) : SheetProgress();
        if (e == PageError::None)
            e = paintLabelPages(pages, sheet, labels, start, face, {}, watch);
        if (e == PageError::None && !stop)
            e = pages.finish();
    }
    // A label sheet's numbers are sRGB, as every PDF of the program says.
    if (e == PageError::None && !stop) {
        bytes = statePdfColourAndBoxes(bytes, std::nullopt);
        if (bytes.isEmpty())
            e = PageError::NotFinished;
    }
    if (error)
        *error = e;
    if (stopped)
        *stopped = stop;
    if (e != PageError::None || stop)
        bytes.clear();
    return bytes;
}

} // namespace veltrano
