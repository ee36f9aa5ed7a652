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
    QString mode;     // any case
    QString callText; // a part of the call sign, any case
    bool notSent = false; // QSL_SENT not Y
};

// The band of a contact: its BAND field in capitals, else the band its FREQ lies in, else empty.
QString contactBand(const QsoList &log, qsizetype i);
// The band a frequency in MHz lies in ("20M"), or empty outside the amateur bands.
QString bandOfFrequency(double mhz);
// The date as YYYYMMDD, or empty where the log's date is not eight digits.
QString contactDate(const QsoList &log, qsizetype i);
bool qslSent(const QsoList &log, qsizetype i);
bool contactMatches(const QsoList &log, qsizetype i, const ContactFilter &filter);
// A date typed by the user, DD.MM.YYYY, YYYY-MM-DD or YYYYMMDD, as YYYYMMDD; empty text gives
// empty, text that is no date gives nothing.
std::optional<QString> parseDateBound(const QString &text);

// One card: one contact, or two of the same call sign (the card's two log rows).
struct CardContacts {
    qsizetype first = -1;
    qsizetype second = -1;
    bool operator==(const CardContacts &) const = default;
};
enum class Grouping { PerContact, PerCall };

// The cards for the chosen contacts (indices into the log, in the order given). Per call, the
// contacts of one call sign (any case) go two to a card in date and time order, a third starts
// another card; the cards follow the first appearance of each call.
QVector<CardContacts> groupContacts(const QsoList &log, const QVector<qsizetype> &chosen, Grouping grouping);

// The design with the card's contacts in its log: the first exactly as the import list's OK
// copies a contact; a second into row 2 in the same way, with row 2 switched on.
CardProject cardProject(const CardProject &design, const QsoList &log, const CardContacts &card);
CardComposition composeBatchCard(const CardProject &design, const CardComposition &previous, const QsoList &log,
                                 const CardContacts &card);

// CALL_YYYYMMDD_HHMM of the card's first contact, characters a file name cannot hold replaced
// by "-"; parts the log leaves empty are left out.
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
