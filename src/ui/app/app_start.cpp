/*
 * Decides from the command line whether to answer without a window or to open the main one, and
 * chooses the folders the program writes to. runVeltrano parses the raw arguments first, and
 * answers a mistake, or a help, version, export or cards request, under the lightest application
 * object that suffices. Only a plain start, or a line carrying Qt's own options, gets a
 * QApplication, which parses again from its own argument list. Each branch calls setAppIdentity
 * and speakUsersLanguage before printing, so folder lookups and translated texts see the right
 * names. chooseFolders keeps files beside a writable, uninstalled program and in the user's
 * standard locations otherwise.
 */
#include "ui/app/app_start.h"

#include "core/files/settings_file.h"
#include "core/render/image_memory.h"
#include "ui/app/dialog_folders.h"
#include "ui/app/main_window.h"
#include "ui/common/prompts.h"
#include "ui/output/card_output.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>

#include <cstdio>
#include <unistd.h>

namespace veltrano {

namespace {
// The command line's texts share one translation context.
struct CommandLineText {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};
} // namespace

namespace {
// The path is relative to the executable's folder, so a program in <prefix>/bin looks in
// <prefix>/share.
QString shareDir(const QString &programDir) { return QDir(programDir).absoluteFilePath(QStringLiteral("../share")); }

// An empty string stands for absent: a directory or a missing path gives it, and a found file
// comes back with its ".." segments removed.
QString existing(const QString &path) { return QFileInfo(path).isFile() ? QDir::cleanPath(path) : QString(); }

void print(std::FILE *to, const QString &text) { std::fputs(text.toLocal8Bit().constData(), to); }

// The window icon from the installed PNG sizes, else from the icon theme.
QIcon programIcon(const QString &programDir)
{
    QIcon icon;
    const QDir hicolor(shareDir(programDir) + QStringLiteral("/icons/hicolor"));
    // Every directory named like 48x48 is tried, and a size folder without this program's PNG is
    // skipped.
    for (const QString &size : hicolor.entryList({QStringLiteral("*x*")}, QDir::Dirs)) {
        const QString png = existing(hicolor.filePath(size + QStringLiteral("/apps/") + appId() + QStringLiteral(".png")));
        if (!png.isEmpty())
            icon.addFile(png);
    }
    // If no installed PNG was found, the icon stays null and the theme icon of the same name is
    // used instead.
    return icon.isNull() ? QIcon::fromTheme(appId()) : icon;
}

// Options QApplication takes for itself; a line without any is answered before it exists.
bool namesQtOption(const QStringList &args)
{
    static const QStringList qtOptions = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
        "qwindowtitle", "reverse", "session", "display", "geometry", "style", "stylesheet", "widgetcount",
        "nograb", "dograb", "sync", "title", "name", "visual", "ncols", "cmap", "fn", "font", "bg",
        "background", "fg", "foreground", "btn", "button", "im", "inputstyle", "testability", "qmljsdebugger"};
    // mid(1) skips the program name; after "--" everything is positional, so nothing there counts.
    for (const QString &a : args.mid(1)) {
        if (a == u"--")
            break;
        // One or two dashes are accepted and any "=value" is cut off, so "--style=fusion" and
        // "-style" both reduce to "style".
        if (a.startsWith(u'-') && qtOptions.contains(a.mid(a.startsWith(u"--") ? 2 : 1).section(u'=', 0, 0)))
            return true;
    }
    return false;
}

QStringList localArguments(int argc, char **argv)
{
    QStringList args;
    // The program name at index 0 is kept, because QCommandLineParser::parse expects it there.
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}
} // namespace

QString appVersion() { return QStringLiteral(VELTRANO_VERSION); }

QString appId() { return QStringLiteral(VELTRANO_APP_ID); }

