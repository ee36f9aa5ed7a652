#pragma once
// veltrano --labels LOG.adi --sheet "Avery L7160" --out labels.pdf [...]: mailing labels for a
// log's contacts, one PDF at the sheet's real size, without any window. The filters, the
// grouping and the sent-ADIF are those of --cards. Exit status 0 when the PDF was written, 1
// when the filters leave no contact or the sent ADIF could not be written, 2 for bad arguments,
// a log that cannot be read or a PDF that cannot be written; 128 + the signal's number (130 for
// Ctrl+C) when a signal stopped it, the PDF then written whole or not at all (stop_signals.h).
#include "cli/cards_command.h"

#include <QString>

class QCommandLineParser;

namespace veltrano {

struct LabelsRequest {
    bool requested = false; // --labels given
    CardsRequest cards;     // the log, --out, the filters, --per-call, --sort, --cty, --date-format, --sent-adif, --via, --overwrite
    QString sheet;          // a sheet's brand and part, or custom:...
    int start = 1;
    int perLabel = 4;
    QString qsl = QStringLiteral("log"); // log, pse or tnx
    bool mhz = false;
    QString myCall;
};

// The options only --labels takes, for the program's one parser.
void addLabelsOptions(QCommandLineParser &parser);
// True when any of them is given.
bool labelsOptionGiven(const QCommandLineParser &parser);
// Reads them (and the shared ones) after parsing; the error text, or empty.
QString readLabelsOptions(const QCommandLineParser &parser, LabelsRequest &request);

// Runs in a GUI application (fonts), which needs no display on the offscreen platform.
int runLabelsCommand(const LabelsRequest &request);

} // namespace veltrano
