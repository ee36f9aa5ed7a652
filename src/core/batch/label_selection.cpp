#include "core/batch/label_selection.h"

#include <QHash>

#include <algorithm>

namespace veltrano {

namespace {
QString callOf(const QsoList &log, qsizetype i) { return log.value(i, QsoField::Call).trimmed().toUpper(); }

struct Sorted {
    QVector<QVector<qsizetype>> groups;
    BureauOrder bureau;
};

Sorted sorted(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &o)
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
    Sorted s;
    if (o.sort == LabelSort::Bureau && o.countries) {
        QVector<qsizetype> firsts;
        firsts.reserve(out.size());
        for (const QVector<qsizetype> &g : out)
            firsts.append(g.first());
        s.bureau = bureauOrder(*o.countries, log, firsts);
        s.groups.reserve(out.size());
        for (qsizetype k : s.bureau.order)
            s.groups.append(std::move(out[k]));
    } else {
        s.groups = std::move(out);
    }
    return s;
}

} // namespace

QVector<QVector<qsizetype>> labelContacts(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &o)
{
    return sorted(log, chosen, o).groups;
}

BureauOrder labelPackets(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &o)
{
    return sorted(log, chosen, o).bureau;
}

QVector<LabelData> makeLabels(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &o)
{
    QVector<LabelData> labels;
    const Sorted s = sorted(log, chosen, o);
    for (const QVector<qsizetype> &g : s.groups) {
        LabelData d;
        // The packet's prefix and name for the bureau's sorter; the calls that have no packet
        // (at sea, or no country found) none.
        if (!s.bureau.packetOf.isEmpty()) {
            const Packet &p = s.bureau.packets[s.bureau.packetOf[labels.size()]];
            if (p.kind == PacketKind::Entity)
                d.packet = p.title;
        }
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
