#pragma once
// What a mailing label says and how it is laid out: the bureau's packet in a small line where
// the labels are in the bureau's order, "To Radio" and the call, "via MANAGER", a
// small table of the contacts, PSE or TNX QSL and the sender's own call, sized to the label so
// that no text runs off it. Labels go on sheets through label_pages.h; which contacts make
// them is core/batch/label_selection.h.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace veltrano {

struct LabelRow {
    QString date, utc, band, mode, rst;
};

struct LabelData {
    QString packet;       // the bureau's packet, "EA8 Canary Islands", in a small line; or empty
    QString call;
    QString via;          // the QSL manager, or empty
    QVector<LabelRow> rows;
    bool thanks = false;  // TNX QSL (their card came), else PSE QSL
    bool mhz = false;     // the rows give the frequency, not the band
    QString ownCall;
};

// One text of a laid-out label: where it goes (its box, the text's own bounds within it) and the
// font, in points from the label's top-left corner.
struct LabelText {
    QString text;
    QRectF box;
    QFont font; // sized in pixels of 1/10 point
    QPointF baseline; // where the text starts, on its baseline
};
QVector<LabelText> layoutLabel(const LabelData &label, QSizeF labelPt, const QString &face);
// The width of a laid-out text as its font measures it, in points.
double labelTextWidth(const LabelText &t);

// Draws a label whose rectangle is `labelPt` in points on a painter whose units are points.
void paintLabel(QPainter &painter, const QRectF &labelPt, const LabelData &label, const QString &face);

} // namespace veltrano
