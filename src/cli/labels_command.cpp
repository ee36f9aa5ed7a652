#include "cli/labels_command.h"

#include "core/adif/adif_writer.h"
#include "core/batch/label_selection.h"
#include "core/files/save_file.h"
#include "core/render/label_pages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

const char *const kLabelsOnly[] = {"start", "per-label", "sort", "qsl", "mhz", "my-call"};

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
        return c.field == SheetField::Text
                   ? QStringLiteral("\"%1\" is not understood: give paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP"
                                    "[,pitch=HxV] in millimetres, each once").arg(c.detail)
                   : QStringLiteral("%1=%2 is not two numbers as WxH%3")
                         .arg(field, c.detail, c.field == SheetField::Grid ? QStringLiteral(" (whole numbers)") : QString());
    case SheetProblem::NotPositive:
        return c.field == SheetField::Margin ? QStringLiteral("the margins must be 0 or more millimetres")
                                             : QStringLiteral("the %1 must be more than 0 (and a paper at most 2000 mm)").arg(field);
    case SheetProblem::TooMany:
        return QStringLiteral("at most 100 columns and 100 rows");
    case SheetProblem::PitchBelowLabel:
        return QStringLiteral("the pitch must be at least the label's size, or labels would overlap");
    case SheetProblem::OffPaper:
        return QStringLiteral("the labels run off the paper (margin + pitches + label is larger than the paper)");
    case SheetProblem::None:
        break;
    }
    return {};
}
} // namespace

void addLabelsOptions(QCommandLineParser &parser)
{
    const auto add = [&parser](const char *name, const char *description, const char *value = nullptr) {
        QCommandLineOption o(QString::fromLatin1(name), QString::fromLatin1(description));
        if (value)
            o.setValueName(QString::fromLatin1(value));
        parser.addOption(o);
    };
    add("labels", "Make mailing labels for the contacts of an ADIF log, one PDF at the label sheet's size (no window); "
                  "with --sheet, --out FILE.pdf and the filters of --cards.", "LOG.adi");
    add("start", "With --labels: begin at label N of the first sheet (a sheet partly used).", "N");
    add("per-label", "With --labels --per-call: up to N contacts on one label, 1 to 20 (default 4).", "N");
    add("sort", "With --labels: log (the log's order, default) or call (by call sign, as bureaus sort).", "log|call");
    add("qsl", "With --labels: log (TNX QSL where the log's QSL_RCVD is Y, else PSE QSL; default), pse or tnx.",
        "log|pse|tnx");
    add("mhz", "With --labels: the frequency in MHz instead of the band.");
    add("my-call", "With --labels: your own call sign, printed small on each label.", "CALL");
}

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
    if (!r.requested) {
        for (const char *name : kLabelsOnly)
            if (set(name))
                return QStringLiteral("--%1 is used only with --labels.").arg(QLatin1String(name));
        return {};
    }
    for (const char *name : {"project", "format", "dpi", "export", "cards"})
        if (set(name))
            return QStringLiteral("--%1 does not go with --labels.").arg(QLatin1String(name));
    r.cards.log = value("labels");
    r.cards.out = value("out");
    r.sheet = value("sheet").trimmed();
    if (r.sheet.isEmpty())
        return QStringLiteral("--labels needs --sheet, a label sheet (\"Avery L7160\") or custom:....");
    if (r.cards.out.isEmpty())
        return QStringLiteral("--labels needs --out FILE.pdf.");
    const auto whole = [&](const char *name, int low, int high, int &into) -> QString {
        if (!set(name))
            return {};
        bool ok = false;
        into = value(name).trimmed().toInt(&ok);
        if (!ok || into < low || into > high)
            return QStringLiteral("--%1 must be a whole number from %2 to %3, not \"%4\".")
                .arg(QLatin1String(name)).arg(low).arg(high).arg(value(name));
        return {};
    };
    if (QString e = whole("start", 1, 10000, r.start); !e.isEmpty())
        return e;
    if (QString e = whole("per-label", 1, 20, r.perLabel); !e.isEmpty())
        return e;
    if (set("per-label") && !set("per-call"))
        return QStringLiteral("--per-label goes with --per-call.");
    if (set("sort")) {
        const QString s = value("sort").trimmed().toLower();
        if (s != u"log" && s != u"call")
            return QStringLiteral("--sort must be log or call, not \"%1\".").arg(value("sort"));
        r.byCall = s == u"call";
    }
    if (set("qsl")) {
        r.qsl = value("qsl").trimmed().toLower();
        if (r.qsl != u"log" && r.qsl != u"pse" && r.qsl != u"tnx")
            return QStringLiteral("--qsl must be log, pse or tnx, not \"%1\".").arg(value("qsl"));
    }
    r.mhz = set("mhz");
    r.myCall = value("my-call").trimmed();
    return readContactChoices(parser, r.cards);
}

