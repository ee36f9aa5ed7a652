/*
 * Picks which log contacts get cards and builds what each card needs. contactMatches filters
 * contacts by sent status, date, band, mode and call text. parseDateBound turns the user's date
 * text into YYYYMMDD bounds. groupContacts uses groupByCallAndRoute to gather contacts of one call
 * and route, then puts them one or two to a card. sortCards orders and numbers the cards.
 * cardProject fills a copy of the design with a card's contacts. cardFileBase and CardNames::take
 * then give each card a unique file name.
 */
#include "core/batch/card_selection.h"

#include "core/render/contact_card.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace veltrano {

namespace {
// The first digits of the start time, for ordering a call's contacts.
QString timeDigits(const QsoList &log, qsizetype i)
{
    // The first four characters of the time, HHMM of "143015". Any non-digit among them gives
    // empty, which cardFileBase then leaves out.
    const QString t = log.value(i, QsoField::TimeOn).left(4);
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) ? t : QString();
}
} // namespace

bool qslSent(const QsoList &log, qsizetype i)
{
    // Trimmed and compared in any case, so " y " counts as sent.
    return log.value(i, QsoField::QslSent).trimmed().compare(u"Y", Qt::CaseInsensitive) == 0;
}

bool contactMatches(const QsoList &log, qsizetype i, const ContactFilter &f)
{
    if (f.notSent) {
        const QString sent = log.value(i, QsoField::QslSent).trimmed();
        if (sent.compare(u"Y", Qt::CaseInsensitive) == 0 || sent.compare(u"I", Qt::CaseInsensitive) == 0)
            return false;
    }
    if (!f.since.isEmpty() || !f.until.isEmpty()) {
        const QString d = contactDate(log, i);
        // Plain text comparison works because both sides are eight-digit YYYYMMDD: "20240105" <
        // "20240131". A contact with no date fails once either bound is set.
        if (d.isEmpty() || (!f.since.isEmpty() && d < f.since) || (!f.until.isEmpty() && d > f.until))
            return false;
    }
    if (!f.band.isEmpty() && contactBand(log, i).compare(f.band.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    // A mode filter that is only spaces counts as unset. A set filter matches if either MODE or
    // SUBMODE equals it.
    if (!f.mode.trimmed().isEmpty() && log.value(i, QsoField::Mode).trimmed().compare(f.mode.trimmed(), Qt::CaseInsensitive) != 0
        && log.value(i, QsoField::Submode).trimmed().compare(f.mode.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (!f.callText.trimmed().isEmpty()
        && !log.value(i, QsoField::Call).contains(f.callText.trimmed(), Qt::CaseInsensitive))
        return false;
    return true;
}

std::optional<QString> parseDateBound(const QString &text)
{
    const QString t = text.simplified();
    // Empty text gives an empty string (no bound), unlike nullopt, which means the text is no
    // date.
    if (t.isEmpty())
        return QString();
    // fromString must match the whole text. "5.1.2024" fails "dd.MM.yyyy" and matches "d.M.yyyy",
    // giving "20240105".
    for (const char *format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyyMMdd"));
    }
    // "05 JAN 2024", as the cards print it in English whatever the system's language; any case.
    static const QRegularExpression dayMonthYear(QStringLiteral("^(\\d{1,2})[ -]([A-Za-z]{3})[ -](\\d{4})$"));
    if (const QRegularExpressionMatch m = dayMonthYear.match(t); m.hasMatch()) {
        static constexpr const char *kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        const QString month = m.captured(2).toUpper();
        for (int k = 0; k < 12; ++k) {
            // The date is built before the month is checked. "31 feb 2024" finds FEB, QDate(2024,
            // 2, 31) is invalid, and the result is nullopt without trying the two-digit forms.
            const QDate d(m.captured(3).toInt(), k + 1, m.captured(1).toInt());
            if (month == QLatin1String(kMonths[k]))
                return d.isValid() ? std::optional<QString>(d.toString(QStringLiteral("yyyyMMdd"))) : std::nullopt;
        }
        // Three letters that name no month also give nothing.
        return std::nullopt;
    }
    // Two-digit years as the list shows them: 31.01.24 is 2024 (QDate would read 1924).
    for (const char *format : {"dd.MM.yy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) {
            // "31.01.24" reads as 1924, which is below 1950, so it becomes 2024. "31.01.55" stays
            // 1955. Two-digit years 50 to 99 therefore mean 19xx.
            while (d.year() < 1950)
                d = d.addYears(100);
            return d.toString(QStringLiteral("yyyyMMdd"));
        }
    }
    return std::nullopt;
}

QVector<QVector<qsizetype>> groupByCallAndRoute(const QsoList &log, const QVector<qsizetype> &chosen)
{
    QHash<QString, int> groupOf;
    QVector<QVector<qsizetype>> groups;
    for (qsizetype i : chosen) {
        // The call and the manager, apart by a character neither holds.
        const QString key = log.value(i, QsoField::Call).trimmed().toUpper() + u'\n'
                            + log.value(i, QsoField::QslVia).trimmed().toUpper();
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            // A new key gets the next group index, so groups keep the order of their first chosen
            // contact.
            it = groupOf.insert(key, int(groups.size()));
            groups.append(QVector<qsizetype>());
        }
        groups[*it].append(i);
    }
    for (QVector<qsizetype> &g : groups)
        std::stable_sort(g.begin(), g.end(), [&log](qsizetype a, qsizetype b) {
            return std::pair(contactDate(log, a), timeDigits(log, a)) < std::pair(contactDate(log, b), timeDigits(log, b));
        });
    return groups;
}

QVector<CardContacts> groupContacts(const QsoList &log, const QVector<qsizetype> &chosen, Grouping grouping,
                                    bool twoRows)
{
    QVector<CardContacts> cards;
    if (grouping == Grouping::PerContact) {
        // Per contact, twoRows is ignored and second stays -1.
        cards.reserve(chosen.size());
        for (qsizetype i : chosen)
            cards.append({i, -1});
        return cards;
    }
    const qsizetype step = twoRows ? 2 : 1;
    // A group of five with two rows gives (0,1), (2,3) and (4,-1).
    for (const QVector<qsizetype> &g : groupByCallAndRoute(log, chosen))
        for (qsizetype k = 0; k < g.size(); k += step)
            cards.append({g[k], step == 2 && k + 1 < g.size() ? g[k + 1] : -1});
    return cards;
}

SortedCards sortCards(const QsoList &log, QVector<CardContacts> cards, SortOrder order, const CountryTable *countries)
{
    SortedCards out;
    if (order == SortOrder::ByCall) {
        // Stable sort by the first contact's call in capitals. Positions stay 0, so the file names
        // are not numbered.
        std::stable_sort(cards.begin(), cards.end(), [&log](const CardContacts &a, const CardContacts &b) {
            return log.value(a.first, QsoField::Call).trimmed().toUpper() < log.value(b.first, QsoField::Call).trimmed().toUpper();
        });
    } else if (order == SortOrder::Bureau && countries) {
        QVector<qsizetype> firsts;
        firsts.reserve(cards.size());
        for (const CardContacts &c : cards)
            firsts.append(c.first);
        out.bureau = bureauOrder(*countries, log, firsts);
        // The width is the digit count of the number of cards: 250 cards give width 3, so the
        // first file starts "001_".
        const int width = int(QString::number(cards.size()).size());
        out.cards.reserve(cards.size());
        for (qsizetype k : out.bureau.order) {
            CardContacts c = cards[k];
            // bureau.order holds indexes into cards, so the position is the card's place after
            // sorting, counted from 1.
            c.position = int(out.cards.size() + 1);
            c.positionWidth = width;
            out.cards.append(c);
        }
        return out;
    }
    out.cards = std::move(cards);
    return out;
}

CardProject cardProject(const CardProject &design, const QsoList &log, const CardContacts &card, DateForm form)
{
    CardProject p = design;
    takeContact(p, contactOf(log, card.first, form));
    // Row 2 is only touched when the design shows it. With no second contact, `second` is left as
    // a default project and its first row empties row 2.
    if (design.second_row_on) {
        CardProject second;
        if (card.second >= 0)
            takeContact(second, contactOf(log, card.second, form));
        p.rows[1] = second.rows[0];
    }
    return p;
}

CardComposition composeBatchCard(const CardProject &design, const CardComposition &previous, const QsoList &log,
                                 const CardContacts &card, DateForm form)
{
    return composeCard(cardProject(design, log, card, form), previous);
}

QString cardFileBase(const QsoList &log, const CardContacts &card)
{
    QStringList parts = {log.value(card.first, QsoField::Call).trimmed().toUpper(), contactDate(log, card.first),
                         timeDigits(log, card.first)};
    // Empty parts are removed so no doubled "_" appears. The 120-character cap is applied before
    // the position prefix is added.
    parts.removeAll(QString());
    QString name = parts.join(u'_').left(120);
    if (card.position > 0)
        name = QStringLiteral("%1_").arg(card.position, card.positionWidth, 10, QChar(u'0')) + name;
    // Control characters, DEL and the characters Windows forbids each become "-".
    for (QChar &c : name)
        if (c < u' ' || c == u'\x7f' || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'-';
    // No hidden files, no "." or "..", nothing Windows would trim.
    for (qsizetype k = 0; k < name.size() && (name[k] == u'.' || name[k] == u' '); ++k)
        name[k] = u'-';
    for (qsizetype k = name.size() - 1; k >= 0 && (name[k] == u'.' || name[k] == u' '); --k)
        name[k] = u'-';
    // The name is empty only when the log gives no call, date or time and the card is not
    // numbered.
    return name.isEmpty() ? QStringLiteral("card") : name;
}

quint64 CardNames::key(const QString &text)
{
    // A fixed seed: the same names number the same way in every run.
    const QString lower = text.toLower();
    // Two hashes of the lower-case text with different seeds are mixed, so names that differ only
    // in case count as the same.
    return quint64(qHash(lower, 0x5eed)) ^ (quint64(qHash(lower, 0xc0ffee)) << 32);
}

QString CardNames::take(const QString &base, const QString &suffix)
{
    // m_next keeps the last number per base, so later takes continue the count. Two takes of "A"
    // give "A.png", then "A-2.png". A card whose own base is "A-2" then finds "A-2.png" taken and
    // gets "A-2-2.png".
    int &n = m_next[key(base)];
    for (;;) {
        ++n;
        const QString name = (n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n)) + u'.' + suffix;
        // "A-2" may be another card's own name already.
        const quint64 k = key(name);
        // The loop ends at the first name not yet given. It is recorded so that later calls skip
        // it.
        if (!m_taken.contains(k)) {
            m_taken.insert(k);
            return name;
        }
    }
}

} // namespace veltrano
