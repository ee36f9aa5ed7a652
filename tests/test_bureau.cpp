// The bureau's order: the country file read (WAE areas left out, exact calls before prefixes,
// the longest prefix), the call a card goes to (manager, home call of a guest, /MM), the log's
// DXCC field, the packets in prefix order with the United States by call area, the counts, the
// card files numbered in that order and each label naming its packet.
#include "core/batch/card_batch.h"
#include "core/batch/label_selection.h"
#include "core/dxcc/bureau_order.h"
#include "core/dxcc/country_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace veltrano;

namespace {
// Joins the build-time test data folder with a relative name, so "cty/cty.csv" becomes
// VELTRANO_TEST_DATA followed by "/cty/cty.csv".
QString data(const char *name) { return QStringLiteral(VELTRANO_TEST_DATA "/") + QLatin1String(name); }

// Gives the country table shared by every test, or null when the fixture could not be read, which
// initTestCase turns into a stop before any test dereferences it.
std::shared_ptr<const CountryTable> fixture()
{
    // A static local, so the file is read once on first use and each later call returns the same
    // table.
    static const CountryFile f = readCountryFile(data("cty/cty.csv"));
    return f.table;
}

QsoList bureauLog()
{
    // Only the records are kept; orderOfCards checks that all 24 contacts arrived instead of
    // looking at import errors.
    const AdifResult r = import_adi(data("bureau/bureau.adi"));
    return r.records;
}

// Selects every contact by its index, 0 to size - 1, in log order; an empty log gives an empty
// selection.
QVector<qsizetype> everyContact(const QsoList &log)
{
    QVector<qsizetype> all;
    for (qsizetype i = 0; i < log.size(); ++i)
        all << i;
    return all;
}

// The log's calls in the bureau's order, worked out by hand from the fixture's country file.
const QStringList kBureauCalls = {
    "3A2MW",                                                   // 3A: a prefix of digits first
    "DL1AA", "EA8/DL1AA", "DL1AA", "DL2BB/EA8",                // DL: guests at home, by date
    "OE/MW2XYZ",                                               // GW: a guest in Austria
    "IT9ABC",                                                  // I: Sicily is a WAE area only
    "K1ABC/P", "W1AW", "K2ABC/4", "VP2VI",                     // K: areas 1, 2, 3 (via W3HNK)
    "K4ABC", "W4ABC", "AA4XY", "WB4XYZ", "K9XYZ", "N0ABC",     // 4: one letter, then two; 9; 0
    "K1ENT", "KH6ABC",                                         // KH6: an exact call, a prefix
    "UA3ABC", "UA9XYZ",                                        // UA: the log's DXCC 54 wins
    "UA9ABC",                                                  // UA9
    "DL1AA/MM",                                                // at sea: no bureau
    "Q1ZZZ",                                                   // nothing matches
};
} // namespace

// Checks the bureau order through the library directly, without starting the program; the
// command-line test repeats the card and packet checks on the built program.
class TestBureau : public QObject {
    Q_OBJECT
private slots:
    // Runs before any other slot, so a missing or unreadable fixture fails once here rather than
    // crashing each test on fixture()->.
    void initTestCase() { QVERIFY2(fixture(), "the fixture's country file reads"); }

