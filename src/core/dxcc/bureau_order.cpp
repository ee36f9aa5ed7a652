#include "core/dxcc/bureau_order.h"

#include "core/adif/contact.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace veltrano {

namespace {
// The ADIF entity code of the United States, whose incoming bureaus are split by call area.
constexpr int kUnitedStates = 291;

// What may follow a call without changing whose bureau holds the cards.
bool isOperatingSuffix(QStringView part)
{
    for (const char *s : {"P", "M", "A", "QRP", "QRPP", "LH", "LGT", "R", "J", "JOTA", "YOTA"})
        if (part == QLatin1String(s))
            return true;
    return false;
}

bool allDigits(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// A call: letters and digits with a digit followed by a letter (W1AW, 2E0ABC, 3DA0XY).
bool callShaped(QStringView s)
{
    bool digitThenLetter = false;
    for (qsizetype k = 0; k < s.size(); ++k) {
        const QChar c = s[k];
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
        if (k > 0 && c >= u'A' && c <= u'Z' && s[k - 1].isDigit())
            digitThenLetter = true;
    }
    return digitThenLetter;
}

// The manager's call from a QSL_VIA text: its first word that reads as a call ("EA5XX direct"
// gives EA5XX); none for "BURO", "direct" or a name.
QString managerCall(const QString &via)
{
    for (const QString &word : via.toUpper().split(u' ', Qt::SkipEmptyParts)) {
        const HomeCall h = homeCall(word);
        if (callShaped(h.call))
            return word;
    }
    return {};
}

// The packet's place and the US call area packed in one number, so that most comparisons of a
// long log's sort are one integer's; then the call, date and time.
struct Key {
    qint64 rank = 0;
    QString call, date, time;
    bool operator<(const Key &o) const
    {
        if (rank != o.rank)
            return rank < o.rank;
        if (const int c = call.compare(o.call); c != 0)
            return c < 0;
        if (const int c = date.compare(o.date); c != 0)
            return c < 0;
        return time < o.time;
    }
};

// The US call area (1 to 9, then 0) and, in the 4th, one-letter prefixes before two-letter ones.
std::pair<int, int> usArea(const QString &call)
{
    const qsizetype digit = std::find_if(call.begin(), call.end(), [](QChar c) { return c.isDigit(); }) - call.begin();
    if (digit >= call.size())
        return {11, 0};
    const int area = call[digit] == u'0' ? 10 : call[digit].digitValue();
    return {area, area == 4 && digit > 1 ? 1 : 0};
}
} // namespace

HomeCall homeCall(QStringView written)
{
    HomeCall h;
    QStringList parts;
    const QString upper = written.trimmed().toString().toUpper();
    const QList<QStringView> split = QStringView(upper).split(u'/', Qt::SkipEmptyParts);
    for (qsizetype k = 0; k < split.size(); ++k) {
        const QStringView p = split[k];
        // Only after the call: "M/DL1AA" is a guest in England, "DL1AA/M" a mobile.
        if (k > 0 && (p == u"MM" || p == u"AM")) {
            h.maritime = true;
            continue;
        }
        if (k > 0 && (isOperatingSuffix(p) || allDigits(p)))
            continue;
        parts << p.toString();
    }
    if (parts.isEmpty())
        return h;
    h.abroad = parts.size() > 1;
    // The longest part is the call, the other the country's prefix; of two as long, the one
    // shaped as a call, and of two such the later (a prefix is written first).
    h.call = parts.first();
    for (qsizetype k = 1; k < parts.size(); ++k) {
        const QString &p = parts[k];
        if (p.size() > h.call.size() || (p.size() == h.call.size() && (callShaped(p) || !callShaped(h.call))))
            h.call = p;
    }
    return h;
}

BureauRoute bureauRoute(const CountryTable &countries, const QsoList &log, qsizetype i)
{
    BureauRoute r;
    const auto found = [&](const DxccEntity *e) {
        r.entity = e;
        r.kind = e ? PacketKind::Entity : PacketKind::Unknown;
        return r;
    };
    if (const QString manager = managerCall(log.value(i, QsoField::QslVia)); !manager.isEmpty()) {
        r.call = homeCall(manager).call;
        return found(countries.findCall(r.call));
    }
    const HomeCall h = homeCall(log.value(i, QsoField::Call));
    r.call = h.call;
    if (h.maritime) {
        r.kind = PacketKind::NoBureau;
        return r;
    }
    if (!h.abroad) {
        bool ok = false;
        const int code = log.value(i, QsoField::Dxcc).trimmed().toInt(&ok);
        if (const DxccEntity *e = ok && code > 0 ? countries.findCode(code) : nullptr)
            return found(e);
    }
    return found(countries.findCall(r.call));
}

BureauOrder bureauOrder(const CountryTable &countries, const QsoList &log, const QVector<qsizetype> &firstContacts)
{
    const qsizetype n = firstContacts.size();
    // Each entity's place among the main prefixes, found once for the table.
    QHash<const DxccEntity *, qint64> prefixRank;
    {
        QVector<const DxccEntity *> byPrefix;
        for (const DxccEntity &e : countries.entities())
            byPrefix.append(&e);
        std::stable_sort(byPrefix.begin(), byPrefix.end(),
                         [](const DxccEntity *a, const DxccEntity *b) { return a->prefix < b->prefix; });
        for (qsizetype k = 0; k < byPrefix.size(); ++k)
            prefixRank.insert(byPrefix[k], k > 0 && byPrefix[k]->prefix == byPrefix[k - 1]->prefix
                                               ? prefixRank.value(byPrefix[k - 1]) : qint64(k));
    }
    QVector<Key> keys(n);
    QVector<const DxccEntity *> entities(n);
    QVector<int> kinds(n);
    BureauOrder out;
    QSet<QString> unknown;
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = firstContacts[k];
        const BureauRoute r = bureauRoute(countries, log, i);
        Key &key = keys[k];
        kinds[k] = int(r.kind);
        key.call = r.call;
        key.date = contactDate(log, i);
        key.time = log.value(i, QsoField::TimeOn);
        entities[k] = r.entity;
        key.rank = qint64(r.kind) << 40;
        if (r.entity) {
            key.rank |= prefixRank.value(r.entity) << 16;
            if (r.entity->code == kUnitedStates) {
                const auto [area, letters] = usArea(r.call);
                key.rank |= area << 4 | letters;
            }
        }
        if (r.kind == PacketKind::Unknown) {
            const QString call = r.call.isEmpty() ? log.value(i, QsoField::Call).trimmed().toUpper() : r.call;
            if (!unknown.contains(call)) {
                unknown.insert(call);
                out.unknownCalls << call;
            }
        }
    }
    out.order.resize(n);
    std::iota(out.order.begin(), out.order.end(), qsizetype(0));
    std::stable_sort(out.order.begin(), out.order.end(), [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    const auto say = [](const char *text) { return QCoreApplication::translate("BureauOrder", text); };
    out.packetOf.reserve(n);
    for (qsizetype k : out.order) {
        // A packet is an entity's (its main prefix), or the group of the calls that have none.
        const qint64 packetRank = keys[k].rank >> 16;
        if (out.packets.isEmpty() || (keys[out.order[out.packetOf.size() - 1]].rank >> 16) != packetRank) {
            Packet p;
            p.kind = PacketKind(kinds[k]);
            p.title = p.kind == PacketKind::Entity     ? entities[k]->title()
                      : p.kind == PacketKind::NoBureau ? say(QT_TRANSLATE_NOOP("BureauOrder", "/MM и /AM, без бюро"))
                                                       : say(QT_TRANSLATE_NOOP("BureauOrder", "страна не найдена"));
            out.packets.append(p);
        }
        ++out.packets.last().items;
        out.packetOf.append(int(out.packets.size() - 1));
    }
    return out;
}

QStringList packetLines(const BureauOrder &order)
{
    const auto say = [](const char *text) { return QCoreApplication::translate("BureauOrder", text); };
    QStringList lines;
    int total = 0;
    for (const Packet &p : order.packets) {
        lines << QStringLiteral("%1: %2").arg(p.title).arg(p.items);
        total += p.items;
    }
    lines << say(QT_TRANSLATE_NOOP("BureauOrder", "Всего: %1")).arg(total);
    if (!order.unknownCalls.isEmpty())
        lines << say(QT_TRANSLATE_NOOP("BureauOrder", "Страна не найдена в файле стран для: %1"))
                     .arg(order.unknownCalls.join(QStringLiteral(", ")));
    return lines;
}

} // namespace veltrano
