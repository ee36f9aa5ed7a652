// --sort bureau on the command line: the card files named in the bureau's order, the labels
// naming their packets, the packets counted in the summary, the country file from --cty or the
// user's choice, and the refusals (no country file says where it comes from; nothing written).
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace veltrano::test;

namespace {
const QString kLog = QStringLiteral(VELTRANO_TEST_DATA "/bureau/bureau.adi");
const QString kCty = QStringLiteral(VELTRANO_TEST_DATA "/cty/cty.csv");
const QString kProject = QStringLiteral(VELTRANO_TEST_DATA "/initial.qso");
// The label sheet is given inline in the custom: form, so the labels tests need no sheet from the
// settings.
const QString kSheet = QStringLiteral("custom:paper=210x297,label=63.5x38.1,grid=3x7,margin=7.2x15.1,pitch=66x38.1");

// The program in English, its per-user settings in `config`.
Run run(const QStringList &args, const QString &config)
{
    QProcess p;
    // Starts from the test's own environment and takes away the display variables, so the program
    // runs as a command-line tool with no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    setTestLocale(env);
    // Settings are read from and written to `config`, so the user's own settings are never read or
    // changed.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELTRANO_EXE), args);
    // After two minutes without an end, an empty Run comes back and the caller's status check
    // fails.
    if (!p.waitForFinished(120000))
        return {};
    // A crash gives -1, so it can never pass as success (0) or as a refusal (2).
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The calls in the bureau's order, worked out by hand from the fixture's country file.
const QStringList kOrder = {"3A2MW", "DL1AA", "EA8/DL1AA", "DL1AA", "DL2BB/EA8", "OE/MW2XYZ", "IT9ABC", "K1ABC/P",
                            "W1AW", "K2ABC/4", "VP2VI", "K4ABC", "W4ABC", "AA4XY", "WB4XYZ", "K9XYZ", "N0ABC",
                            "K1ENT", "KH6ABC", "UA3ABC", "UA9XYZ", "UA9ABC", "DL1AA/MM", "Q1ZZZ"};
// The same packets and counts as the library test, in the English wording the program prints here.
const QStringList kPackets = {"3A Monaco: 1", "DL Fed. Rep. of Germany: 4", "GW Wales: 1", "I Italy: 1",
                              "K United States: 10", "KH6 Hawaii: 2", "UA European Russia: 2", "UA9 Asiatic Russia: 1",
                              "/MM and /AM, no bureau: 1", "country not found: 1", "Total: 24",
                              "No country in the country file for: Q1ZZZ"};
} // namespace

class TestBureauCommand : public QObject {
    Q_OBJECT
private slots:
    void cardsInTheBureausOrder_data()
    {
        QTest::addColumn<bool>("stored"); // the country file from the settings, not --cty
        QTest::newRow("--cty") << false;
        QTest::newRow("chosen in the settings") << true;
    }
    // Run once with --cty and once with country_file in Veltrano.ini under `config`, so both ways
    // of finding the country file must give the same order.
    void cardsInTheBureausOrder()
    {
        QFETCH(bool, stored);
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("config"));
        QStringList args = {QStringLiteral("--cards"), kLog, QStringLiteral("--project"), kProject, QStringLiteral("--out"),
                            dir.filePath(QStringLiteral("cards")), QStringLiteral("--dpi"), QStringLiteral("96"),
                            QStringLiteral("--sort"), QStringLiteral("bureau")};
        if (stored) {
            QVERIFY(QDir().mkpath(config + QStringLiteral("/Veltrano")));
            writeAll(config + QStringLiteral("/Veltrano/Veltrano.ini"), "[General]\ncountry_file=" + kCty.toUtf8() + "\n");
        } else {
            args << QStringLiteral("--cty") << kCty;
        }
        const Run r = run(args, config);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        for (const QString &line : kPackets)
            QVERIFY2(r.out.contains(QStringLiteral("  ") + line + u'\n'), qPrintable(line + QStringLiteral(" in ") + r.out));
        // A folder listing is the bureau's order: "07_IT9ABC_20240120_1400.png".
        const QStringList files = QDir(dir.filePath(QStringLiteral("cards"))).entryList(QDir::Files, QDir::Name);
        QStringList calls;
        for (const QString &f : files) {
            // The listing comes sorted by name, and the nth file must start with n in two digits,
            // so 7 gives "07_".
            QVERIFY2(f.startsWith(QStringLiteral("%1_").arg(calls.size() + 1, 2, 10, QChar(u'0'))), qPrintable(f));
            // The second field between underscores is the call, with '-' turned back into '/':
            // "03_EA8-DL1AA_..." gives "EA8/DL1AA".
            calls << f.section(u'_', 1, 1).replace(u'-', u'/');
        }
        QCOMPARE(calls, kOrder);
    }

