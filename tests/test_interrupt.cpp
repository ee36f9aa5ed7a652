// A command-line run stopped from its terminal (Ctrl+C, SIGTERM, SIGHUP) keeps its record: the
// cards on disk are whole and the sent-ADIF names exactly them; --continue makes the rest.
#include "pty_run.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace veltrano::test;

namespace {
const QString kExe = QStringLiteral(VELTRANO_EXE);
const QString kDesign = QStringLiteral(VELTRANO_TEST_DATA "/initial.qso");

// A log of `n` contacts, each with its own call, so a card's file name tells its contact.
QStringList writeLog(const QString &path, int n)
{
    QByteArray text = "Generated log\n<ADIF_VER:5>3.1.4 <PROGRAMID:6>TESTLG <EOH>\n";
    QStringList calls;
    for (int i = 0; i < n; ++i) {
        const QByteArray call = "QQ" + QByteArray::number(i % 10) + char('A' + i / 10 % 26) + char('A' + i / 260 % 26)
                                + char('A' + i / 6760 % 26);
        calls << QString::fromLatin1(call);
        text += "<CALL:" + QByteArray::number(call.size()) + ">" + call + " <QSO_DATE:8>20240105 <TIME_ON:4>1230"
                + " <BAND:3>20M <MODE:2>CW <RST_SENT:3>599 <EOR>\n";
    }
    writeAll(path, text);
    return calls;
}

// The calls of the card files in `folder` (CALL_YYYYMMDD_HHMM.png), each file checked whole
// by its PNG end chunk.
QSet<QString> cardCalls(const QString &folder, QStringList *broken = nullptr)
{
    QSet<QString> calls;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QByteArray bytes = readAll(QDir(folder).filePath(name));
        if (broken && !bytes.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)))
            *broken << name;
        calls.insert(name.section(u'_', 0, 0));
    }
    return calls;
}

// Files a writer left half-way (anything hidden: the atomic writer's temporary files).
QStringList leftOver(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression(QStringLiteral("^\\.")));
}

// The calls of the records of a sent-ADIF, read by their tags.
QStringList sentCalls(const QString &path)
{
    const QByteArray text = readAll(path);
    QStringList calls;
    static const QRegularExpression tag(QStringLiteral("<CALL:(\\d+)>"), QRegularExpression::CaseInsensitiveOption);
    const QString s = QString::fromLatin1(text);
    for (auto m = tag.globalMatch(s); m.hasNext();) {
        const auto match = m.next();
        calls << s.mid(match.capturedEnd(), match.captured(1).toInt());
    }
    return calls;
}

int numberBefore(const QString &text, const QString &words)
{
    const auto m = QRegularExpression(QStringLiteral("(\\d+) ") + QRegularExpression::escape(words)).match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of each page of a PDF as pdftotext (Poppler, another program than ours) reads it; empty
// where it cannot read the file.
QStringList pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

enum class Stop { CtrlC, Term, Hup };
void stopRun(PtyRun &run, Stop how)
{
    if (how == Stop::CtrlC)
        run.type("\x03");
    else
        run.signal(how == Stop::Term ? SIGTERM : SIGHUP);
}
} // namespace
Q_DECLARE_METATYPE(Stop)

