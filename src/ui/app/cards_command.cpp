#include "ui/app/cards_command.h"

#include "core/adif/adif_writer.h"
#include "core/batch/card_batch.h"
#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "ui/app/export_command.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

namespace veltrano {

namespace {
void say(std::FILE *to, const QString &text) { std::fputs(text.toLocal8Bit().constData(), to); }

int fail(const QString &text)
{
    say(stderr, QStringLiteral("veltrano: %1\n").arg(text));
    return 2;
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// Options only the cards command takes; --project and --dpi are the export command's too.
const char *const kCardsOnly[] = {"out", "format", "per-call", "since", "until", "band", "not-sent", "sent-adif",
                                  "overwrite"};

// The progress line: rewritten in place on a terminal, a line at each tenth otherwise.
class Progress {
public:
    explicit Progress(const char *what) : m_what(what), m_tty(::isatty(2)) { m_clock.start(); }
    bool operator()(int done, int total)
    {
        const bool last = done == total;
        if (m_tty) {
            if (last || m_clock.elapsed() >= 200) {
                m_clock.restart();
                say(stderr, QStringLiteral("\r%1 %2 of %3").arg(QLatin1String(m_what)).arg(done).arg(total));
                if (last)
                    say(stderr, QStringLiteral("\n"));
            }
        } else if (total > 0 && (last || done * 10 / total != (done - 1) * 10 / total)) {
            say(stderr, QStringLiteral("%1 %2 of %3\n").arg(QLatin1String(m_what)).arg(done).arg(total));
        }
        return true;
    }

private:
    const char *m_what;
    bool m_tty;
    QElapsedTimer m_clock;
};
} // namespace

void addCardsOptions(QCommandLineParser &parser)
{
    const auto add = [&parser](const char *name, const char *description, const char *value = nullptr) {
        QCommandLineOption o(QString::fromLatin1(name), QString::fromLatin1(description));
        if (value)
            o.setValueName(QString::fromLatin1(value));
        parser.addOption(o);
    };
    add("cards", "Make a card for each contact of an ADIF log (no window).", "LOG.adi");
    add("out", "Folder for the card files (made when missing).", "DIR");
    add("format", "png, jpg, bmp or pdf (default png).", "FORMAT");
    add("per-call", "One card per call sign, up to two contacts on it.");
    add("since", "Only contacts on or after this date.", "YYYYMMDD");
    add("until", "Only contacts on or before this date.", "YYYYMMDD");
    add("band", "Only contacts on this band (20M, 2M, 70CM...).", "B");
    add("not-sent", "Only contacts whose QSL_SENT is not Y.");
    add("sent-adif", "Write the contacts that got a card, marked as sent, to this new ADIF file.", "FILE");
    add("overwrite", "Replace card files (and the sent ADIF file) that exist already.");
}

QString readCardsOptions(const QCommandLineParser &parser, CardsRequest &r)
{
    const auto set = [&parser](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&parser](const char *name) { return parser.value(QString::fromLatin1(name)); };
    r.requested = set("cards");
    if (!r.requested) {
        for (const char *name : kCardsOnly)
            if (set(name))
                return QStringLiteral("--%1 is used only with --cards.").arg(QLatin1String(name));
        return {};
    }
    r.log = value("cards");
    r.project = value("project");
    r.out = value("out");
    if (r.project.isEmpty())
        return QStringLiteral("--cards needs --project CARD.qso.");
    if (r.out.isEmpty())
        return QStringLiteral("--cards needs --out DIR.");
    if (set("format")) {
        const auto format = exportFormatFor(value("format"));
        if (!format)
            return QStringLiteral("--format must be png, jpg, bmp or pdf, not \"%1\".").arg(value("format"));
        r.format = exportSuffix(*format);
    }
    if (set("dpi")) {
        bool ok = false;
        r.dpi = value("dpi").toInt(&ok);
        if (!ok || r.dpi < kMinExportDpi || r.dpi > kMaxExportDpi)
            return QStringLiteral("--dpi must be a whole number from %1 to %2, not \"%3\".")
                .arg(kMinExportDpi)
                .arg(kMaxExportDpi)
                .arg(value("dpi"));
    }
    for (auto [name, field] : {std::pair{"since", &r.since}, std::pair{"until", &r.until}}) {
        if (!set(name))
            continue;
        const auto d = parseDateBound(value(name));
        if (!d || d->isEmpty())
            return QStringLiteral("--%1 must be a date as YYYYMMDD, not \"%2\".").arg(QLatin1String(name), value(name));
        *field = *d;
    }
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
        return fail(QStringLiteral("cannot read the project %1: %2").arg(native(r.project), read.openError));
    if (!read.project)
        return fail(QStringLiteral("%1 is not a card project (an old format or a damaged file).").arg(native(r.project)));
    const CardProject &design = *read.project;
    if (!read.pictureError.isEmpty())
        say(stderr, QStringLiteral("veltrano: the background picture %1 was not read (%2): the cards have none.\n")
                        .arg(native(design.pictpath), read.pictureError));
    // The station's texts are the same on every card: one warning each for the whole run.
    for (const QString &w : offCardWarnings(composeCard(design, CardComposition::initial())))
        say(stderr, QStringLiteral("veltrano: %1\n").arg(w));

    QFile logFile(r.log);
    if (!logFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the log %1: %2").arg(native(r.log), logFile.errorString()));
    logFile.close();
    Progress reading("reading the log:");
    const AdifResult log = import_adi(r.log, [&reading](double share) { return reading(int(share * 100), 100); });

    ContactFilter filter;
    filter.since = r.since;
    filter.until = r.until;
    filter.band = r.band;
    filter.notSent = r.notSent;
    QVector<qsizetype> chosen;
    for (qsizetype i = 0; i < log.records.size(); ++i)
        if (contactMatches(log.records, i, filter))
            chosen.append(i);

    BatchPlan plan;
    plan.design = design;
    plan.log = log.records;
    plan.cards = groupContacts(plan.log, chosen, r.perCall ? Grouping::PerCall : Grouping::PerContact);
    const ExportFormat format = *exportFormatFor(r.format);

    // Everything that can be refused is refused before the first file is written.
    const QDir out(r.out);
    if (!r.sentAdif.isEmpty()) {
        const QFileInfo sent(r.sentAdif), logInfo(r.log);
        if (sent.exists() && sent.canonicalFilePath() == logInfo.canonicalFilePath())
            return fail(QStringLiteral("--sent-adif names the log itself (%1); give a new file.").arg(native(r.sentAdif)));
        if (sent.exists() && !r.overwrite)
            return fail(QStringLiteral("%1 exists already; --overwrite replaces it.").arg(native(r.sentAdif)));
    }
    if (!r.overwrite) {
        const QStringList existing = existingCardFiles(plan.log, plan.cards, format, r.out);
        if (!existing.isEmpty())
            return fail(QStringLiteral("%1 card file(s) exist already in %2 (%3); --overwrite replaces them.")
                            .arg(existing.size())
                            .arg(native(r.out), existing.first()));
    }
    if (!QDir().mkpath(r.out))
        return fail(QStringLiteral("cannot make the output folder %1.").arg(native(r.out)));
    if (!QFileInfo(r.out).isWritable())
        return fail(QStringLiteral("cannot write into the output folder %1.").arg(native(r.out)));

    Progress making("card");
    const BatchResult made = writeCardImages(plan, r.out, format, r.dpi,
                                             [&making](int done, int total) { return making(done, total); });
    QStringList failed = made.failed;
    if (!r.sentAdif.isEmpty() && !made.carded.isEmpty()) {
        const QString error = saveFileAtomically(r.sentAdif, writeSentAdif(plan.log, made.carded, QDate::currentDate()));
        if (!error.isEmpty())
            failed << QStringLiteral("%1: %2").arg(native(r.sentAdif), error);
    }
    for (const QString &f : failed)
        say(stderr, QStringLiteral("veltrano: not written: %1\n").arg(f));

    QString summary = QStringLiteral("%1 card(s) made in %2").arg(made.made).arg(native(QFileInfo(r.out).absoluteFilePath()));
    QStringList notes;
    if (log.records.size() > chosen.size())
        notes << QStringLiteral("%1 contact(s) left out by the filters").arg(log.records.size() - chosen.size());
    if (log.skipped > 0)
        notes << QStringLiteral("%1 log record(s) skipped (no call sign or a broken field)").arg(log.skipped);
    if (!made.failed.isEmpty())
        notes << QStringLiteral("%1 card(s) failed").arg(made.failed.size());
    if (!r.sentAdif.isEmpty() && !made.carded.isEmpty() && failed.size() == made.failed.size())
        notes << QStringLiteral("sent contacts in %1").arg(native(r.sentAdif));
    if (!notes.isEmpty())
        summary += QStringLiteral("; ") + notes.join(QStringLiteral("; "));
    say(stdout, summary + QStringLiteral(".\n"));
    return failed.isEmpty() ? 0 : 1;
}

} // namespace veltrano
