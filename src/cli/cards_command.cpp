/*
 * Runs the --cards command. readCardsOptions checks the parsed options into a CardsRequest,
 * leaving the filters, order and sent-ADIF choices that --labels shares to readContactChoices.
 * runCardsCommand then opens the project, reads the log, picks contacts through contactFilter, and
 * groups and sorts them into a BatchPlan. It writes either one PDF, handed to writeOnePdf, or one
 * image file per card in a folder. Every refusal the run can make about its targets comes before
 * the first card file is written. A StopSignals object made first lets a signal end the run
 * between cards, and the summary counts what is left for --continue.
 */
#include "cli/cards_command.h"

#include "cli/cards_pdf.h"
#include "cli/command_line_text.h"
#include "cli/console.h"
#include "cli/continue_run.h"
#include "core/dxcc/country_choice.h"
#include "core/platform/language.h"
#include "cli/output_check.h"
#include "cli/stop_signals.h"

#include "core/adif/adif_writer.h"
#include "core/batch/card_batch.h"
#include "core/files/input_file.h"
#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "core/platform/platform.h"
#include "cli/export_command.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>

#include <algorithm>

#include <cstdio>

namespace veltrano {

// Gives one reason, tested in a fixed order, so the first that applies wins. For example, a log
// with a header and three broken records gets the skipped-count reason, not the header reason,
// because skipped is tested first. A file that could not be opened is reported as such whatever
// the other flags say.
QString logReasonText(const AdifResult &r)
{
    if (!r.openError.isEmpty())
        return r.openError;
    if (r.binary)
        return CommandLineText::tr("это не текстовый файл и не лог ADIF");
    if (r.blank)
        return CommandLineText::tr("файл пуст");
    if (r.skipped > 0)
        return CommandLineText::tr("ни одна из его записей (%1) не годится (нет позывного или испорчено поле)").arg(r.skipped);
    if (r.header && !r.anyField)
        return CommandLineText::tr("в логе есть заголовок, но нет ни одного QSO");
    return CommandLineText::tr("в нём нет записей ADIF");
}

namespace {

// Options only the cards command takes; --project and --dpi are the export command's too.
const char *const kCardsOnly[] = {"out", "format", "per-call", "since", "until", "band", "mode", "call", "not-sent",
                                  "date-format", "sent-adif", "via", "overwrite", "continue", "sort", "cty"};

// A run stopped before it wrote anything: its summary and status.
int stoppedBeforeCards(const StopSignals &stop, Progress &progress)
{
    // Closes the progress line before the message so the two do not share a line.
    progress.endLine();
    say(stdout, CommandLineText::tr("остановлено по %1 до первой карточки: ничего не записано.\n").arg(stop.signalName()));
    // The status is the stop's own (128 + the signal's number, per the header), not 0 or 1, so a
    // caller can tell a stopped run from a failed one.
    return stop.exitStatus();
}
} // namespace

// A name dateFormFor recognises wins. An empty name falls back to the language's default form,
// even if dateFormFor accepts it: the Russian locale's default in Russian, otherwise the English
// locale's.
DateForm requestedDateForm(const QString &name)
{
    if (const std::optional<DateForm> named = dateFormFor(name); named && !name.isEmpty())
        return *named;
    return defaultDateForm(currentLanguage() == Language::Russian ? QLocale::Russian : QLocale::English);
}

// QT_TRANSLATE_NOOP only marks each description for translation under the CommandLine context.
// Where a value name is given the option takes an argument; where it is left out the option is a
// plain flag.
void addCardsOptions(QCommandLineParser &parser)
{
    const auto add = [&parser](const char *name, const char *description, const char *value = nullptr) {
        addCommandOption(parser, name, description, value);
    };
    add("cards", QT_TRANSLATE_NOOP("CommandLine", "Сделать карточку на каждое QSO лога ADIF (без окна)."), "LOG.adi");
    add("out", QT_TRANSLATE_NOOP("CommandLine", "Папка для файлов карточек (создаётся, если её нет); имя на .pdf: все карточки в одном PDF, страница на карточку."), "DIR|FILE.pdf");
    add("format", QT_TRANSLATE_NOOP("CommandLine", "png, jpg, bmp или pdf (по умолчанию png)."), "FORMAT");
    add("per-call", QT_TRANSLATE_NOOP("CommandLine", "Одна карточка на позывной, до двух QSO на ней."));
    add("since", QT_TRANSLATE_NOOP("CommandLine", "Только QSO с этой даты включительно."), "YYYYMMDD");
    add("until", QT_TRANSLATE_NOOP("CommandLine", "Только QSO по эту дату включительно."), "YYYYMMDD");
    add("band", QT_TRANSLATE_NOOP("CommandLine", "Только QSO на этом диапазоне (20M, 2M, 70CM...)."), "B");
    add("mode", QT_TRANSLATE_NOOP("CommandLine", "Только QSO этим видом связи (его MODE или SUBMODE: CW, SSB, FT8, FT4...)."), "MODE");
    add("call", QT_TRANSLATE_NOOP("CommandLine", "Только QSO, позывной которых содержит этот текст (в любом регистре)."), "TEXT");
    add("not-sent", QT_TRANSLATE_NOOP("CommandLine", "Пропустить QSO, у которых QSL_SENT равно Y (отправлена) или I (не отправлять); N, R, Q и пустое остаются."));
    add("date-format", QT_TRANSLATE_NOOP("CommandLine", "Дата на карточке: DD.MM.YY, DD.MM.YYYY, YYYY-MM-DD или \"DD MMM YYYY\" (по умолчанию DD.MM.YY по-русски, \"DD MMM YYYY\" на других языках)."), "FORM");
    add("sent-adif", QT_TRANSLATE_NOOP("CommandLine", "Записать записи лога о QSO, получивших карточку, со всеми полями и отметкой об отправке (QSL_SENT Y, QSLSDATE сегодня) в этот новый файл ADIF."), "FILE");
    add("via", QT_TRANSLATE_NOOP("CommandLine", "С --sent-adif: как уходят карточки, QSL_SENT_VIA B (через бюро), D (напрямую) или E (электронно)."), "B|D|E");
    add("overwrite", QT_TRANSLATE_NOOP("CommandLine", "Заменять уже существующие файлы карточек (и файл ADIF отправленных)."));
    add("sort", QT_TRANSLATE_NOOP("CommandLine", "Порядок карточек и наклеек: log (порядок лога, по умолчанию), call (по позывному) "
                                                 "или bureau (для бюро: пачки по странам DXCC, в порядке их префиксов; имена "
                                                 "файлов карточек начинаются с номера в этом порядке)."), "log|call|bureau");
    add("cty", QT_TRANSLATE_NOOP("CommandLine", "С --sort bureau: файл стран cty.csv (по умолчанию выбранный в «Настройка» "
                                                "или из пакета hamradio-files)."), "FILE");
    add("continue", QT_TRANSLATE_NOOP("CommandLine", "Продолжить остановленный запуск с тем же логом и выбором: готовые файлы карточек "
                                                     "остаются, делаются остальные; файл ADIF отправленных называет все."));
}

// Checks and copies in order, and the first wrong option returns its message at once. That leaves
// the request partly filled, so it must not be used after a non-empty result. An empty result
// means every choice was accepted.
QString readContactChoices(const QCommandLineParser &parser, CardsRequest &r)
{
    const auto set = [&parser](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&parser](const char *name) { return parser.value(QString::fromLatin1(name)); };
    // Both date bounds share one check. A bound that parses to an empty value is refused just like
    // one that fails to parse, while an unset bound keeps its empty default.
    for (auto [name, field] : {std::pair{"since", &r.since}, std::pair{"until", &r.until}}) {
        if (!set(name))
            continue;
        const auto d = parseDateBound(value(name));
        if (!d || d->isEmpty())
            return CommandLineText::tr("--%1 должно быть датой в виде ГГГГММДД, а не \"%2\".").arg(QLatin1String(name), value(name));
        *field = *d;
    }
    // Band, mode and call are taken even when unset: an unset option's value is empty, which means
    // no filter on that field.
    r.band = value("band").trimmed();
    r.mode = value("mode").trimmed();
    r.call = value("call").trimmed();
    // Only the name is stored here; requestedDateForm turns it into a form when the plan is built.
    if (set("date-format")) {
        if (!dateFormFor(value("date-format")))
            return CommandLineText::tr("--date-format должен быть DD.MM.YY, DD.MM.YYYY, YYYY-MM-DD или \"DD MMM YYYY\", а не \"%1\".")
                .arg(value("date-format"));
        r.dateForm = value("date-format");
    }
    // The value is upper-cased first, so b, d and e are accepted too. It is refused without
    // --sent-adif because only that file carries QSL_SENT_VIA.
    if (set("via")) {
        r.via = value("via").trimmed().toUpper();
        if (r.via != u"B" && r.via != u"D" && r.via != u"E")
            return CommandLineText::tr("--via должен быть B (через бюро), D (напрямую) или E (электронно), а не \"%1\".").arg(value("via"));
        if (!set("sent-adif"))
            return CommandLineText::tr("--via используется только с --sent-adif FILE.");
    }
    // Case and surrounding spaces are ignored. An unset --sort keeps the request's default, log
    // order.
    if (set("sort")) {
        const QString s = value("sort").trimmed().toLower();
        if (s != u"log" && s != u"call" && s != u"bureau")
            return CommandLineText::tr("--sort должен быть log, call или bureau, а не \"%1\".").arg(value("sort"));
        r.sort = s == u"call" ? SortOrder::ByCall : s == u"bureau" ? SortOrder::Bureau : SortOrder::LogOrder;
    }
    // --cty is checked after --sort, so r.sort already holds this run's order when it is compared.
    // A path of spaces only is refused.
    if (set("cty")) {
        if (r.sort != SortOrder::Bureau)
            return CommandLineText::tr("--cty используется только с --sort bureau.");
        r.cty = value("cty");
        if (r.cty.trimmed().isEmpty())
            return CommandLineText::tr("--cty требует путь к файлу cty.csv.");
    }
    // These flags and the sent-ADIF path are not checked here; the sent-ADIF target is checked
    // when the run starts.
    r.perCall = set("per-call");
    r.notSent = set("not-sent");
    r.sentAdif = value("sent-adif");
    r.overwrite = set("overwrite");
    return {};
}

// Without --cards, any option in kCardsOnly is an error, and the message for --sort and --cty also
// names --labels. With --cards, project and out are required. Format, dpi and the
// continue/overwrite clash are checked next, and the shared choices last.
QString readCardsOptions(const QCommandLineParser &parser, CardsRequest &r)
{
    const auto set = [&parser](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&parser](const char *name) { return parser.value(QString::fromLatin1(name)); };
    r.requested = set("cards");
    if (!r.requested) {
        for (const char *name : kCardsOnly)
            if (set(name))
                return qstrcmp(name, "sort") == 0 || qstrcmp(name, "cty") == 0
                           ? CommandLineText::tr("--%1 используется только с --cards или --labels.").arg(QLatin1String(name))
                           : CommandLineText::tr("--%1 используется только с --cards.").arg(QLatin1String(name));
        return {};
    }
    r.log = value("cards");
    r.project = value("project");
    r.out = value("out");
    if (r.project.isEmpty())
        return CommandLineText::tr("--cards требует --project CARD.qso.");
    if (r.out.isEmpty())
        return CommandLineText::tr("--cards требует --out DIR.");
    // An --out ending in .pdf accepts only --format pdf, so --out cards.pdf --format png is
    // refused. --out cards.pdf with no --format keeps png in r.format, yet the run still writes
    // one PDF, because it goes by the name.
    if (set("format")) {
        const auto format = exportFormatFor(value("format"));
        if (!format)
            return CommandLineText::tr("--format должен быть png, jpg, bmp или pdf, а не \"%1\".").arg(value("format"));
        r.format = exportSuffix(*format);
        if (namesOnePdf(r.out) && *format != ExportFormat::Pdf)
            return CommandLineText::tr("--out %1 — один PDF всех карточек; --format %2 делает по файлу на карточку в папке.")
                .arg(r.out, value("format"));
    }
    // toInt sets ok to false on text that is not a whole number, so "300dpi" is refused just as a
    // number outside the range is.
    if (set("dpi")) {
        bool ok = false;
        r.dpi = value("dpi").toInt(&ok);
        if (!ok || r.dpi < kMinExportDpi || r.dpi > kMaxExportDpi)
            return CommandLineText::tr("--dpi должно быть целым числом от %1 до %2, а не \"%3\".")
                .arg(kMinExportDpi)
                .arg(kMaxExportDpi)
                .arg(value("dpi"));
    }
    r.continueRun = set("continue");
    // The two ask opposite things of the card files already there, so asking for both is refused.
    if (r.continueRun && set("overwrite"))
        return CommandLineText::tr("--continue оставляет готовые карточки, --overwrite делает их заново: укажите одно из двух.");
    return readContactChoices(parser, r);
}

// Loads a table only for --sort bureau. For any other order it returns null without reading a
// file, so the caller tells the two null cases apart by the sort.
std::shared_ptr<const CountryTable> bureauCountries(const CardsRequest &r)
{
    if (r.sort != SortOrder::Bureau)
        return {};
    const CountryFile f = loadCountryFile(r.cty);
    // The load's error is said here, so the caller only has to return.
    if (!f.table)
        say(stderr, QStringLiteral("veltrano: %1\n").arg(f.error));
    return f.table;
}

void sayPackets(const BureauOrder &order)
{
    // Prints nothing, not even the heading, when there are no packets.
    if (order.packets.isEmpty())
        return;
    say(stdout, CommandLineText::tr("пачки для бюро:\n"));
    for (const QString &line : packetLines(order))
        say(stdout, QStringLiteral("  %1\n").arg(line));
}

ContactFilter contactFilter(const CardsRequest &r)
{
    ContactFilter filter;
    filter.since = r.since;
    filter.until = r.until;
    filter.band = r.band;
    filter.mode = r.mode;
    filter.callText = r.call;
    filter.notSent = r.notSent;
    return filter;
}

// chosen is the number of contacts the filters kept. For example, 120 records with 100 chosen give
// a note of 20 filtered out. The list is empty when nothing was filtered out or skipped.
QStringList logNotes(const AdifResult &log, qsizetype chosen)
{
    QStringList notes;
    if (log.records.size() > chosen)
        notes << CommandLineText::tr("QSO отсеяно фильтрами: %1").arg(log.records.size() - chosen);
    if (log.skipped > 0)
        notes << CommandLineText::tr("пропущено записей лога (без позывного или с испорченным полем): %1").arg(log.skipped);
    return notes;
}

// Stamps the file with the current UTC time, the --via value and the program version. The writer
// is given the log's path and the records' places, since the whole records are read again from the
// log.
bool writeSentAdifFile(const CardsRequest &r, const AdifResult &log, const QVector<qsizetype> &contacts, QStringList &failed)
{
    SentAdifOptions sent;
    sent.created = QDateTime::currentDateTimeUtc();
    sent.via = r.via;
    sent.programVersion = QCoreApplication::applicationVersion();
    // The namespace-qualified call reaches the writer of the same name declared elsewhere, not
    // this function.
    const WriteResult w = veltrano::writeSentAdifFile(r.sentAdif, r.log, log.records, contacts, sent, log.headerText);
    if (!w.ok())
        failed << QStringLiteral("%1: %2").arg(native(r.sentAdif), writeFailureLine(w));
    return w.ok();
}

// Opens, checks, reads, plans and writes in that order. Refusals end through fail before anything
// is written. The result is 1 when a card or the sent-ADIF failed, 0 when all were written, and
// the stop's status after a signal.
int runCardsCommand(const CardsRequest &r)
{
    // From here a Ctrl+C stops the run where its record can still be written.
    StopSignals stop;
    // The design, as the main window opens it.
    const OpenedProject read = openProjectAt(r.project);
    // An unreadable file and a file that is not a project get different messages, and read.project
    // is dereferenced only after both checks pass.
    if (read.error == ProjectOpenError::Unreadable)
        return fail(QCoreApplication::translate("CommandLine", "не удалось прочитать проект %1: %2").arg(native(r.project), read.reason));
    if (read.error == ProjectOpenError::NotAProject)
        return fail(QCoreApplication::translate("CommandLine", "%1 не проект карточки (старый формат или повреждённый файл).").arg(native(r.project)));
    const CardProject &design = *read.project;
    // A background picture that cannot be read does not stop the run; the cards are made without
    // it.
    if (!read.pictureError.isEmpty())
        say(stderr, CommandLineText::tr("veltrano: фоновый рисунок %1 не прочитан (%2): карточки будут без него.\n")
                        .arg(native(design.pictpath), read.pictureError));
    // The station's texts are the same on every card: one warning each for the whole run.
    const CardComposition station = composeCard(design, CardComposition::initial());
    QStringList remarks = offCardWarnings(station);
    if (r.output.stock)
        remarks += safeMarginWarnings(station);
    for (const QString &w : remarks)
        say(stderr, QStringLiteral("veltrano: %1\n").arg(w));

    // Decided by the name alone: an --out ending in .pdf sends the run to writeOnePdf below.
    const bool onePdf = namesOnePdf(r.out);
    // One file to write: it and the sent-ADIF are checked before the log is read.
    if (onePdf) {
        if (const QString problem = onePdfTargetsProblem(r); !problem.isEmpty())
            return fail(problem);
    }
    // Only a regular file is a log: a FIFO or a device would never end.
    const InputCheck logCheck = checkInputFile(r.log);
    if (!logCheck.ok())
        return fail(CommandLineText::tr("не удалось прочитать лог %1: %2").arg(native(r.log), inputProblemText(logCheck)));
    // The log is read with the progress callback below.
    Progress reading(QT_TRANSLATE_NOOP("CommandLine", "чтение лога:"));
    AdifOptions reads;
    // The sent records are written back whole, read again from the log when written: here only
    // where each lies is kept, so a long log is not held twice.
    reads.wholeRecords = !r.sentAdif.isEmpty();
    reads.placesOnly = true;
    // The callback returns false, which cancels the read, when reading() returns false or a signal
    // has come. share runs from 0 to 1 and is shown out of 100, so 0.37 is shown as 37.
    const AdifResult log = import_adi(
        r.log, [&](double share) { return reading(int(share * 100), 100) && !stop.stopRequested(); }, reads);
    // Testing stopRequested as well catches a signal that came after the reader's last callback.
    if (log.cancelled || stop.stopRequested())
        return stoppedBeforeCards(stop, reading);
    // Shows the read as complete before any message that follows.
    reading(100, 100);
    // unusableLogReason only decides whether the log can be used; the message comes from
    // logReasonText.
    const QString unusable = unusableLogReason(log);
    if (!unusable.isEmpty())
        return fail(CommandLineText::tr("не удалось сделать карточки из %1: %2.").arg(native(r.log), logReasonText(log)));

    const ContactFilter filter = contactFilter(r);
    // chosen holds indices into log.records, in log order, not copies of the records.
    QVector<qsizetype> chosen;
    for (qsizetype i = 0; i < log.records.size(); ++i)
        if (contactMatches(log.records, i, filter))
            chosen.append(i);

    BatchPlan plan;
    plan.design = design;
    plan.log = log.records;
    // Grouping per call puts up to two contacts on a card. The last argument passes whether the
    // design's second row is on.
    plan.cards = groupContacts(plan.log, chosen, r.perCall ? Grouping::PerCall : Grouping::PerContact,
                               design.second_row_on != 0);
    plan.dateForm = requestedDateForm(r.dateForm);
    plan.output = r.output;
    // The bureau's order before any file is named: its place starts each card's name (a page's
    // place in the one PDF).
    const std::shared_ptr<const CountryTable> countries = bureauCountries(r);
    // A bureau order with no country table stops here with 2; bureauCountries has already said why
    // on stderr.
    if (r.sort == SortOrder::Bureau && !countries)
        return 2;
    // sortCards takes the cards by move and gives them back reordered, along with the bureau's
    // packets, so plan.cards is empty between these two lines.
    SortedCards sorted = sortCards(plan.log, std::move(plan.cards), r.sort, countries.get());
    plan.cards = std::move(sorted.cards);
    // The one-PDF path returns here, and its bureau packets are listed only when it returned 0.
    if (onePdf) {
        const int status = writeOnePdf(r, stop, plan, log, chosen.size());
        if (status == 0)
            sayPackets(sorted.bureau);
        return status;
    }
    // Dereferenced without a check: r.format holds either the png default or the suffix of a
    // format exportFormatFor accepted.
    const ExportFormat format = *exportFormatFor(r.format);

    // Everything that can be refused is refused before the first file is written.
    if (!r.sentAdif.isEmpty()) {
        // Comparing canonical paths catches the log under another name or through a link.
        // canonicalFilePath is empty for a missing file, hence the exists() test first.
        const QFileInfo sent(r.sentAdif), logInfo(r.log);
        if (sent.exists() && sent.canonicalFilePath() == logInfo.canonicalFilePath())
            return fail(CommandLineText::tr("--sent-adif указывает на сам лог (%1); укажите новый файл.").arg(native(r.sentAdif)));
        if (const QString problem = outputFileProblem(QStringLiteral("--sent-adif"), r.sentAdif); !problem.isEmpty())
            return fail(problem);
    }
    // Without --overwrite or --continue, a single existing card file refuses the whole run. The
    // message gives the count and the first name, so three files already there are reported as 3
    // along with the first one's name.
    if (!r.overwrite && !r.continueRun) {
        const QStringList existing = existingCardFiles(plan.log, plan.cards, format, r.out);
        if (!existing.isEmpty())
            return fail(CommandLineText::tr("в папке %2 уже есть файлы карточек: %1 (%3); --overwrite заменит их, "
                                            "--continue оставит их и сделает остальные.")
                            .arg(existing.size())
                            .arg(native(r.out), existing.first()));
        // A continued run names the cards of the run before too, so its file takes that one's place.
        if (!r.sentAdif.isEmpty() && QFileInfo::exists(r.sentAdif))
            return fail(CommandLineText::tr("%1 уже существует; --overwrite заменит его.").arg(native(r.sentAdif)));
    }
    // A problem with the card folder itself ends the run before any card is made.
    if (const QString problem = outputFolderProblem(QStringLiteral("--out"), r.out); !problem.isEmpty())
        return fail(problem);
    // With --continue, plan.kept marks the cards that already have a file. Otherwise kept stays
    // empty and the count below is 0.
    if (r.continueRun)
        plan.kept = cardsAlreadyMade(plan.log, plan.cards, format, r.out);
    const int kept = int(std::count(plan.kept.cbegin(), plan.kept.cend(), true));
    // StopSignals is given the card folder and the sent-ADIF's folder; with no sent-ADIF, the card
    // folder is given twice.
    stop.setFolders({r.out, r.sentAdif.isEmpty() ? r.out : QFileInfo(r.sentAdif).absolutePath()});

    Progress making(QT_TRANSLATE_NOOP("CommandLine", "карточка"));
    BatchResult made;
    // A signal that came during the checks skips the writing: made stays empty and the summary
    // reports zero cards.
    if (!stop.stopRequested())
        made = writeCardImages(plan, r.out, format, r.dpi, [&](int done, int total) {
            making(done, total);
            return !stop.stopRequested();
        });
    making.endLine();
    QStringList failed;
    // A failure with no ExportError carries its own reason; otherwise exportErrorLine words the
    // error.
    for (const FailedCard &f : made.failed)
        failed << QStringLiteral("%1: %2").arg(f.name, f.error == ExportError::None ? f.reason
                                                                                   : exportErrorLine(f.error, f.reason));
    // The sent-ADIF names the cards in the folder now, in card order: those kept and those made.
    QVector<qsizetype> sentContacts;
    // A card counts when it was kept or when its first contact is in made.carded. Its second
    // contact is added only when it is 0 or more, since a negative second means the card has one
    // contact.
    if (!r.sentAdif.isEmpty()) {
        // A set makes each card's test a lookup rather than a scan of the list.
        const QSet<qsizetype> carded(made.carded.cbegin(), made.carded.cend());
        for (qsizetype k = 0; k < plan.cards.size(); ++k) {
            const CardContacts &c = plan.cards[k];
            if (!plan.kept.value(k) && !carded.contains(c.first))
                continue;
            sentContacts.append(c.first);
            if (c.second >= 0)
                sentContacts.append(c.second);
        }
    }
    // When no card is in the folder, no sent-ADIF is written even with --sent-adif given; && keeps
    // writeSentAdifFile from running at all.
    const bool sentWritten = !sentContacts.isEmpty() && writeSentAdifFile(r, log, sentContacts, failed);
    for (const QString &f : failed)
        say(stderr, CommandLineText::tr("veltrano: не записано: %1\n").arg(f));

    QString summary = CommandLineText::tr("создано карточек: %1 в %2").arg(made.made).arg(native(QFileInfo(r.out).absoluteFilePath()));
    QStringList notes;
    if (kept > 0)
        notes << CommandLineText::tr("оставлено готовых карточек: %1").arg(kept);
    if (stop.stopRequested()) {
        // The cards not done. For example, 50 cards with 10 kept, 30 made and 2 failed leave 8 for
        // --continue.
        const qsizetype left = plan.cards.size() - kept - made.made - made.failed.size();
        notes << CommandLineText::tr("остановлено по %1: не сделано карточек: %2 (--continue сделает их)").arg(stop.signalName()).arg(left);
    }
    notes += logNotes(log, chosen.size());
    if (!made.failed.isEmpty())
        notes << CommandLineText::tr("не удалось сделать карточек: %1").arg(made.failed.size());
    if (sentWritten)
        notes << CommandLineText::tr("отправленные QSO записаны в %1").arg(native(r.sentAdif));
    else if (!sentContacts.isEmpty())
        notes << CommandLineText::tr("отправленные QSO не удалось записать в %1").arg(native(r.sentAdif));
    // Notes follow the count after "; ", and the line always ends with a full stop.
    if (!notes.isEmpty())
        summary += QStringLiteral("; ") + notes.join(QStringLiteral("; "));
    say(stdout, summary + QStringLiteral(".\n"));
    sayPackets(sorted.bureau);
    // A stop's status comes before failures. Otherwise any line in failed, whether from a card or
    // the sent-ADIF, gives 1.
    if (stop.stopRequested())
        return stop.exitStatus();
    return failed.isEmpty() ? 0 : 1;
}

} // namespace veltrano
