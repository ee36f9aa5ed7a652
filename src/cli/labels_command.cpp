/*
 * Carries out --labels. Its options are registered and checked here, and runLabelsCommand then
 * resolves the label sheet, checks every output path, reads and filters the ADIF log, builds the
 * labels and writes one PDF atomically. An ADIF of the contacts sent may follow the PDF. Checks
 * that read no file come first, so mistakes on the command line or in the sheet are reported
 * before the log is read. A StopSignals made at the start is polled while the log is read and
 * while pages are drawn. A stop before the PDF is finished writes nothing; a stop after it still
 * writes and reports, but returns the signal's exit status.
 */
#include "cli/labels_command.h"

#include "cli/command_line_text.h"
#include "cli/console.h"
#include "cli/export_command.h"
#include "cli/output_check.h"
#include "cli/stop_signals.h"

#include "core/adif/adif_writer.h"
#include "core/batch/label_selection.h"
#include "core/files/input_file.h"
#include "core/files/save_file.h"
#include "core/render/label_pages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace veltrano {

namespace {

// These options mean something only with --labels: readLabelsOptions refuses them without it, and
// labelsOptionGiven counts any of them as a request for labels.
const char *const kLabelsOnly[] = {"start", "per-label", "qsl", "mhz", "my-call"};

// Text stands for the whole --sheet value, not for one field, so it has no option name and maps to
// empty.
QString fieldName(SheetField f)
{
    switch (f) {
    case SheetField::Paper: return QStringLiteral("paper");
    case SheetField::Label: return QStringLiteral("label");
    case SheetField::Grid: return QStringLiteral("grid");
    case SheetField::Margin: return QStringLiteral("margin");
    case SheetField::Pitch: return QStringLiteral("pitch");
    case SheetField::Text: break;
    }
    return {};
}

// Why a custom sheet is refused, in the command line's words.
QString sheetProblemText(const SheetCheck &c)
{
    const QString field = fieldName(c.field);
    switch (c.problem) {
    case SheetProblem::NotUnderstood:
        // For the whole text the message repeats the expected syntax. For one field it names the
        // field and its value, and adds that a grid takes whole numbers.
        return c.field == SheetField::Text
                   ? CommandLineText::tr("\"%1\" не понято: укажите paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP"
                                                        "[,pitch=HxV] в миллиметрах, каждое по разу").arg(c.detail)
                   : CommandLineText::tr("%1=%2 не два числа вида WxH%3")
                         .arg(field, c.detail, c.field == SheetField::Grid ? CommandLineText::tr(" (целые)") : QString());
    case SheetProblem::NotPositive:
        // A margin may be 0, so it has its own message; every other field must be above 0.
        return c.field == SheetField::Margin ? CommandLineText::tr("поля должны быть не меньше 0 мм")
                                             : CommandLineText::tr("%1 должно быть больше 0 (а бумага не больше 2000 мм)").arg(field);
    case SheetProblem::TooMany:
        return CommandLineText::tr("не больше 100 столбцов и 100 строк");
    case SheetProblem::PitchBelowLabel:
        return CommandLineText::tr("шаг должен быть не меньше наклейки, иначе наклейки налезут друг на друга");
    case SheetProblem::OffPaper:
        return CommandLineText::tr("наклейки выходят за край бумаги (поле + шаги + наклейка больше бумаги)");
    case SheetProblem::None:
        break;
    }
    return {};
}
// The labels' PDF with a progress line a sheet; empty where a signal stopped it (`stopped` set)
// or the pages failed (`error` set).
QByteArray labelPdfUnlessStopped(const LabelSheet &sheet, const QVector<LabelData> &labels, int start, const QString &face,
                                 const StopSignals &stop, bool &stopped, PageError &error)
{
    Progress progress(QT_TRANSLATE_NOOP("CommandLine", "лист наклеек"));
    return labelPdf(sheet, labels, start, face, &error,
                    [&](int done, int total) {
                        // Progress always returns true, so only the signal check below decides
                        // whether drawing stops.
                        progress(done, total);
                        // A stop after the last sheet still gets its PDF and its record.
                        if (!stop.stopRequested() || done >= total)
                            return true;
                        // The open terminal line is closed before the stop, so the stop message
                        // starts on a line of its own.
                        progress.endLine();
                        return false;
                    },
                    &stopped);
}
} // namespace

