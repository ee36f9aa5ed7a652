#pragma once
// veltrano --cards LOG.adi --project CARD.qso --out DIR [...]: the cards for a whole log as
// image files, without any window or display. Progress on stderr, one summary line on stdout;
// exit status 0 when every card was made, 1 when some failed (listed on stderr), 2 for bad
// arguments, a log or project that cannot be read (a file that is no ADIF log, an empty one, a
// log with a header and no contacts), or an output that cannot be written; 128 + the signal's
// number (130 for Ctrl+C) when a signal stopped it (stop_signals.h).
#include "core/adif/adif_reader.h"
#include "core/batch/card_selection.h"
#include "core/render/card_export.h"

#include <QString>
#include <QStringList>

#include <memory>

class QCommandLineParser;

namespace veltrano {

struct CardsRequest {
    bool requested = false; // --cards given
    QString log;
    QString project;
    QString out;
    QString format = QStringLiteral("png");
    int dpi = 300;
    bool perCall = false;
    QString since; // YYYYMMDD or empty
    QString until;
    QString band;
    QString mode;     // MODE or SUBMODE, any case
    QString call;     // a part of the call sign
    bool notSent = false;
    QString dateForm; // empty: the form of the program's language
    QString sentAdif;
    QString via;      // QSL_SENT_VIA: B, D, E or empty
    bool overwrite = false;
    bool continueRun = false; // --continue: the whole card files already there stay
    SortOrder sort = SortOrder::LogOrder; // --sort log|call|bureau
    QString cty;      // --cty: the country file for the bureau's order, or empty for the usual one
    CardOutputOptions output; // --size, --bleed, --quality: every card of the run
};

// The options, for the program's one parser.
void addCardsOptions(QCommandLineParser &parser);
// The date form `name` (--date-format) names; none named: the one of the program's language.
DateForm requestedDateForm(const QString &name);
// Reads them after parsing; the error text for a value that is not understood, or empty.
QString readCardsOptions(const QCommandLineParser &parser, CardsRequest &request);

// The filters, grouping, order, date form and sent-ADIF choices, which --labels shares.
QString readContactChoices(const QCommandLineParser &parser, CardsRequest &request);
ContactFilter contactFilter(const CardsRequest &request);
// The country table for --sort bureau, or none after saying on stderr why there is none (and
// where the file comes from).
std::shared_ptr<const CountryTable> bureauCountries(const CardsRequest &request);
// The bureau's packets as the run's summary lists them, on stdout, a line each.
void sayPackets(const BureauOrder &order);
// Why a log gives nothing to make, in the command line's words.
QString logReasonText(const AdifResult &log);

// The summary's notes on the log: the contacts the filters left out, the records skipped.
QStringList logNotes(const AdifResult &log, qsizetype chosen);
// Writes the sent-ADIF of --sent-adif naming `contacts`, each record read again from the log;
// false, with the file and the reason added to `failed`, where it was not written.
bool writeSentAdifFile(const CardsRequest &request, const AdifResult &log, const QVector<qsizetype> &contacts,
                       QStringList &failed);

// Runs in a GUI application (fonts and painting), which needs no display on the offscreen platform.
int runCardsCommand(const CardsRequest &request);

} // namespace veltrano
