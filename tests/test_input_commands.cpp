// The command line given what is not a file: a FIFO, /dev/zero, a folder and a 2 GB sparse file as
// the log of --cards and --labels and as the project of --export and --cards. Each ends at once
// with exit code 2 and a message naming the input, in little memory. A FIFO and a huge file where
// the per-user settings are do not hold the start: the run goes on and says what was not read.
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace veltrano::test;

namespace {
struct Result {
    int code = -100;
    QString err;
    qint64 ms = 0;
};

// The largest peak memory of any child run so far, in megabytes.
qint64 childrenPeakMb()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_maxrss / 1024;
}
} // namespace

class InputCommandsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_config;

    Result run(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        setTestLocale(env, QStringLiteral("ru_RU.UTF-8"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.path());
        QElapsedTimer clock;
        clock.start();
        p.start(QStringLiteral(VELTRANO_EXE), args);
        Result r;
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            r.err = QStringLiteral("still running after 20 s");
            return r;
        }
        r.ms = clock.elapsed();
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    QString input(const QString &kind)
    {
        const QString path = m_dir.filePath(kind);
        if (QFileInfo::exists(path) || kind == QStringLiteral("/dev/zero"))
            return kind == QStringLiteral("/dev/zero") ? kind : path;
        if (kind == QStringLiteral("fifo"))
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
        else if (kind == QStringLiteral("folder"))
            QDir().mkpath(path);
        else {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.resize(qint64(2) << 30);
        }
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_config = m_dir.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(m_config));
        writeAll(m_dir.filePath(QStringLiteral("log.adi")),
                 "<CALL:5>K1ABC<QSO_DATE:8>20240101<TIME_ON:4>1200<BAND:3>20M<MODE:2>CW<RST_SENT:3>599<EOR>\n");
        QVERIFY(QFile::copy(QStringLiteral(VELTRANO_TEST_DATA "/initial.qso"), m_dir.filePath(QStringLiteral("card.qso"))));
    }

    void notAFileEndsAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("command");
        for (const char *kind : {"fifo", "/dev/zero", "folder", "sparse-2g"})
            for (const char *command : {"cards-log", "labels-log", "export-project", "cards-project"})
                QTest::addRow("%s as %s", kind, command) << QString::fromLatin1(kind) << QString::fromLatin1(command);
    }
    void notAFileEndsAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, command);
        const QString bad = input(kind);
        const QString out = m_dir.filePath(QStringLiteral("out-") + QString(QTest::currentDataTag()).replace(u'/', u'-'));
        QStringList args;
        if (command == u"cards-log")
            args = {QStringLiteral("--cards"), bad, QStringLiteral("--project"), QStringLiteral("card.qso"), QStringLiteral("--out"), out};
        else if (command == u"labels-log")
            args = {QStringLiteral("--labels"), bad, QStringLiteral("--sheet"), QStringLiteral("Avery L7160"), QStringLiteral("--out"),
                    out + QStringLiteral(".pdf")};
        else if (command == u"export-project")
            args = {QStringLiteral("--export"), out + QStringLiteral(".png"), QStringLiteral("--project"), bad};
        else
            args = {QStringLiteral("--cards"), QStringLiteral("log.adi"), QStringLiteral("--project"), bad, QStringLiteral("--out"), out};
        const Result r = run(args);
        QVERIFY2(r.code == 2, qPrintable(QStringLiteral("exit %1: %2").arg(r.code).arg(r.err)));
        QVERIFY2(r.err.contains(QFileInfo(bad).fileName()), qPrintable(r.err));
        QVERIFY2(childrenPeakMb() < 200, qPrintable(QStringLiteral("%1 MB").arg(childrenPeakMb())));
        // Nothing was made.
        QVERIFY(!QFileInfo::exists(out + QStringLiteral(".png")) && !QFileInfo::exists(out + QStringLiteral(".pdf")));
    }

    // A FIFO and a 2 GB file where the per-user settings are: the run does its work and says
    // which settings it did not read; the files stay as they were.
    void strangeSettingsDoNotHoldTheStart()
    {
        const QString folder = m_config + QStringLiteral("/Veltrano");
        QVERIFY(QDir().mkpath(folder));
        // Every per-user settings file a window reads, the cards and labels windows' choices too.
        const QStringList fifos = {QStringLiteral("Veltrano.ini"), QStringLiteral("labels.ini"), QStringLiteral("printers.ini"),
                                   QStringLiteral("cards.ini")};
        for (const QString &name : fifos)
            QCOMPARE(::mkfifo(QFile::encodeName(folder + u'/' + name).constData(), 0600), 0);
        {
            QFile huge(folder + QStringLiteral("/Veltrano.conf"));
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(2) << 30));
        }
        const QString out = m_dir.filePath(QStringLiteral("cards-with-strange-settings"));
        const Result r = run({QStringLiteral("--cards"), QStringLiteral("log.adi"), QStringLiteral("--project"),
                              QStringLiteral("card.qso"), QStringLiteral("--out"), out});
        QVERIFY2(r.code == 0, qPrintable(QStringLiteral("exit %1: %2").arg(r.code).arg(r.err)));
        for (const QString &name : fifos + QStringList{QStringLiteral("Veltrano.conf")})
            QVERIFY2(r.err.contains(name), qPrintable(name + QStringLiteral(" not named: ") + r.err));
        QCOMPARE(QDir(out).entryList(QDir::Files).size(), 1);
        // Said in the program's language, which is chosen after the settings are looked at.
        const Result en = run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--cards"), QStringLiteral("log.adi"),
                               QStringLiteral("--project"), QStringLiteral("card.qso"), QStringLiteral("--out"), out,
                               QStringLiteral("--overwrite")});
        QVERIFY2(en.code == 0, qPrintable(en.err));
        QVERIFY2(en.err.contains(QStringLiteral("not a file (a FIFO)")) && en.err.contains(QStringLiteral("file too large (2048 MB)")),
                 qPrintable(en.err));
        QVERIFY(QFileInfo(folder + QStringLiteral("/Veltrano.ini")).isFile() == false);
        QCOMPARE(QFileInfo(folder + QStringLiteral("/Veltrano.conf")).size(), qint64(2) << 30);
        QVERIFY2(childrenPeakMb() < 200, qPrintable(QStringLiteral("%1 MB").arg(childrenPeakMb())));
        for (const QString &name : fifos)
            QFile::remove(folder + u'/' + name);
        QFile::remove(folder + QStringLiteral("/Veltrano.conf"));
    }
};

QTEST_MAIN(InputCommandsTest)
#include "test_input_commands.moc"
