#pragma once
// One contact of a log as every output prints it. Built once from the log's record, it holds the
// texts a card, a label, a pre-printed card, the windows' lists and the import print (the call,
// the date in the chosen form, the time, band, frequency, mode, report and QSL manager), so the
// outputs cannot drift apart; `record` names the log's record for what writes it back.
#include "core/adif/adif_reader.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace veltrano {

// How a contact's date is written.
enum class DateForm { DdMmYy, DdMmYyyy, Iso, DdMonYyyy };
// The forms as the windows and --date-format name them, in DateForm order.
inline constexpr const char *kDateFormNames[] = {"DD.MM.YY", "DD.MM.YYYY", "YYYY-MM-DD", "DD MMM YYYY"};
std::optional<DateForm> dateFormFor(const QString &name);
// The form a user gets until choosing one: DD.MM.YY in Russian, as the card has always had;
// otherwise DD MMM YYYY, which no country reads with day and month swapped.
DateForm defaultDateForm(QLocale::Language language);

struct Contact {
    qsizetype record = -1;
    QString call;       // in capitals, as QSL cards write calls
    QString date;       // in the chosen form; a date that is not YYYYMMDD as the list shows it
    QString utc;        // 12:30
    QString band;       // "20M": the BAND field in capitals, else the band the frequency lies in
    QString mhz;        // the frequency as the log wrote it (frequencyText), or empty
    QString mode;       // the SUBMODE where the log gives one (FT4), else the MODE, in capitals
    QString rst;        // the report sent
    QString via;        // the QSL manager (QSL_VIA) in capitals, or empty
    bool qslReceived = false;
    QString dateKey;    // YYYYMMDD, or empty where the log's date is not eight digits
    QString timeKey;    // HHMM, or empty where the log gives no time

    // What a card's MHz cell prints: the frequency, or the band where the log gives none.
    QString frequencyOrBand() const { return mhz.isEmpty() ? band : mhz; }
};

// The contact of record `i`, its date in `form`. With maxChars >= 0 no text is longer than that
// (a list's cell of a huge field costs no more than the cell).
Contact contactOf(const QsoList &log, qsizetype i, DateForm form = DateForm::DdMmYy, qsizetype maxChars = -1);

// The band of a contact: its BAND field in capitals, else the band its FREQ lies in, else empty.
QString contactBand(const QsoList &log, qsizetype i);
// The date as YYYYMMDD, or empty where the log's date is not eight digits.
QString contactDate(const QsoList &log, qsizetype i);

// A frequency in MHz as the log wrote it, with at least three decimals and as many more as the
// log gives, trailing zeros beyond the third dropped (0.1375, 7.074, 14.0745, 10368.100); a
// decimal comma reads as a point. Text that is no frequency comes back as it is.
QString frequencyText(const QString &mhz);
// The band a frequency in MHz lies in ("20M"), or empty outside the amateur bands.
QString bandOfFrequency(double mhz);

} // namespace veltrano
