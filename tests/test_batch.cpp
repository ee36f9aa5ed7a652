// Cards for a whole log, without windows: which contacts the filters choose, how contacts of
// one call share a card, the card file names, the batch's files (and none when it stops), and
// the sent contacts' ADIF read back by the reader.
#include "core/adif/adif_writer.h"
#include "core/batch/card_batch.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace veltrano;

namespace {
QsoList fixtureLog()
{
    const AdifResult r = import_adi(QStringLiteral(VELTRANO_TEST_DATA "/batch.adi"));
    return r.records;
}

QStringList calls(const QsoList &log, const QVector<qsizetype> &indices)
{
    QStringList out;
    for (qsizetype i : indices)
        out << log.value(i, QsoField::Call) + u'@' + contactDate(log, i);
    return out;
}

QVector<qsizetype> all(const QsoList &log)
{
    QVector<qsizetype> v;
    for (qsizetype i = 0; i < log.size(); ++i)
        v << i;
    return v;
}
} // namespace

class TestBatch : public QObject {
    Q_OBJECT
private slots:
    void readsTheFixture()
    {
        const AdifResult r = import_adi(QStringLiteral(VELTRANO_TEST_DATA "/batch.adi"));
        QCOMPARE(r.records.size(), 6);
        QCOMPARE(r.skipped, 1); // the record without a call
        const QsoList &log = r.records;
        // The list shows the frequency where there is one; the band is kept beside it.
        QCOMPARE(log.field(0, QsoField::Band), QStringLiteral("14.074"));
        QCOMPARE(log.value(0, QsoField::Band), QStringLiteral("20M"));
        QCOMPARE(contactBand(log, 1), QStringLiteral("40M")); // from 7.010 MHz
        QCOMPARE(contactBand(log, 2), QStringLiteral("40M")); // "40m" as written
        QCOMPARE(log.value(0, QsoField::QsoDate), QStringLiteral("20240105"));
        QCOMPARE(log.value(0, QsoField::TimeOn), QStringLiteral("1230"));
        QCOMPARE(log.field(0, QsoField::TimeOn), QStringLiteral("12:30"));
        QVERIFY(qslSent(log, 2));
        QVERIFY(!qslSent(log, 0) && !qslSent(log, 3));
    }

    void fixedLayoutKeepsItsDate()
    {
        const AdifResult r = import_adi(QStringLiteral(VELTRANO_TEST_DATA "/fixed.adi"));
        QVERIFY(r.fixedLayout);
        QVERIFY(r.records.size() > 0);
        QCOMPARE(r.records.value(0, QsoField::QsoDate), QStringLiteral("20060612"));
        QCOMPARE(r.records.field(0, QsoField::QsoDate), QStringLiteral("12.06.06"));
        QCOMPARE(r.records.at(0).note, parseFixedLine(QStringLiteral(
            "<qso_date:8:d>20060612<time_on:4>1230<time_off:4>1235<mode:3>SSB<band:3>20M<stx:1>7<call:6>QQ2XYZ"
            "<rst_sent:2>59<rst_rcvd:2>57<eor>")).note);
    }

