// veltrano --labels: mailing labels for a log as one PDF at the sheet's size, and the refusals.
#include "small_disk.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace veltrano::test;

namespace {
Run runProgram(const QStringList &args) { return runProgramAt(QStringLiteral(VELTRANO_EXE), args); }

// Runs an external tool, waits up to 30 s and returns only its standard output as UTF-8. Its exit
// status and standard error are dropped, so a tool that is missing or fails yields an empty
// string, and the check on its text fails instead of this call.
QString tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The shared log fixture. The test that passes it as --out works on a copy instead, so the
// committed file is never at risk.
const QString kLog = QStringLiteral(VELTRANO_TEST_DATA "/batch.adi");
} // namespace

class TestLabelsCommand : public QObject {
    Q_OBJECT
private slots:
    // One full run on an A4 sheet of 21 labels, starting at label 20. Three labels fill labels 20
    // and 21 of the first sheet and spill one onto a second sheet, hence "3 label(s) on 2
    // sheet(s)" and two PDF pages.
    void labelsPdf()
    {
        // Named sheets such as Avery L7160 are looked up in the glabels template files, so the
        // test is skipped when they are absent.
        if (!QFile::exists(QStringLiteral("/usr/share/libglabels-3.0/templates/avery-iso-templates.xml")))
            QSKIP("glabels-data is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        const QString sent = dir.filePath(QStringLiteral("sent.adi"));
        const Run r = runProgram({QStringLiteral("--labels"), kLog, QStringLiteral("--sheet"), QStringLiteral("Avery L7160"),
                                  QStringLiteral("--out"), pdf, QStringLiteral("--per-call"), QStringLiteral("--sort"),
                                  QStringLiteral("call"), QStringLiteral("--my-call"), QStringLiteral("R3ABC"),
                                  QStringLiteral("--start"), QStringLiteral("20"), QStringLiteral("--sent-adif"), sent});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("3 label(s) on 2 sheet(s) of Avery L7160")), qPrintable(r.out));
        const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
        // 595 x 842 points is A4 (210 x 297 mm at 72 points per inch). The optional fraction
        // allows pdfinfo to print a rounded width.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842"))), qPrintable(info));
        // The newline after the count keeps a page count such as 20 from passing as 2.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
        // Text stays text: it is found in the PDF and its fonts are embedded.
        const QString text = tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The call signs, the sender's call given by --my-call and the fixed captions must all
        // come back as extractable text, not as pictures of text.
        for (const char *s : {"QQ2XYZ", "QQ3AB/P", "QQ4CD", "PSE QSL", "R3ABC", "To Radio"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        // With --sort call, QQ2XYZ must come before QQ3AB/P in the text.
        QVERIFY(text.indexOf(QStringLiteral("QQ2XYZ")) < text.indexOf(QStringLiteral("QQ3AB/P")));
        QVERIFY(tool(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("LiberationSans")));
        const QByteArray adif = readAll(sent);
        // Six contacts are marked while three labels were made. With --per-call one label carries
        // the contacts of its call, and each contact on a label gets QSL_SENT Y in the sent ADIF.
        QCOMPARE(adif.count("<QSL_SENT:1>Y"), 6);
    }

    // Each row gives the arguments, the exit status expected and a piece of the message expected
    // on standard error. Status 2 is for refused arguments, and only the last row expects 1.
    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        const QString l = QStringLiteral("--labels"), s = QStringLiteral("--sheet"), o = QStringLiteral("--out");
        // A fixed path shared by every row. refused() checks that it still does not exist, so no
        // refused run may create its output.
        const QString out = QStringLiteral("/tmp/veltrano-labels-never.pdf");
        const QString avery = QStringLiteral("Avery L7160");
        QTest::newRow("no such sheet") << QStringList{l, kLog, s, QStringLiteral("Avery L9999"), o, out} << 2
                                       << "no label sheet \"Avery L9999\"";
        // The label width is written with a letter O in place of a zero, so the pair does not
        // parse as two numbers.
        QTest::newRow("custom: not a number")
            << QStringList{l, kLog, s, QStringLiteral("custom:paper=210x297,label=7Ox37,grid=3x8,margin=0x0"), o, out}
            << 2 << "label=7Ox37 is not two numbers";
        // Nine rows of 37 mm labels need 333 mm, more than the 297 mm paper height.
        QTest::newRow("custom: off the paper")
            << QStringList{l, kLog, s, QStringLiteral("custom:paper=210x297,label=70x37,grid=3x9,margin=0x0"), o, out}
            << 2 << "run off the paper";
        // A horizontal pitch of 50 mm is below the 70 mm label width, so neighbouring labels would
        // overlap.
        QTest::newRow("custom: overlapping")
            << QStringList{l, kLog, s, QStringLiteral("custom:paper=210x297,label=70x37,grid=2x2,margin=0x0,pitch=50x40"), o, out}
            << 2 << "pitch must be at least";
        // The sheet holds 21 labels, so 22 is one past its end, while 20 is accepted in labelsPdf.
        QTest::newRow("start past the sheet") << QStringList{l, kLog, s, avery, o, out, QStringLiteral("--start"), QStringLiteral("22")}
                                              << 2 << "has 21 labels";
        QTest::newRow("start zero") << QStringList{l, kLog, s, avery, o, out, QStringLiteral("--start"), QStringLiteral("0")}
                                    << 2 << "--start must be a whole number";
        QTest::newRow("per-label alone") << QStringList{l, kLog, s, avery, o, out, QStringLiteral("--per-label"), QStringLiteral("5")}
                                         << 2 << "--per-label goes with --per-call";
        QTest::newRow("bad sort") << QStringList{l, kLog, s, avery, o, out, QStringLiteral("--sort"), QStringLiteral("prefix")}
                                  << 2 << "--sort must be log, call or bureau";
        QTest::newRow("bad qsl") << QStringList{l, kLog, s, avery, o, out, QStringLiteral("--qsl"), QStringLiteral("maybe")}
                                 << 2 << "--qsl must be";
        QTest::newRow("no out") << QStringList{l, kLog, s, avery} << 2 << "--labels needs --out";
        QTest::newRow("start without labels") << QStringList{QStringLiteral("--start"), QStringLiteral("3")} << 2
                                              << "--start is used only with --labels";
        QTest::newRow("with a project") << QStringList{l, kLog, s, avery, o, out, QStringLiteral("--project"), QStringLiteral("x.qso")}
                                        << 2 << "--project does not go with --labels";
        QTest::newRow("log missing") << QStringList{l, QStringLiteral("/nonexistent/log.adi"), s, avery, o, out} << 2
                                     << "cannot read the log";
        // The arguments are valid but the filter on call ZZZZ matches no contact. That is reported
        // with status 1 rather than 2.
        QTest::newRow("filters leave none") << QStringList{l, kLog, s, avery, o, out, QStringLiteral("--call"), QStringLiteral("ZZZZ")}
                                            << 1 << "the filters leave none";
    }
    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, says);
        if (!QFile::exists(QStringLiteral("/usr/share/libglabels-3.0/templates/avery-iso-templates.xml")))
            QSKIP("glabels-data is not installed");
        const Run r = runProgram(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/veltrano-labels-never.pdf")));
    }

    // No --sheet: the sheet of the user's paper (LC_PAPER before LANG); the labels' dates in the
    // form of the program's language.
    void defaultSheetAndDateFromTheLocale_data()
    {
        QTest::addColumn<QString>("lang");
        // An empty value leaves LC_PAPER out of the child's environment entirely.
        QTest::addColumn<QString>("paper"); // LC_PAPER, empty: unset
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("date");  // 5 January 2024 as the labels print it
        // The sheet follows the paper locale and the date form follows the language. en_GB shares
        // the English date with en_US but takes the A4 sheet.
        QTest::newRow("ru_RU") << "ru_RU.UTF-8" << "" << "Avery L7160" << "05.01.24";
        QTest::newRow("en_US") << "en_US.UTF-8" << "" << "Avery 5160" << "05 JAN 2024";
        QTest::newRow("en_GB") << "en_GB.UTF-8" << "" << "Avery L7160" << "05 JAN 2024";
        // LC_PAPER names US paper while LANG is Russian. The sheet follows LC_PAPER and the date
        // keeps the Russian form.
        QTest::newRow("LC_PAPER=en_US, LANG=ru_RU") << "ru_RU.UTF-8" << "en_US.UTF-8" << "Avery 5160" << "05.01.24";
    }
    void defaultSheetAndDateFromTheLocale()
    {
        QFETCH(QString, lang);
        QFETCH(QString, paper);
        QFETCH(QString, sheet);
        QFETCH(QString, date);
        // This checks the US template file because Avery 5160 is expected in some rows.
        if (!QFile::exists(QStringLiteral("/usr/share/libglabels-3.0/templates/avery-us-templates.xml")))
            QSKIP("glabels-data is not installed");
        QTemporaryDir tmp;
        const QString out = tmp.filePath(QStringLiteral("labels.pdf"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // DISPLAY is removed so the command line runs without a display server.
        env.remove(QStringLiteral("DISPLAY"));
        setTestLocale(env, lang);
        // Any LC_PAPER inherited from the test's own environment is removed first, so only the row
        // decides it.
        env.remove(QStringLiteral("LC_PAPER"));
        if (!paper.isEmpty())
            env.insert(QStringLiteral("LC_PAPER"), paper);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELTRANO_EXE), {QStringLiteral("--labels"), kLog, QStringLiteral("--out"), out});
        QVERIFY(p.waitForFinished(120000));
        // Both streams are joined, because the sheet name is searched for wherever the program
        // prints it.
        const QString said = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(p.exitCode() == 0, qPrintable(said));
        // Either form of the message that names the sheet is accepted.
        QVERIFY2(said.contains(sheet + u':') || said.contains(sheet + QStringLiteral(" in ")), qPrintable(said));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), out, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(date), qPrintable(printed));
    }

    // --out naming the log, even with --overwrite, is refused and leaves the log whole: aimed
    // at a copy, so that a fault cannot spoil the committed fixture.
    void outIsTheLog()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/libglabels-3.0/templates/avery-iso-templates.xml")))
            QSKIP("glabels-data is not installed");
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        // The run is aimed at a copy so that a fault cannot spoil the fixture. The copy must begin
        // as the fixture does.
        QVERIFY(QFile::copy(kLog, log));
        const QByteArray before = readAll(log);
        QVERIFY(before.startsWith("Test log"));
        const QString sheet = QStringLiteral("Avery L7160");
        // The second path spells the same file with "./". The refusal must hold when the strings
        // differ but the file is the same.
        for (const QString &out : {log, dir.filePath(QStringLiteral("./log.adi"))}) {
            const Run r = runProgram({QStringLiteral("--labels"), log, QStringLiteral("--sheet"), sheet, QStringLiteral("--out"),
                                      out, QStringLiteral("--overwrite")});
            QCOMPARE(r.status, 2);
            QVERIFY2(r.err.contains(QStringLiteral("names the log itself")), qPrintable(r.err));
            QCOMPARE(readAll(log), before);
        }
        // Only the log remains, hidden files included, so neither an output nor a temporary file
        // was left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("log.adi")});
    }

    // This test needs no skip: a custom sheet does not use the glabels database. Eight rows of 37
    // mm plus 0.5 mm margins top and bottom fill exactly 297 mm.
    void existingPdfKept()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        writeAll(pdf, "old");
        const QStringList args{QStringLiteral("--labels"), kLog, QStringLiteral("--sheet"),
                               QStringLiteral("custom:paper=210x297,label=70x37,grid=3x8,margin=0x0.5"),
                               QStringLiteral("--out"), pdf};
        Run r = runProgram(args);
        QCOMPARE(r.status, 2);
        // Without --overwrite the existing file is refused with status 2 and a message naming the
        // option. The old contents must be untouched.
        QVERIFY(r.err.contains(QStringLiteral("--overwrite")));
        QCOMPARE(readAll(pdf), QByteArray("old"));
        // The same arguments plus --overwrite must replace the file with a PDF.
        r = runProgram(args + QStringList{QStringLiteral("--overwrite")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(readAll(pdf).startsWith("%PDF"));
    }

    // A full disk or a read-only medium: the system's reason, status 2, no file and no
    // temporary file left; the sent ADIF is not written for labels that were not.
    void unwritable_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("full disk") << false;
        QTest::newRow("read-only medium") << true;
    }
    void unwritable()
    {
        QFETCH(bool, readOnly);
        FullDisk disk(readOnly);
        // When the small disk cannot be mounted here, the test is skipped with the reason it
        // gives.
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        disk.fill();
        QTemporaryDir dir;
        const QString sent = dir.filePath(QStringLiteral("sent.adi"));
        const Run r = runProgram({QStringLiteral("--labels"), kLog, QStringLiteral("--sheet"),
                                  QStringLiteral("custom:paper=210x297,label=70x37,grid=3x8,margin=0x0.5"),
                                  QStringLiteral("--out"), disk.path(QStringLiteral("labels.pdf")),
                                  QStringLiteral("--sent-adif"), sent});
        QCOMPARE(r.status, 2);
        // The message must state the system's reason, which depends on the row: "read-only" or "no
        // space".
        QVERIFY2(r.err.contains(QStringLiteral("cannot write")) && r.err.contains(readOnly ? QStringLiteral("read-only")
                                                                                      : QStringLiteral("no space")),
                 qPrintable(r.err));
        // No success line naming the labels is printed.
        QVERIFY(!r.out.contains(QStringLiteral("label(s)")));
        QVERIFY(!QFile::exists(disk.path(QStringLiteral("labels.pdf"))));
        // The filter matches any name containing ".part", so a leftover partial file of any name
        // fails the check.
        QVERIFY(QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")).isEmpty());
        // The sent ADIF is checked last: with no PDF written, it must not exist either.
        QVERIFY(!QFile::exists(sent));
    }
};

QTEST_MAIN(TestLabelsCommand)
#include "test_labels_command.moc"
