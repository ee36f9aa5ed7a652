/*
 * Turns one log record into the texts a card prints. contactOf reads each field through log.field
 * or log.value, cuts it to maxChars and to one line, and writes the date from contactDate's
 * YYYYMMDD key in the chosen DateForm. The band comes from the BAND field, else from looking the
 * frequency up in kBands. frequencyText evens out a frequency to at least three decimals.
 * dateFormFor maps a form's name to DateForm by its index in kDateFormNames.
 */
#include "core/adif/contact.h"

#include "core/model/card_project.h"

#include <QDate>

#include <algorithm>

namespace veltrano {

namespace {
// Bounds are inclusive, in MHz. bandOfFrequency takes the first range that holds the value, so
// 54.0 falls in 6M and 5M only begins just above it.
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
    {24000.0, 24250.0, "1.25CM"}, {47000.0, 47200.0, "6MM"}, {75500.0, 81000.0, "4MM"},
    {119980.0, 123000.0, "2.5MM"}, {134000.0, 149000.0, "2MM"}, {241000.0, 250000.0, "1MM"},
    {300000.0, 7500000.0, "SUBMM"},
};

bool allDigits(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A negative maxChars means no limit; "ABCDEF" with 3 gives "ABC".
QString bounded(QString s, qsizetype maxChars) { return maxChars >= 0 && s.size() > maxChars ? s.left(maxChars) : s; }

// A key that does not parse as yyyyMMdd, or the DdMmYy form, gives the date as log.field gives it.
// Every other form is built from the parsed date.
QString dateIn(const QsoList &log, qsizetype i, const QString &key, DateForm form)
{
    const QDate d = QDate::fromString(key, QStringLiteral("yyyyMMdd"));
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
    // The day is padded to two digits, and month 1 to 12 indexes kMonths 0 to 11.
    return QStringLiteral("%1 %2 %3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kMonths[d.month() - 1]))
        .arg(d.year());
}
} // namespace

std::optional<DateForm> dateFormFor(const QString &name)
{
    // The matching name's index is the DateForm value, so kDateFormNames must stay in enum order.
    // Matching trims and ignores case, so " dd.mm.yyyy " gives DdMmYyyy.
    for (int k = 0; k < int(std::size(kDateFormNames)); ++k)
        if (name.trimmed().compare(QLatin1String(kDateFormNames[k]), Qt::CaseInsensitive) == 0)
            return DateForm(k);
    return std::nullopt;
}

DateForm defaultDateForm(QLocale::Language language)
{
    return language == QLocale::Russian ? DateForm::DdMmYy : DateForm::DdMonYyyy;
}

QString bandOfFrequency(double mhz)
{
    // Zero, a negative value, NaN or any gap between ranges matches nothing and gives an empty
    // band.
    for (const BandRange &b : kBands)
        if (mhz >= b.low && mhz <= b.high)
            return QString::fromLatin1(b.name);
    return {};
}

QString frequencyText(const QString &mhz)
{
    QString t = mhz.trimmed();
    t.replace(u',', u'.'); // some loggers write a decimal comma
    bool ok = false;
    const double v = t.toDouble(&ok);
    // !(v > 0) also turns NaN away. Zero, negatives, 1e7 and up, and text that is no number all
    // come back unchanged.
    if (!ok || !(v > 0) || v >= 1e7)
        return mhz;
    const qsizetype point = t.indexOf(u'.');
    QStringView whole = QStringView(t).left(point < 0 ? t.size() : point);
    QStringView frac = point < 0 ? QStringView() : QStringView(t).sliced(point + 1);
    if (whole.startsWith(u'+'))
        whole = whole.sliced(1);
    // "1.4074E1" leaves "4074E1" as the fraction, so it is printed as "14.074000". Zeros are then
    // dropped while more than three decimals remain, giving "14.074".
    if (!allDigits(whole) || !allDigits(frac)) {
        // An exponent (1.4074E1): the number, with as many decimals as it needs.
        QString n = QString::number(v, 'f', 6);
        while (n.endsWith(u'0') && n.size() - n.indexOf(u'.') > 4)
            n.chop(1);
        return n;
    }
    // "014.07400" gives "14.074", "7" gives "7.000" and ".5" gives "0.500".
    while (whole.size() > 1 && whole.front() == u'0')
        whole = whole.sliced(1);
    while (frac.size() > 3 && frac.back() == u'0')
        frac.chop(1);
    QString out = whole.isEmpty() ? QStringLiteral("0") : whole.toString();
    out += u'.';
    out += frac;
    for (qsizetype k = frac.size(); k < 3; ++k)
        out += u'0';
    return out;
}

QString contactBand(const QsoList &log, qsizetype i)
{
    // A BAND field wins over the frequency. FREQ is read only when BAND is blank, with a decimal
    // comma read as a point.
    const QString band = log.value(i, QsoField::Band).trimmed().toUpper();
    if (!band.isEmpty())
        return singleLine(band);
    QString freq = log.value(i, QsoField::Freq).trimmed();
    freq.replace(u',', u'.');
    bool ok = false;
    const double mhz = freq.toDouble(&ok);
    return ok ? bandOfFrequency(mhz) : QString();
}

QString contactDate(const QsoList &log, qsizetype i)
{
    const QString d = log.value(i, QsoField::QsoDate).trimmed();
    // Only exactly eight digits count, so a dashed date gives an empty key.
    return d.size() == 8 && allDigits(d) ? d : QString();
}

Contact contactOf(const QsoList &log, qsizetype i, DateForm form, qsizetype maxChars)
{
    Contact c;
    c.record = i;
    // Never QsoField::Band here: field() shows the frequency for it.
    const auto text = [&](QsoField f) { return log.field(i, f, maxChars).trimmed(); };
    // A log field may run over several lines; on a card it is one.
    c.call = singleLine(text(QsoField::Call)).toUpper();
    c.dateKey = contactDate(log, i);
    c.date = singleLine(bounded(dateIn(log, i, c.dateKey, form), maxChars));
    c.utc = singleLine(bounded(log.field(i, QsoField::TimeOn), maxChars));
    // The key takes the first four characters of the raw time, so "1230" keys as "1230", while
    // "12:30" gives "12:3" and an empty key.
    const QString time = log.value(i, QsoField::TimeOn).left(4);
    c.timeKey = allDigits(time) ? time : QString();
    const QString freq = text(QsoField::Freq);
    // The frequency is normalised from the text already cut to maxChars.
    c.mhz = singleLine(freq.isEmpty() ? QString() : frequencyText(freq));
    c.band = bounded(contactBand(log, i), maxChars);
    const QString sub = text(QsoField::Submode);
    c.mode = singleLine(sub.isEmpty() ? text(QsoField::Mode) : sub).toUpper();
    c.rst = singleLine(text(QsoField::RstSent));
    c.via = singleLine(text(QsoField::QslVia)).toUpper();
    // Only "Y" counts as received, in either case; any other value or an empty one is false.
    c.qslReceived = text(QsoField::QslRcvd).compare(u"Y", Qt::CaseInsensitive) == 0;
    return c;
}

} // namespace veltrano
