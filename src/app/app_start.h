#pragma once
// Start-up: where the program keeps its files and the first window; a command of the line
// (cli/) runs instead of any window.
//
// A copy of the program in a folder the user may write keeps its settings file and temporary
// sheet beside the executable. An installed copy, or one in a read-only folder, keeps them in the
// user's configuration and cache folders and opens its file dialogs in the user's documents
// folder. The choice is made once here and handed to every window in the AppContext.
#include "cli/command_line.h"
#include "ui/common/app_context.h"
#include "core/platform/language.h"

#include <QString>

namespace veltrano {

class MainWindow;

// The language of everything shown from here on (--lang, the user's choice, the locale), put in
// force once the application object exists.
Language speakUsersLanguage(const QStringList &arguments);

// What start-up could not read of the per-user settings files, one line each (their folder holds
// a FIFO, a device, a folder or a huge file where a settings file should be).
QStringList userSettingsWarnings();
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

// Where file dialogs start before the user has chosen a file: the documents folder, else home.
QString usersDocuments();

// Where the program keeps its files (prompts left unset).
AppContext chooseFolders(const QString &programDir);

// What --version prints: the version and the chosen folders.
QString versionText(const AppContext &ctx);

// The start-up rules, then the project named on the command line.
void startProgram(MainWindow &window, const CommandLine &commandLine);

// Runs the program: a command-line request, or the main window until the last window closes.
int runVeltrano(int argc, char **argv);

} // namespace veltrano
