#include "cli/cards_command.h"

#include "core/adif/adif_writer.h"
#include "core/batch/card_batch.h"
#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "core/platform/platform.h"
#include "cli/export_command.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace veltrano {

namespace {
void say(std::FILE *to, const QString &text) { std::fputs(text.toLocal8Bit().constData(), to); }

int fail(const QString &text)
{
    say(stderr, QStringLiteral("veltrano: %1\n").arg(text));
    return 2;
}

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// Why a log gives no cards, for the command line's English messages.
QString englishReason(const AdifResult &r)
{
    if (!r.openError.isEmpty())
        return r.openError;
    if (r.binary)
        return QStringLiteral("it is not a text file, not an ADIF log");
    if (r.blank)
        return QStringLiteral("the file is empty");
    if (r.skipped > 0)
        return QStringLiteral("none of its %1 record(s) can be used (no call sign or a broken field)").arg(r.skipped);
    if (r.header && !r.anyField)
        return QStringLiteral("the log has a header but no contacts");
    return QStringLiteral("it holds no ADIF records");
}

// Options only the cards command takes; --project and --dpi are the export command's too.
const char *const kCardsOnly[] = {"out", "format", "per-call", "since", "until", "band", "mode", "call", "not-sent",
                                  "date-format", "sent-adif", "via", "overwrite"};

// The progress line: rewritten in place on a terminal; otherwise (a log file, a pipe) a line
// each time another 1 % is done or 2 seconds have passed, whichever comes first, and the last
// one, each only once.
class Progress {
public:
    explicit Progress(const char *what) : m_what(what), m_tty(platform::isTerminal(stderr)) { m_clock.start(); }
    bool operator()(qint64 done, qint64 total)
    {
        if (total <= 0 || done == m_shown)
            return true;
        const bool last = done >= total;
        const bool due = m_tty ? m_clock.elapsed() >= 200
                               : m_clock.elapsed() >= 2000 || m_shown < 0 || done * 100 / total > m_shown * 100 / total;
        if (!last && !due)
            return true;
        m_clock.restart();
        m_shown = done;
        const QString line = QStringLiteral("%1 %2 of %3").arg(QLatin1String(m_what)).arg(done).arg(total);
        say(stderr, m_tty ? QStringLiteral("\r") + line + (last ? QStringLiteral("\n") : QString()) : line + u'\n');
        return true;
    }

private:
    const char *m_what;
    bool m_tty;
    qint64 m_shown = -1;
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
    add("mode", "Only contacts in this mode (its MODE or SUBMODE: CW, SSB, FT8, FT4...).", "MODE");
    add("call", "Only contacts whose call sign contains this text (any case).", "TEXT");
    add("not-sent", "Leave out contacts whose QSL_SENT is Y (sent) or I (ignore); N, R, Q and none stay in.");
    add("date-format", "The date on the card: DD.MM.YY (default), DD.MM.YYYY, YYYY-MM-DD or \"DD MMM YYYY\".",
        "FORM");
    add("sent-adif", "Write the log's records of the contacts that got a card, every field kept, marked sent "
                     "(QSL_SENT Y, QSLSDATE today), to this new ADIF file.", "FILE");
    add("via", "With --sent-adif: the route the cards go by, QSL_SENT_VIA B (bureau), D (direct) or E (electronic).",
        "B|D|E");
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
    r.mode = value("mode").trimmed();
    r.call = value("call").trimmed();
    if (set("date-format")) {
        if (!dateFormFor(value("date-format")))
            return QStringLiteral("--date-format must be DD.MM.YY, DD.MM.YYYY, YYYY-MM-DD or \"DD MMM YYYY\", not \"%1\".")
                .arg(value("date-format"));
        r.dateForm = value("date-format");
    }
    if (set("via")) {
        r.via = value("via").trimmed().toUpper();
        if (r.via != u"B" && r.via != u"D" && r.via != u"E")
            return QStringLiteral("--via must be B (bureau), D (direct) or E (electronic), not \"%1\".").arg(value("via"));
        if (!set("sent-adif"))
            return QStringLiteral("--via goes with --sent-adif FILE.");
    }
    r.perCall = set("per-call");
    r.notSent = set("not-sent");
    r.sentAdif = value("sent-adif");
    r.overwrite = set("overwrite");
    return {};
}

int runCardsCommand(const CardsRequest &r)
{
    // The design, as the main window opens it.
    const OpenedProject read = openProjectAt(r.project);
    if (read.error == ProjectOpenError::Unreadable)
        return fail(QStringLiteral("cannot read the project %1: %2").arg(native(r.project), read.reason));
    if (read.error == ProjectOpenError::NotAProject)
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
    AdifOptions reads;
    reads.wholeRecords = !r.sentAdif.isEmpty(); // the sent records are written back whole
    const AdifResult log = import_adi(r.log, [&reading](double share) { return reading(int(share * 100), 100); }, reads);
    reading(100, 100);
    const QString unusable = unusableLogReason(log);
    if (!unusable.isEmpty())
        return fail(QStringLiteral("cannot make cards from %1: %2.").arg(native(r.log), englishReason(log)));

    ContactFilter filter;
    filter.since = r.since;
    filter.until = r.until;
    filter.band = r.band;
    filter.mode = r.mode;
    filter.callText = r.call;
    filter.notSent = r.notSent;
    QVector<qsizetype> chosen;
    for (qsizetype i = 0; i < log.records.size(); ++i)
        if (contactMatches(log.records, i, filter))
            chosen.append(i);

    BatchPlan plan;
    plan.design = design;
    plan.log = log.records;
    plan.cards = groupContacts(plan.log, chosen, r.perCall ? Grouping::PerCall : Grouping::PerContact,
                               design.second_row_on != 0);
    plan.dateForm = *dateFormFor(r.dateForm);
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
    QStringList failed;
    for (const FailedCard &f : made.failed)
        failed << QStringLiteral("%1: %2").arg(f.name, f.error == ExportError::None ? f.reason
                                                                                   : exportErrorLine(f.error, f.reason));
    bool sentWritten = false;
    if (!r.sentAdif.isEmpty() && !made.carded.isEmpty()) {
        SentAdifOptions sent;
        sent.sentOn = QDate::currentDate();
        sent.created = QDateTime::currentDateTimeUtc();
        sent.via = r.via;
        sent.programVersion = QCoreApplication::applicationVersion();
        const QString error = saveFileAtomically(r.sentAdif, writeSentAdif(plan.log, made.carded, sent));
        if (!error.isEmpty())
            failed << QStringLiteral("%1: %2").arg(native(r.sentAdif), error);
        sentWritten = error.isEmpty();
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
    if (sentWritten)
        notes << QStringLiteral("sent contacts in %1").arg(native(r.sentAdif));
    else if (!r.sentAdif.isEmpty() && !made.carded.isEmpty())
        notes << QStringLiteral("the sent contacts could not be written to %1").arg(native(r.sentAdif));
    if (!notes.isEmpty())
        summary += QStringLiteral("; ") + notes.join(QStringLiteral("; "));
    say(stdout, summary + QStringLiteral(".\n"));
    return failed.isEmpty() ? 0 : 1;
}

} // namespace veltrano
