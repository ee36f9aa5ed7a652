#include "core/batch/card_selection.h"

#include "core/render/contact_card.h"

#include <QDate>

#include <algorithm>

namespace veltrano {

namespace {
struct BandRange {
    double low;
    double high;
    const char *name;
};
// The amateur bands as ADIF names them, in MHz.
constexpr BandRange kBands[] = {
    {0.1357, 0.1378, "2190M"}, {0.472, 0.479, "630M"}, {0.501, 0.504, "560M"}, {1.8, 2.0, "160M"},
    {3.5, 4.0, "80M"}, {5.06, 5.45, "60M"}, {7.0, 7.3, "40M"}, {10.1, 10.15, "30M"}, {14.0, 14.35, "20M"},
    {18.068, 18.168, "17M"}, {21.0, 21.45, "15M"}, {24.89, 24.99, "12M"}, {28.0, 29.7, "10M"},
    {40.0, 45.0, "8M"}, {50.0, 54.0, "6M"}, {54.000001, 69.9, "5M"}, {70.0, 71.0, "4M"}, {144.0, 148.0, "2M"},
    {222.0, 225.0, "1.25M"}, {420.0, 450.0, "70CM"}, {902.0, 928.0, "33CM"}, {1240.0, 1300.0, "23CM"},
    {2300.0, 2450.0, "13CM"}, {3300.0, 3500.0, "9CM"}, {5650.0, 5925.0, "6CM"}, {10000.0, 10500.0, "3CM"},
};

bool allDigits(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString timeDigits(const QsoList &log, qsizetype i)
{
    const QString t = log.value(i, QsoField::TimeOn).left(4);
    return allDigits(t) ? t : QString();
}

QsoRecord contact(const QsoList &log, qsizetype i) { return log.at(i); }
} // namespace

QString bandOfFrequency(double mhz)
{
    for (const BandRange &b : kBands)
        if (mhz >= b.low && mhz <= b.high)
            return QString::fromLatin1(b.name);
    return {};
}

QString contactBand(const QsoList &log, qsizetype i)
{
    const QString band = log.value(i, QsoField::Band).trimmed().toUpper();
    if (!band.isEmpty())
        return band;
    QString freq = log.value(i, QsoField::Freq).trimmed();
    freq.replace(u',', u'.'); // some loggers write a decimal comma
    bool ok = false;
    const double mhz = freq.toDouble(&ok);
    return ok ? bandOfFrequency(mhz) : QString();
}

QString contactDate(const QsoList &log, qsizetype i)
{
    const QString d = log.value(i, QsoField::QsoDate).trimmed();
    return d.size() == 8 && allDigits(d) ? d : QString();
}

bool qslSent(const QsoList &log, qsizetype i)
{
    return log.value(i, QsoField::QslSent).trimmed().compare(u"Y", Qt::CaseInsensitive) == 0;
}

QString contactMode(const QsoList &log, qsizetype i)
{
    const QString sub = log.value(i, QsoField::Submode).trimmed();
    return sub.isEmpty() ? log.value(i, QsoField::Mode).trimmed() : sub;
}

QString frequencyText(const QString &mhz)
{
    QString t = mhz.trimmed();
    t.replace(u',', u'.'); // some loggers write a decimal comma
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v <= 0 || v >= 1e7)
        return mhz;
    return QString::number(v, 'f', 3);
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
        if (d.isEmpty() || (!f.since.isEmpty() && d < f.since) || (!f.until.isEmpty() && d > f.until))
            return false;
    }
    if (!f.band.isEmpty() && contactBand(log, i).compare(f.band.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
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
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    for (const char *format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyyMMdd"));
    }
    // Two-digit years as the list shows them: 31.01.24 is 2024 (QDate would read 1924).
    for (const char *format : {"dd.MM.yy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) {
            while (d.year() < 1950)
                d = d.addYears(100);
            return d.toString(QStringLiteral("yyyyMMdd"));
        }
    }
    return std::nullopt;
}

QVector<CardContacts> groupContacts(const QsoList &log, const QVector<qsizetype> &chosen, Grouping grouping,
                                    bool twoRows)
{
    QVector<CardContacts> cards;
    if (grouping == Grouping::PerContact) {
        cards.reserve(chosen.size());
        for (qsizetype i : chosen)
            cards.append({i, -1});
        return cards;
    }
    QHash<QString, int> groupOf;
    QVector<QVector<qsizetype>> groups;
    for (qsizetype i : chosen) {
        const QString key = log.value(i, QsoField::Call).trimmed().toUpper();
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            it = groupOf.insert(key, int(groups.size()));
            groups.append(QVector<qsizetype>());
        }
        groups[*it].append(i);
    }
    for (QVector<qsizetype> &g : groups) {
        std::stable_sort(g.begin(), g.end(), [&log](qsizetype a, qsizetype b) {
            return std::pair(contactDate(log, a), timeDigits(log, a)) < std::pair(contactDate(log, b), timeDigits(log, b));
        });
        const qsizetype step = twoRows ? 2 : 1;
        for (qsizetype k = 0; k < g.size(); k += step)
            cards.append({g[k], step == 2 && k + 1 < g.size() ? g[k + 1] : -1});
    }
    return cards;
}

std::optional<DateForm> dateFormFor(const QString &name)
{
    for (int k = 0; k < int(std::size(kDateFormNames)); ++k)
        if (name.trimmed().compare(QLatin1String(kDateFormNames[k]), Qt::CaseInsensitive) == 0)
            return DateForm(k);
    return std::nullopt;
}

QString dateText(const QsoList &log, qsizetype i, DateForm form)
{
    const QDate d = QDate::fromString(contactDate(log, i), QStringLiteral("yyyyMMdd"));
    if (!d.isValid() || form == DateForm::DdMmYy)
        return log.field(i, QsoField::QsoDate);
    switch (form) {
    case DateForm::DdMmYyyy: return d.toString(QStringLiteral("dd.MM.yyyy"));
    case DateForm::Iso: return d.toString(QStringLiteral("yyyy-MM-dd"));
    default: break;
    }
    // English month names whatever the system's language: the card is read abroad.
    static constexpr const char *kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return QStringLiteral("%1 %2 %3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kMonths[d.month() - 1]))
        .arg(d.year());
}

namespace {
// One contact into one log row, as the card shows it.
void fillRow(LogRow &row, const QsoList &log, qsizetype i, DateForm form)
{
    const bool hasFreq = !log.value(i, QsoField::Freq).trimmed().isEmpty();
    row.date = singleLine(dateText(log, i, form));
    row.mhz = singleLine(hasFreq ? frequencyText(log.value(i, QsoField::Freq)) : log.field(i, QsoField::Band));
    row.two_way = singleLine(contactMode(log, i));
}
} // namespace

CardProject cardProject(const CardProject &design, const QsoList &log, const CardContacts &card, DateForm form)
{
    CardProject p = design;
    takeContact(p, contact(log, card.first));
    p.to_radio = p.to_radio.toUpper(); // a QSL card writes calls in capitals
    fillRow(p.rows[0], log, card.first, form);
    // The second contact of the call fills row 2 as the first fills row 1. Only a design that
    // shows row 2 gets one: a row the user never placed would grow over the texts below the log.
    if (card.second >= 0 && design.second_row_on) {
        CardProject second = p;
        takeContact(second, contact(log, card.second));
        p.rows[1] = second.rows[0];
        fillRow(p.rows[1], log, card.second, form);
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
    parts.removeAll(QString());
    QString name = parts.join(u'_').left(120);
    for (QChar &c : name)
        if (c < u' ' || c == u'\x7f' || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'-';
    // No hidden files, no "." or "..", nothing Windows would trim.
    for (qsizetype k = 0; k < name.size() && (name[k] == u'.' || name[k] == u' '); ++k)
        name[k] = u'-';
    for (qsizetype k = name.size() - 1; k >= 0 && (name[k] == u'.' || name[k] == u' '); --k)
        name[k] = u'-';
    return name.isEmpty() ? QStringLiteral("card") : name;
}

quint64 CardNames::key(const QString &text)
{
    // A fixed seed: the same names number the same way in every run.
    const QString lower = text.toLower();
    return quint64(qHash(lower, 0x5eed)) ^ (quint64(qHash(lower, 0xc0ffee)) << 32);
}

QString CardNames::take(const QString &base, const QString &suffix)
{
    int &n = m_next[key(base)];
    for (;;) {
        ++n;
        const QString name = (n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n)) + u'.' + suffix;
        // "A-2" may be another card's own name already.
        const quint64 k = key(name);
        if (!m_taken.contains(k)) {
            m_taken.insert(k);
            return name;
        }
    }
}

} // namespace veltrano