void addLabelsOptions(QCommandLineParser &parser)
{
    const auto add = [&parser](const char *name, const char *description, const char *value = nullptr) {
        addCommandOption(parser, name, description, value);
    };
    // The descriptions are only marked here; addCommandOption translates them in the CommandLine
    // context.
    add("labels", QT_TRANSLATE_NOOP("CommandLine", "Сделать наклейки для QSO лога ADIF, один PDF размером с лист наклеек (без окна); "
                                                  "с --sheet, --out FILE.pdf и фильтрами --cards."), "LOG.adi");
    add("start", QT_TRANSLATE_NOOP("CommandLine", "С --labels: начать с наклейки N первого листа (начатый лист)."), "N");
    add("per-label", QT_TRANSLATE_NOOP("CommandLine", "С --labels --per-call: до N QSO на одной наклейке, от 1 до 20 (по умолчанию 4)."), "N");
    add("qsl", QT_TRANSLATE_NOOP("CommandLine", "С --labels: log (TNX QSL, где QSL_RCVD в логе равно Y, иначе PSE QSL; по умолчанию), pse или tnx."),
        "log|pse|tnx");
    add("mhz", QT_TRANSLATE_NOOP("CommandLine", "С --labels: частота в МГц вместо диапазона."));
    add("my-call", QT_TRANSLATE_NOOP("CommandLine", "С --labels: ваш позывной, мелко на каждой наклейке."), "CALL");
}

// Returns true for --labels or for any option in kLabelsOnly, so a stray --start on its own also
// counts.
bool labelsOptionGiven(const QCommandLineParser &parser)
{
    for (const char *name : kLabelsOnly)
        if (parser.isSet(QString::fromLatin1(name)))
            return true;
    return parser.isSet(QStringLiteral("labels"));
}

QString readLabelsOptions(const QCommandLineParser &parser, LabelsRequest &r)
{
    const auto set = [&parser](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&parser](const char *name) { return parser.value(QString::fromLatin1(name)); };
    r.requested = set("labels");
    // Without --labels, each labels-only option is an error; they are checked in kLabelsOnly's
    // order, so the first one set is named.
    if (!r.requested) {
        for (const char *name : kLabelsOnly)
            if (set(name))
                return CommandLineText::tr("--%1 используется только с --labels.").arg(QLatin1String(name));
        return {};
    }
    // --continue too: the labels' PDF is written whole or not at all, so a stopped run leaves
    // nothing to continue from.
    for (const char *name : {"project", "format", "dpi", "export", "cards", "paper", "continue"})
        if (set(name))
            return CommandLineText::tr("--%1 не сочетается с --labels.").arg(QLatin1String(name));
    // The log and the output go into the shared CardsRequest, so the --cards filters and checks
    // work on them unchanged.
    r.cards.log = value("labels");
    r.cards.out = value("out");
    // No --sheet: the sheet of the user's paper, chosen when the command runs.
    r.sheet = value("sheet").trimmed();
    // --out is required even when everything else is right, and it is checked before any number is
    // parsed.
    if (r.cards.out.isEmpty())
        return CommandLineText::tr("--labels требует --out FILE.pdf.");
    // Reads an optional whole number in [low, high] into `into`; when the option is absent, the
    // default is left as it is. For example, --start 0 against 1..10000 gives an error that quotes
    // "0".
    const auto whole = [&](const char *name, int low, int high, int &into) -> QString {
        if (!set(name))
            return {};
        bool ok = false;
        into = value(name).trimmed().toInt(&ok);
        if (!ok || into < low || into > high)
            return CommandLineText::tr("--%1 должно быть целым числом от %2 до %3, а не \"%4\".")
                .arg(QLatin1String(name)).arg(low).arg(high).arg(value(name));
        return {};
    };
    if (QString e = whole("start", 1, 10000, r.start); !e.isEmpty())
        return e;
    if (QString e = whole("per-label", 1, 20, r.perLabel); !e.isEmpty())
        return e;
    // The range is checked before the pairing, so --per-label 50 without --per-call is reported as
    // out of range.
    if (set("per-label") && !set("per-call"))
        return CommandLineText::tr("--per-label используется только с --per-call.");
    if (set("qsl")) {
        // Trimmed and lower-cased, so " TNX" is accepted; the error quotes the value as it was
        // given.
        r.qsl = value("qsl").trimmed().toLower();
        if (r.qsl != u"log" && r.qsl != u"pse" && r.qsl != u"tnx")
            return CommandLineText::tr("--qsl должен быть log, pse или tnx, а не \"%1\".").arg(value("qsl"));
    }
    r.mhz = set("mhz");
    r.myCall = value("my-call").trimmed();
    // The contact filters and the other options shared with --cards are read last, and their error
    // text is returned as it is.
    return readContactChoices(parser, r.cards);
}

