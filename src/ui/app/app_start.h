#pragma once
// Start-up: the command line, where the program keeps its files, and the first window.
//
// A copy of the program in a folder the user may write keeps its settings file and temporary
// sheet beside the executable. An installed copy, or one in a read-only folder, keeps them in the
// user's configuration and cache folders and opens its file dialogs in the user's documents
// folder. The choice is made once here and handed to every window in the AppContext.
#include "ui/app/cards_command.h"
#include "ui/app/export_command.h"
#include "ui/common/app_context.h"
#include "ui/common/language.h"

#include <QStringList>

#include <optional>

namespace veltrano {

class MainWindow;

// veltrano [--version] [FILE.qso]
// veltrano --export FILE --project CARD.qso [--dpi N] [--sheet N]
// veltrano --cards LOG.adi --project CARD.qso --out DIR [...] (cards_command.h)
// veltrano --help
// Any of them with --lang ru|en: the language of the windows and of the messages.
struct CommandLine {
    bool version = false;
    std::optional<Language> language; // --lang
    bool help = false;
    QString helpText; // what --help prints
    CardsRequest cards;
    QString projectFile;
    std::optional<ExportRequest> exportRequest;
    QString error; // not empty: the arguments were not understood
};
CommandLine parseCommandLine(const QStringList &arguments);
// --lang as the line names it, read before the rest is understood, so that even a message about
// the line's other mistakes speaks the language asked for.
std::optional<Language> requestedLanguage(const QStringList &arguments);
// The language of everything shown from here on (--lang, the user's choice, the locale), put in
// force once the application object exists.
Language speakUsersLanguage(const QStringList &arguments);

QString appVersion();
// The name shared by the desktop entry, the icon, the metainfo and the MIME package.
QString appId();
// Application name, version and desktop entry, set before any folder is looked up.
void setAppIdentity();

// The desktop entry and the icon of an installed copy: <prefix>/bin/../share. Empty where absent.
struct InstalledFiles {
    QString desktopEntry;
    QString icon;
};
InstalledFiles findInstalledFiles(const QString &programDir);

// True when the program may write into the folder. The superuser may write anywhere, so for
// them a folder whose write permission was taken away still counts as read-only.
bool folderWritable(const QString &dir);

// Where the program keeps its files (prompts left unset).
AppContext chooseFolders(const QString &programDir);

// What --version prints: the version and the chosen folders.
QString versionText(const AppContext &ctx);

// The start-up rules, then the project named on the command line.
void startProgram(MainWindow &window, const CommandLine &commandLine);

// Runs the program: a command-line request, or the main window until the last window closes.
int runVeltrano(int argc, char **argv);

} // namespace veltrano
