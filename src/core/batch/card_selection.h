#pragma once
// Which contacts of a log get a card, and how they share cards: the filters of the batch
// window and of the command line, the grouping by call sign, the contact's fields copied into
// the design, and the names of the card files. Pure functions of the log and the choices.
#include "core/adif/adif_reader.h"
#include "core/render/card_composition.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <optional>

namespace veltrano {

// Every bound is optional (empty). Dates are YYYYMMDD and inclusive; a contact without a
// readable date passes only when no date bound is set.
struct ContactFilter {
    QString since;
    QString until;
    QString band;     // a band name ("20M"), any case; matched by the BAND field or the frequency
    QString mode;     // any case; matched by the MODE or the SUBMODE field
    QString callText; // a part of the call sign, any case
    // Leaves out QSL_SENT Y (sent) and I (ignore/invalid); N, R, Q and none stay in.
    bool notSent = false;
};

// The band of a contact: its BAND field in capitals, else the band its FREQ lies in, else empty.
QString contactBand(const QsoList &log, qsizetype i);
// The band a frequency in MHz lies in ("20M"), or empty outside the amateur bands.
QString bandOfFrequency(double mhz);
// The date as YYYYMMDD, or empty where the log's date is not eight digits.
QString contactDate(const QsoList &log, qsizetype i);
// QSL_SENT is Y.
bool qslSent(const QsoList &log, qsizetype i);
// The mode as hams name it: the SUBMODE where the log gives one (FT4), else the MODE (MFSK).
QString contactMode(const QsoList &log, qsizetype i);
// A frequency in MHz as hams write it, three decimals (7.194, 147.330, 1296.200); text that is
// no frequency comes back as it is.
QString frequencyText(const QString &mhz);
bool contactMatches(const QsoList &log, qsizetype i, const ContactFilter &filter);
// A date typed by the user, DD.MM.YYYY, DD.MM.YY (as the list shows dates), YYYY-MM-DD or
// YYYYMMDD, as YYYYMMDD; empty text gives empty, text that is no date gives nothing.
std::optional<QString> parseDateBound(const QString &text);

// One card: one contact, or two of the same call sign (the card's two log rows).
struct CardContacts {
    qsizetype first = -1;
    qsizetype second = -1;
    bool operator==(const CardContacts &) const = default;
};
enum class Grouping { PerContact, PerCall };

// The cards for the chosen contacts (indices into the log, in the order given). Per call, the
// contacts of one call sign (any case) follow each other in date and time order, two to a card
// where the design shows a second log row (`twoRows`), else one; the cards follow the first
// appearance of each call.
QVector<CardContacts> groupContacts(const QsoList &log, const QVector<qsizetype> &chosen, Grouping grouping,
                                    bool twoRows = true);

// How the card writes the contact's date.
enum class DateForm { DdMmYy, DdMmYyyy, Iso, DdMonYyyy };
// The forms as the window and --date-format name them, in DateForm order.
inline constexpr const char *kDateFormNames[] = {"DD.MM.YY", "DD.MM.YYYY", "YYYY-MM-DD", "DD MMM YYYY"};
std::optional<DateForm> dateFormFor(const QString &name);
// A YYYYMMDD date in that form (05 JAN 2024); anything else as the list shows it.
QString dateText(const QsoList &log, qsizetype i, DateForm form);

// The design with the card's contacts in its log, as the import list's OK copies a contact, with
// the call in capitals, the mode as contactMode, the frequency as frequencyText and the date in
// `form`; a second contact into row 2 the same way (only the design's own row 2 is used).
CardProject cardProject(const CardProject &design, const QsoList &log, const CardContacts &card,
                        DateForm form = DateForm::DdMmYy);
CardComposition composeBatchCard(const CardProject &design, const CardComposition &previous, const QsoList &log,
                                 const CardContacts &card, DateForm form = DateForm::DdMmYy);

// CALL_YYYYMMDD_HHMM of the card's first contact (the call in capitals, as on the card),
// characters a file name cannot hold replaced by "-"; parts the log leaves empty are left out.
QString cardFileBase(const QsoList &log, const CardContacts &card);

// Hands out file names, numbering on (-2, -3 ...) where a name, in any case, is taken already.
class CardNames {
public:
    QString take(const QString &base, const QString &suffix);

private:
    // Kept as 64-bit hashes of the lower-case texts, not the texts: a log of 100,000 contacts
    // would otherwise hold every name three times over. Two names meeting by chance (about one
    // in 10^10 for that log) would only give one card a number it did not need.
    static quint64 key(const QString &text);
    QHash<quint64, int> m_next; // lower-case base -> the last number given
    QSet<quint64> m_taken;      // lower-case names given
};

} // namespace veltrano
