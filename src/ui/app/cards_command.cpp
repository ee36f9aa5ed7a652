/*
 * Implements the windowless --cards command. addCardsOptions registers its options before the
 * parser runs, and readCardsOptions checks them into a CardsRequest afterwards. runCardsCommand
 * then reads the card project and the ADIF log, filters and groups the contacts, writes one image
 * per card, and can write a new ADIF file that marks the carded contacts as sent. Progress and
 * errors go to stderr and the summary to stdout. The exit code is 2 when the run is refused before
 * any card is written, 1 when some file could not be written, and 0 otherwise.
 */
#include "ui/app/cards_command.h"

#include "core/adif/adif_writer.h"
#include "core/batch/card_batch.h"
#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "ui/app/export_command.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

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
// Writes in the local 8-bit encoding and adds no line break, so each caller supplies its own "\n"
// or "\r".
void say(std::FILE *to, const QString &text) { std::fputs(text.toLocal8Bit().constData(), to); }

int fail(const QString &text)
{
    say(stderr, QStringLiteral("veltrano: %1\n").arg(text));
    // The code 2 marks a refusal, kept apart from the 1 that runCardsCommand returns when only
    // some files failed.
    return 2;
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// Options only the cards command takes; --project and --dpi are the export command's too.
const char *const kCardsOnly[] = {"out", "format", "per-call", "since", "until", "band", "not-sent", "sent-adif",
                                  "overwrite"};

// The progress line: rewritten in place on a terminal, a line at each tenth otherwise.
class Progress {
public:
    // Descriptor 2 is stderr, where the progress is written; a redirected stderr cannot take
    // carriage-return rewrites, so it gets whole lines instead.
    explicit Progress(const char *what) : m_what(what), m_tty(::isatty(2)) { m_clock.start(); }
    bool operator()(int done, int total)
    {
        const bool last = done == total;
        if (m_tty) {
            // On a terminal the line is redrawn at most every 200 ms, except on the final call,
            // which always prints and then ends the line.
            if (last || m_clock.elapsed() >= 200) {
                m_clock.restart();
                say(stderr, QStringLiteral("\r") + line(done, total));
                if (last)
                    say(stderr, QStringLiteral("\n"));
            }
        } else if (total > 0 && (last || done * 10 / total != (done - 1) * 10 / total)) {
            // Off a terminal a line is printed when the integer tenth changes. With total 25, done
            // 3 gives 30/25=1 against 20/25=0, so a line is printed; done 4 gives 1 against 1, so
            // nothing is. The total > 0 test keeps the division away from zero.
            say(stderr, line(done, total) + QStringLiteral("\n"));
        }
        // Gives true on every call; nothing here ever returns false.
        return true;
    }

private:
    QString line(int done, int total) const
    {
        // m_what is a source text that callers mark with QT_TRANSLATE_NOOP, and it is translated
        // only here when the line is built.
        return CommandLineText::tr("%1 %2 из %3")
            .arg(CommandLineText::tr(m_what))
            .arg(done)
            .arg(total);
    }

    // Callers pass string literals, so the pointer stays valid for the object's whole life.
    const char *m_what;
    bool m_tty;
    QElapsedTimer m_clock;
};
} // namespace

void addCardsOptions(QCommandLineParser &parser)
{
    // Each description is translated as it is registered, so --help shows it in the running
    // language, while option and value names stay Latin.
    const auto add = [&parser](const char *name, const char *description, const char *value = nullptr) {
        QCommandLineOption o(QString::fromLatin1(name), CommandLineText::tr(description));
        if (value)
            o.setValueName(QString::fromLatin1(value));
        parser.addOption(o);
    };
    add("cards", QT_TRANSLATE_NOOP("CommandLine", "Сделать карточку на каждое QSO лога ADIF (без окна)."), "LOG.adi");
    add("out", QT_TRANSLATE_NOOP("CommandLine", "Папка для файлов карточек (создаётся, если её нет)."), "DIR");
    add("format", QT_TRANSLATE_NOOP("CommandLine", "png, jpg, bmp или pdf (по умолчанию png)."), "FORMAT");
    add("per-call", QT_TRANSLATE_NOOP("CommandLine", "Одна карточка на позывной, до двух QSO на ней."));
    add("since", QT_TRANSLATE_NOOP("CommandLine", "Только QSO с этой даты включительно."), "YYYYMMDD");
    add("until", QT_TRANSLATE_NOOP("CommandLine", "Только QSO по эту дату включительно."), "YYYYMMDD");
    add("band", QT_TRANSLATE_NOOP("CommandLine", "Только QSO на этом диапазоне (20M, 2M, 70CM...)."), "B");
    add("not-sent", QT_TRANSLATE_NOOP("CommandLine", "Только QSO, у которых QSL_SENT не Y."));
    add("sent-adif", QT_TRANSLATE_NOOP("CommandLine", "Записать QSO, получившие карточку, с отметкой об отправке в этот новый файл ADIF."), "FILE");
    add("overwrite", QT_TRANSLATE_NOOP("CommandLine", "Заменять уже существующие файлы карточек (и файл ADIF отправленных)."));
}