void setAppIdentity()
{
    // QStandardPaths builds AppConfigLocation and CacheLocation from the application name, so
    // chooseFolders must run after this.
    QCoreApplication::setApplicationName(QStringLiteral("Veltrano"));
    QCoreApplication::setApplicationVersion(appVersion());
    QGuiApplication::setDesktopFileName(appId());
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    // A new option is one more addOption here and one more field of CommandLine; runVeltrano
    // answers a request that needs no window before anything needs a display.
    QCommandLineParser parser;
    parser.setApplicationDescription(CommandLineText::tr("Veltrano, генератор QSL карточек."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  CommandLineText::tr("Показать эту справку."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     CommandLineText::tr("Показать версию и используемые папки."));
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        CommandLineText::tr("Нарисовать карточку проекта --project в файл FILE без окна; формат следует расширению FILE (.png, .jpg, .pdf, .bmp)."),
        QStringLiteral("FILE"));
    const QCommandLineOption project(QStringLiteral("project"),
                                     CommandLineText::tr("Проект карточки, которую нарисовать или по которой сделать карточки лога."),
                                     QStringLiteral("CARD.qso"));
    // The default shown in the help comes from a fresh ExportRequest, so the text follows that
    // struct's initializer.
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 CommandLineText::tr("Разрешение файлов изображений, от %1 до %2 (по умолчанию %3).")
                                     .arg(kMinExportDpi)
                                     .arg(kMaxExportDpi)
                                     .arg(ExportRequest().dpi),
                                 QStringLiteral("N"));
    const QCommandLineOption sheet(QStringLiteral("sheet"),
                                   CommandLineText::tr("Нарисовать вместо карточки лист для печати с N карточками (от 1 до 4)."),
                                   QStringLiteral("N"));
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  CommandLineText::tr(
                                                              "Язык окон и сообщений: ru или en (по умолчанию "
                                                              "выбранный в «Настройке», иначе язык системы)."),
                                  QStringLiteral("ru|en"));
    parser.addOptions({help, version, exportTo, project, dpi, sheet, lang});
    // addCardsOptions adds to the same parser before helpText is taken, so one help text lists
    // every option.
    addCardsOptions(parser);
    parser.addPositionalArgument(QStringLiteral("file"), CommandLineText::tr("Проект карточки, который открыть."),
                                 QStringLiteral("[FILE.qso]"));
    CommandLine cl;
    // The help text is taken before parsing, so even a line that fails to parse carries it.
    cl.helpText = parser.helpText();
    if (!parser.parse(arguments)) {
        cl.error = parser.errorText();
        return cl;
    }
    if (parser.isSet(lang)) {
        // An unrecognised code leaves the optional empty, and that is how a bad --lang is
        // detected.
        cl.language = languageFromCode(parser.value(lang));
        if (!cl.language) {
            cl.error = CommandLineText::tr("--lang: ru или en.");
            return cl;
        }
    }
    cl.help = parser.isSet(help);
    cl.version = parser.isSet(version);
    const QStringList files = parser.positionalArguments();
    // Two or more positional files are an error; none leaves projectFile empty, and the window
    // then opens without a project.
    if (files.size() > 1)
        cl.error = CommandLineText::tr("Открыть можно только один файл проекта за раз.");
    else if (files.size() == 1)
        cl.projectFile = files.first();
    if (!cl.error.isEmpty())
        return cl;
    // readCardsOptions fills cl.cards and returns an error text, which is empty when the --cards
    // options agree.
    cl.error = readCardsOptions(parser, cl.cards);
    if (!cl.error.isEmpty())
        return cl;
    // A cards run returns here, whether it succeeds or not: --export and --sheet cannot be mixed
    // with it, and neither can a positional project file.
    if (cl.cards.requested) {
        if (parser.isSet(exportTo) || parser.isSet(sheet))
            cl.error = CommandLineText::tr("--export и --sheet не сочетаются с --cards.");
        else if (!cl.projectFile.isEmpty())
            cl.error = CommandLineText::tr("--cards берёт оформление из --project, а не из открываемого файла.");
        return cl;
    }

    // Without --export the line is a plain window start, so the options that only serve an export
    // are refused.
    if (!parser.isSet(exportTo)) {
        if (parser.isSet(project) || parser.isSet(dpi) || parser.isSet(sheet))
            cl.error = CommandLineText::tr("--project, --dpi и --sheet используются только с --export или --cards.");
        return cl;
    }
    ExportRequest r;
    r.file = parser.value(exportTo);
    r.project = parser.value(project);
    // If the --dpi or --sheet check below also fails, its message replaces this one, so the last
    // failing check is reported.
    if (!cl.projectFile.isEmpty())
        cl.error = CommandLineText::tr("--export берёт проект из --project, а не из открываемого файла.");
    else if (r.file.isEmpty())
        cl.error = CommandLineText::tr("--export требует имя файла, в который писать.");
    else if (r.project.isEmpty())
        cl.error = CommandLineText::tr("--export требует --project CARD.qso.");
    if (parser.isSet(dpi)) {
        bool ok = false;
        r.dpi = parser.value(dpi).toInt(&ok);
        // toInt fails on "300dpi" or on an empty value; the remaining values are bounded by
        // kMinExportDpi and kMaxExportDpi, both inclusive.
        if (!ok || r.dpi < kMinExportDpi || r.dpi > kMaxExportDpi)
            cl.error = CommandLineText::tr("--dpi должно быть целым числом от %1 до %2.").arg(kMinExportDpi).arg(kMaxExportDpi);
    }
    if (parser.isSet(sheet)) {
        r.cardsPerSheet = parser.value(sheet);
        // The value must be exactly one character from '1' to '4': "3" passes, while "03" and "5"
        // fail, which matches the texts cardSlots accepts.
        if (r.cardsPerSheet.size() != 1 || r.cardsPerSheet[0] < u'1' || r.cardsPerSheet[0] > u'4')
            cl.error = CommandLineText::tr("--sheet должно быть 1, 2, 3 или 4.");
    }
    // exportRequest is set only when the whole line checked out, so its presence alone means an
    // export with validated values.
    if (cl.error.isEmpty())
        cl.exportRequest = r;
    return cl;
}