    void filters_data()
    {
        QTest::addColumn<ContactFilter>("filter");
        QTest::addColumn<QStringList>("chosen");
        const auto f = [](auto set) {
            ContactFilter c;
            set(c);
            return c;
        };
        QTest::newRow("none") << ContactFilter{} << QStringList{"QQ2XYZ@20240105", "QQ3AB/P@20240110", "QQ2XYZ@20240201",
                                                                "QQ4CD@20240315", "QQ4CD@20240315", "qq2xyz@20240401"};
        QTest::newRow("since, inclusive") << f([](ContactFilter &c) { c.since = "20240201"; })
                                          << QStringList{"QQ2XYZ@20240201", "QQ4CD@20240315", "QQ4CD@20240315", "qq2xyz@20240401"};
        QTest::newRow("range") << f([](ContactFilter &c) { c.since = "20240110"; c.until = "20240315"; })
                               << QStringList{"QQ3AB/P@20240110", "QQ2XYZ@20240201", "QQ4CD@20240315", "QQ4CD@20240315"};
        QTest::newRow("band by BAND, any case") << f([](ContactFilter &c) { c.band = "20m"; })
                                                << QStringList{"QQ2XYZ@20240105", "qq2xyz@20240401"};
        QTest::newRow("band by frequency") << f([](ContactFilter &c) { c.band = "40M"; })
                                           << QStringList{"QQ3AB/P@20240110", "QQ2XYZ@20240201"};
        QTest::newRow("mode") << f([](ContactFilter &c) { c.mode = "fm"; }) << QStringList{"QQ4CD@20240315", "QQ4CD@20240315"};
        QTest::newRow("call text, any case") << f([](ContactFilter &c) { c.callText = "xyz"; })
                                             << QStringList{"QQ2XYZ@20240105", "QQ2XYZ@20240201", "qq2xyz@20240401"};
        QTest::newRow("call text with the slash") << f([](ContactFilter &c) { c.callText = "/p"; })
                                                  << QStringList{"QQ3AB/P@20240110"};
        // N, R (requested) and no field at all are not sent; only Y is.
        QTest::newRow("not yet sent") << f([](ContactFilter &c) { c.notSent = true; })
                                      << QStringList{"QQ2XYZ@20240105", "QQ3AB/P@20240110", "QQ4CD@20240315",
                                                     "QQ4CD@20240315", "qq2xyz@20240401"};
        QTest::newRow("all together") << f([](ContactFilter &c) { c.notSent = true; c.callText = "qq2"; c.band = "20M"; c.until = "20240331"; })
                                      << QStringList{"QQ2XYZ@20240105"};
    }
    void filters()
    {
        QFETCH(ContactFilter, filter);
        QFETCH(QStringList, chosen);
        const QsoList log = fixtureLog();
        QVector<qsizetype> got;
        for (qsizetype i = 0; i < log.size(); ++i)
            if (contactMatches(log, i, filter))
                got << i;
        QCOMPARE(calls(log, got), chosen);
    }

