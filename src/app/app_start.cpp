#include "app/app_start.h"

#include "cli/command_line_text.h"

#include "core/files/input_file.h"
#include "core/files/settings_file.h"
#include "core/platform/platform.h"
#include "core/render/image_memory.h"
#include "ui/app/dialog_folders.h"
#include "ui/app/main_window.h"
#include "ui/common/prompts.h"
#include "ui/output/card_output.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace veltrano {

namespace {
QString shareDir(const QString &programDir) { return QDir(programDir).absoluteFilePath(QStringLiteral("../share")); }

QString existing(const QString &path) { return QFileInfo(path).isFile() ? QDir::cleanPath(path) : QString(); }

void print(std::FILE *to, const QString &text) { std::fputs(text.toLocal8Bit().constData(), to); }

// The window icon from the installed PNG sizes, else from the icon theme.
QIcon programIcon(const QString &programDir)
{
    QIcon icon;
    const QDir hicolor(shareDir(programDir) + QStringLiteral("/icons/hicolor"));
    for (const QString &size : hicolor.entryList({QStringLiteral("*x*")}, QDir::Dirs)) {
        const QString png = existing(hicolor.filePath(size + QStringLiteral("/apps/") + appId() + QStringLiteral(".png")));
        if (!png.isEmpty())
            icon.addFile(png);
    }
    return icon.isNull() ? QIcon::fromTheme(appId()) : icon;
}

QStringList localArguments(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}
} // namespace

namespace {
// The folder of the per-user settings files (QSettings' own for the program, the recent list's,
// the labels' and the printers'), or this run's stand-in for it.
QString &userConfigDir()
{
    static QString dir;
    return dir;
}

// The files not read, with why: said in the program's language once it is in force.
QVector<std::pair<QString, InputCheck>> &unreadSettings()
{
    static QVector<std::pair<QString, InputCheck>> unread;
    return unread;
}

// QSettings blocks on a FIFO and gives the program up on a file of gigabytes, before any window:
// a per-user settings file that is no small regular file is left where it is and unread, and this
// run keeps its settings in a folder of its own (with copies of the files that are sound), so
// nothing of the user's is touched and the program starts.
void guardUserSettings()
{
    // Once for each configuration folder (a test may start the program with several).
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    static QString guarded;
    static bool redirected = false;
    if (guarded == config)
        return;
    guarded = config;
    userConfigDir() = config;
    unreadSettings().clear();
    if (redirected) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
        redirected = false;
    }
    const QDir dir(config + QStringLiteral("/Veltrano"));
    static const char *const kFiles[] = {"Veltrano.ini", "Veltrano.conf", "labels.ini", "printers.ini", "cards.ini"};
    QStringList sound;
    for (const char *name : kFiles) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        const InputCheck check = checkInputFile(path, kMaxSettingsBytes);
        if (check.ok())
            sound << QString::fromLatin1(name);
        else if (check.problem != InputProblem::Missing)
            unreadSettings().append({path, check});
    }
    if (unreadSettings().isEmpty())
        return;
    static QTemporaryDir standIn;
    if (!standIn.isValid() || !QDir(standIn.path()).mkpath(QStringLiteral("Veltrano")))
        return;
    for (const QString &name : sound) {
        QFile::remove(standIn.path() + QStringLiteral("/Veltrano/") + name);
        QFile::copy(dir.filePath(name), standIn.path() + QStringLiteral("/Veltrano/") + name);
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, standIn.path());
    userConfigDir() = standIn.path();
    redirected = true;
}
} // namespace

QStringList userSettingsWarnings()
{
    QStringList warnings;
    for (const auto &[path, check] : unreadSettings())
        warnings << CommandLineText::tr("файл настроек %1 не прочитан (%2): настройки этого запуска не сохранятся.")
                        .arg(QDir::toNativeSeparators(path), inputProblemText(check));
    return warnings;
}

QString appVersion() { return QStringLiteral(VELTRANO_VERSION); }

QString appId() { return QStringLiteral(VELTRANO_APP_ID); }

void setAppIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Veltrano"));
    QCoreApplication::setApplicationVersion(appVersion());
    QGuiApplication::setDesktopFileName(appId());
}

Language speakUsersLanguage(const QStringList &arguments)
{
    // The language is the first of the per-user settings read.
    guardUserSettings();
    return installTranslations(chooseLanguage(requestedLanguage(arguments)));
}

namespace {
// Requests answered before any application object exists: the help, the version, an export,
// the cards of a log.
std::optional<int> answerWithoutWindow(const CommandLine &cl, int argc, char **argv)
{
    if (cl.help) {
        // The usage line names the program as it was started, which Qt knows once it runs.
        QCoreApplication core(argc, argv);
        speakUsersLanguage(QCoreApplication::arguments());
        print(stdout, parseCommandLine(QCoreApplication::arguments()).helpText);
        return 0;
    }
    if (cl.version) {
        QCoreApplication core(argc, argv);
        setAppIdentity();
        speakUsersLanguage(QCoreApplication::arguments());
        print(stdout, versionText(chooseFolders(QCoreApplication::applicationDirPath())));
        return 0;
    }
    if (cl.isCommand()) {
        // Fonts and painting need a GUI application, but never a display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication gui(argc, argv);
        setAppIdentity();
        speakUsersLanguage(QCoreApplication::arguments());
        for (const QString &w : userSettingsWarnings())
            print(stderr, QStringLiteral("veltrano: %1\n").arg(w));
        return runCommand(cl);
    }
    return std::nullopt;
}
} // namespace