    void labelsNameTheirPackets()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        const Run r = run({QStringLiteral("--labels"), kLog, QStringLiteral("--out"), pdf, QStringLiteral("--sheet"), kSheet,
                           QStringLiteral("--sort"), QStringLiteral("bureau"), QStringLiteral("--cty"), kCty},
                          dir.filePath(QStringLiteral("config")));
        QVERIFY2(r.status == 0, qPrintable(r.err));
        for (const QString &line : kPackets)
            QVERIFY2(r.out.contains(line), qPrintable(line));
        QProcess text;
        // pdftotext prints the PDF's text on standard output, so the packet titles can be looked
        // for on the printed labels; the tool must be installed.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *packet : {"3A Monaco", "Fed. Rep. of Germany", "K United States", "KH6 Hawaii", "UA9 Asiatic Russia"})
            QVERIFY2(words.contains(QLatin1String(packet)), packet);
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        // Each row gives the arguments and text the refusal must contain. OUT stands in each row
        // for a path that refused() makes in its own folder.
        const QString sort = QStringLiteral("--sort"), bureau = QStringLiteral("bureau"), cty = QStringLiteral("--cty");
        const QStringList cards = {QStringLiteral("--cards"), kLog, QStringLiteral("--project"), kProject,
                                   QStringLiteral("--out"), QStringLiteral("OUT")};
        const QStringList labels = {QStringLiteral("--labels"), kLog, QStringLiteral("--sheet"), kSheet,
                                    QStringLiteral("--out"), QStringLiteral("OUT")};
        QTest::newRow("cards: no such country file") << cards + QStringList{sort, bureau, cty, QStringLiteral("/nonexistent/cty.csv")}
                                                     << "hamradio-files";
        QTest::newRow("labels: no such country file") << labels + QStringList{sort, bureau, cty, QStringLiteral("/nonexistent/cty.csv")}
                                                      << "/nonexistent/cty.csv";
        QTest::newRow("labels: a folder as country file") << labels + QStringList{sort, bureau, cty, QStringLiteral(VELTRANO_TEST_DATA)}
                                                          << "--cty FILE";
        QTest::newRow("cards: a log as country file") << cards + QStringList{sort, bureau, cty, kLog} << "cty.csv format";
        QTest::newRow("an unknown order") << cards + QStringList{sort, QStringLiteral("prefix")} << "--sort must be log, call or bureau";
        QTest::newRow("--cty without the bureau") << labels + QStringList{cty, kCty} << "--cty is used only with --sort bureau";
        QTest::newRow("--sort alone") << QStringList{sort, bureau} << "--sort is used only with --cards or --labels";
    }
    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        // The anchored pattern replaces only an argument that is exactly OUT, leaving "--out" and
        // every path alone.
        args.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), out);
        const Run r = run(args, dir.filePath(QStringLiteral("config")));
        // Every refusal must exit with status 2, name its reason on standard error and leave no
        // output behind.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY2(!QFileInfo::exists(out), "nothing is written");
    }
};

// A full application object, unlike the library test, though every check here runs the program as
// a separate process.
QTEST_MAIN(TestBureauCommand)
#include "test_bureau_command.moc"
