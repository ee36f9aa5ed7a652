/*
 * Turns the program's arguments into a CommandLine and runs the requests that need no window.
 * parseCommandLine registers every option on one parser, then reads them in a fixed order:
 * language, help and version, the project file, --labels, --cards, and last --export. The help
 * text is stored before parsing, so it is in the result whatever goes wrong. requestedLanguage and
 * namesQtOption scan the raw arguments without a parser. runCommand sends a parsed request on to
 * the labels, export or cards command.
 */
#include "cli/command_line.h"

#include "cli/cards_pdf.h"
#include "cli/command_line_text.h"
#include "cli/console.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace veltrano {

namespace {

// Warnings go to stderr whatever the result. An empty error gives 0, and any error gives 2.
int exportAndReport(const ExportRequest &request)
{
    QStringList warnings;
    const QString error = runExport(request, &warnings);
    for (const QString &w : warnings)
        say(stderr, QStringLiteral("veltrano: %1\n").arg(w));
    if (error.isEmpty())
        return 0;
    say(stderr, QStringLiteral("veltrano: %1\n").arg(error));
    return 2;
}
} // namespace

// Skips the program name and stops at "--". An argument with one or two dashes counts when its
// name, before any '=', is in the list. For example, --style=fusion matches by "style", and
// -platform matches by "platform".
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
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 CommandLineText::tr("Разрешение файлов изображений, от %1 до %2 (по умолчанию %3).")
                                     .arg(kMinExportDpi)
                                     .arg(kMaxExportDpi)
                                     .arg(ExportRequest().dpi),
                                 QStringLiteral("N"));
    const QCommandLineOption sheet(QStringLiteral("sheet"),
                                   CommandLineText::tr("Нарисовать вместо карточки лист для печати с N карточками (от 1 до 4). "
                                                       "С --labels: лист наклеек, его фирма и номер, как их называет база наклеек "
                                                       "(\"Avery L7160\"), или custom:paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP[,pitch=HxV] "
                                                       "в миллиметрах; без --sheet — лист бумаги вашей страны: Avery 5160 на Letter, "
                                                       "Avery L7160 на A4."),
                                   QStringLiteral("N"));
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  CommandLineText::tr(
                                                              "Язык окон и сообщений: ru или en (по умолчанию "
                                                              "выбранный в «Настройке», иначе язык системы)."),
                                  QStringLiteral("ru|en"));
    const QCommandLineOption paper(QStringLiteral("paper"),
                                   CommandLineText::tr("Бумага листа в PDF: a4 или letter (по умолчанию принятая в стране системы)."),
                                   QStringLiteral("a4|letter"));
    const QCommandLineOption fit(QStringLiteral("fit"),
                                 CommandLineText::tr("С --sheet и файлом PDF: если бумага не вмещает карточки листа целиком, "
                                                     "уменьшить лист, пока не вместит (масштаб будет назван)."));
    parser.addOptions({help, version, exportTo, project, dpi, sheet, paper, fit, lang});
    addStockOptions(parser);
    addCardsOptions(parser);
    addLabelsOptions(parser);
    parser.addPositionalArgument(QStringLiteral("file"), CommandLineText::tr("Проект карточки, который открыть."),
                                 QStringLiteral("[FILE.qso]"));
    CommandLine cl;
    cl.helpText = parser.helpText();
    // A parse error returns at once, with only the help text and the error set.
    if (!parser.parse(arguments)) {
        cl.error = parser.errorText();
        return cl;
    }
    // languageFromCode gives no language for a code it does not know, and that is reported before
    // any other option is read.
    if (parser.isSet(lang)) {
        cl.language = languageFromCode(parser.value(lang));
        if (!cl.language) {
            cl.error = CommandLineText::tr("--lang: ru или en.");
            return cl;
        }
    }
    cl.help = parser.isSet(help);
    cl.version = parser.isSet(version);
    const QStringList files = parser.positionalArguments();
    // A second project file is refused; help and version have already been recorded by then.
    if (files.size() > 1)
        cl.error = CommandLineText::tr("Открыть можно только один файл проекта за раз.");
    else if (files.size() == 1)
        cl.projectFile = files.first();
    if (!cl.error.isEmpty())
        return cl;
    // --labels is read before --cards. A labels request, or any labels error, returns here, so
    // --labels with --sort bureau never reaches the cards-only check on --sort.
    cl.error = readLabelsOptions(parser, cl.labels);
    if (!cl.error.isEmpty() || cl.labels.requested) {
        if (cl.error.isEmpty() && !cl.projectFile.isEmpty())
            cl.error = CommandLineText::tr("--labels не открывает файл проекта.");
        return cl;
    }
    cl.error = readCardsOptions(parser, cl.cards);
    if (!cl.error.isEmpty())
        return cl;
    const QString fitNeeds = CommandLineText::tr("--fit уменьшает лист в PDF: нужны --sheet и файл .pdf.");
    // --fit belongs to --export alone; with --cards, or without --export, it is refused.
    if ((cl.cards.requested || !parser.isSet(exportTo)) && parser.isSet(fit)) {
        cl.error = fitNeeds;
        return cl;
    }
    // A cards run reads the stock options against the format it will write: PDF when --out ends in
    // .pdf, otherwise the --format suffix.
    if (cl.cards.requested) {
        if (parser.isSet(exportTo) || parser.isSet(sheet) || parser.isSet(paper))
            cl.error = CommandLineText::tr("--export, --sheet и --paper не сочетаются с --cards.");
        else if (!cl.projectFile.isEmpty())
            cl.error = CommandLineText::tr("--cards берёт оформление из --project, а не из открываемого файла.");
        else
            cl.error = readStockOptions(parser, namesOnePdf(cl.cards.out) ? ExportFormat::Pdf : exportFormatFor(cl.cards.format),
                                        cl.cards.output);
        return cl;
    }

    // With neither --cards nor --export, any drawing option is an error, and the result asks only
    // for the window, help or version.
    if (!parser.isSet(exportTo)) {
        if (parser.isSet(project) || parser.isSet(dpi) || parser.isSet(sheet) || parser.isSet(paper) || stockOptionsSet(parser))
            cl.error = CommandLineText::tr("--project, --dpi, --sheet и --paper используются только с --export или --cards.");
        return cl;
    }
    ExportRequest r;
    r.file = parser.value(exportTo);
    r.project = parser.value(project);
    // Each check below sets cl.error on its own, so when several fail, the message kept is the
    // last one.
    if (!cl.projectFile.isEmpty())
        cl.error = CommandLineText::tr("--export берёт проект из --project, а не из открываемого файла.");
    else if (r.file.isEmpty())
        cl.error = CommandLineText::tr("--export требует имя файла, в который писать.");
    else if (r.project.isEmpty())
        cl.error = CommandLineText::tr("--export требует --project CARD.qso.");
    if (parser.isSet(dpi)) {
        bool ok = false;
        r.dpi = parser.value(dpi).toInt(&ok);
        if (!ok || r.dpi < kMinExportDpi || r.dpi > kMaxExportDpi)
            cl.error = CommandLineText::tr("--dpi должно быть целым числом от %1 до %2.").arg(kMinExportDpi).arg(kMaxExportDpi);
    }
    if (parser.isSet(sheet)) {
        r.cardsPerSheet = parser.value(sheet);
        // Exactly one character from 1 to 4, so "04" and "5" are refused; the value stays text in
        // the request.
        if (r.cardsPerSheet.size() != 1 || r.cardsPerSheet[0] < u'1' || r.cardsPerSheet[0] > u'4')
            cl.error = CommandLineText::tr("--sheet должно быть 1, 2, 3 или 4.");
    }
    if (parser.isSet(paper)) {
        const QString name = parser.value(paper).toLower();
        if (name == u"a4" || name == u"letter")
            r.paper = name == u"a4" ? Paper::A4 : Paper::Letter;
        else
            cl.error = CommandLineText::tr("--paper должно быть a4 или letter.");
        // Only a sheet's PDF is a page of paper; a card's PDF and the images have their own size.
        if (cl.error.isEmpty() && (r.cardsPerSheet.isEmpty() || exportFormatFor(QFileInfo(r.file).suffix()) != ExportFormat::Pdf))
            cl.error = CommandLineText::tr("--paper задаёт бумагу листа в PDF: нужны --sheet и файл .pdf.");
    }
    // Stock options are read only when nothing before them failed.
    if (cl.error.isEmpty())
        cl.error = readStockOptions(parser, r);
    r.fit = parser.isSet(fit);
    // --fit needs both a sheet and a .pdf file, so --export card.png --sheet 2 --fit is refused.
    if (cl.error.isEmpty() && r.fit && (r.cardsPerSheet.isEmpty() || exportFormatFor(QFileInfo(r.file).suffix()) != ExportFormat::Pdf))
        cl.error = fitNeeds;
    if (cl.error.isEmpty())
        cl.exportRequest = r;
    return cl;
}

// Scans the raw arguments before any parser exists, accepting --lang X, -lang X, --lang=X and
// -lang=X. The first one found decides, and an unknown code gives no language rather than an
// error. A --lang at the end with no value after it is passed over.
std::optional<Language> requestedLanguage(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == u"--")
            break;
        if ((a == u"--lang" || a == u"-lang") && i + 1 < arguments.size())
            return languageFromCode(arguments[i + 1]);
        for (const QString prefix : {QStringLiteral("--lang="), QStringLiteral("-lang=")})
            if (a.startsWith(prefix))
                return languageFromCode(a.mid(prefix.size()));
    }
    return std::nullopt;
}

int runCommand(const CommandLine &cl)
{
    // Labels come first. Otherwise a set exportRequest means --export, and anything else goes to
    // the cards run.
    if (cl.labels.requested)
        return runLabelsCommand(cl.labels);
    return cl.exportRequest ? exportAndReport(*cl.exportRequest) : runCardsCommand(cl.cards);
}

} // namespace veltrano
