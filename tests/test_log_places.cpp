// A log read for a long run keeps only where each record lies in its file; the sent-ADIF reads
// the records again from there. What it reads must be the record the list holds, byte for byte,
// and a log changed since must never give another contact's text.
#include "core/adif/adif_reader.h"
#include "core/adif/adif_writer.h"

#include <QBuffer>
#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace veltrano;

namespace {
// Two records as a logger writes them, each from its first tag to its end-of-record tag; the
// second in Windows-1251 (its NAME is "Иван").
const QByteArray kFirst = "<CALL:5>K1ABC <QSO_DATE:8>20240105 <TIME_ON:4>1230 <NAME:4>Olga <APP_X_RIG:3>IC7 ";
const QByteArray kSecond = "<call:6>UA3XYZ <qso_date:8>20240106 <name:4>\xc8\xe2\xe0\xed\n  ";

// The core's own words (the program's language is Russian until a translation is loaded).
const QString kChanged = QStringLiteral("лог изменился после чтения: запись %1 (%2)");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

AdifResult readPlaces(const QString &path)
{
    AdifOptions o;
    o.wholeRecords = true;
    o.placesOnly = true;
    return import_adi(path, {}, o);
}

QByteArray sentThroughPlaces(const AdifResult &log, const QString &path, QString *error)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    LogRecordReader records(path);
    QVector<qsizetype> all;
    for (qsizetype i = 0; i < log.records.size(); ++i)
        all << i;
    *error = writeSentAdif(out, log.records, all, SentAdifOptions{}, log.headerText, &records);
    return bytes;
}
} // namespace

class TestLogPlaces : public QObject {
    Q_OBJECT
private slots:
    void recordsReadAgain_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QByteArray>>("records");
        QTest::addColumn<bool>("byPlace");
        const QByteArray body = kFirst + "<EOR>\r\n" + kSecond + "<eor>\n";
        QTest::newRow("header of text") << "Log of K1ABC\n<ADIF_VER:5>3.1.4 <EOH>\n" + body
                                        << QList<QByteArray>{kFirst, kSecond} << true;
        QTest::newRow("no header") << body << QList<QByteArray>{kFirst, kSecond} << true;
        QTest::newRow("UTF-8 mark") << "\xEF\xBB\xBF<ADIF_VER:5>3.1.4<EOH>" + body << QList<QByteArray>{kFirst, kSecond} << true;
        // UTF-16 is read as the UTF-8 it becomes: no place in the file is that text, so kept whole.
        QStringEncoder utf16(QStringConverter::Utf16LE);
        const QByteArray wide = "\xFF\xFE" + QByteArray(utf16.encode(QString::fromLatin1(kFirst + "<EOR>\n")));
        QTest::newRow("UTF-16, kept whole") << wide << QList<QByteArray>{kFirst} << false;
    }
    void recordsReadAgain()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<QByteArray>, records);
        QFETCH(bool, byPlace);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.adi"));
        writeFile(path, file);
        const AdifResult log = readPlaces(path);
        QCOMPARE(log.records.size(), qsizetype(records.size()));
        LogRecordReader reader(path);
        for (qsizetype i = 0; i < records.size(); ++i) {
            QCOMPARE(log.records.recordPlace(i).isValid(), byPlace);
            if (byPlace) {
                QVERIFY(log.records.record(i).isEmpty()); // not held twice
                const auto text = reader.text(log.records, i);
                QVERIFY2(text, qPrintable(reader.error()));
                QCOMPARE(*text, records[i]);
                QCOMPARE(file.mid(log.records.recordPlace(i).offset, records[i].size()), records[i]);
            } else {
                QCOMPARE(log.records.record(i).toByteArray(), records[i]);
            }
        }
        // The fields the list shows come from the kept values, not the places.
        QCOMPARE(log.records.value(0, QsoField::Call), QStringLiteral("K1ABC"));
        QCOMPARE(log.records.field(0, QsoField::QsoDate), QStringLiteral("05.01.24"));
        // Every field of every record is in the sent-ADIF, in the log's own bytes.
        QString error;
        const QByteArray sent = sentThroughPlaces(log, path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(sent.contains("<NAME:4>Olga <APP_X_RIG:3>IC7 <QSL_SENT:1>Y"));
        if (records.size() > 1)
            QVERIFY(sent.contains("<name:4>\xc8\xe2\xe0\xed <QSL_SENT:1>Y"));
        QCOMPARE(sent.count("<EOR>"), records.size());
    }

    // The log changed between the reading and the writing: the sent-ADIF is refused with the
    // reason, never written from whatever now lies at the old places.
    void changedLogRefused_data()
    {
        QTest::addColumn<QByteArray>("now"); // the file's new bytes; empty: the file is gone
        QTest::addColumn<QString>("says");
        const QByteArray before = "<ADIF_VER:5>3.1.4<EOH>" + kFirst + "<EOR>\n" + kSecond + "<EOR>\n";
        QByteArray otherCall = before;
        otherCall.replace("UA3XYZ", "UA3XYQ");
        QByteArray otherDate = before;
        otherDate.replace("20240106", "20240107");
        QTest::newRow("another call in its place") << otherCall << kChanged.arg(2).arg(QStringLiteral("UA3XYZ"));
        QTest::newRow("another date in its place") << otherDate << kChanged.arg(2).arg(QStringLiteral("UA3XYZ"));
        QTest::newRow("cut short") << before.left(before.size() - 20) << kChanged.arg(2).arg(QStringLiteral("UA3XYZ"));
        QTest::newRow("moved by a line") << "\n" + before << kChanged.arg(1).arg(QStringLiteral("K1ABC"));
        QTest::newRow("gone") << QByteArray() << QStringLiteral("лог не читается снова");
    }
    void changedLogRefused()
    {
        QFETCH(QByteArray, now);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.adi"));
        writeFile(path, "<ADIF_VER:5>3.1.4<EOH>" + kFirst + "<EOR>\n" + kSecond + "<EOR>\n");
        const AdifResult log = readPlaces(path);
        QCOMPARE(log.records.size(), 2);
        if (now.isEmpty())
            QVERIFY(QFile::remove(path));
        else
            writeFile(path, now);
        QString error;
        sentThroughPlaces(log, path, &error);
        QVERIFY2(error.startsWith(says), qPrintable(error));
    }
};

QTEST_MAIN(TestLogPlaces)
#include "test_log_places.moc"
