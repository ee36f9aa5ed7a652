#pragma once
// Labels on sheets: which label of which page each goes on (starting at any label of the first
// sheet, so a partly used sheet can be finished), drawn through the page writer.
#include "core/render/label_content.h"
#include "core/render/label_sheet.h"
#include "core/render/page.h"

#include <QByteArray>

#include <functional>

namespace veltrano {

struct LabelPlacement {
    int page = 0;
    int slot = 0; // index into the sheet's labelRects()
};
// Where the labels go, the first at label `start` (1-based) of the first page.
QVector<LabelPlacement> placeLabels(const LabelSheet &sheet, qsizetype labels, int start);

// Called after each sheet is drawn with the sheets done and in all; false stops the drawing there.
using SheetProgress = std::function<bool(int done, int total)>;

// The sheet's pages on pages the caller has begun (a PDF of the paper's size, or a printer set up
// with PageWriter's paper form), each page's drawing into its target; `offsetMm` moves every
// label (a printer's calibration). The caller finishes the pages.
PageError paintLabelPages(PageWriter &pages, const LabelSheet &sheet, const QVector<LabelData> &labels, int start,
                          const QString &face, QPointF offsetMm = {}, const SheetProgress &progress = {});

// One PDF of the labels, each page the sheet's paper, stating sRGB: the bytes, or empty with `error` set, or
// empty with `stopped` set where `progress` stopped it (a PDF is whole or not made).
QByteArray labelPdf(const LabelSheet &sheet, const QVector<LabelData> &labels, int start, const QString &face,
                    PageError *error, const SheetProgress &progress = {}, bool *stopped = nullptr);

} // namespace veltrano
