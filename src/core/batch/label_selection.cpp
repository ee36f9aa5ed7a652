#include "core/batch/label_selection.h"

#include <QHash>

#include <algorithm>

namespace veltrano {

namespace {
QString callOf(const QsoList &log, qsizetype i) { return log.value(i, QsoField::Call).trimmed().toUpper(); }

QVector<QVector<qsizetype>> groups(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &o)
{
    QVector<QVector<qsizetype>> out;
    if (o.grouping == Grouping::PerContact) {
        for (qsizetype i : chosen)
            out.append(QVector<qsizetype>{i});
    } else {
        const int per = std::max(1, o.perLabel);
        for (const QVector<qsizetype> &c : groupByCallAndRoute(log, chosen))
            for (qsizetype k = 0; k < c.size(); k += per)
                out.append(c.mid(k, per));
    }
    if (o.sort == LabelSort::ByCall)
        std::stable_sort(out.begin(), out.end(), [&log](const auto &a, const auto &b) {
            return callOf(log, a.first()) < callOf(log, b.first());
        });
    return out;
}

} // namespace

QVector<QVector<qsizetype>> labelContacts(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &o)
{
    return groups(log, chosen, o);
}

QVector<LabelData> makeLabels(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &o)
{
    QVector<LabelData> labels;
    for (const QVector<qsizetype> &g : groups(log, chosen, o)) {
        LabelData d;
        d.ownCall = o.ownCall.trimmed().toUpper();
        d.mhz = o.mhz;
        bool received = false;
        for (qsizetype i : g) {
            const Contact c = contactOf(log, i, o.dateForm);
            if (d.call.isEmpty()) {
                d.call = c.call;
                d.via = c.via; // one route a label: a group shares its manager
            }
            received = received || c.qslReceived;
            // A contact the log gives no frequency keeps its band rather than an empty cell.
            d.rows.append(LabelRow{c.date, c.utc, o.mhz ? c.frequencyOrBand() : c.band, c.mode, c.rst});
        }
        // Their card for any of these contacts has come: thank for it.
        d.thanks = o.ask == QslAsk::Tnx || (o.ask == QslAsk::FromLog && received);
        labels.append(d);
    }
    return labels;
}

} // namespace veltrano
