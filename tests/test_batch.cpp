// Cards for a whole log, without windows: which contacts the filters choose, how contacts of
// one call share a card, the card file names, the batch's files (and none when it stops), and
// the sent contacts' ADIF read back by the reader.
#include "core/adif/adif_writer.h"
#include "core/batch/card_batch.h"
#include "core/render/card_painter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeZone>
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

using Field = std::array<QByteArray, 3>; // name in capitals, type, value

QVector<Field> fieldsOf(QByteArrayView record)
{
    QVector<Field> out;
    forEachAdifField(record, [&out](const AdifField &f) {
        out.append({f.name.toByteArray().toUpper(), f.type.toByteArray(), f.value.toByteArray()});
    });
    return out;
}

// The fields a sent record may change: the sent mark, its date, and the route where one is given.
QVector<Field> withoutQsl(QVector<Field> fields, const QString &via)
{
    fields.removeIf([&via](const Field &f) {
        return f[0] == "QSL_SENT" || f[0] == "QSLSDATE" || (!via.isEmpty() && f[0] == "QSL_SENT_VIA");
    });
    return fields;
}

// The records adif-parser-ts reads from each file; empty where node or the package is missing.
QJsonArray parseWithAdifParserTs(const QStringList &filesAndEncodings)
{
    const QString modules = QStringLiteral(VELTRANO_NODE_DIR "/node_modules");
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()
        || !QFileInfo::exists(modules + QStringLiteral("/adif-parser-ts")))
        return {};
    QProcess node;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NODE_PATH"), modules);
    node.setProcessEnvironment(env);
    node.start(QStringLiteral("node"), QStringList{QStringLiteral(VELTRANO_NODE_SCRIPT)} + filesAndEncodings);
    if (!node.waitForFinished(60000) || node.exitCode() != 0) {
        qWarning() << node.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(node.readAllStandardOutput()).array();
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
        // The fixed layout's note is the line's last characters, "or>" of "<eor>".
        QCOMPARE(r.records.at(0).note, QStringLiteral("or>"));
        QCOMPARE(r.records.field(0, QsoField::Call), QStringLiteral("QQ2XYZ"));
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

    void notSentLeavesOutSentAndIgnored_data()
    {
        QTest::addColumn<QByteArray>("qslSent");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Y sent") << QByteArray("<QSL_SENT:1>Y") << false;
        QTest::newRow("y sent") << QByteArray("<QSL_SENT:1>y") << false;
        QTest::newRow("I ignore") << QByteArray("<QSL_SENT:1>I") << false;
        QTest::newRow("N not yet") << QByteArray("<QSL_SENT:1>N") << true;
        QTest::newRow("R requested") << QByteArray("<QSL_SENT:1>R") << true;
        QTest::newRow("Q queued") << QByteArray("<QSL_SENT:1>Q") << true;
        QTest::newRow("empty") << QByteArray("<QSL_SENT:0>") << true;
        QTest::newRow("no field") << QByteArray() << true;
    }
    void notSentLeavesOutSentAndIgnored()
    {
        QFETCH(QByteArray, qslSent);
        QFETCH(bool, kept);
        const AdifResult r = readAdif("<CALL:5>K1ABC" + qslSent + "<EOR>");
        ContactFilter f;
        f.notSent = true;
        QCOMPARE(contactMatches(r.records, 0, f), kept);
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
        QTest::newRow("as the list shows it") << "31.01.24" << "20240131";
        QTest::newRow("two-digit year, last century") << "31.12.99" << "19991231";
        QTest::newRow("as an English card prints it") << "05 JAN 2024" << "20240105";
        QTest::newRow("month in small letters, one-digit day") << "5 dec 2023" << "20231205";
        QTest::newRow("no such month") << "05 JAX 2024" << "!";
        QTest::newRow("no 30 February") << "30 FEB 2024" << "!";
        QTest::newRow("leap day") << "29 FEB 2024" << "20240229";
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
        design.second_row_on = 1;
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
        QCOMPARE(two.rows[1].mhz, QStringLiteral("40M")); // as QSL cards write bands
        QCOMPARE(two.rows[1].rst, QStringLiteral("59"));
        QCOMPARE(two.second_row_on, 1);
        // A card of one contact keeps row 2's lines but says nothing there: the design's sample
        // row is no contact of the log.
        const CardProject one = cardProject(design, log, cards[1]);
        QCOMPARE(one.to_radio, QStringLiteral("QQ2XYZ")); // a QSL card writes calls in capitals
        for (const QString &cell : {one.rows[1].date, one.rows[1].utc, one.rows[1].mhz, one.rows[1].two_way, one.rows[1].rst})
            QCOMPARE(cell, QString());
        QCOMPARE(one.second_row_on, 1);
        // The composed card shows both rows.
        const CardComposition c = composeBatchCard(design, CardComposition::initial(), log, cards[0]);
        QStringList shown;
        for (const CardText &t : c.cells)
            if (t.visible)
                shown << t.text;
        QVERIFY2(shown.contains(QStringLiteral("05.01.24")) && shown.contains(QStringLiteral("01.02.24")),
                 qPrintable(shown.join(u',')));
        // A design without row 2 gets one contact a card, the call's contacts in turn: a row the
        // user never placed would grow over the texts below the log.
        design.second_row_on = 0;
        QCOMPARE(groupContacts(log, all(log), Grouping::PerCall, false),
                 (QVector<CardContacts>{{0, -1}, {2, -1}, {5, -1}, {1, -1}, {3, -1}, {4, -1}}));
        const CardProject unplaced = cardProject(design, log, cards[0]);
        QCOMPARE(unplaced.second_row_on, 0);
        QCOMPARE(unplaced.rows[1].date, QStringLiteral("design row 2"));
        // Per contact keeps the order chosen.
        const QVector<CardContacts> each = groupContacts(log, {4, 0}, Grouping::PerContact);
        QCOMPARE(each, (QVector<CardContacts>{{4, -1}, {0, -1}}));
    }

    // One card names one route: contacts of a call with different QSL managers, or with and
    // without one, never share a card; a manager written in small letters is the same manager.
    void perCallKeepsEachRouteApart()
    {
        const AdifResult r = readAdif(
            "<CALL:6>UA9XYZ<QSO_DATE:8>20240101<TIME_ON:4>0900<BAND:3>40M<MODE:3>SSB<QSL_VIA:5>RK9AA<EOR>\n"
            "<CALL:6>UA9XYZ<QSO_DATE:8>20240102<TIME_ON:4>0900<BAND:3>40M<MODE:3>SSB<EOR>\n"
            "<CALL:6>ua9xyz<QSO_DATE:8>20240103<TIME_ON:4>0900<BAND:3>20M<MODE:2>CW<QSL_VIA:5>rk9aa<EOR>\n"
            "<CALL:6>UA9XYZ<QSO_DATE:8>20240104<TIME_ON:4>0900<BAND:3>20M<MODE:2>CW<QSL_VIA:5>UA9AA<EOR>\n"
            "<CALL:6>UA9XYZ<QSO_DATE:8>20240105<TIME_ON:4>0900<BAND:3>20M<MODE:2>CW<EOR>\n");
        QCOMPARE(r.records.size(), 5);
        QVector<qsizetype> chosen = {0, 1, 2, 3, 4};
        QCOMPARE(groupContacts(r.records, chosen, Grouping::PerCall),
                 (QVector<CardContacts>{{0, 2}, {1, 4}, {3, -1}}));
        QCOMPARE(groupContacts(r.records, chosen, Grouping::PerCall, false),
                 (QVector<CardContacts>{{0, -1}, {2, -1}, {1, -1}, {4, -1}, {3, -1}}));
    }

    // A declared length that runs one byte into the next tag ends the value at that tag, never
    // at a '<' of its text; the sent-ADIF gives the logger the whole note back.
    void aLengthRunningIntoATagEndsThere()
    {
        const QByteArray note = "His power was > 10 Watts & < 100 Watts. Antenna: a dipole at 12 m, QTH Kyiv.";
        const QByteArray record = "<CALL:5>K1ABC<QSO_DATE:8>20240105<TIME_ON:4>1230<BAND:3>20M<MODE:2>CW<NOTES:"
                                  + QByteArray::number(note.size() + 1) + ">" + note + "<EOR>";
        AdifOptions whole;
        whole.wholeRecords = true;
        const AdifResult r = readAdif(record, {}, whole);
        QCOMPARE(r.records.size(), 1);
        QByteArray read;
        forEachAdifField(r.records.record(0), [&](const AdifField &f) {
            if (f.name == "NOTES")
                read = f.value.toByteArray();
        });
        QCOMPARE(read, note);
        const QByteArray sent = writeSentAdif(r.records, {0}, {});
        QVERIFY2(sent.contains("<NOTES:" + QByteArray::number(note.size()) + ">" + note + " "), sent.constData());
    }

    // The card shows what the log says: the submode, the call in capitals, the frequency in MHz
    // as hams write it, and the date in the chosen form.
    void cardShowsTheLog_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("form");
        QTest::addColumn<QStringList>("expected"); // call, date, mhz, mode
        QTest::newRow("submode, lower-case call") << QByteArray("<CALL:6>ua3abc<QSO_DATE:8>20240105<FREQ:9>14.074000<MODE:4>MFSK<SUBMODE:3>FT4")
                                                  << int(DateForm::DdMmYy) << QStringList{"UA3ABC", "05.01.24", "14.074", "FT4"};
        QTest::newRow("2 m, six decimals") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20240131<FREQ:10>147.330000<MODE:2>FM")
                                           << int(DateForm::DdMmYyyy) << QStringList{"K1ABC", "31.01.2024", "147.330", "FM"};
        QTest::newRow("23 cm, one decimal") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20240229<FREQ:6>1296.2<MODE:3>SSB")
                                            << int(DateForm::Iso) << QStringList{"K1ABC", "2024-02-29", "1296.200", "SSB"};
        QTest::newRow("40 m, decimal comma") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20241201<FREQ:5>7,194<MODE:2>CW")
                                             << int(DateForm::DdMonYyyy) << QStringList{"K1ABC", "01 DEC 2024", "7.194", "CW"};
        QTest::newRow("band alone, no date") << QByteArray("<CALL:5>K1ABC<BAND:3>20M<MODE:2>CW")
                                             << int(DateForm::DdMonYyyy) << QStringList{"K1ABC", "", "20M", "CW"};
        // The frequency as the log wrote it: at least three decimals, more where the log gives them.
        QTest::newRow("136 kHz, four decimals") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20240105<FREQ:6>0.1375<MODE:2>CW")
                                                << int(DateForm::DdMmYy) << QStringList{"K1ABC", "05.01.24", "0.1375", "CW"};
        QTest::newRow("FT8 on 20 m, 14.0745") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20240105<FREQ:9>14.074500<MODE:3>FT8")
                                              << int(DateForm::DdMmYy) << QStringList{"K1ABC", "05.01.24", "14.0745", "FT8"};
        QTest::newRow("3 cm, six decimals") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20240105<FREQ:12>10368.100000<MODE:3>SSB")
                                            << int(DateForm::DdMmYy) << QStringList{"K1ABC", "05.01.24", "10368.100", "SSB"};
        QTest::newRow("whole MHz, leading zero") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20240105<FREQ:2>07<MODE:2>CW")
                                                 << int(DateForm::DdMmYy) << QStringList{"K1ABC", "05.01.24", "7.000", "CW"};
        QTest::newRow("no number: as written") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20240105<FREQ:4>7MHz<MODE:2>CW")
                                               << int(DateForm::DdMmYy) << QStringList{"K1ABC", "05.01.24", "7MHz", "CW"};
        // Band, mode and submode in capitals, as QSL cards write them.
        QTest::newRow("small letters") << QByteArray("<CALL:5>k1abc<QSO_DATE:8>20240105<BAND:3>20m<MODE:3>ssb")
                                       << int(DateForm::DdMmYy) << QStringList{"K1ABC", "05.01.24", "20M", "SSB"};
        QTest::newRow("small submode") << QByteArray("<CALL:5>K1ABC<QSO_DATE:8>20240105<BAND:3>20m<MODE:4>mfsk<SUBMODE:3>ft4")
                                       << int(DateForm::DdMmYy) << QStringList{"K1ABC", "05.01.24", "20M", "FT4"};
    }
    void cardShowsTheLog()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, form);
        QFETCH(QStringList, expected);
        const AdifResult r = readAdif(record + "<EOR>");
        QCOMPARE(r.records.size(), 1);
        CardProject design = CardProject::initial();
        const CardProject p = cardProject(design, r.records, {0, -1}, DateForm(form));
        QCOMPARE((QStringList{p.to_radio, p.rows[0].date, p.rows[0].mhz, p.rows[0].two_way}), expected);
        // The mode filter finds the contact by its mode and by its submode.
        ContactFilter f;
        f.mode = expected[3].toLower();
        QVERIFY(contactMatches(r.records, 0, f));
        f.mode = r.records.value(0, QsoField::Mode);
        QVERIFY(contactMatches(r.records, 0, f));
        QCOMPARE(dateFormFor(QString::fromLatin1(kDateFormNames[form])), std::optional<DateForm>(DateForm(form)));
    }

    // A long portable call and a VHF frequency stay whole inside their cells of the log table at
    // every resolution: drawn smaller, never cut at the cell's edges.
    void logTableTextFitsItsCell_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 dpi") << 96;
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
    }
    void logTableTextFitsItsCell()
    {
        QFETCH(int, dpi);
        const AdifResult r = readAdif("<CALL:12>EA8/DL1ABC/M<QSO_DATE:8>20240105<TIME_ON:4>1230<FREQ:10>147.330000"
                                      "<MODE:4>MFSK<SUBMODE:3>FT4<RST_SENT:3>-10<EOR>");
        CardProject design = CardProject::initial();
        design.log_on = 1;
        CardComposition card = composeBatchCard(design, CardComposition::initial(), r.records, {0, -1},
                                                DateForm::DdMonYyyy);
        // Each filled cell alone on the card: its ink must lie inside its rectangle.
        for (CardText &t : card.elements)
            t.visible = false;
        for (CardText &t : card.headers)
            t.visible = false;
        for (CardLine &l : card.grid)
            l.visible = false;
        for (CardLine &l : card.border)
            l.visible = false;
        const double scale = dpi / 96.0;
        int checked = 0;
        for (std::size_t k = 0; k < card.cells.size(); ++k) {
            if (!card.cells[k].visible || card.cells[k].text.isEmpty())
                continue;
            CardComposition one = card;
            for (std::size_t j = 0; j < one.cells.size(); ++j)
                one.cells[j].visible = j == k;
            const QImage image = renderCard(one, dpi);
            int left = image.width(), right = -1;
            for (int y = 0; y < image.height(); ++y) {
                const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(line[x]) < 128) {
                        left = qMin(left, x);
                        right = qMax(right, x);
                    }
            }
            const QRectF cell = one.cells[k].rect;
            const double cellLeft = (cell.left() - kCardImageRect.left()) * scale;
            const double cellRight = (cell.left() + cell.width() - kCardImageRect.left()) * scale;
            QVERIFY2(right >= 0, qPrintable(one.cells[k].text));
            // The painter clips a text to its cell: one cut there touches both of its edges.
            QVERIFY2(left > cellLeft && right < cellRight - 1,
                     qPrintable(QStringLiteral("%1: ink %2..%3, cell %4..%5")
                                    .arg(one.cells[k].text).arg(left).arg(right).arg(cellLeft).arg(cellRight)));
            ++checked;
        }
        QVERIFY(checked >= 5);
    }

    void fileNames()
    {
        const QsoList log = fixtureLog();
        const QVector<CardContacts> cards = groupContacts(log, all(log), Grouping::PerContact);
        QCOMPARE(cardFileNames(log, cards, ExportFormat::Png),
                 (QStringList{"QQ2XYZ_20240105_1230.png", "QQ3AB-P_20240110_0815.png", "QQ2XYZ_20240201_1900.png",
                              "QQ4CD_20240315_0700.png", "QQ4CD_20240315_0700-2.png", "QQ2XYZ_20240401_1000.png"}));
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
        // Over an old file: a stopped run leaves it as it was, and no temporary beside it.
        {
            QTemporaryDir other;
            const QString old = other.filePath("old.pdf");
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old") == 3);
            f.close();
            QVERIFY(writeCardPdf(plan, old, [](int done, int) { return done < 3; }).cancelled);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("old"));
            QCOMPARE(QDir(other.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
        }
        const BatchResult whole = writeCardPdf(plan, pdf);
        QCOMPARE(whole.made, 6);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 6);
    }

    // The sent file is the log's own records: every field as read (name, type, value), the
    // logger's own fields too, with QSL_SENT Y, QSLSDATE the day of the run and the route where
    // one was chosen; read back by our reader and by adif-parser-ts, each contact once.
    void sentAdifKeepsEveryField_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("encoding"); // for adif-parser-ts; empty: it cannot read the layout
        QTest::addColumn<QString>("via");
        QTest::newRow("windows logger, utf-8, lengths in characters") << "loggers/windows_logger.adi" << "utf8" << "D";
        QTest::newRow("contest logger, no header, a field a line") << "loggers/contest_logger.adi" << "utf8" << "";
        QTest::newRow("windows-1251 logger") << "loggers/cp1251_logger.adi" << "latin1" << "E";
        QTest::newRow("mixed record shapes") << "batch.adi" << "utf8" << "B";
        QTest::newRow("fixed layout") << "fixed.adi" << "" << "B";
    }
    void sentAdifKeepsEveryField()
    {
        QFETCH(QString, file);
        QFETCH(QString, encoding);
        QFETCH(QString, via);
        const QString path = QStringLiteral(VELTRANO_TEST_DATA "/") + file;
        const AdifResult read = import_adi(path, {}, AdifOptions{true});
        const QsoList &log = read.records;
        QVERIFY(log.size() >= 2);
        QVector<qsizetype> sent = all(log);
        std::reverse(sent.begin(), sent.end()); // in card order, whatever it is
        SentAdifOptions o;
        o.sentOn = QDate(2024, 5, 6);
        o.created = QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12), Qt::UTC);
        o.via = via;
        o.programVersion = QStringLiteral("1.0");
        const QByteArray bytes = writeSentAdif(log, sent, o);
        const QByteArray header = bytes.left(bytes.indexOf("<EOH>"));
        for (const char *h : {"<ADIF_VER:5>3.1.4", "<PROGRAMID:8>Veltrano", "<PROGRAMVERSION:3>1.0",
                              "<CREATED_TIMESTAMP:15>20240506 101112"})
            QVERIFY2(header.contains(h), h);

        const AdifResult back = readAdif(bytes, {}, AdifOptions{true});
        QCOMPARE(back.skipped, 0);
        QCOMPARE(back.records.size(), sent.size());
        for (qsizetype k = 0; k < sent.size(); ++k) {
            const auto got = fieldsOf(back.records.record(k));
            QCOMPARE(withoutQsl(got, via), withoutQsl(fieldsOf(log.record(sent[k])), via));
            QCOMPARE(back.records.value(k, QsoField::QslSent), QStringLiteral("Y"));
            QCOMPARE(back.records.value(k, QsoField::QslsDate), QStringLiteral("20240506"));
            QCOMPARE(back.records.value(k, QsoField::QslSentVia),
                     via.isEmpty() ? log.value(sent[k], QsoField::QslSentVia) : via);
            // Exactly once each of the fields set here.
            for (const char *name : {"QSL_SENT", "QSLSDATE"})
                QCOMPARE(std::count_if(got.begin(), got.end(), [name](const Field &f) { return f[0] == name; }), 1);
        }

        if (encoding.isEmpty())
            return;
        QTemporaryDir tmp;
        const QString sentPath = tmp.filePath("sent.adi");
        QFile out(sentPath);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        const QJsonArray parsed = parseWithAdifParserTs({path, encoding, sentPath, encoding});
        if (parsed.isEmpty())
            QSKIP("adif-parser-ts is not installed (scripts/test installs it with npm into build/bench-node)");
        const QJsonArray logRecords = parsed[0].toArray(), sentRecords = parsed[1].toArray();
        QCOMPARE(sentRecords.size(), sent.size());
        const auto key = [](const QJsonObject &r) {
            QStringList k;
            for (const char *name : {"call", "qso_date", "time_on", "band", "mode"})
                k << r.value(QLatin1String(name)).toString();
            return k.join(u'|');
        };
        for (const QJsonValue &v : sentRecords) {
            QJsonObject s = v.toObject();
            QCOMPARE(s.value("qsl_sent").toString(), QStringLiteral("Y"));
            QCOMPARE(s.value("qslsdate").toString(), QStringLiteral("20240506"));
            int found = 0;
            for (const QJsonValue &l : logRecords) {
                QJsonObject logRecord = l.toObject();
                if (key(logRecord) != key(s))
                    continue;
                ++found;
                QJsonObject a = s;
                for (const char *name : {"qsl_sent", "qslsdate", "qsl_sent_via"}) {
                    if (QLatin1String(name) != QLatin1String("qsl_sent_via") || !via.isEmpty()) {
                        a.remove(QLatin1String(name));
                        logRecord.remove(QLatin1String(name));
                    }
                }
                QCOMPARE(a, logRecord);
            }
            QVERIFY2(found == 1, qPrintable(key(s)));
        }
    }

    // Names near the file system's 255-byte limit: the temporary file must not be the one that
    // is too long.
    void longNonLatinCallsMakeTheirFiles()
    {
        QTemporaryDir dir;
        const QByteArray call = QString(130, QChar(0x0416)).toUtf8(); // 130 x "Ж", 260 bytes
        const QByteArray record = "<CALL:" + QByteArray::number(call.size()) + ">" + call + "<QSO_DATE:8>20240101<EOR>";
        BatchPlan plan;
        plan.design = CardProject::initial();
        plan.log = readAdif(record + record).records;
        QCOMPARE(plan.log.size(), 2);
        plan.cards = groupContacts(plan.log, all(plan.log), Grouping::PerContact);
        const QStringList names = cardFileNames(plan.log, plan.cards, ExportFormat::Jpeg);
        QVERIFY(names[1].toUtf8().size() > 240 && names[1].toUtf8().size() <= 255);
        const BatchResult r = writeCardImages(plan, dir.path(), ExportFormat::Jpeg, 96);
        QVERIFY2(r.failed.isEmpty(), qPrintable(r.failed.join(u';')));
        QCOMPARE(r.made, 2);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void sentAdifFromAListWithoutWholeRecords()
    {
        // A list read for the import window keeps only its fields: they are written as read.
        const QsoList log = fixtureLog();
        SentAdifOptions o;
        o.sentOn = QDate(2024, 5, 6);
        const QByteArray bytes = writeSentAdif(log, {0, 1}, o);
        const AdifResult back = readAdif(bytes);
        QCOMPARE(back.records.size(), 2);
        QCOMPARE(back.records.value(0, QsoField::Call), QStringLiteral("QQ2XYZ"));
        QCOMPARE(back.records.value(1, QsoField::Freq), QStringLiteral("7.010"));
        QCOMPARE(back.records.value(1, QsoField::QslSent), QStringLiteral("Y"));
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