int runLabelsCommand(const LabelsRequest &asked)
{
    // From here a Ctrl+C stops the run before the PDF is written, or lets the sent-ADIF follow
    // a PDF that is.
    StopSignals stop;
    // A copy, so that a missing --sheet can be filled with the default sheet of the user's paper.
    LabelsRequest r = asked;
    if (r.sheet.isEmpty())
        r.sheet = defaultLabelSheetName(usersPaper());
    // The sheet first: a name that is not there needs no log read.
    LabelSheet sheet;
    // The "custom:" prefix is matched case-insensitively; mid(7) drops exactly its seven
    // characters before the dimensions are parsed.
    if (r.sheet.startsWith(QStringLiteral("custom:"), Qt::CaseInsensitive)) {
        SheetCheck check;
        const auto mm = parseCustomSheet(r.sheet.mid(7), &check);
        if (!mm)
            return fail(QStringLiteral("--sheet %1: %2.").arg(r.sheet, sheetProblemText(check)));
        sheet = customSheet(*mm);
    } else {
        const QString folder = defaultLabelDatabaseFolder();
        const LabelDatabase db = readLabelDatabase(folder);
        const LabelSheet *found = db.find(r.sheet);
        if (!found) {
            // An empty database and a name missing from a full database get different messages:
            // the first says where the database is expected, and offers the custom syntax.
            if (db.sheets.isEmpty())
                return fail(CommandLineText::tr("нет базы наклеек в %1 (её устанавливает пакет Debian glabels-data); укажите "
                                               "--sheet custom:paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP в миллиметрах.")
                                .arg(native(folder)));
            QStringList near;
            // Similar sheets are searched by the name's last space-separated word, and at most
            // five of them are listed.
            for (const LabelSheet *s : db.search(r.sheet.section(u' ', -1)))
                if (near.size() < 5)
                    near << s->name();
            return fail(CommandLineText::tr("в базе наклеек %2 нет листа \"%1\"%3.")
                            .arg(r.sheet, native(folder),
                                 near.isEmpty() ? QString() : CommandLineText::tr(" (похожие: %1)").arg(near.join(QStringLiteral(", ")))));
        }
        sheet = *found;
    }
    // --start counts from 1, so it may equal the label count (the last label of the first sheet),
    // but it may not exceed it.
    if (r.start > sheet.labelCount())
        return fail(CommandLineText::tr("--start %1: на листе %2 всего наклеек: %3.").arg(r.start).arg(sheet.name()).arg(sheet.labelCount()));

    const CardsRequest &c = r.cards;
    const QFileInfo outInfo(c.out), logInfo(c.log);
    // Both paths are resolved, so the log is caught even when it is named through a link or a
    // different relative path. The check runs only when the output exists, because
    // canonicalFilePath is empty for a file that is missing.
    if (outInfo.exists() && outInfo.canonicalFilePath() == logInfo.canonicalFilePath())
        return fail(CommandLineText::tr("--out указывает на сам лог (%1); укажите новый файл.").arg(native(c.out)));
    // Every file to write is checked before the first label is drawn.
    if (const QString problem = outputFileProblem(QStringLiteral("--out"), c.out); !problem.isEmpty())
        return fail(problem);
    if (outInfo.exists() && !c.overwrite)
        return fail(CommandLineText::tr("%1 уже существует; --overwrite заменит его.").arg(native(c.out)));
    // --sent-adif gets the same three checks as --out: it must not be the log, it must be
    // writable, and it must not already exist unless --overwrite is given.
    if (!c.sentAdif.isEmpty()) {
        const QFileInfo sent(c.sentAdif);
        if (sent.exists() && sent.canonicalFilePath() == logInfo.canonicalFilePath())
            return fail(CommandLineText::tr("--sent-adif указывает на сам лог (%1); укажите новый файл.").arg(native(c.sentAdif)));
        if (const QString problem = outputFileProblem(QStringLiteral("--sent-adif"), c.sentAdif); !problem.isEmpty())
            return fail(problem);
        if (sent.exists() && !c.overwrite)
            return fail(CommandLineText::tr("%1 уже существует; --overwrite заменит его.").arg(native(c.sentAdif)));
    }

    // Only a regular file is a log: a FIFO or a device would never end.
    const InputCheck logCheck = checkInputFile(c.log);
    if (!logCheck.ok())
        return fail(CommandLineText::tr("не удалось прочитать лог %1: %2").arg(native(c.log), inputProblemText(logCheck)));
    AdifOptions reads;
    // The sent records are written back whole: their places are kept, each read again from the log.
    reads.wholeRecords = !c.sentAdif.isEmpty();
    reads.placesOnly = true;
    Progress reading(QT_TRANSLATE_NOOP("CommandLine", "чтение лога:"));
    // The import reports a share from 0 to 1, shown as a percent; the callback returns false, and
    // so cancels the import, once a stop is requested.
    const AdifResult log = import_adi(
        c.log, [&](double share) { return reading(int(share * 100), 100) && !stop.stopRequested(); }, reads);
    // Both are checked, because a signal may arrive after the import's last callback.
    if (log.cancelled || stop.stopRequested()) {
        reading.endLine();
        say(stdout, CommandLineText::tr("остановлено по %1 при чтении лога: наклейки не записаны.\n").arg(stop.signalName()));
        return stop.exitStatus();
    }
    // Forces the final 100-of-100 line, which also closes an open terminal line, even if the
    // import's last report fell short of it.
    reading(100, 100);
    if (!unusableLogReason(log).isEmpty())
        return fail(CommandLineText::tr("не удалось сделать наклейки из %1: %2.").arg(native(c.log), logReasonText(log)));

    const ContactFilter filter = contactFilter(c);
    QVector<qsizetype> chosen;
    for (qsizetype i = 0; i < log.records.size(); ++i)
        if (contactMatches(log.records, i, filter))
            chosen.append(i);
    // When the filters keep no contact, the message goes straight to stderr with exit status 1,
    // not through fail's 2.
    if (chosen.isEmpty()) {
        say(stderr, CommandLineText::tr("veltrano: фильтры не оставили ни одного QSO из %1 в логе; %2 не записан.\n")
                        .arg(log.records.size()).arg(native(c.out)));
        return 1;
    }
    LabelOptions o;
    o.grouping = c.perCall ? Grouping::PerCall : Grouping::PerContact;
    o.perLabel = r.perLabel;
    o.sort = c.sort;
    o.countries = bureauCountries(c);
    // A bureau sort without a country list ends here with status 2, and no message is printed from
    // this function.
    if (c.sort == SortOrder::Bureau && !o.countries)
        return 2;
    // Only "pse" and "tnx" override the log; "log" takes the QSL_RCVD value from each record.
    o.ask = r.qsl == u"pse" ? QslAsk::Pse : r.qsl == u"tnx" ? QslAsk::Tnx : QslAsk::FromLog;
    o.mhz = r.mhz;
    o.dateForm = requestedDateForm(c.dateForm);
    o.ownCall = r.myCall;
    const QVector<LabelData> labels = makeLabels(log.records, chosen, o);

    // The folders of both outputs are passed; an empty string means no --sent-adif was given.
    stop.setFolders({QFileInfo(c.out).absolutePath(), c.sentAdif.isEmpty() ? QString() : QFileInfo(c.sentAdif).absolutePath()});
    PageError error = PageError::None;
    bool stopped = false;
    const QByteArray pdf = labelPdfUnlessStopped(sheet, labels, r.start, o.face, stop, stopped, error);
    if (stopped) {
        // A part of the labels would be a PDF cut short under the name of the whole: none is
        // written, so no contact is marked as sent and the next run starts afresh.
        say(stdout, CommandLineText::tr("остановлено по %1: PDF наклеек %2 не записан, QSO не отмечены отправленными.\n")
                        .arg(stop.signalName(), native(c.out)));
        return stop.exitStatus();
    }
    // A page error leaves nothing written, just as a stop does, so no contact is marked as sent.
    if (error != PageError::None)
        return fail(CommandLineText::tr("не удалось сделать PDF наклеек."));
    if (const WriteResult w = writeFileAtomically(c.out, pdf); !w.ok())
        return fail(CommandLineText::tr("не удалось записать %1: %2").arg(native(c.out), writeFailureLine(w)));

    bool sentFailed = false;
    if (!c.sentAdif.isEmpty()) {
        QVector<qsizetype> sentContacts;
        // The contacts of each label are gathered, in label order, into one list of log indices,
        // and the sent ADIF is written from it.
        for (const QVector<qsizetype> &l : labelContacts(log.records, chosen, o))
            sentContacts += l;
        SentAdifOptions sent;
        sent.created = QDateTime::currentDateTimeUtc();
        sent.via = c.via;
        sent.programVersion = QCoreApplication::applicationVersion();
        // A failed sent ADIF does not undo the written PDF. It is reported on stderr, named in the
        // summary, and turns the exit status into 1.
        if (const WriteResult w = writeSentAdifFile(c.sentAdif, c.log, log.records, sentContacts, sent, log.headerText); !w.ok()) {
            say(stderr, CommandLineText::tr("veltrano: не записано: %1\n")
                            .arg(QStringLiteral("%1: %2").arg(native(c.sentAdif), writeFailureLine(w))));
            sentFailed = true;
        }
    }
    // placeLabels is run again only to count pages: the last label's zero-based page, plus one.
    const int pages = placeLabels(sheet, labels.size(), r.start).constLast().page + 1;
    // The placeholders are filled in order: the label count fills %1, the page count %2, then the
    // sheet name %3 and the path %4.
    QString summary = CommandLineText::tr("наклеек: %1, листов %3: %2, в %4")
                          .arg(labels.size()).arg(pages).arg(sheet.name(), native(QFileInfo(c.out).absoluteFilePath()));
    // Each reason the count differs is added only when it applies: contacts dropped by the
    // filters, and records the reader skipped.
    if (log.records.size() > chosen.size())
        summary += QStringLiteral("; ") + CommandLineText::tr("QSO отсеяно фильтрами: %1").arg(log.records.size() - chosen.size());
    if (log.skipped > 0)
        summary += QStringLiteral("; ") + CommandLineText::tr("пропущено записей лога (без позывного или с испорченным полем): %1").arg(log.skipped);
    if (!c.sentAdif.isEmpty())
        summary += sentFailed ? QStringLiteral("; ") + CommandLineText::tr("отправленные QSO не удалось записать в %1").arg(native(c.sentAdif))
                              : QStringLiteral("; ") + CommandLineText::tr("отправленные QSO записаны в %1").arg(native(c.sentAdif));
    if (stop.stopRequested())
        summary += QStringLiteral("; ") + CommandLineText::tr("сигнал %1 пришёл, когда PDF был готов: он записан").arg(stop.signalName());
    say(stdout, summary + QStringLiteral(".\n"));
    sayPackets(labelPackets(log.records, chosen, o));
    // Even with everything written, a signal that arrived makes the run end with the signal's exit
    // status.
    if (stop.stopRequested())
        return stop.exitStatus();
    return sentFailed ? 1 : 0;
}

} // namespace veltrano