std::optional<Language> requestedLanguage(const QStringList &arguments)
{
    // The scan starts at 1 to skip the program name and stops at "--", where positional arguments
    // begin.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == u"--")
            break;
        // A trailing --lang with no value is passed over here; the full parse reports it.
        if ((a == u"--lang" || a == u"-lang") && i + 1 < arguments.size())
            return languageFromCode(arguments[i + 1]);
        // Both the "=" form and the separate-value form are recognised, each with one or two
        // dashes.
        for (const QString prefix : {QStringLiteral("--lang="), QStringLiteral("-lang=")})
            if (a.startsWith(prefix))
                return languageFromCode(a.mid(prefix.size()));
    }
    return std::nullopt;
}

Language speakUsersLanguage(const QStringList &arguments)
{
    // An absent or unrecognised --lang leaves the choice to chooseLanguage; this must run after an
    // application object exists.
    return installTranslations(chooseLanguage(requestedLanguage(arguments)));
}

namespace {
int exportAndReport(const ExportRequest &request)
{
    QStringList warnings;
    // Warnings are printed even when the export succeeds; only a non-empty error turns the exit
    // status into 2.
    const QString error = runExport(request, &warnings);
    for (const QString &w : warnings)
        print(stderr, QStringLiteral("veltrano: %1\n").arg(w));
    if (error.isEmpty())
        return 0;
    print(stderr, QStringLiteral("veltrano: %1\n").arg(error));
    return 2;
}

// Requests answered before any application object exists: the help, the version, an export,
// the cards of a log.
std::optional<int> answerWithoutWindow(const CommandLine &cl, int argc, char **argv)
{
    if (cl.help) {
        // The usage line names the program as it was started, which Qt knows once it runs.
        QCoreApplication core(argc, argv);
        speakUsersLanguage(QCoreApplication::arguments());
        // The line is parsed again now that translations are installed, because the option
        // descriptions are translated at the moment they are built.
        print(stdout, parseCommandLine(QCoreApplication::arguments()).helpText);
        return 0;
    }
    if (cl.version) {
        QCoreApplication core(argc, argv);
        setAppIdentity();
        speakUsersLanguage(QCoreApplication::arguments());
        // versionText needs the folder choice, and that needs the application name set a moment
        // before.
        print(stdout, versionText(chooseFolders(QCoreApplication::applicationDirPath())));
        return 0;
    }
    if (cl.exportRequest || cl.cards.requested) {
        // Fonts and painting need a GUI application, but never a display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication gui(argc, argv);
        setAppIdentity();
        speakUsersLanguage(QCoreApplication::arguments());
        // parseCommandLine never sets both requests at once, so this choice is made by whichever
        // one is present.
        return cl.exportRequest ? exportAndReport(*cl.exportRequest) : runCardsCommand(cl.cards);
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
    // For any other user isWritable's answer stands; the superuser passes it for almost any
    // folder, so the permission bits are read instead.
    if (::geteuid() != 0)
        return true;
    // Picks the bit that would apply to root as an ordinary user: a root-owned 755 folder has
    // WriteOwner set and counts as writable, while a user-owned 755 folder falls to WriteOther and
    // does not.
    const QFile::Permission bit = info.ownerId() == 0 ? QFile::WriteOwner
                                  : info.groupId() == 0 ? QFile::WriteGroup
                                                        : QFile::WriteOther;
    return info.permission(bit);
}

AppContext chooseFolders(const QString &programDir)
{
    AppContext ctx;
    ctx.programDir = programDir;
    // An installed copy never writes into its prefix, even where it could (the superuser, or a
    // prefix the user owns): its files belong to the package.
    if (folderWritable(programDir) && findInstalledFiles(programDir).desktopEntry.isEmpty())
        return ctx;
    // The early return leaves settingsDir and cacheDir empty, which means "beside the program";
    // versionText reads that emptiness.
    ctx.settingsDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    ctx.cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the Documents folder is missing, file dialogs start in the home folder instead.
    ctx.documentsDir = QFileInfo(documents).isDir() ? documents : QDir::homePath();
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
    // A portable copy leaves documentsDir empty, so this line is left out for it.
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
    // A failing line without Qt options can be reported now; with Qt options the failure may come
    // from those options alone, so the verdict waits until QApplication has removed them.
    if (!early.error.isEmpty() && !namesQtOption(args)) {
        // The message in the user's language needs the translations, and they an application.
        QCoreApplication core(argc, argv);
        setAppIdentity();
        speakUsersLanguage(args);
        // The line is parsed again so that the error text is built after the translations are
        // installed.
        print(stderr, QStringLiteral("veltrano: %1\n").arg(parseCommandLine(args).error));
        return 2;
    }
    if (early.error.isEmpty()) {
        // answerWithoutWindow returns nothing for a plain window start, which then falls through
        // to QApplication.
        if (const std::optional<int> status = answerWithoutWindow(early, argc, argv))
            return *status;
    }

    QApplication app(argc, argv);
    setAppIdentity();
    speakUsersLanguage(QCoreApplication::arguments());
    // This pass sees the line without Qt's options; help, export and cards are handled below only
    // because the early pass had failed on those options.
    const CommandLine cl = parseCommandLine(QCoreApplication::arguments());
    if (!cl.error.isEmpty()) {
        print(stderr, QStringLiteral("veltrano: %1\n").arg(cl.error));
        return 2;
    }
    if (cl.help) {
        print(stdout, cl.helpText);
        return 0;
    }
    if (cl.exportRequest)
        return exportAndReport(*cl.exportRequest);
    if (cl.cards.requested)
        return runCardsCommand(cl.cards);
    // The folders are chosen only now, and version is answered here because a line with Qt options
    // could not be answered earlier.
    AppContext ctx = chooseFolders(QCoreApplication::applicationDirPath());
    if (cl.version) {
        print(stdout, versionText(ctx));
        return 0;
    }
    QApplication::setWindowIcon(programIcon(ctx.programDir));
    QtPrompts qtPrompts;
    DialogFolders prompts(&qtPrompts, ctx.programDir, ctx.documentsDir);
    // prompts and qtPrompts are stack objects that live until app.exec returns, as long as the
    // window does.
    ctx.prompts = &prompts;
    MainWindow window(ctx);
    startProgram(window, cl);
    // Runs until the last window closes, and its status becomes the program's exit status.
    return app.exec();
}

} // namespace veltrano