class TestInterrupt : public QObject {
    Q_OBJECT
private slots:
    void cardsStoppedThenContinued_data()
    {
        QTest::addColumn<Stop>("how");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("Ctrl+C") << Stop::CtrlC << 130 << "SIGINT";
        QTest::newRow("SIGTERM") << Stop::Term << 143 << "SIGTERM";
        QTest::newRow("SIGHUP") << Stop::Hup << 129 << "SIGHUP";
    }
    void cardsStoppedThenContinued()
    {
        QFETCH(Stop, how);
        QFETCH(int, status);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        const QStringList all = writeLog(log, 60);
        const QString out = dir.filePath(QStringLiteral("cards"));
        const QString sent = dir.filePath(QStringLiteral("sent.adi"));
        const QStringList args{QStringLiteral("--cards"), log, QStringLiteral("--project"), kDesign, QStringLiteral("--out"),
                               out, QStringLiteral("--dpi"), QStringLiteral("600"), QStringLiteral("--sent-adif"), sent};

        PtyRun run(kExe, args);
        QVERIFY(run.started());
        // Once a few cards are there, and while the rest are being made.
        QVERIFY2(run.waitUntil([&] { return cardCalls(out).size() >= 3; }, 60000), qPrintable(run.shown()));
        stopRun(run, how);
        QCOMPARE(run.finish(30000), status);

        QStringList broken;
        const QSet<QString> made = cardCalls(out, &broken);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u' ')));
        QVERIFY2(leftOver(out).isEmpty(), qPrintable(leftOver(out).join(u' ')));
        QVERIFY2(made.size() >= 3 && made.size() < all.size(), qPrintable(run.shown()));
        // The record names exactly the cards on disk, each once.
        const QStringList first = sentCalls(sent);
        QCOMPARE(first.size(), made.size());
        QCOMPARE(QSet<QString>(first.cbegin(), first.cend()), made);
        const QString shown = run.shown();
        QCOMPARE(numberBefore(shown, QStringLiteral("card(s) made in")), made.size());
        QVERIFY2(shown.contains(QStringLiteral("stopped by %1: %2 card(s) not made (--continue makes them)")
                                    .arg(name).arg(all.size() - made.size())),
                 qPrintable(shown));

        // Without --continue or --overwrite the cards there are not touched.
        const Run refused = runProgramAt(kExe, args);
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("--continue keeps them")), qPrintable(refused.err));

        QHash<QString, QDateTime> before;
        for (const QFileInfo &f : QDir(out).entryInfoList(QDir::Files))
            before.insert(f.fileName(), f.lastModified());
        // The resolution names no file: the rest are made quicker.
        const Run rest = runProgramAt(kExe, args + QStringList{QStringLiteral("--continue"), QStringLiteral("--dpi"),
                                                               QStringLiteral("96")});
        QVERIFY2(rest.status == 0, qPrintable(rest.err));
        QCOMPARE(cardCalls(out, &broken), QSet<QString>(all.cbegin(), all.cend()));
        QVERIFY(broken.isEmpty());
        QCOMPARE(numberBefore(rest.out, QStringLiteral("card(s) already there kept")), made.size());
        QCOMPARE(numberBefore(rest.out, QStringLiteral("card(s) made in")), all.size() - made.size());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(QFileInfo(QDir(out).filePath(it.key())).lastModified() == it.value(), qPrintable(it.key()));
        // Its record names every card of both runs, each once.
        const QStringList both = sentCalls(sent);
        QCOMPARE(both.size(), all.size());
        QCOMPARE(QSet<QString>(both.cbegin(), both.cend()), QSet<QString>(all.cbegin(), all.cend()));
    }

    // A second Ctrl+C ends the program at once, leaving no part of a file; --continue then
    // still makes the rest and names them all.
    void secondCtrlCEndsAtOnce()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        const QStringList all = writeLog(log, 40);
        const QString out = dir.filePath(QStringLiteral("cards"));
        const QString sent = dir.filePath(QStringLiteral("sent.adi"));
        const QStringList args{QStringLiteral("--cards"), log, QStringLiteral("--project"), kDesign, QStringLiteral("--out"),
                               out, QStringLiteral("--dpi"), QStringLiteral("1200"), QStringLiteral("--sent-adif"), sent};
        PtyRun run(kExe, args);
        QVERIFY(run.started());
        QVERIFY2(run.waitUntil([&] { return cardCalls(out).size() >= 2; }, 60000), qPrintable(run.shown()));
        // The second comes while the first stop still waits for the card being encoded (a
        // quarter of a second and more at this resolution).
        run.type("\x03");
        QTest::qWait(40);
        run.type("\x03");
        QElapsedTimer ending;
        ending.start();
        QCOMPARE(run.finish(30000), 130);
        QVERIFY2(ending.elapsed() < 2000, qPrintable(QString::number(ending.elapsed())));
        QStringList broken;
        const QSet<QString> made = cardCalls(out, &broken);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u' ')));
        QVERIFY2(leftOver(out).isEmpty(), qPrintable(leftOver(out).join(u' ')));
        QVERIFY(made.size() < all.size());
        QVERIFY2(!QFile::exists(sent), "the run ended by the first signal, not at once by the second");

        const Run rest = runProgramAt(kExe, args + QStringList{QStringLiteral("--continue"), QStringLiteral("--dpi"),
                                                               QStringLiteral("96")});
        QVERIFY2(rest.status == 0, qPrintable(rest.err));
        QCOMPARE(numberBefore(rest.out, QStringLiteral("card(s) already there kept")), made.size());
        const QStringList both = sentCalls(sent);
        QCOMPARE(QSet<QString>(both.cbegin(), both.cend()), QSet<QString>(all.cbegin(), all.cend()));
        QCOMPARE(both.size(), all.size());
    }

    // The labels' PDF is one file: stopped while it is drawn, none is written and no contact
    // is marked as sent, so the next run starts afresh without --overwrite.
    void labelsStopped_data()
    {
        QTest::addColumn<Stop>("how");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("Ctrl+C") << Stop::CtrlC << 130 << "SIGINT";
        QTest::newRow("SIGTERM") << Stop::Term << 143 << "SIGTERM";
    }
    void labelsStopped()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/libglabels-3.0/templates/avery-iso-templates.xml")))
            QSKIP("glabels-data is not installed");
        QFETCH(Stop, how);
        QFETCH(int, status);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        const QStringList all = writeLog(log, 20000);
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        const QString sent = dir.filePath(QStringLiteral("sent.adi"));
        const QStringList args{QStringLiteral("--labels"), log, QStringLiteral("--sheet"), QStringLiteral("Avery L7160"),
                               QStringLiteral("--out"), pdf, QStringLiteral("--sent-adif"), sent};
        PtyRun run(kExe, args);
        QVERIFY(run.started());
        static const QRegularExpression drawing(QStringLiteral("label sheet ([1-9]\\d+|[2-9]) of"));
        QVERIFY2(run.waitUntil([&] { return run.shown().contains(drawing); }, 60000), qPrintable(run.shown()));
        stopRun(run, how);
        QCOMPARE(run.finish(30000), status);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!QFile::exists(sent));
        QVERIFY2(leftOver(dir.path()).isEmpty(), qPrintable(leftOver(dir.path()).join(u' ')));
        QVERIFY2(run.shown().contains(QStringLiteral("stopped by %1: the labels' PDF %2 not written").arg(name, pdf)),
                 qPrintable(run.shown()));

        const Run again = runProgramAt(kExe, args);
        QVERIFY2(again.status == 0, qPrintable(again.err));
        QVERIFY(readAll(pdf).startsWith("%PDF-"));
        QCOMPARE(sentCalls(sent).size(), all.size());
    }

    // One PDF of all cards, stopped: the PDF is finished with the cards made so far and the
    // sent-ADIF names exactly those, page by page; --continue makes the whole file again.
    void onePdfStoppedThenContinued_data()
    {
        QTest::addColumn<Stop>("how");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("Ctrl+C") << Stop::CtrlC << 130 << "SIGINT";
        QTest::newRow("SIGTERM") << Stop::Term << 143 << "SIGTERM";
    }
    void onePdfStoppedThenContinued()
    {
        QFETCH(Stop, how);
        QFETCH(int, status);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        const QStringList all = writeLog(log, 5000);
        const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
        const QString sent = dir.filePath(QStringLiteral("sent.adi"));
        const QStringList args{QStringLiteral("--cards"), log, QStringLiteral("--project"), kDesign, QStringLiteral("--out"),
                               pdf, QStringLiteral("--sent-adif"), sent};
        PtyRun run(kExe, args);
        QVERIFY(run.started());
        static const QRegularExpression drawing(QStringLiteral("card ([1-9]\\d\\d+) of"));
        QVERIFY2(run.waitUntil([&] { return run.shown().contains(drawing); }, 60000), qPrintable(run.shown()));
        stopRun(run, how);
        QCOMPARE(run.finish(30000), status);
        QVERIFY2(leftOver(dir.path()).isEmpty(), qPrintable(leftOver(dir.path()).join(u' ')));

        const QStringList pages = pdfPages(pdf);
        const QStringList first = sentCalls(sent);
        QVERIFY2(pages.size() >= 100 && pages.size() < all.size(), qPrintable(run.shown()));
        QCOMPARE(first.size(), pages.size());
        // Page k is the card of the k-th contact the sent-ADIF names, in the log's order.
        for (qsizetype k = 0; k < pages.size(); ++k) {
            QCOMPARE(first[k], all[k]);
            QVERIFY2(pages[k].contains(all[k]), qPrintable(QStringLiteral("page %1: %2").arg(k + 1).arg(pages[k])));
        }
        const QString shown = run.shown();
        QCOMPARE(numberBefore(shown, QStringLiteral("card(s) made in")), pages.size());
        QVERIFY2(shown.contains(QStringLiteral("stopped by %1: the PDF ends with the cards made, %2 not made")
                                    .arg(name).arg(all.size() - pages.size())),
                 qPrintable(shown));

        // Not replaced without being asked; --continue makes it whole, and its record names all.
        const Run refused = runProgramAt(kExe, args);
        QCOMPARE(refused.status, 2);
        QCOMPARE(pdfPages(pdf).size(), pages.size());
        const Run rest = runProgramAt(kExe, args + QStringList{QStringLiteral("--continue")});
        QVERIFY2(rest.status == 0, qPrintable(rest.err));
        QVERIFY2(rest.err.contains(QStringLiteral("made whole again")), qPrintable(rest.err));
        QCOMPARE(pdfPages(pdf).size(), all.size());
        QCOMPARE(sentCalls(sent), all);
    }

    // A second signal while the one PDF is being written ends the program at once and removes
    // the part file the pages were going into: nothing half-written stays in the folder. The two
    // come while the program is held (two of one kind would merge into one), so both are taken
    // while the pages are still being drawn.
    void secondSignalLeavesNoPart_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("Ctrl+C, then SIGTERM") << int(SIGINT) << int(SIGTERM);
        QTest::newRow("SIGHUP, then Ctrl+C") << int(SIGHUP) << int(SIGINT);
    }
    void secondSignalLeavesNoPart()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        writeLog(log, 20000);
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        const QString pdf = QDir(out).filePath(QStringLiteral("cards.pdf"));
        const QString sent = QDir(out).filePath(QStringLiteral("sent.adi"));
        PtyRun run(kExe, {QStringLiteral("--cards"), log, QStringLiteral("--project"), kDesign, QStringLiteral("--out"), pdf,
                          QStringLiteral("--sent-adif"), sent});
        QVERIFY(run.started());
        QVERIFY2(run.waitUntil([&] { return run.shown().contains(QStringLiteral("card 1")); }, 60000), qPrintable(run.shown()));
        run.signal(SIGSTOP);
        // The pages are going into their part file now.
        QVERIFY2(leftOver(out).size() == 1 && leftOver(out).first().endsWith(QStringLiteral(".part")),
                 qPrintable(leftOver(out).join(u' ')));
        if (first == SIGINT)
            run.type("\x03");
        else
            run.signal(first);
        if (second == SIGINT)
            run.type("\x03");
        else
            run.signal(second);
        QTest::qWait(100); // the terminal's Ctrl+C reaches the program
        run.signal(SIGCONT);
        QElapsedTimer ending;
        ending.start();
        // Taken by two threads at once, either may be the first: the status is the other's.
        const int status = run.finish(30000);
        QVERIFY2(status == 128 + first || status == 128 + second, qPrintable(QString::number(status)));
        QVERIFY2(ending.elapsed() < 2000, qPrintable(QString::number(ending.elapsed())));
        QVERIFY2(leftOver(out).isEmpty(), qPrintable(leftOver(out).join(u' ')));
        // Whatever is there is whole: a PDF Poppler reads, a record naming exactly its pages.
        if (QFile::exists(pdf)) {
            const QStringList pages = pdfPages(pdf);
            QVERIFY(!pages.isEmpty());
            if (QFile::exists(sent))
                QCOMPARE(sentCalls(sent).size(), pages.size());
        } else {
            QVERIFY(!QFile::exists(sent));
        }
    }

    // A card file cut short (a copy interrupted, a damaged disk) is made again by --continue;
    // the whole ones stay.
    void continueRemakesACardCutShort()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("log.adi"));
        const QStringList all = writeLog(log, 3);
        const QString out = dir.filePath(QStringLiteral("cards"));
        const QStringList args{QStringLiteral("--cards"), log, QStringLiteral("--project"), kDesign, QStringLiteral("--out"),
                               out, QStringLiteral("--dpi"), QStringLiteral("96")};
        QCOMPARE(runProgramAt(kExe, args).status, 0);
        const QString cut = QDir(out).filePath(all[1] + QStringLiteral("_20240105_1230.png"));
        QByteArray bytes = readAll(cut);
        QVERIFY(bytes.size() > 100);
        bytes.chop(bytes.size() / 2);
        writeAll(cut, bytes);
        const Run rest = runProgramAt(kExe, args + QStringList{QStringLiteral("--continue")});
        QVERIFY2(rest.status == 0, qPrintable(rest.err));
        QCOMPARE(numberBefore(rest.out, QStringLiteral("card(s) already there kept")), 2);
        QCOMPARE(numberBefore(rest.out, QStringLiteral("card(s) made in")), 1);
        QVERIFY(readAll(cut).endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)));
    }
};

QTEST_MAIN(TestInterrupt)
#include "test_interrupt.moc"
