#include "cli/command_line.h"

#include <QCommandLineParser>

#include <cstdio>

namespace veltrano {

namespace {
void print(std::FILE *to, const QString &text) { std::fputs(text.toLocal8Bit().constData(), to); }

int exportAndReport(const ExportRequest &request)
{
    QStringList warnings;
    const QString error = runExport(request, &warnings);
    for (const QString &w : warnings)
        print(stderr, QStringLiteral("veltrano: %1\n").arg(w));
    if (error.isEmpty())
        return 0;
    print(stderr, QStringLiteral("veltrano: %1\n").arg(error));
    return 2;
}
} // namespace

bool namesQtOption(const QStringList &args)
{
    static const QStringList qtOptions = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
        "qwindowtitle", "reverse", "session", "display", "geometry", "style", "stylesheet", "widgetcount",
        "nograb", "dograb", "sync", "title", "name", "visual", "ncols", "cmap", "fn", "font", "bg",
        "background", "fg", "foreground", "btn", "button", "im", "inputstyle", "testability", "qmljsdebugger"};
    for (const QString &a : args.mid(1)) {
        if (a == u"--")
            break;
        if (a.startsWith(u'-') && qtOptions.contains(a.mid(a.startsWith(u"--") ? 2 : 1).section(u'=', 0, 0)))
            return true;
    }
    return false;
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    // A new option is one more addOption here and one more field of CommandLine; runVeltrano
    // answers a request that needs no window before anything needs a display.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Veltrano, a QSL card designer."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and the folders in use."));
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        QStringLiteral("Draw the card of --project into FILE, without a window; the format follows FILE's suffix "
                       "(.png, .jpg, .pdf, .bmp)."),
        QStringLiteral("FILE"));
    const QCommandLineOption project(QStringLiteral("project"),
                                     QStringLiteral("The card project to draw, or to make the cards of a log with."),
                                     QStringLiteral("CARD.qso"));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 QStringLiteral("Resolution of image files, %1 to %2 (default %3).")
                                     .arg(kMinExportDpi)
                                     .arg(kMaxExportDpi)
                                     .arg(ExportRequest().dpi),
                                 QStringLiteral("N"));
    const QCommandLineOption sheet(QStringLiteral("sheet"),
                                   QStringLiteral("Draw the print sheet with N cards (1 to 4) instead of the card."),
                                   QStringLiteral("N"));
    parser.addOptions({help, version, exportTo, project, dpi, sheet});
    addCardsOptions(parser);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Card project to open."),
                                 QStringLiteral("[FILE.qso]"));
    CommandLine cl;
    cl.helpText = parser.helpText();
    if (!parser.parse(arguments)) {
        cl.error = parser.errorText();
        return cl;
    }
    cl.help = parser.isSet(help);
    cl.version = parser.isSet(version);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        cl.error = QStringLiteral("Only one project file can be opened at a time.");
    else if (files.size() == 1)
        cl.projectFile = files.first();
    if (!cl.error.isEmpty())
        return cl;
    cl.error = readCardsOptions(parser, cl.cards);
    if (!cl.error.isEmpty())
        return cl;
    if (cl.cards.requested) {
        if (parser.isSet(exportTo) || parser.isSet(sheet))
            cl.error = QStringLiteral("--export and --sheet do not go with --cards.");
        else if (!cl.projectFile.isEmpty())
            cl.error = QStringLiteral("--cards takes its design from --project, not as a file to open.");
        return cl;
    }

    if (!parser.isSet(exportTo)) {
        if (parser.isSet(project) || parser.isSet(dpi) || parser.isSet(sheet))
            cl.error = QStringLiteral("--project, --dpi and --sheet go with --export or --cards.");
        return cl;
    }
    ExportRequest r;
    r.file = parser.value(exportTo);
    r.project = parser.value(project);
    if (!cl.projectFile.isEmpty())
        cl.error = QStringLiteral("--export takes its project from --project, not as a file to open.");
    else if (r.file.isEmpty())
        cl.error = QStringLiteral("--export needs the name of the file to write.");
    else if (r.project.isEmpty())
        cl.error = QStringLiteral("--export needs --project CARD.qso.");
    if (parser.isSet(dpi)) {
        bool ok = false;
        r.dpi = parser.value(dpi).toInt(&ok);
        if (!ok || r.dpi < kMinExportDpi || r.dpi > kMaxExportDpi)
            cl.error = QStringLiteral("--dpi must be a whole number from %1 to %2.").arg(kMinExportDpi).arg(kMaxExportDpi);
    }
    if (parser.isSet(sheet)) {
        r.cardsPerSheet = parser.value(sheet);
        if (r.cardsPerSheet.size() != 1 || r.cardsPerSheet[0] < u'1' || r.cardsPerSheet[0] > u'4')
            cl.error = QStringLiteral("--sheet must be 1, 2, 3 or 4.");
    }
    if (cl.error.isEmpty())
        cl.exportRequest = r;
    return cl;
}

int runCommand(const CommandLine &cl)
{
    return cl.exportRequest ? exportAndReport(*cl.exportRequest) : runCardsCommand(cl.cards);
}

} // namespace veltrano
