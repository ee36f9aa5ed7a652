#include "core/render/calibration_page.h"

#include "core/render/face_resolver.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace veltrano {

namespace {
constexpr double kLineMm = 0.15;
constexpr double kCrossLineMm = 0.3;
constexpr double kLabelMm = 2.5; // the labels' cap height, about 10 points
constexpr double kNoteMm = 3.5;

// A font whose letters are `mm` high in the painter's millimetre units, on any device.
QFont fontOfHeight(const QPainter &painter, double mm)
{
    QFont f;
    setCardFace(f, QStringLiteral("Arial"), false, false);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    f.setPointSizeF(mm * 72.0 / dpi);
    return f;
}

// One ruler along an axis, `at` millimetres from the other edge; ticks stand away from the paper's
// corner (down for the top ruler, right for the left one).
void paintRuler(QPainter &painter, bool horizontal, double lengthMm, double at)
{
    const auto point = [horizontal, at](double along, double across) {
        return horizontal ? QPointF(along, at + across) : QPointF(at + across, along);
    };
    painter.drawLine(point(0, 0), point(lengthMm, 0));
    for (int mm = 1; mm < int(std::floor(lengthMm)); ++mm) {
        const double tick = mm % 10 == 0 ? 4.0 : mm % 5 == 0 ? 2.5 : 1.5;
        painter.drawLine(point(mm, 0), point(mm, tick));
        if (mm % 10 != 0 || mm == int(kCalibrationCrossMm))
            continue;
        const QString label = QString::number(mm);
        const QRectF box = horizontal ? QRectF(point(mm - 5, 4.5), QSizeF(10, kLabelMm * 1.6))
                                      : QRectF(point(mm - kLabelMm * 0.8, 4.8), QSizeF(10, kLabelMm * 1.6));
        painter.drawText(box, int(horizontal ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop), label);
    }
}
} // namespace

void paintCalibrationPage(QPainter &painter, const QRectF &target, QSizeF paperMm, QPointF offsetMm,
                          const QStringList &note)
{
    if (paperMm.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / paperMm.width(), target.height() / paperMm.height());
    painter.translate(offsetMm);

    painter.setPen(QPen(Qt::black, kLineMm, Qt::SolidLine, Qt::FlatCap));
    painter.setFont(fontOfHeight(painter, kLabelMm * 1.4));
    paintRuler(painter, true, paperMm.width(), kCalibrationCrossMm);
    paintRuler(painter, false, paperMm.height(), kCalibrationCrossMm);

    // The cross itself, heavier, ringed so the eye finds it.
    const QPointF c(kCalibrationCrossMm, kCalibrationCrossMm);
    painter.setPen(QPen(Qt::black, kCrossLineMm, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(c - QPointF(8, 0), c + QPointF(8, 0));
    painter.drawLine(c - QPointF(0, 8), c + QPointF(0, 8));
    painter.setPen(QPen(Qt::black, kLineMm));
    painter.drawEllipse(c, 3.0, 3.0);
    painter.setFont(fontOfHeight(painter, kLabelMm * 1.4));
    painter.drawText(QRectF(c + QPointF(-9.5, -7.5), QSizeF(9, 4)), int(Qt::AlignLeft | Qt::AlignTop),
                     QString::number(kCalibrationCrossMm, 'g', 3));

    // The note starts right of the vertical ruler's widest number (the paper's length in
    // millimetres has three digits), so it never runs over them, whatever the face's widths.
    painter.setFont(fontOfHeight(painter, kLabelMm * 1.4));
    const double numbersEnd = kCalibrationCrossMm + 4.8
                              + QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(QStringLiteral("888"));
    const double left = std::max(kCalibrationCrossMm + 8, numbersEnd + 3);
    painter.setFont(fontOfHeight(painter, kNoteMm * 1.4));
    const double lineMm = kNoteMm * 1.9;
    double y = kCalibrationCrossMm + 12;
    for (const QString &line : note) {
        painter.drawText(QRectF(left, y, std::max(10.0, paperMm.width() - left - 10), lineMm),
                         int(Qt::AlignLeft | Qt::AlignTop), line);
        y += lineMm;
    }
    painter.restore();
}

} // namespace veltrano
