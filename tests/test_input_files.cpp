// What is not a file, or not a file of its kind's size, is refused by every reader at once: a
// FIFO, a device, a folder and a 2 GB sparse file as a log, a project, a picture and a label
// database, each with its reason, without blocking, and in little memory. A log's field longer
// than any logger writes skips its record.
#include "core/adif/adif_reader.h"
#include "core/files/input_file.h"
#include "core/files/picture_file.h"
#include "core/files/project_file.h"
#include "core/render/label_sheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

using namespace veltrano;

namespace {
// The process's peak resident memory so far, in megabytes.
qint64 peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    return -1;
}

enum class Input { Fifo, DevZero, Folder, Sparse2G };
enum class Reader { Log, Project, Picture, LabelDatabase };

// What each reader must say, in its words (the program's source language).
const char *expectedWords(Input in)
{
    switch (in) {
    case Input::Fifo: return "канал FIFO";
    case Input::DevZero: return "устройство";
    case Input::Folder: return "папка";
    case Input::Sparse2G: return "";
    }
    return "";
}
} // namespace

class InputFilesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString make(Input in, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        switch (in) {
        case Input::Fifo: {
            const int made = ::mkfifo(QFile::encodeName(path).constData(), 0600);
            return made == 0 ? path : QString();
        }
        case Input::DevZero: return QStringLiteral("/dev/zero");
        case Input::Folder: return QDir(m_dir.path()).mkdir(name) ? path : QString();
        case Input::Sparse2G: {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(2) << 30))
                return {};
            return path;
        }
        }
        return {};
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void nothingButAFileIsRead_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("reader");
        const char *inputs[] = {"FIFO", "/dev/zero", "folder", "2 GB sparse file"};
        const char *readers[] = {"log", "project", "picture", "label database"};
        for (int i = 0; i < 4; ++i)
            for (int r = 0; r < 4; ++r)
                QTest::addRow("%s as %s", inputs[i], readers[r]) << i << r;
    }
    void nothingButAFileIsRead()
    {
        QFETCH(int, input);
        QFETCH(int, reader);
        const Input in = Input(input);
        const QString name = QStringLiteral("in-%1-%2").arg(input).arg(reader);
        QElapsedTimer clock;
        clock.start();
        QString said;
        switch (Reader(reader)) {
        case Reader::Log: {
            const QString path = make(in, name + QStringLiteral(".adi"));
            QVERIFY(!path.isEmpty());
            const AdifResult r = import_adi(path);
            QCOMPARE(r.records.size(), 0);
            // A 2 GB file of zeros is no text: refused from its first block.
            said = in == Input::Sparse2G ? (r.binary ? QStringLiteral("binary") : r.openError) : r.openError;
            if (in == Input::Sparse2G)
                QCOMPARE(said, QStringLiteral("binary"));
            break;
        }
        case Reader::Project: {
            const QString path = make(in, name + QStringLiteral(".qso"));
            QVERIFY(!path.isEmpty());
            const OpenedProject r = openProjectAt(path, CardProject::initial());
            QCOMPARE(r.error, ProjectOpenError::Unreadable);
            said = r.reason;
            if (in == Input::Sparse2G)
                QVERIFY2(said.contains(QString::fromUtf8("слишком велик")), qPrintable(said));
            break;
        }
        case Reader::Picture: {
            const QString path = make(in, name + QStringLiteral(".png"));
            QVERIFY(!path.isEmpty());
            QString error;
            QVERIFY(readPicture(path, &error).isNull());
            said = error;
            QVERIFY(!said.isEmpty());
            break;
        }
        case Reader::LabelDatabase: {
            // The database is a folder of *-templates.xml: one of them is no file.
            const QString folder = m_dir.filePath(name);
            QVERIFY(QDir().mkpath(folder));
            const QString path = folder + QStringLiteral("/bad-templates.xml");
            if (in == Input::DevZero)
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
            else if (in == Input::Folder)
                QVERIFY(QDir().mkpath(path));
            else if (in == Input::Fifo)
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(2) << 30));
            }
            const LabelDatabase db = readLabelDatabase(folder);
            QCOMPARE(db.notes.size(), 1);
            said = db.notes.first();
            QVERIFY2(said.startsWith(QStringLiteral("bad-templates.xml: ")), qPrintable(said));
            break;
        }
        }
        if (*expectedWords(in))
            QVERIFY2(said.contains(QString::fromUtf8(expectedWords(in))), qPrintable(said));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(peakMb() < 200, qPrintable(QStringLiteral("%1 MB").arg(peakMb())));
    }

    // One 50 MB call among sane records: its record is skipped (and counted), the others read,
    // in memory that stays a small multiple of the file.
    void aHugeFieldSkipsItsRecord()
    {
        const QString path = m_dir.filePath(QStringLiteral("huge-field.adi"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<CALL:5>K1ABC<QSO_DATE:8>20240101<TIME_ON:4>1200<BAND:3>20M<MODE:2>CW<EOR>\n");
            const qint64 huge = qint64(50) << 20;
            f.write("<CALL:" + QByteArray::number(huge) + ">");
            const QByteArray block(1 << 20, 'Q');
            for (qint64 k = 0; k < huge; k += block.size())
                f.write(block);
            f.write("<QSO_DATE:8>20240102<MODE:2>CW<EOR>\n");
            f.write("<CALL:5>K2ABC<QSO_DATE:8>20240103<TIME_ON:4>1300<BAND:3>40M<MODE:2>CW<EOR>\n");
            // The longest field a logger writes still reads.
            f.write("<CALL:5>K3ABC<NOTES:65536>" + QByteArray(65536, 'n') + "<EOR>\n");
        }
        const qint64 before = peakMb();
        const AdifResult r = import_adi(path);
        QCOMPARE(r.records.size(), 3);
        QCOMPARE(r.skipped, 1);
        QCOMPARE(r.records.value(0, QsoField::Call), QStringLiteral("K1ABC"));
        QCOMPARE(r.records.value(1, QsoField::Call), QStringLiteral("K2ABC"));
        QCOMPARE(r.records.value(2, QsoField::Call), QStringLiteral("K3ABC"));
        // The file is 50 MB: its bytes once, and little else.
        QVERIFY2(peakMb() - before < 150, qPrintable(QStringLiteral("%1 MB more").arg(peakMb() - before)));
    }
};

QTEST_GUILESS_MAIN(InputFilesTest)
#include "test_input_files.moc"