    // Each row pairs a call with the prefix of the entity it must resolve to. K1ENT shows an exact
    // call winning over the K prefix, KH6ABC the longest prefix, IT9ABC a WAE area left out so
    // Italy answers, and an empty prefix means no entity at all.
    void findCall_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("exact call of Hawaii among K calls") << "K1ENT" << "KH6";
        QTest::newRow("K prefix") << "K1ABC" << "K";
        QTest::newRow("KH6 prefix before K") << "KH6ABC" << "KH6";
        QTest::newRow("K6 is still K") << "K6ABC" << "K";
        QTest::newRow("European Russia") << "UA3ABC" << "UA";
        QTest::newRow("Asiatic Russia") << "UA9ABC" << "UA9";
        QTest::newRow("R9 Asiatic") << "R9XYZ" << "UA9";
        QTest::newRow("zone override stripped") << "RA0AA" << "UA9";
        QTest::newRow("Sicily is Italy") << "IT9ABC" << "I";
        QTest::newRow("WAE exact call stays with Austria") << "4U1VIC" << "OE";
        QTest::newRow("2E is England") << "2E0ABC" << "G";
        QTest::newRow("MW is Wales") << "MW2XYZ" << "GW";
        QTest::newRow("digits first") << "3A2MW" << "3A";
        QTest::newRow("nothing matches") << "Q1ZZZ" << "";
        QTest::newRow("empty") << "" << "";
    }
    void findCall()
    {
        QFETCH(QString, call);
        QFETCH(QString, prefix);
        const DxccEntity *e = fixture()->findCall(call);
        // A null entity reads as an empty prefix, so the "nothing matches" and "empty" rows pass
        // only when findCall finds nothing.
        QCOMPARE(e ? e->prefix : QString(), prefix);
    }

    void findCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        // Each title is the prefix, a space, then the name. For codes 248 and 206 the WAE areas
        // share the code with their country, and the country must come back. Code 999 is absent
        // and gives an empty title.
        QTest::newRow("Canary Islands") << 29 << "EA8 Canary Islands";
        QTest::newRow("Italy, not its WAE Sicily") << 248 << "I Italy";
        QTest::newRow("Austria, not Vienna Intl Ctr") << 206 << "OE Austria";
        QTest::newRow("a code the file has not") << 999 << "";
    }
    void findCode()
    {
        QFETCH(int, code);
        QFETCH(QString, title);
        const DxccEntity *e = fixture()->findCode(code);
        QCOMPARE(e ? e->title() : QString(), title);
    }

    void wholeFile()
    {
        // 17 rows, two of them WAE areas.
        QCOMPARE(fixture()->size(), 15);
        int bad = -1;
        // Inline text with three rows. The first is good. The second has no fields, and the third
        // has "twenty" where the code goes. Both are rejected, and none of them stops the read.
        const CountryTable t = CountryTable::fromCsv("DL,Fed. Rep. of Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DL;\r\n"
                                                     "not a row\r\nEA8,Canary Islands,twenty,AF,33,36,0,0,0,EA8;\r\n", &bad);
        // bad starts at -1, so the check for 2 also proves that fromCsv wrote it.
        QCOMPARE(t.size(), 1);
        QCOMPARE(bad, 2);
        // The prefix field "DA DL;" lists prefixes separated by spaces, so DA1XY finds Germany
        // through DA, not only through DL.
        QCOMPARE(t.findCall(u"DA1XY") ? t.findCall(u"DA1XY")->name : QString(), QStringLiteral("Fed. Rep. of Germany"));
    }

    // Each row gives a path and text the error must contain. A missing file, a folder and the
    // endless /dev/zero must each be named in the error. A readable file with no country rows,
    // here the ADIF log, must instead point to the cty.csv format.
    void unreadableFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << "/nonexistent/cty.csv" << "/nonexistent/cty.csv";
        QTest::newRow("a folder") << QStringLiteral(VELTRANO_TEST_DATA) << QStringLiteral(VELTRANO_TEST_DATA);
        QTest::newRow("no country in it") << data("bureau/bureau.adi") << "cty.csv";
        QTest::newRow("a device") << "/dev/zero" << "/dev/zero";
    }
    void unreadableFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, says);
        const CountryFile f = readCountryFile(path);
        // On any failure the table stays null; QVERIFY2 prints the whole error when the expected
        // text is absent.
        QVERIFY(!f.table);
        QVERIFY2(f.error.contains(says), qPrintable(f.error));
    }

    // Reads the packaged country file when it exists and skips otherwise, so the test passes on
    // systems without that package.
    void installedFile()
    {
        if (!QFile::exists(QString::fromLatin1(kDebianCountryFile)))
            QSKIP("hamradio-files is not installed");
        const CountryFile f = readCountryFile(QString::fromLatin1(kDebianCountryFile));
        QVERIFY2(f.table, qPrintable(f.error));
        QVERIFY(f.table->size() > 300);
        QCOMPARE(f.table->findCall(u"DL1ABC")->prefix, QStringLiteral("DL"));
        QCOMPARE(f.table->findCall(u"UA9ABC")->prefix, QStringLiteral("UA9"));
        QCOMPARE(f.table->findCode(291)->prefix, QStringLiteral("K"));
    }

    // Rows: the call as written, the home call the card goes to, whether the operator is a guest
    // abroad, and whether the operator is at sea. A country prefix before or after the call marks
    // a guest, while suffixes such as /P, /M, /QRP, /A and a call area like /4 do not. /MM and /AM
    // mark the operator at sea. " w1aw " shows trimming and upper case.
    void homeCall_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("home");
        QTest::addColumn<bool>("abroad");
        QTest::addColumn<bool>("maritime");
        QTest::newRow("prefix before") << "EA8/DL1AA" << "DL1AA" << true << false;
        QTest::newRow("prefix after") << "DL1AA/EA8" << "DL1AA" << true << false;
        QTest::newRow("prefix without digit") << "OE/MW2XYZ" << "MW2XYZ" << true << false;
        QTest::newRow("guest portable") << "ea8/dl1aa/p" << "DL1AA" << true << false;
        QTest::newRow("three parts") << "VP2V/W1ABC/QRP" << "W1ABC" << true << false;
        QTest::newRow("England's M before a call") << "M/DL1AA" << "DL1AA" << true << false;
        QTest::newRow("/P") << "DL1AA/P" << "DL1AA" << false << false;
        QTest::newRow("/M is mobile") << "DL1AA/M" << "DL1AA" << false << false;
        QTest::newRow("/QRP") << "DL1AA/QRP" << "DL1AA" << false << false;
        QTest::newRow("/A") << "W1AW/A" << "W1AW" << false << false;
        QTest::newRow("call area") << "K2ABC/4" << "K2ABC" << false << false;
        QTest::newRow("/MM") << "DL1AA/MM" << "DL1AA" << false << true;
        QTest::newRow("/AM") << "K1ABC/AM" << "K1ABC" << false << true;
        QTest::newRow("plain") << " w1aw " << "W1AW" << false << false;
    }
    void homeCall()
    {
        QFETCH(QString, written);
        QFETCH(QString, home);
        QFETCH(bool, abroad);
        QFETCH(bool, maritime);
        // Qualified, because inside this class the slot named homeCall hides the free function.
        const HomeCall h = veltrano::homeCall(written);
        QCOMPARE(h.call, home);
        QCOMPARE(h.abroad, abroad);
        QCOMPARE(h.maritime, maritime);
    }

    // One card per contact, sorted with the fixture's countries. The packet counts add up to 24: 1
    // + 4 + 1 + 1 + 10 + 2 + 2 + 1, plus one at sea and one not found. UA counts 2 because UA9XYZ
    // follows the log's DXCC field, not its prefix. packetLines gives Russian wording here, while
    // the command test expects the same lines in English.
    void orderOfCards()
    {
        const QsoList log = bureauLog();
        QCOMPARE(log.size(), qsizetype(24));
        const SortedCards sorted =
            sortCards(log, groupContacts(log, everyContact(log), Grouping::PerContact), SortOrder::Bureau, fixture().get());
        QStringList calls;
        for (const CardContacts &c : sorted.cards)
            calls << log.value(c.first, QsoField::Call);
        QCOMPARE(calls, kBureauCalls);
        QCOMPARE(packetLines(sorted.bureau),
                 QStringList({"3A Monaco: 1", "DL Fed. Rep. of Germany: 4", "GW Wales: 1", "I Italy: 1",
                              "K United States: 10", "KH6 Hawaii: 2", "UA European Russia: 2", "UA9 Asiatic Russia: 1",
                              "/MM и /AM, без бюро: 1", "страна не найдена: 1", "Всего: 24",
                              "Страна не найдена в файле стран для: Q1ZZZ"}));
        // The file names start with the place, so a folder listing is the bureau's order.
        const QStringList names = cardFileNames(log, sorted.cards, ExportFormat::Png);
        // A name is the two-digit position, the call with '/' written as '-', then the date and
        // time of the first contact.
        QCOMPARE(names.first(), QStringLiteral("01_3A2MW_20240113_2200.png"));
        QCOMPARE(names[2], QStringLiteral("03_EA8-DL1AA_20240101_1000.png"));
        QCOMPARE(names.last(), QStringLiteral("24_Q1ZZZ_20240117_1800.png"));
        // Sorting the names as text must not change them, because the leading 01 to 24 decides the
        // order before the call does.
        QStringList listed = names;
        listed.sort();
        QCOMPARE(listed, names);
    }

    // Log order must return the cards unchanged and build no packets. Ordering by call compares
    // the calls as text, so 3A2MW comes first and WB4XYZ last ('B' sorts after '4' and '1'). The
    // file names then carry no leading number.
    void otherOrders()
    {
        const QsoList log = bureauLog();
        const QVector<CardContacts> cards = groupContacts(log, everyContact(log), Grouping::PerContact);
        const SortedCards asLogged = sortCards(log, cards, SortOrder::LogOrder);
        QCOMPARE(asLogged.cards, cards);
        QVERIFY(asLogged.bureau.packets.isEmpty());
        const SortedCards byCall = sortCards(log, cards, SortOrder::ByCall);
        QCOMPARE(log.value(byCall.cards.first().first, QsoField::Call), QStringLiteral("3A2MW"));
        QCOMPARE(log.value(byCall.cards.last().first, QsoField::Call), QStringLiteral("WB4XYZ"));
        QCOMPARE(cardFileNames(log, byCall.cards, ExportFormat::Png).first(), QStringLiteral("3A2MW_20240113_2200.png"));
    }

    // Labels grouped per call in the bureau's order carry the title of their packet. VP2VI goes
    // through its manager W3HNK and so lands in the K packet. The contact at sea and the call not
    // found carry an empty packet.
    void labelsNameTheirPacket()
    {
        const QsoList log = bureauLog();
        LabelOptions o;
        o.grouping = Grouping::PerCall;
        o.sort = LabelSort::Bureau;
        o.countries = fixture();
        const QVector<LabelData> labels = makeLabels(log, everyContact(log), o);
        // A label a call and route: DL1AA via "BURO" (a word, no manager) has one of its own.
        QCOMPARE(labels.size(), 24);
        QCOMPARE(labels[0].call, QStringLiteral("3A2MW"));
        QCOMPARE(labels[0].packet, QStringLiteral("3A Monaco"));
        QCOMPARE(labels[2].call, QStringLiteral("EA8/DL1AA"));
        QCOMPARE(labels[2].packet, QStringLiteral("DL Fed. Rep. of Germany"));
        QCOMPARE(labels[3].via, QStringLiteral("BURO"));
        QCOMPARE(labels[3].packet, QStringLiteral("DL Fed. Rep. of Germany"));
        QCOMPARE(labels[10].call, QStringLiteral("VP2VI"));
        QCOMPARE(labels[10].via, QStringLiteral("W3HNK"));
        QCOMPARE(labels[10].packet, QStringLiteral("K United States"));
        QCOMPARE(labels[22].call, QStringLiteral("DL1AA/MM"));
        QCOMPARE(labels[22].packet, QString());
        QCOMPARE(labels[23].call, QStringLiteral("Q1ZZZ"));
        QCOMPARE(labels[23].packet, QString());
        // labelPackets counts the same selection. DL is the second packet with 4 labels, matching
        // the card count for DL above.
        const BureauOrder packets = labelPackets(log, everyContact(log), o);
        QCOMPARE(packets.packets[1].title, QStringLiteral("DL Fed. Rep. of Germany"));
        QCOMPARE(packets.packets[1].items, 4);
        // Another order names no packet.
        o.sort = LabelSort::ByCall;
        QCOMPARE(makeLabels(log, everyContact(log), o).first().packet, QString());
    }
};

// Runs without a GUI application object, which none of these tests needs.
QTEST_GUILESS_MAIN(TestBureau)
#include "test_bureau.moc"
