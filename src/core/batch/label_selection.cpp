#include "core/batch/label_selection.h"

#include <QHash>

#include <algorithm>

namespace veltrano {

namespace {
QString recordField(const QsoList &log, qsizetype i, QByteArrayView wanted)
{
    QString found;
    forEachAdifField(log.record(i), [&](const AdifField &f) {
        if (found.isEmpty() && f.name.size() == wanted.size()
            && QByteArray(f.name.data(), f.name.size()).toLower() == wanted)
            found = QString::fromUtf8(f.value.data(), f.value.size()).trimmed();
    });
    return found;
}

QString callOf(const QsoList &log, qsizetype i) { return log.value(i, QsoField::Call).trimmed().toUpper(); }

QVector<QVector<qsizetype>> groups(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &o)
{
    QVector<QVector<qsizetype>> out;
    if (o.grouping == Grouping::PerContact) {
        for (qsizetype i : chosen)
            out.append(QVector<qsizetype>{i});
    } else {
        QHash<QString, qsizetype> byCall;
        QVector<QVector<qsizetype>> calls;
        for (qsizetype i : chosen) {
            const QString call = callOf(log, i);
            auto it = byCall.constFind(call);
            if (it == byCall.cend()) {
                it = byCall.insert(call, calls.size());
                calls.append(QVector<qsizetype>());
            }
            calls[*it].append(i);
        }
        const int per = std::max(1, o.perLabel);
        for (QVector<qsizetype> &c : calls) {
            std::stable_sort(c.begin(), c.end(), [&log](qsizetype a, qsizetype b) {
                return contactDate(log, a) + log.value(a, QsoField::TimeOn)
                       < contactDate(log, b) + log.value(b, QsoField::TimeOn);
            });
            for (qsizetype k = 0; k < c.size(); k += per)
                out.append(c.mid(k, per));
        }
    }
    if (o.sort == LabelSort::ByCall)
        std::stable_sort(out.begin(), out.end(), [&log](const auto &a, const auto &b) {
            return callOf(log, a.first()) < callOf(log, b.first());
        });
    return out;
}

} // namespace

QString contactQslVia(const QsoList &log, qsizetype i) { return recordField(log, i, "qsl_via"); }

bool contactQslReceived(const QsoList &log, qsizetype i)
{
    return recordField(log, i, "qsl_rcvd").compare(u"Y", Qt::CaseInsensitive) == 0;
}

QVector<QVector<qsizetype>> labelContacts(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &o)
{
    return groups(log, chosen, o);
}

QVector<LabelData> makeLabels(const QsoList &log, const QVector<qsizetype> &chosen, const LabelOptions &o)
{
    QVector<LabelData> labels;
    for (const QVector<qsizetype> &g : groups(log, chosen, o)) {
        LabelData d;
        d.call = callOf(log, g.first());
        d.ownCall = o.ownCall.trimmed().toUpper();
        d.mhz = o.mhz;
        bool received = false;
        for (qsizetype i : g) {
            if (d.via.isEmpty())
                d.via = contactQslVia(log, i).toUpper();
            received = received || contactQslReceived(log, i);
            LabelRow r;
            r.date = dateText(log, i, o.dateForm);
            r.utc = log.field(i, QsoField::TimeOn);
            // A contact the log gives no frequency keeps its band rather than an empty cell.
            r.band = o.mhz ? frequencyText(log.value(i, QsoField::Freq)).trimmed() : QString();
            if (r.band.isEmpty())
                r.band = contactBand(log, i);
            r.mode = contactMode(log, i);
            r.rst = log.value(i, QsoField::RstSent).trimmed();
            d.rows.append(r);
        }
        // Their card for any of these contacts has come: thank for it.
        d.thanks = o.ask == QslAsk::Tnx || (o.ask == QslAsk::FromLog && received);
        labels.append(d);
    }
    return labels;
}

} // namespace veltrano