QString readCardsOptions(const QCommandLineParser &parser, CardsRequest &r)
{
    const auto set = [&parser](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&parser](const char *name) { return parser.value(QString::fromLatin1(name)); };
    // Without --cards, setting any cards-only option is an error naming the first one found in
    // kCardsOnly's order. --project and --dpi are left for the export command.
    r.requested = set("cards");
    if (!r.requested) {
        for (const char *name : kCardsOnly)
            if (set(name))
                return CommandLineText::tr("--%1 используется только с --cards.").arg(QLatin1String(name));
        return {};
    }
    r.log = value("cards");
    r.project = value("project");
    r.out = value("out");
    // --project is shared with the export command, so the parser cannot require it; its presence
    // is checked only once --cards is known to be set.
    if (r.project.isEmpty())
        return CommandLineText::tr("--cards требует --project CARD.qso.");
    if (r.out.isEmpty())
        return CommandLineText::tr("--cards требует --out DIR.");
    if (set("format")) {
        const auto format = exportFormatFor(value("format"));
        if (!format)
            return CommandLineText::tr("--format должен быть png, jpg, bmp или pdf, а не \"%1\".").arg(value("format"));
        // Stored as the canonical suffix, which lets runCardsCommand dereference exportFormatFor
        // on it without a check.
        r.format = exportSuffix(*format);
    }
    if (set("dpi")) {
        bool ok = false;
        r.dpi = value("dpi").toInt(&ok);
        // A non-number, or a value outside kMinExportDpi to kMaxExportDpi, is refused. Without
        // --dpi, r.dpi keeps whatever value the request already held.
        if (!ok || r.dpi < kMinExportDpi || r.dpi > kMaxExportDpi)
            return CommandLineText::tr("--dpi должно быть целым числом от %1 до %2, а не \"%3\".")
                .arg(kMinExportDpi)
                .arg(kMaxExportDpi)
                .arg(value("dpi"));
    }
    // Both date bounds share one parse and one message, and each is written through a pointer to
    // its own field.
    for (auto [name, field] : {std::pair{"since", &r.since}, std::pair{"until", &r.until}}) {
        if (!set(name))
            continue;
        const auto d = parseDateBound(value(name));
        // parseDateBound returning nothing and returning an empty bound are both refused.
        if (!d || d->isEmpty())
            return CommandLineText::tr("--%1 должно быть датой в виде ГГГГММДД, а не \"%2\".").arg(QLatin1String(name), value(name));
        *field = *d;
    }
    // An absent --band yields an empty string, which is handed to the filter as it is.
    r.band = value("band").trimmed();
    r.perCall = set("per-call");
    r.notSent = set("not-sent");
    r.sentAdif = value("sent-adif");
    r.overwrite = set("overwrite");
    return {};
}

