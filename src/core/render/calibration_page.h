#pragma once
// The printer's test page: where the printer really puts a drawing, measured by the user with a
// ruler. Two millimetre rulers run across the paper, one along each axis, and cross at a known
// point; the user measures how far from the paper's edges that point landed, and the difference
// is the printer's offset.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QPainter;

namespace veltrano {

// The cross stands this far from the paper's left and top edges.
inline constexpr double kCalibrationCrossMm = 20;

// The test page on a paper of `paperMm` drawn into `target` (the whole paper, in the painter's
// units): the rulers (a tick each millimetre, longer ones each 5 and 10, labelled in millimetres
// from the paper's edge each 10), the cross ringed where they meet, and `note` as lines of
// text beside it. `offsetMm` moves all of it, as every print on that printer is moved.
void paintCalibrationPage(QPainter &painter, const QRectF &target, QSizeF paperMm, QPointF offsetMm,
                          const QStringList &note);

} // namespace veltrano