int runLabelsCommand(const LabelsRequest &r)
{
    // The sheet first: a name that is not there needs no log read.
    LabelSheet sheet;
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
            if (db.sheets.isEmpty())
                return fail(QStringLiteral("no label database in %1 (Debian's glabels-data package installs it); give "
                                           "--sheet custom:paper=WxH,label=WxH,grid=COLSxROWS,margin=LEFTxTOP in millimetres.")
                                .arg(native(folder)));
            QStringList near;
            for (const LabelSheet *s : db.search(r.sheet.section(u' ', -1)))
                if (near.size() < 5)
                    near << s->name();
            return fail(QStringLiteral("no label sheet \"%1\" in the label database %2%3.")
                            .arg(r.sheet, native(folder),
                                 near.isEmpty() ? QString() : QStringLiteral(" (near: %1)").arg(near.join(QStringLiteral(", ")))));
        }
        sheet = *found;
    }
    if (r.start > sheet.labelCount())
        return fail(QStringLiteral("--start %1: the sheet %2 has %3 labels.").arg(r.start).arg(sheet.name()).arg(sheet.labelCount()));

    const CardsRequest &c = r.cards;
    const QFileInfo outInfo(c.out), logInfo(c.log);
    if (outInfo.exists() && outInfo.canonicalFilePath() == logInfo.canonicalFilePath())
        return fail(QStringLiteral("--out names the log itself (%1); give a new file.").arg(native(c.out)));
    if (outInfo.exists() && !c.overwrite)
        return fail(QStringLiteral("%1 exists already; --overwrite replaces it.").arg(native(c.out)));
    if (!c.sentAdif.isEmpty()) {
        const QFileInfo sent(c.sentAdif);
        if (sent.exists() && sent.canonicalFilePath() == logInfo.canonicalFilePath())
            return fail(QStringLiteral("--sent-adif names the log itself (%1); give a new file.").arg(native(c.sentAdif)));
        if (sent.exists() && !c.overwrite)
            return fail(QStringLiteral("%1 exists already; --overwrite replaces it.").arg(native(c.sentAdif)));
    }

    QFile logFile(c.log);
    if (!logFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the log %1: %2").arg(native(c.log), logFile.errorString()));
    logFile.close();
    AdifOptions reads;
    reads.wholeRecords = true; // QSL_VIA and QSL_RCVD, and the sent records written back whole
    const AdifResult log = import_adi(c.log, {}, reads);
    if (!unusableLogReason(log).isEmpty())
        return fail(QStringLiteral("cannot make labels from %1: %2.").arg(native(c.log), logReasonText(log)));

    const ContactFilter filter = contactFilter(c);
    QVector<qsizetype> chosen;
    for (qsizetype i = 0; i < log.records.size(); ++i)
        if (contactMatches(log.records, i, filter))
            chosen.append(i);
    if (chosen.isEmpty()) {
        say(stderr, QStringLiteral("veltrano: the filters leave none of the log's %1 contact(s); %2 not written.\n")
                        .arg(log.records.size()).arg(native(c.out)));
        return 1;
    }
    LabelOptions o;
    o.grouping = c.perCall ? Grouping::PerCall : Grouping::PerContact;
    o.perLabel = r.perLabel;
    o.sort = r.byCall ? LabelSort::ByCall : LabelSort::LogOrder;
    o.ask = r.qsl == u"pse" ? QslAsk::Pse : r.qsl == u"tnx" ? QslAsk::Tnx : QslAsk::FromLog;
    o.mhz = r.mhz;
    o.dateForm = *dateFormFor(c.dateForm);
    o.ownCall = r.myCall;
    const QVector<LabelData> labels = makeLabels(log.records, chosen, o);

    PageError error = PageError::None;
    const QByteArray pdf = labelPdf(sheet, labels, r.start, o.face, &error);
    if (error != PageError::None)
        return fail(QStringLiteral("the labels' PDF could not be made."));
    if (const QString e = saveFileAtomically(c.out, pdf); !e.isEmpty())
        return fail(QStringLiteral("cannot write %1: %2").arg(native(c.out), e));

    bool sentFailed = false;
    if (!c.sentAdif.isEmpty()) {
        QVector<qsizetype> sentContacts;
        for (const QVector<qsizetype> &l : labelContacts(log.records, chosen, o))
            sentContacts += l;
        SentAdifOptions sent;
        sent.sentOn = QDate::currentDate();
        sent.created = QDateTime::currentDateTimeUtc();
        sent.via = c.via;
        sent.programVersion = QCoreApplication::applicationVersion();
        if (const QString e = saveFileAtomically(c.sentAdif, writeSentAdif(log.records, sentContacts, sent)); !e.isEmpty()) {
            say(stderr, QStringLiteral("veltrano: not written: %1: %2\n").arg(native(c.sentAdif), e));
            sentFailed = true;
        }
    }
    const int pages = placeLabels(sheet, labels.size(), r.start).constLast().page + 1;
    QString summary = QStringLiteral("%1 label(s) on %2 sheet(s) of %3 in %4")
                          .arg(labels.size()).arg(pages).arg(sheet.name(), native(QFileInfo(c.out).absoluteFilePath()));
    if (log.records.size() > chosen.size())
        summary += QStringLiteral("; %1 contact(s) left out by the filters").arg(log.records.size() - chosen.size());
    if (log.skipped > 0)
        summary += QStringLiteral("; %1 log record(s) skipped (no call sign or a broken field)").arg(log.skipped);
    if (!c.sentAdif.isEmpty())
        summary += sentFailed ? QStringLiteral("; the sent contacts could not be written to %1").arg(native(c.sentAdif))
                              : QStringLiteral("; sent contacts in %1").arg(native(c.sentAdif));
    say(stdout, summary + QStringLiteral(".\n"));
    return sentFailed ? 1 : 0;
}

} // namespace veltrano