int runCardsCommand(const CardsRequest &r)
{
    // The design, as the main window opens it.
    const ProjectFileRead read = readProjectFile(r.project);
    if (!read.openError.isEmpty())
        return fail(CommandLineText::tr("не удалось прочитать проект %1: %2").arg(native(r.project), read.openError));
    // A file that opens but does not parse leaves project empty while openError stays empty, so it
    // needs its own check.
    if (!read.project)
        return fail(CommandLineText::tr("%1 не проект карточки (старый формат или повреждённый файл).").arg(native(r.project)));
    const CardProject &design = *read.project;
    if (!read.pictureError.isEmpty())
        say(stderr, CommandLineText::tr("veltrano: фоновый рисунок %1 не прочитан (%2): карточки будут без него.\n")
                        .arg(native(design.pictpath), read.pictureError));

    QFile logFile(r.log);
    if (!logFile.open(QIODevice::ReadOnly))
        return fail(CommandLineText::tr("не удалось прочитать лог %1: %2").arg(native(r.log), logFile.errorString()));
    // The log is opened here only to report an unreadable file with its error string; import_adi
    // gets the path and reads the file itself.
    logFile.close();
    Progress reading(QT_TRANSLATE_NOOP("CommandLine", "чтение лога:"));
    // import_adi reports a share from 0 to 1, which is mapped to a count out of 100; a share of
    // 0.5 shows as 50 of 100.
    const AdifResult log = import_adi(r.log, [&reading](double share) { return reading(int(share * 100), 100); });

    ContactFilter filter;
    filter.since = r.since;
    filter.until = r.until;
    filter.band = r.band;
    filter.notSent = r.notSent;
    // Holds indices into log.records, so the grouping and the sent ADIF refer back to positions in
    // the full log.
    QVector<qsizetype> chosen;
    for (qsizetype i = 0; i < log.records.size(); ++i)
        if (contactMatches(log.records, i, filter))
            chosen.append(i);

    BatchPlan plan;
    plan.design = design;
    plan.log = log.records;
    plan.cards = groupContacts(plan.log, chosen, r.perCall ? Grouping::PerCall : Grouping::PerContact);
    // Safe to dereference because r.format is either the request's default or a suffix that
    // readCardsOptions produced from a valid format.
    const ExportFormat format = *exportFormatFor(r.format);

    // Everything that can be refused is refused before the first file is written.
    const QDir out(r.out);
    if (!r.sentAdif.isEmpty()) {
        const QFileInfo sent(r.sentAdif), logInfo(r.log);
        // Comparing canonical paths also catches a different spelling of the log's path or a link
        // to it. canonicalFilePath is empty for a missing file, hence the exists test.
        if (sent.exists() && sent.canonicalFilePath() == logInfo.canonicalFilePath())
            return fail(CommandLineText::tr("--sent-adif указывает на сам лог (%1); укажите новый файл.").arg(native(r.sentAdif)));
        if (sent.exists() && !r.overwrite)
            return fail(CommandLineText::tr("%1 уже существует; --overwrite заменит его.").arg(native(r.sentAdif)));
    }
    if (!r.overwrite) {
        // Given the plan's cards and the format, so the refusal concerns the file names this run
        // would use.
        const QStringList existing = existingCardFiles(plan.log, plan.cards, format, r.out);
        if (!existing.isEmpty())
            return fail(CommandLineText::tr("в папке %2 уже есть файлы карточек: %1 (%3); --overwrite заменит их.")
                            .arg(existing.size())
                            .arg(native(r.out), existing.first()));
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(r.out))
        return fail(CommandLineText::tr("не удалось создать папку вывода %1.").arg(native(r.out)));
    if (!QFileInfo(r.out).isWritable())
        return fail(CommandLineText::tr("в папку вывода %1 нельзя записать файлы.").arg(native(r.out)));

    Progress making(QT_TRANSLATE_NOOP("CommandLine", "карточка"));
    const BatchResult made = writeCardImages(plan, r.out, format, r.dpi,
                                             [&making](int done, int total) { return making(done, total); });
    // Copied so that a failed sent-ADIF write can be added to the list while made.failed keeps
    // counting only the cards.
    QStringList failed = made.failed;
    if (!r.sentAdif.isEmpty() && !made.carded.isEmpty()) {
        // Written only when at least one card was made, and the sent mark carries today's date.
        const QString error = saveFileAtomically(r.sentAdif, writeSentAdif(plan.log, made.carded, QDate::currentDate()));
        if (!error.isEmpty())
            failed << QStringLiteral("%1: %2").arg(native(r.sentAdif), error);
    }
    for (const QString &f : failed)
        say(stderr, CommandLineText::tr("veltrano: не записано: %1\n").arg(f));

    QString summary = CommandLineText::tr("создано карточек: %1 в %2").arg(made.made).arg(native(QFileInfo(r.out).absoluteFilePath()));
    QStringList notes;
    // The difference is the number of contacts the filters dropped: 120 records with 90 chosen
    // notes 30.
    if (log.records.size() > chosen.size())
        notes << CommandLineText::tr("QSO отсеяно фильтрами: %1").arg(log.records.size() - chosen.size());
    if (log.skipped > 0)
        notes << CommandLineText::tr("пропущено записей лога (без позывного или с испорченным полем): %1").arg(log.skipped);
    if (!made.failed.isEmpty())
        notes << CommandLineText::tr("не удалось сделать карточек: %1").arg(made.failed.size());
    // If failed is longer than made.failed, the sent ADIF was not written, so success is reported
    // only when the two sizes match.
    if (!r.sentAdif.isEmpty() && !made.carded.isEmpty() && failed.size() == made.failed.size())
        notes << CommandLineText::tr("отправленные QSO записаны в %1").arg(native(r.sentAdif));
    if (!notes.isEmpty())
        summary += QStringLiteral("; ") + notes.join(QStringLiteral("; "));
    say(stdout, summary + QStringLiteral(".\n"));
    // Returns 1 and not 2, because some files were already written by this point.
    return failed.isEmpty() ? 0 : 1;
}

} // namespace veltrano
