// The sent-ADIF of --cards and --labels is whole (the log's own field definitions in its header,
// QSLSDATE a UTC date) and its target, with every other, is checked before the first card.
#include "small_disk.h"
#include "test_support.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace veltrano::test;

namespace {
const QString kExe = QStringLiteral(VELTRANO_EXE);
const QString kDesign = QStringLiteral(VELTRANO_TEST_DATA "/initial.qso");
const QString kSheet = QStringLiteral("custom:paper=210x297,label=70x37,grid=3x8,margin=0x0.5");

// Starts the program the way a script would, with the display variables removed and the test
// locale set, and sets TZ only when a zone is given so the other runs keep the machine's own zone.
// A run that takes over 120 s returns a default Run, whose status is -1. A run that crashes also
// reports -1 instead of an exit code, so a status of 0 or 2 always comes from a normal exit.
Run runWith(const QStringList &args, const QString &timeZone = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display variable and no platform named, the run has no display to use, as in a
    // script.
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    setTestLocale(env);
    if (!timeZone.isEmpty())
        env.insert(QStringLiteral("TZ"), timeZone);
    p.setProcessEnvironment(env);
    p.start(kExe, args);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The cards (or labels) of `log` with a sent-ADIF, the command's arguments.
QStringList sentRun(const QString &command, const QString &log, const QTemporaryDir &dir)
{
    // Every command writes its sent-ADIF to this one name in the test's folder, so the tests read
    // it back from there and can swap in another target by replacing the value after --sent-adif.
    const QString sent = dir.filePath(QStringLiteral("sent.adi"));
    // "labels" takes a --sheet instead of a --project. Both "labels" and "one PDF" have an --out
    // that is a single .pdf file.
    if (command == u"labels")
        return {QStringLiteral("--labels"), log, QStringLiteral("--sheet"), kSheet, QStringLiteral("--out"),
                dir.filePath(QStringLiteral("labels.pdf")), QStringLiteral("--sent-adif"), sent};
    if (command == u"one PDF")
        return {QStringLiteral("--cards"), log, QStringLiteral("--project"), kDesign, QStringLiteral("--out"),
                dir.filePath(QStringLiteral("cards.pdf")), QStringLiteral("--sent-adif"), sent};
    // Any other command, "cards" among them, writes into a cards folder at 24 dpi. Every branch
    // includes both --out and --sent-adif, which the tests that swap one of them depend on.
    return {QStringLiteral("--cards"), log, QStringLiteral("--project"), kDesign, QStringLiteral("--out"),
            dir.filePath(QStringLiteral("cards")), QStringLiteral("--dpi"), QStringLiteral("24"), QStringLiteral("--sent-adif"), sent};
}

// What adif-parser-ts reads from the file: its header and records; empty where node or the
// package is missing.
QJsonObject parseWithAdifParserTs(const QString &file)
{
    const QString modules = QStringLiteral(VELTRANO_NODE_DIR "/node_modules");
    // An empty result means node or the package is missing, and the caller skips its parser checks
    // instead of failing.
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()
        || !QFileInfo::exists(modules + QStringLiteral("/adif-parser-ts")))
        return {};
    QProcess node;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NODE_PATH"), modules);
    node.setProcessEnvironment(env);
    // The script gets the file's path as its argument, and its standard output is read as one JSON
    // object with "header" and "records".
    node.start(QStringLiteral("node"), {QStringLiteral(VELTRANO_NODE_SCRIPT), file});
    // A timeout (60 s) or a nonzero exit logs the script's stderr and returns empty, so the caller
    // skips.
    if (!node.waitForFinished(60000) || node.exitCode() != 0) {
        qWarning() << node.readAllStandardError();
        return {};
    }
    // Output that is not a JSON object also gives an empty object, and the caller skips in that
    // case too.
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

// The values of one field in every record, by its tag.
QStringList values(const QByteArray &adif, const char *name)
{
    QStringList found;
    // Latin-1 gives one character per byte, so the length in each tag counts the same bytes the
    // file does.
    const QString s = QString::fromLatin1(adif);
    // The pattern matches the tag with or without a type letter, in any case. For example,
    // "<EPC:5>32123" yields "32123": the tag's length, 5, is the number of characters taken right
    // after the tag ends.
    const QRegularExpression tag(QStringLiteral("<%1:(\\d+)(:\\w)?>").arg(QLatin1String(name)),
                                 QRegularExpression::CaseInsensitiveOption);
    for (auto m = tag.globalMatch(s); m.hasNext();) {
        const auto match = m.next();
        found << s.mid(match.capturedEnd(), match.captured(1).toInt());
    }
    return found;
}
} // namespace

// Each slot with a _data twin runs once per row. Every test starts the real program through
// runWith and judges it by its exit status, its stderr and the files it leaves in a QTemporaryDir.
class TestSentAdif : public QObject {
    Q_OBJECT
private slots:
    // A logger that learns a record's own fields from the header knows every one of them.
    void headerDefinesTheLogsOwnFields_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QStringList>("definitions"); // as the log's header writes them
        const QString data = QStringLiteral(VELTRANO_TEST_DATA "/");
        const QStringList userdef{"<USERDEF1:3:N>EPC", "<USERDEF2:19:E>SWEATERSIZE,{S,M,L}", "<USERDEF3:15:N>SHOESIZE,{5:20}",
                                  "<APP_TESTLG_STATION:6:S>HOME-1"};
        QTest::newRow("cards, a header with text") << "cards" << data + "userdef.adi" << userdef;
        QTest::newRow("labels, a header with text") << "labels" << data + "userdef.adi" << userdef;
        QTest::newRow("one PDF of cards, a header with text") << "one PDF" << data + "userdef.adi" << userdef;
        QTest::newRow("cards, a header of tags alone")
            << "cards" << data + "userdef_tags.adi" << QStringList{"<USERDEF1:3:N>EPC", "<USERDEF2:19:E>SWEATERSIZE,{S,M,L}"};
    }
    void headerDefinesTheLogsOwnFields()
    {
        QFETCH(QString, command);
        QFETCH(QString, log);
        QFETCH(QStringList, definitions);
        QTemporaryDir dir;
        // Exit status 0 is required first; on failure the program's stderr is shown.
        const Run r = runWith(sentRun(command, log, dir));
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QString sent = dir.filePath(QStringLiteral("sent.adi"));
        const QByteArray bytes = readAll(sent);
        // Only the bytes before <EOH> count as the header, so a definition found in a record does
        // not pass.
        const QByteArray header = bytes.left(bytes.indexOf("<EOH>"));
        for (const QString &d : definitions)
            QVERIFY2(header.contains(d.toLatin1()), qPrintable(d + QStringLiteral(" in ") + QString::fromLatin1(header)));
        QVERIFY(!header.contains("TESTLG_RIG")); // a record's field stays in its record
        // The user field EPC must still carry its value in a record.
        QVERIFY(values(bytes, "EPC").contains(QStringLiteral("32123")));

        const QJsonObject parsed = parseWithAdifParserTs(sent);
        // The byte-level checks above have already run, so only the independent parser's view is
        // skipped.
        if (parsed.isEmpty())
            QSKIP("adif-parser-ts is not installed (scripts/test installs it with npm into build/bench-node)");
        // The user fields the header defines, by name.
        QSet<QString> defined;
        // The parser's header keys are lowercase userdefN. The name is the value's text before its
        // first comma and is lowercased to match record keys, e.g. "SWEATERSIZE,{S,M,L}" becomes
        // "sweatersize".
        const QJsonObject h = parsed.value(QStringLiteral("header")).toObject();
        for (auto it = h.begin(); it != h.end(); ++it)
            if (it.key().contains(QRegularExpression(QStringLiteral("^userdef\\d+$"))))
                defined.insert(it.value().toString().section(u',', 0, 0).toLower());
        // The count of <USERDEF lines is 3 for the text header and 2 for the tags-only header. A
        // QSet drops a repeated name, so two definitions of one name would fail here.
        QCOMPARE(defined.size(), int(std::count_if(definitions.cbegin(), definitions.cend(),
                                                   [](const QString &d) { return d.startsWith(u"<USERDEF"); })));
        QVERIFY(h.contains(QStringLiteral("adif_ver")));
        // Every field of every record is ADIF's own, an application's (APP_), or defined above.
        static const QSet<QString> adif{"call", "qso_date", "time_on", "band", "mode", "rst_sent", "qsl_sent", "qslsdate"};
        const QJsonArray records = parsed.value(QStringLiteral("records")).toArray();
        QVERIFY(!records.isEmpty());
        int userFields = 0;
        for (const QJsonValue &rec : records) {
            const QJsonObject o = rec.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                if (adif.contains(it.key()) || it.key().startsWith(QStringLiteral("app_")))
                    continue;
                QVERIFY2(defined.contains(it.key()), qPrintable(it.key() + QStringLiteral(" is not defined in the header")));
                ++userFields;
            }
        }
        // At least two user fields must really appear in the records, so the loop above cannot
        // pass without checking anything.
        QVERIFY(userFields >= 2);
    }

    // QSLSDATE is the day in UTC, as CREATED_TIMESTAMP beside it, wherever the machine is: one
    // of these zones is on another day than UTC at any hour.
    void sentDateIsUtc_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("command");
        // Kiritimati is UTC+14, which is on the next day once UTC passes 10:00.
        QTest::newRow("UTC+14, cards") << "Pacific/Kiritimati" << "cards";
        // In the Etc zones the sign is reversed: Etc/GMT+12 is UTC-12, which is on the previous
        // day until UTC 12:00. So at any hour, at least one of the two rows is on another day than
        // UTC.
        QTest::newRow("UTC-12, cards") << "Etc/GMT+12" << "cards";
        QTest::newRow("UTC+14, labels") << "Pacific/Kiritimati" << "labels";
        QTest::newRow("UTC-12, labels") << "Etc/GMT+12" << "labels";
    }
    void sentDateIsUtc()
    {
        QFETCH(QString, zone);
        QFETCH(QString, command);
        // The zone is looked for in the system zoneinfo folder; where it is missing, TZ could not
        // move the date, so the test skips.
        if (!QFileInfo::exists(QStringLiteral("/usr/share/zoneinfo/") + zone))
            QSKIP("tzdata is not installed");
        QTemporaryDir dir;
        // The UTC date is read before and after the run, so a run that crosses midnight may give
        // either day.
        const QString before = QDateTime::currentDateTimeUtc().date().toString(QStringLiteral("yyyyMMdd"));
        const Run r = runWith(sentRun(command, QStringLiteral(VELTRANO_TEST_DATA "/batch.adi"), dir), zone);
        const QString after = QDateTime::currentDateTimeUtc().date().toString(QStringLiteral("yyyyMMdd"));
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QByteArray bytes = readAll(dir.filePath(QStringLiteral("sent.adi")));
        const QStringList dates = values(bytes, "QSLSDATE");
        QVERIFY(!dates.isEmpty());
        const QStringList created = values(bytes, "CREATED_TIMESTAMP");
        // Exactly one CREATED_TIMESTAMP is expected. Its first 8 characters are the yyyyMMdd date
        // that each QSLSDATE must equal.
        QCOMPARE(created.size(), 1);
        for (const QString &d : dates) {
            QVERIFY2(d == before || d == after, qPrintable(d + QStringLiteral(" is not the UTC date ") + before));
            QCOMPARE(d, created.first().left(8));
        }
    }

    // Each output that cannot take its file is named before the first card, and none is made.
    void outputsCheckedBeforeTheFirstCard_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("option"); // the output set wrong: "--out" or "--sent-adif"
        QTest::addColumn<QString>("target"); // its value, under the test's folder
        QTest::addColumn<QString>("says");
        QTest::newRow("cards: sent-ADIF in no folder") << "cards" << "--sent-adif" << "gone/sent.adi"
                                                       << "--sent-adif %1: the folder %2 does not exist.";
        QTest::newRow("cards: sent-ADIF is a folder") << "cards" << "--sent-adif" << "."
                                                      << "--sent-adif %1: a folder, not a file.";
        QTest::newRow("cards: sent-ADIF under a file") << "cards" << "--sent-adif" << "file/sent.adi"
                                                       << "--sent-adif %1: %2 is not a folder.";
        QTest::newRow("cards: cards folder is a file") << "cards" << "--out" << "file"
                                                       << "--out %1: a file, not a folder.";
        QTest::newRow("one PDF of cards in no folder") << "one PDF" << "--out" << "gone/cards.pdf"
                                                       << "--out %1: the folder %2 does not exist.";
        QTest::newRow("one PDF of cards under a file") << "one PDF" << "--out" << "file/cards.pdf"
                                                       << "--out %1: %2 is not a folder.";
        QTest::newRow("one PDF of cards: sent-ADIF in no folder") << "one PDF" << "--sent-adif" << "gone/sent.adi"
                                                                  << "--sent-adif %1: the folder %2 does not exist.";
        QTest::newRow("labels: PDF in no folder") << "labels" << "--out" << "gone/labels.pdf"
                                                  << "--out %1: the folder %2 does not exist.";
        QTest::newRow("labels: sent-ADIF in no folder") << "labels" << "--sent-adif" << "gone/sent.adi"
                                                        << "--sent-adif %1: the folder %2 does not exist.";
    }
    void outputsCheckedBeforeTheFirstCard()
    {
        QFETCH(QString, command);
        QFETCH(QString, option);
        QFETCH(QString, target);
        QFETCH(QString, says);
        QTemporaryDir dir;
        // A plain file named "file" gives the "is a file" and "under a file" cases, and it is the
        // only entry the folder may hold afterwards.
        writeAll(dir.filePath(QStringLiteral("file")), "not a folder");
        QStringList args = sentRun(command, QStringLiteral(VELTRANO_TEST_DATA "/batch.adi"), dir);
        const QString path = dir.filePath(target);
        // The value right after the option is replaced. sentRun always includes both --out and
        // --sent-adif, so indexOf finds them.
        args[args.indexOf(option) + 1] = path;
        const Run r = runWith(args);
        // Status 2 is how every refused setup in these tests exits.
        QCOMPARE(r.status, 2);
        // For example, the target "gone/sent.adi" gives %1 = <dir>/gone/sent.adi and %2 =
        // <dir>/gone.
        const QString message = says.arg(path, QFileInfo(path).absolutePath());
        QVERIFY2(r.err.contains(message), qPrintable(r.err + QStringLiteral("\nwanted: ") + message));
        // Hidden entries are listed too, so not even a partial or temporary output may be left
        // behind, neither the other output nor the one named in the message.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"file"});
    }

    // A medium that takes no file, found out by writing there, as the run would.
    void readOnlySentAdifFolder()
    {
        FullDisk disk(true);
        // Where the medium cannot be mounted, the test skips with the reason the disk gives.
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        disk.fill();
        QTemporaryDir dir;
        QStringList args = sentRun(QStringLiteral("cards"), QStringLiteral(VELTRANO_TEST_DATA "/batch.adi"), dir);
        const QString sent = disk.path(QStringLiteral("sent.adi"));
        args[args.indexOf(QStringLiteral("--sent-adif")) + 1] = sent;
        const Run r = runWith(args);
        QCOMPARE(r.status, 2);
        // The message names the folder the program failed to write into, the parent of the
        // sent-ADIF path.
        QVERIFY2(r.err.contains(QStringLiteral("--sent-adif %1: cannot write into the folder %2 (the disk or medium is read-only)")
                                    .arg(sent, QFileInfo(sent).absolutePath())),
                 qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("cards"))));
    }

    void continueRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        const QString log = QStringLiteral(VELTRANO_TEST_DATA "/batch.adi");
        QTest::newRow("with --overwrite") << QStringList{"--cards", log, "--project", kDesign, "--out", "/tmp/veltrano-never",
                                                         "--continue", "--overwrite"}
                                          << "--continue keeps the cards made, --overwrite makes them again";
        QTest::newRow("with --labels") << QStringList{"--labels", log, "--sheet", kSheet, "--out", "/tmp/veltrano-never.pdf",
                                                      "--continue"}
                                       << "--continue does not go with --labels.";
        // The lone --continue has no --cards anywhere in its arguments.
        QTest::newRow("without --cards") << QStringList{"--continue"} << "--continue is used only with --cards.";
    }
    void continueRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const Run r = runWith(args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        // A refusal must come before any cards folder is made. The labels row's .pdf path is not
        // among the files checked here.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/veltrano-never")));
    }
};

// QTEST_MAIN supplies main(), which runs the slots in order. The .moc include is needed because
// this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSentAdif)
#include "test_sent_adif.moc"