    void dateBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("bound"); // "!" for no date
        QTest::newRow("empty") << "" << "";
        QTest::newRow("day.month.year") << "05.01.2024" << "20240105";
        QTest::newRow("iso") << "2024-01-05" << "20240105";
        QTest::newRow("adif") << "20240105" << "20240105";
        QTest::newRow("no such day") << "31.02.2024" << "!";
        QTest::newRow("words") << "вчера" << "!";
    }
    void dateBounds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, bound);
        const auto got = parseDateBound(typed);
        QCOMPARE(got.value_or(QStringLiteral("!")), bound);
    }

    void perCallPutsTwoContactsOnACard()
    {
        const QsoList log = fixtureLog();
        const QVector<CardContacts> cards = groupContacts(log, all(log), Grouping::PerCall);
        // QQ2XYZ has three contacts (one in small letters): two cards, the first with two rows.
        const QVector<CardContacts> expected = {{0, 2}, {5, -1}, {1, -1}, {3, 4}};
        QCOMPARE(cards, expected);

        CardProject design = CardProject::initial();
        design.log_on = 1;
        design.second_row_on = 0;
        design.rows[1].date = QStringLiteral("design row 2");
        const CardProject two = cardProject(design, log, cards[0]);
        QCOMPARE(two.to_radio, QStringLiteral("QQ2XYZ"));
        QCOMPARE(two.rows[0].date, QStringLiteral("05.01.24"));
        QCOMPARE(two.rows[0].utc, QStringLiteral("12:30"));
        QCOMPARE(two.rows[0].mhz, QStringLiteral("14.074"));
        QCOMPARE(two.rows[0].two_way, QStringLiteral("FT8"));
        QCOMPARE(two.rows[0].rst, QStringLiteral("-10"));
        QCOMPARE(two.rows[1].date, QStringLiteral("01.02.24"));
        QCOMPARE(two.rows[1].utc, QStringLiteral("19:00"));
        QCOMPARE(two.rows[1].mhz, QStringLiteral("40m"));
        QCOMPARE(two.rows[1].rst, QStringLiteral("59"));
        QCOMPARE(two.second_row_on, 1);
        // A card of one contact is exactly the import list's copy: row 2 is the design's.
        const CardProject one = cardProject(design, log, cards[1]);
        QCOMPARE(one.to_radio, QStringLiteral("qq2xyz"));
        QCOMPARE(one.rows[1].date, QStringLiteral("design row 2"));
        QCOMPARE(one.second_row_on, 0);
        // The composed card shows both rows.
        const CardComposition c = composeBatchCard(design, CardComposition::initial(), log, cards[0]);
        QStringList shown;
        for (const CardText &t : c.cells)
            if (t.visible)
                shown << t.text;
        QVERIFY2(shown.contains(QStringLiteral("05.01.24")) && shown.contains(QStringLiteral("01.02.24")),
                 qPrintable(shown.join(u',')));
        // Per contact keeps the order chosen.
        const QVector<CardContacts> each = groupContacts(log, {4, 0}, Grouping::PerContact);
        QCOMPARE(each, (QVector<CardContacts>{{4, -1}, {0, -1}}));
    }

    void fileNames()
    {
        const QsoList log = fixtureLog();
        const QVector<CardContacts> cards = groupContacts(log, all(log), Grouping::PerContact);
        QCOMPARE(cardFileNames(log, cards, ExportFormat::Png),
                 (QStringList{"QQ2XYZ_20240105_1230.png", "QQ3AB-P_20240110_0815.png", "QQ2XYZ_20240201_1900.png",
                              "QQ4CD_20240315_0700.png", "QQ4CD_20240315_0700-2.png", "qq2xyz_20240401_1000.png"}));
        CardNames names;
        QCOMPARE(names.take("A", "jpg"), QStringLiteral("A.jpg"));
        QCOMPARE(names.take("A-2", "jpg"), QStringLiteral("A-2.jpg"));
        QCOMPARE(names.take("a", "jpg"), QStringLiteral("a-3.jpg")); // A-2 is taken, and case does not count
        QCOMPARE(names.take("A", "jpg"), QStringLiteral("A-4.jpg"));
    }

    void filesOneAtATimeAndNoneLeftWhenStopped()
    {
        QTemporaryDir dir;
        BatchPlan plan;
        plan.design = CardProject::initial();
        fillSample(plan.design);
        plan.log = fixtureLog();
        plan.cards = groupContacts(plan.log, all(plan.log), Grouping::PerContact);
        const QStringList names = cardFileNames(plan.log, plan.cards, ExportFormat::Jpeg);
        const BatchResult r = writeCardImages(plan, dir.path(), ExportFormat::Jpeg, 150,
                                              [](int done, int) { return done < 2; });
        QVERIFY(r.cancelled);
        QCOMPARE(r.made, 2);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{names[0], names[1]}));
        QImage first(dir.filePath(names[0]));
        QCOMPARE(first.size(), QSize(817, 514));

        // A PDF stopped half-way is not written at all; a whole one has a page a card.
        const QString pdf = dir.filePath("cards.pdf");
        const BatchResult stopped = writeCardPdf(plan, pdf, [](int done, int) { return done < 3; });
        QVERIFY(stopped.cancelled);
        QVERIFY(!QFile::exists(pdf));
        const BatchResult whole = writeCardPdf(plan, pdf);
        QCOMPARE(whole.made, 6);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 6);
    }

    void sentAdifReadsBack()
    {
        const QsoList log = fixtureLog();
        const QVector<qsizetype> sent = {0, 1, 5};
        const QByteArray bytes = writeSentAdif(log, sent, QDate(2024, 5, 6));
        const AdifResult back = readAdif(bytes);
        QCOMPARE(back.skipped, 0);
        QCOMPARE(back.records.size(), sent.size());
        for (qsizetype k = 0; k < sent.size(); ++k) {
            for (QsoField f : {QsoField::Call, QsoField::QsoDate, QsoField::TimeOn, QsoField::Band, QsoField::Freq,
                               QsoField::Mode, QsoField::RstSent, QsoField::RstRcvd})
                QCOMPARE(back.records.value(k, f), log.value(sent[k], f));
            QCOMPARE(back.records.value(k, QsoField::QslSent), QStringLiteral("Y"));
            QCOMPARE(back.records.value(k, QsoField::QslsDate), QStringLiteral("20240506"));
            QCOMPARE(back.records.value(k, QsoField::QslSentVia), QStringLiteral("B"));
        }
        QCOMPARE(back.records.value(1, QsoField::Call), QStringLiteral("QQ3AB/P"));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestBatch t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_batch.moc"
