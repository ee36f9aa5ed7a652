#pragma once
// The command line: what the program is asked to do, and the commands that need no window.
// A layer over the core beside the windows: nothing here includes a widget, so a script's
// export or cards run needs no display.
#include "cli/cards_command.h"
#include "cli/export_command.h"
#include "cli/labels_command.h"
#include "core/platform/language.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veltrano {

// veltrano [--version] [FILE.qso]
// veltrano --export FILE --project CARD.qso [--dpi N] [--sheet N]
// veltrano --cards LOG.adi --project CARD.qso --out DIR [...] (cards_command.h)
// veltrano --labels LOG.adi --sheet SHEET --out FILE.pdf [...] (labels_command.h)
// veltrano --help
// Any of them with --lang ru|en: the language of the windows and of the messages.
struct CommandLine {
    bool version = false;
    std::optional<Language> language; // --lang
    bool help = false;
    QString helpText; // what --help prints
    CardsRequest cards;
    LabelsRequest labels;
    QString projectFile;
    std::optional<ExportRequest> exportRequest;
    QString error; // not empty: the arguments were not understood

    // --export, --cards or --labels: a command that draws without any window.
    bool isCommand() const { return exportRequest.has_value() || cards.requested || labels.requested; }
};
CommandLine parseCommandLine(const QStringList &arguments);
// --lang as the line names it, read before the rest is understood, so that even a message about
// the line's other mistakes speaks the language asked for.
std::optional<Language> requestedLanguage(const QStringList &arguments);

// Options QApplication takes for itself; a line without any is answered before it exists.
bool namesQtOption(const QStringList &args);

// Runs the command of the line (isCommand()) in a running GUI application, which needs no
// display on the offscreen platform. Reports on stderr and stdout; returns the exit status.
int runCommand(const CommandLine &commandLine);

} // namespace veltrano