InstalledFiles findInstalledFiles(const QString &programDir)
{
    const QString share = shareDir(programDir);
    return {existing(share + QStringLiteral("/applications/") + appId() + QStringLiteral(".desktop")),
            existing(share + QStringLiteral("/icons/hicolor/scalable/apps/") + appId() + QStringLiteral(".svg"))};
}

bool folderWritable(const QString &dir)
{
    const QFileInfo info(dir);
    // access(): the user's permissions, access lists and read-only mounts.
    if (!info.isDir() || !info.isWritable())
        return false;
    if (!platform::runsAsSuperuser())
        return true;
    const QFile::Permission bit = info.ownerId() == 0 ? QFile::WriteOwner
                                  : info.groupId() == 0 ? QFile::WriteGroup
                                                        : QFile::WriteOther;
    return info.permission(bit);
}

QString usersDocuments()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

AppContext chooseFolders(const QString &programDir)
{
    AppContext ctx;
    ctx.programDir = programDir;
    // The file the language choice is kept in too (QSettings' own per-user file for the program).
    guardUserSettings();
    ctx.userSettingsFile = userConfigDir() + QStringLiteral("/Veltrano/Veltrano.conf");
    // An installed copy never writes into its prefix, even where it could (the superuser, or a
    // prefix the user owns): its files belong to the package.
    if (folderWritable(programDir) && findInstalledFiles(programDir).desktopEntry.isEmpty())
        return ctx;
    ctx.settingsDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    ctx.cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    ctx.documentsDir = usersDocuments();
    return ctx;
}

QString versionText(const AppContext &ctx)
{
    const auto native = [](const QString &folder, const char *file) {
        return QDir::toNativeSeparators(QDir(folder).absoluteFilePath(QString::fromLatin1(file)));
    };
    const auto orNone = [](const QString &path) {
        return path.isEmpty() ? CommandLineText::tr("не установлен") : QDir::toNativeSeparators(path);
    };
    const InstalledFiles installed = findInstalledFiles(ctx.programDir);
    QString text = QStringLiteral("Veltrano %1\n").arg(appVersion());
    text += CommandLineText::tr("папки: %1\n")
                .arg(ctx.settingsDir.isEmpty() ? CommandLineText::tr("рядом с программой") : CommandLineText::tr("у пользователя"));
    text += CommandLineText::tr("настройки: %1\n").arg(native(ctx.settingsFolder(), kSettingsFileName));
    text += CommandLineText::tr("временный лист: %1\n").arg(native(ctx.sheetFolder(), kSheetFileName));
    if (!ctx.documentsDir.isEmpty())
        text += CommandLineText::tr("диалоги файлов открываются в: %1\n").arg(QDir::toNativeSeparators(ctx.documentsDir));
    text += CommandLineText::tr("ярлык в меню: %1\n").arg(orNone(installed.desktopEntry));
    text += CommandLineText::tr("значок: %1\n").arg(orNone(installed.icon));
    return text;
}

void startProgram(MainWindow &window, const CommandLine &commandLine)
{
    window.startUp();
    // A file that does not open has shown its message; the program goes on as if none was named.
    if (!commandLine.projectFile.isEmpty())
        window.openProject(QFileInfo(commandLine.projectFile).absoluteFilePath());
}

int runVeltrano(int argc, char **argv)
{
    keepImageMemoryInHeap();
    // --version and a mistyped line need no display. A line with Qt's own options goes through
    // the application object first, which takes those off the list.
    const QStringList args = localArguments(argc, argv);
    const CommandLine early = parseCommandLine(args);
    if (!early.error.isEmpty() && !namesQtOption(args)) {
        // The message in the user's language needs the translations, and they an application.
        QCoreApplication core(argc, argv);
        setAppIdentity();
        speakUsersLanguage(args);
        print(stderr, QStringLiteral("veltrano: %1\n").arg(parseCommandLine(args).error));
        return 2;
    }
    if (early.error.isEmpty()) {
        if (const std::optional<int> status = answerWithoutWindow(early, argc, argv))
            return *status;
    }

    QApplication app(argc, argv);
    setAppIdentity();
    const Language language = speakUsersLanguage(QCoreApplication::arguments());
    const CommandLine cl = parseCommandLine(QCoreApplication::arguments());
    if (!cl.error.isEmpty()) {
        print(stderr, QStringLiteral("veltrano: %1\n").arg(cl.error));
        return 2;
    }
    if (cl.help) {
        print(stdout, cl.helpText);
        return 0;
    }
    if (cl.isCommand())
        return runCommand(cl);
    AppContext ctx = withCountryDefaults(chooseFolders(QCoreApplication::applicationDirPath()),
                                         language == Language::Russian ? QLocale::Russian : QLocale::English);
    if (cl.version) {
        print(stdout, versionText(ctx));
        return 0;
    }
    QApplication::setWindowIcon(programIcon(ctx.programDir));
    QtPrompts qtPrompts;
    DialogFolders prompts(&qtPrompts, ctx.programDir, usersDocuments(), ctx.userSettingsFile);
    ctx.prompts = &prompts;
    MainWindow window(ctx);
    startProgram(window, cl);
    for (const QString &w : userSettingsWarnings())
        prompts.message(&window, QCoreApplication::translate("veltrano::MainWindow", "Настройки"), w, MessageIcon::Warning,
                        MessageButtons::Ok);
    return app.exec();
}

} // namespace veltrano
