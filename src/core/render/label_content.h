#pragma once
// What a mailing label says and how it is laid out: "To Radio" and the call, "via MANAGER", a
// small table of the contacts, PSE or TNX QSL and the sender's own call, sized to the label so
// that no text runs off it. Labels go on sheets through label_pages.h.
#include "core/adif/adif_reader.h"
#include "core/batch/card_selection.h"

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
    QString call;
    QString via;          // the QSL manager, or empty
    QVector<LabelRow> rows;
    bool thanks = false;  // TNX QSL (their card came), else PSE QSL
    bool mhz = false;     // the rows give the frequency, not the band
    QString ownCall;
};

enum class QslAsk { FromLog, Pse, Tnx };
enum class LabelSort { LogOrder, ByCall };

struct LabelOptions {
    Grouping grouping = Grouping::PerContact;
    int perLabel = 4;                 // per call: at most this many contacts on one label
    LabelSort sort = LabelSort::LogOrder;
    QslAsk ask = QslAsk::FromLog;     // FromLog: TNX where a contact's QSL_RCVD is Y, else PSE
    bool mhz = false;                 // the frequency instead of the band
    DateForm dateForm = DateForm::DdMmYy;
    QString ownCall;
    QString face = QStringLiteral("Liberation Sans");
};

// QSL_VIA and QSL_RCVD of a contact: read from its kept record (import with wholeRecords).
QString contactQslVia(const QsoList &log, qsizetype i);
bool contactQslReceived(const QsoList &log, qsizetype i);

// The labels for the chosen contacts (indices into the log, in log order). Per call, a call's
// contacts in date and time order, `perLabel` to a label; sorted by call where asked (stable,
// so a call's labels keep their order).
QVector<LabelData> makeLabels(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &options);
// The contacts behind each label, in the same order (for the sent-ADIF).
QVector<QVector<qsizetype>> labelContacts(const QsoList &log, const QVector<qsizetype> &chosen,
                                         const LabelOptions &options);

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
