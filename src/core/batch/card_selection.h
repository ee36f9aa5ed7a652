#pragma once
// Which contacts of a log get a card, and how they share cards: the filters of the batch
// window and of the command line, the grouping by call sign, the contact's fields copied into
// the design, and the names of the card files. Pure functions of the log and the choices.
#include "core/adif/adif_reader.h"
#include "core/adif/contact.h"
#include "core/dxcc/bureau_order.h"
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

// QSL_SENT is Y.
bool qslSent(const QsoList &log, qsizetype i);
bool contactMatches(const QsoList &log, qsizetype i, const ContactFilter &filter);
// A date typed by the user in any form the program shows dates: DD.MM.YYYY, DD.MM.YY,
// YYYY-MM-DD, "DD MMM YYYY" (English months, any case), or YYYYMMDD, as YYYYMMDD; empty text gives empty, text that is no date gives nothing.
std::optional<QString> parseDateBound(const QString &text);

// One card: one contact, or two of the same call sign and the same QSL route (the card's two
// log rows).
struct CardContacts {
    qsizetype first = -1;
    qsizetype second = -1;
    // The card's place in the bureau's order (from 1), which starts its file name, written with
    // `positionWidth` digits so that a folder listing keeps the order; 0: not numbered.
    int position = 0;
    int positionWidth = 0;
    bool operator==(const CardContacts &) const = default;
};
// The orders cards and labels come in: the log's, by call sign, or the bureau's.
enum class SortOrder { LogOrder, ByCall, Bureau };
enum class Grouping { PerContact, PerCall };

// The contacts of one call sign (any case) that go the same way (the same QSL manager, or none),
// each group in date and time order, the groups in the order of their first contact. Contacts of
// one call with different managers get cards (and labels) of their own: a card names one route.
QVector<QVector<qsizetype>> groupByCallAndRoute(const QsoList &log, const QVector<qsizetype> &chosen);

// The cards for the chosen contacts (indices into the log, in the order given). Per call, the
// contacts of a call and route (groupByCallAndRoute) two to a card where the design shows a
// second log row (`twoRows`), else one.
QVector<CardContacts> groupContacts(const QsoList &log, const QVector<qsizetype> &chosen, Grouping grouping,
                                    bool twoRows = true);

// The cards in the order asked: as given (the log's), by the call (the first contact's, stable),
// or the bureau's (bureau_order.h; `countries` is then needed), each card then numbered by its
// place. `bureau` holds the packets of the bureau's order.
struct SortedCards {
    QVector<CardContacts> cards;
    BureauOrder bureau;
};
SortedCards sortCards(const QsoList &log, QVector<CardContacts> cards, SortOrder order,
                      const CountryTable *countries = nullptr);

// The design with the card's contacts in its log: the call sign and row 1 from the first contact,
// row 2 from the second. A design that shows row 2 gets it empty (its lines, no texts) where the
// card has one contact: the design's own sample row is no contact of the log. Only the design's
// own row 2 is filled: a row the user never placed would grow over the texts below the log.
CardProject cardProject(const CardProject &design, const QsoList &log, const CardContacts &card,
                        DateForm form = DateForm::DdMmYy);
CardComposition composeBatchCard(const CardProject &design, const CardComposition &previous, const QsoList &log,
                                 const CardContacts &card, DateForm form = DateForm::DdMmYy);

// CALL_YYYYMMDD_HHMM of the card's first contact (the call in capitals, as on the card), after
// the card's place where it is numbered (0042_CALL_...),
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
