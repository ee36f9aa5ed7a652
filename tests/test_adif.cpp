// ADIF: the fixed one-record-per-line layout, standard files as loggers write them, and the
// import list that copies a contact into the card log.
#include "ui/adif/import_window.h"
#include "core/files/item_text.h"
#include "test_support.h"

#include "../bench/adif_log.h"

#include <QCheckBox>
#include <QLabel>
#include <QStringEncoder>
#include <QHeaderView>
#include <QTreeView>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// Builds a path under the test data folder, which the build passes in as the string macro
// VELTRANO_TEST_DATA.
QString data(const char *name) { return QStringLiteral(VELTRANO_TEST_DATA "/") + QString::fromLatin1(name); }

// call|date|on|off|mode|band|rst tx|rst rx|stx|note
QString row(const QsoRecord &r)
{
    // Joins the ten fields in the order of the comment above with '|', so one QCOMPARE shows a
    // whole record; empty fields keep their place, so "AB1C||||CW|||||" holds only a call and a
    // mode.
    return QStringList{r.call, r.qso_date, r.time_on, r.time_off, r.mode, r.band, r.rst_sent, r.rst_rcvd, r.stx, r.note}
        .join(u'|');
}

// Keeps the reader's record order, so comparing these lists checks the order of the records as
// well as their contents.
QStringList rows(const AdifResult &r)
{
    QStringList out;
    for (qsizetype i = 0; i < r.records.size(); ++i)
        out << row(r.records.at(i));
    return out;
}

// The same line as in workedExample, used as a building block for the multi-line files in
// fixedLayoutEdges_data.
const char kExampleLine[] = "<qso_date:8:d>20060612<time_on:4>1230<time_off:4>1235<mode:3>SSB<band:3>20M"
                            "<stx:1>7<call:6>QQ2XYZ<rst_sent:2>59<rst_rcvd:2>57<eor>";
// The row that kExampleLine yields; its note, "or>", is the tail of the line's "<eor>" as the
// fixed reading takes it.
const char kExampleRow[] = "QQ2XYZ|12.06.06|12:30|12:35|SSB|20M|59|57|7|or>";
// A fixed-layout line whose stx is empty: never a record.
const char kNoStxLine[] = "<qso_date:8:d>20060613<time_on:4>0905<time_off:4>0910<mode:2>CW<band:3>40M"
                          "<stx:0><call:5>QQ3AB<rst_sent:3>599<rst_rcvd:3>599<eor>";

// WriteBom puts the byte-order mark before the text, so the rows built from this hold marked
// UTF-16 in the chosen byte order.
QByteArray utf16(const QString &text, QStringConverter::Encoding e)
{
    QStringEncoder enc(e, QStringConverter::Flag::WriteBom);
    return enc.encode(text);
}

// Queues the file as the answer to the next file request, then clicks the main window's Command1
// to start an import; the caller gets whatever top-level window is named "Form6".
ImportWindow *openImport(Program &prog, const QString &file)
{
    prog.prompts.files = {file};
    prog.find<QPushButton>(QStringLiteral("Command1"))->click();
    return static_cast<ImportWindow *>(topLevel("Form6"));
}
} // namespace

// Each private slot is one QTest function; a slot ending in _data gives the rows on which the slot
// of the same name runs, once per row.
class AdifTest : public QObject {
    Q_OBJECT
public:
    // Every function here ends in well under a second; a read that falls back into quadratic
    // time is stopped by this limit instead of passing slowly.
    static void initMain()
    {
        // Sets the limit only when the environment has none, so a value given by whoever runs the
        // tests wins; 15000 ms is the limit used otherwise.
        if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", "15000");
    }

private slots:
    void workedExample();
    void fixedLayoutFile();
    void fixedLayoutEdges_data();
    void fixedLayoutEdges();
    void loggerFile();
    void standardReadingEdges_data();
    void standardReadingEdges();
    void generatedLogs_data();
    void generatedLogs();
    void overlongLengthsReadInLinearTime();
    void bigFilesCanBeCancelled_data();
    void bigFilesCanBeCancelled();
    void fileWithoutContactsSaysSo_data();
    void fileWithoutContactsSaysSo();
    void longFieldCostsTheListLittle();
    void columnsShowHeadingsAndContents();
    void importCopiesSixFields();
    void importTakesTheTextsTheCardsPrint();
    void cancelAndCloseCopyNothing();
    void doubleClickAndEmptyList();
    void secondImportShowsOnlyItsFile();
};

void AdifTest::workedExample()
{
    const QString line = QStringLiteral("<qso_date:8:d>20060612<time_on:4>1230<time_off:4>1235<mode:3>SSB<band:3>20M"
                                        "<stx:1>7<call:6>QQ2XYZ<rst_sent:2>59<rst_rcvd:2>57<eor>");
    // Pins the literal at 130 characters, so an edit to it fails here and not as a puzzling row
    // below.
    QCOMPARE(line.size(), 130);
    // Reads the single line straight through parseFixedLine, with no file and no choice of layout.
    QCOMPARE(row(parseFixedLine(line)), QStringLiteral("QQ2XYZ|12.06.06|12:30|12:35|SSB|20M|59|57|7|or>"));
}

void AdifTest::fixedLayoutFile()
{
    // import_adi reads from disk; fixedLayout reports which of the two readings was picked for the
    // file.
    const AdifResult r = import_adi(data("fixed.adi"));
    QVERIFY(r.fixedLayout);
    QCOMPARE(rows(r), (QStringList{QStringLiteral("QQ2XYZ|12.06.06|12:30|12:35|SSB|20M|59|57|7|or>"),
                                   QStringLiteral("QQ4CD|14.06.06|22:00|22:10|FM|2M|59|55|15|ote")}));
}

void AdifTest::fixedLayoutEdges_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    // An empty file yields no records and no error.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // A line that ends inside the date field gives no record.
    QTest::newRow("line cut short") << QByteArray("<qso_date:8:d>2006\r\n") << QStringList{};
    QTest::newRow("stx from a short date shifts") // the fixed reading trusts the one-digit lengths
        << QByteArray("<qso_date:2:d>06<time_on:1>9<time_off:0><mode:2>CW<band:3>80M<stx:1>1<call:4>AB1C"
                      "<rst_sent:3>599<rst_rcvd:3>599<eor>\r\n")
        << QStringList{QStringLiteral("AB1C|06..|9:9|:|CW|80M|599|599|1|or>")};
    // The leading 0x01 byte makes fixedLayoutEdges read a path that does not exist instead of
    // these bytes; that too must give no rows.
    QTest::newRow("no file") << QByteArray("\x01missing") << QStringList{};
    // A header does not decide the layout and gives no record, whatever the case of its end.
    QTest::newRow("title and header before fixed lines")
        << (QByteArray("Log written by hand\r\n<adif_ver:5>3.1.0<eoh>\r\n") + kExampleLine + "\r\n" + kNoStxLine + "\r\n")
        << QStringList{QString::fromLatin1(kExampleRow)};
    // The header here opens with a tag and ends with upper-case <EOH>; the line without stx after
    // it still gives nothing, so only kExampleRow is expected.
    QTest::newRow("header opening with a tag, upper-case end")
        << (QByteArray("<ADIF_VER:5>3.1.0 <PROGRAMID:4>test\r\n<EOH>\r\n") + kNoStxLine + "\r\n" + kExampleLine)
        << QStringList{QString::fromLatin1(kExampleRow)};
    // Each line is decoded on its own: a Windows-1251 line does not spoil the UTF-8 ones.
    QTest::newRow("UTF-8 line and Windows-1251 line")
        << (QByteArray(kExampleLine).replace("<eor>", "  \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82") + "\r\n"
            + QByteArray(kExampleLine).replace("<eor>", "  \xc8\xe2\xe0\xed"))
        << QStringList{QString::fromUtf8("QQ2XYZ|12.06.06|12:30|12:35|SSB|20M|59|57|7|Приве"),
                       QString::fromUtf8("QQ2XYZ|12.06.06|12:30|12:35|SSB|20M|59|57|7|Иван")};
}

void AdifTest::fixedLayoutEdges()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    // Rows marked with the 0x01 byte go through import_adi on a missing file; all others go
    // through readAdif on the bytes.
    if (bytes.startsWith('\x01')) {
        QCOMPARE(rows(import_adi(QStringLiteral("/no/such/file.adi"))), expected);
        return;
    }
    // readAdif decides the layout from the bytes themselves, so each row also checks that choice.
    QCOMPARE(rows(readAdif(bytes)), expected);
}

void AdifTest::loggerFile()
{
    const AdifResult r = import_adi(data("logger.adi"));
    QVERIFY(!r.fixedLayout);
    // The first record shows FREQ, "14.07400", where a band would stand; the missing TIME_OFF
    // leaves an empty field rather than shifting the rest.
    QCOMPARE(rows(r), (QStringList{
                          QStringLiteral("QQ2AB|15.03.24|13:45|13:59|FT8|14.07400|-10|-07|12|"),
                          QStringLiteral("UA9XYZ|16.03.24|07:15||CW|40M|599|579||tnx, 73 and gl Ivan"),
                          QString::fromUtf8("DL1X|17.03.24|23:59||SSB|7.1500|||A01|Jürgen, Berlin"),
                      }));
    QCOMPARE(r.skipped, 2); // one record without CALL, one with a broken tag
}

void AdifTest::standardReadingEdges_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    // A length of 10 would swallow "<MODE:" and more, but the value stops at the known tag, so the
    // call stays AB1C and CW is still read as the mode.
    QTest::newRow("length past a known tag")
        << QByteArray("<CALL:10>AB1C<MODE:2>CW<EOR>") << QStringList{QStringLiteral("AB1C||||CW|||||")};
    // A length of 9 over four bytes left takes what remains; the record counts even without <EOR>.
    QTest::newRow("length past the end") << QByteArray("<CALL:9>AB1C") << QStringList{QStringLiteral("AB1C|||||||||")};
    // After the UTF-8 mark, a length of 5 counts bytes: J (1) + ö (2) + rg (2) = 5 bytes, which
    // read back as the four characters "Jörg".
    QTest::newRow("UTF-8 length in bytes")
        << QByteArray("\xEF\xBB\xBF<CALL:4>DL2A<COMMENT:5>J\xC3\xB6rg<EOR>")
        << QStringList{QString::fromUtf8("DL2A|||||||||Jörg")};
    // Six single-byte Windows-1251 bytes decode to six characters.
    QTest::newRow("Windows-1251 text")
        << QByteArray("<CALL:4>RA3A<COMMENT:6>\xcf\xf0\xe8\xe2\xe5\xf2<EOR>")
        << QStringList{QString::fromUtf8("RA3A|||||||||Привет")};
    // Text up to <EOH> is header only and gives no record.
    QTest::newRow("header only") << QByteArray("header text <EOH>\r\n") << QStringList{};
    // With no FREQ the band fills that column; a six-digit TIME_ON 000159 keeps its first four
    // digits, 0001, shown as "00:01". Spaces between fields are skipped.
    QTest::newRow("band when no freq, first four time digits")
        << QByteArray("<call:3>K1A <band:3>10M <time_on:6>000159 <eor>") << QStringList{QStringLiteral("K1A||00:01|||10M||||")};
    // One stray Windows-1251 byte (a degree sign) in a UTF-8 log spoils only its own field.
    QTest::newRow("encoding decided per field")
        << QByteArray("<CALL:4>RA3A <COMMENT:23>\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, "
                      "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd! <EOR>\n<CALL:4>RA3B <COMMENT:5>25\xb0 C <EOR>\n")
        << QStringList{QString::fromUtf8("RA3A|||||||||Привет, Иван!"), QString::fromUtf8("RA3B|||||||||25° C")};
    // A length on EOR (or EOH) is allowed and ignored: the record still ends there.
    QTest::newRow("EOR with a length")
        << QByteArray("<CALL:4>AB1C <EOR:0>\n<CALL:4>AB2D <eor:0>\n<CALL:4>AB3E<EOR:1><CALL:4>AB4F<EOR>")
        << QStringList{QStringLiteral("AB1C|||||||||"), QStringLiteral("AB2D|||||||||"), QStringLiteral("AB3E|||||||||"),
                       QStringLiteral("AB4F|||||||||")};
    // XX1X stands before <EOH:0>, so it belongs to the header and gives no record.
    QTest::newRow("EOH with a length")
        << QByteArray("Log\n<ADIF_VER:5>3.1.4 <CALL:4>XX1X <EOH:0>\n<CALL:4>AB1C <EOR>")
        << QStringList{QStringLiteral("AB1C|||||||||")};
    // "Unicode" exports: UTF-16 with a byte-order mark, lengths in characters.
    const QString unicodeLog = QString::fromUtf8("<CALL:4>RA3A <COMMENT:6>Привет <EOR>\r\n<CALL:4>RA3B <EOR>\r\n");
    // Both byte orders must give the same rows as the UTF-8 text they were encoded from.
    const QStringList unicodeRows{QString::fromUtf8("RA3A|||||||||Привет"), QStringLiteral("RA3B|||||||||")};
    QTest::newRow("UTF-16 LE") << utf16(unicodeLog, QStringConverter::Utf16LE) << unicodeRows;
    QTest::newRow("UTF-16 BE") << utf16(unicodeLog, QStringConverter::Utf16BE) << unicodeRows;
}

void AdifTest::standardReadingEdges()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QCOMPARE(rows(readAdif(bytes)), expected);
}

void AdifTest::generatedLogs_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("fixedLayout");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("UTF-8, header") << true << true << false << false;
    QTest::newRow("UTF-8, no header") << true << false << false << false;
    QTest::newRow("Windows-1251, header") << false << true << false << false;
    QTest::newRow("Windows-1251, no header") << false << false << false << false;
    // Fixed-layout logs are generated only as UTF-8 here.
    QTest::newRow("fixed layout, header") << true << true << true << false;
    QTest::newRow("fixed layout, no header") << true << false << true << false;
    QTest::newRow("damaged UTF-8") << true << true << false << true;
    QTest::newRow("damaged Windows-1251") << false << false << false << true;
}

void AdifTest::generatedLogs()
{
    QFETCH(bool, utf8);
    QFETCH(bool, header);
    QFETCH(bool, fixedLayout);
    QFETCH(bool, damaged);
    // Seed 7 makes adiflog::generate write the same log on every run, so a failing row can be
    // repeated.
    adiflog::Options o;
    o.contacts = 3000;
    o.utf8 = utf8;
    o.header = header;
    o.fixedLayout = fixedLayout;
    o.damaged = damaged;
    o.seed = 7;
    QVector<QsoRecord> expected;
    // generate returns the file's bytes and fills expected with the records it wrote, in file
    // order.
    const QByteArray bytes = adiflog::generate(o, &expected);
    const AdifResult r = readAdif(bytes);
    QCOMPARE(r.fixedLayout, fixedLayout);
    // Only undamaged logs are compared record by record; for damaged ones the count of skipped
    // records must simply be above zero.
    if (!damaged) {
        QCOMPARE(r.records.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(row(r.records.at(i)), row(expected[i]));
        QCOMPARE(r.skipped, 0);
    } else {
        QVERIFY(r.skipped > 0);
    }
    // With 3000 contacts, more than 1500 records must survive even in a damaged log.
    QVERIFY(r.records.size() > o.contacts / 2); // damage costs its own records, not the log
}

void AdifTest::bigFilesCanBeCancelled_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fixed");
    // 300000 records of 20 bytes each ("<CALL:5>" 8 + "UA1AA" 5 + "<EOR>" 5 + CRLF 2), about 6 MB.
    QTest::newRow("standard") << QByteArray("<CALL:5>UA1AA<EOR>\r\n").repeated(300000) << false;
    // 20000 fixed lines of 132 bytes each (the 130-character line plus CRLF).
    QTest::newRow("fixed layout") << QByteArray("<qso_date:8:d>20060612<time_on:4>1230<time_off:4>1235<mode:3>SSB<band:3>20M"
                                                     "<stx:1>7<call:6>QQ2XYZ<rst_sent:2>59<rst_rcvd:2>57<eor>\r\n").repeated(20000) << true;
    // An 8 MiB line of commas, CRLF, then 1 MiB more; the row expects the fixed reading for it.
    QTest::newRow("one line of commas") << QByteArray(8 << 20, ',') + "\r\n" + QByteArray(",").repeated(1 << 20) << true;
}

// Both layouts report progress while they read, so the progress dialog's Cancel can stop a big file.
void AdifTest::bigFilesCanBeCancelled()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fixed);
    int reports = 0;
    // The callback answers true below a tenth of the file and false from then on; the test expects
    // that false to leave the result marked cancelled.
    const AdifResult r = readAdif(bytes, [&reports](double share) {
        ++reports;
        return share < 0.1;
    });
    QCOMPARE(r.fixedLayout, fixed);
    // At least one report proves progress was given before the stop.
    QVERIFY(reports > 0);
    QVERIFY(r.cancelled);
}

void AdifTest::overlongLengthsReadInLinearTime()
{
    // Lengths far past the end of a UTF-8 file, 80,000 times: a reader that looks to the end of
    // the file for each of them takes minutes here (the test runner's time limit), a linear one
    // a fraction of a second.
    QByteArray bytes = "<CALL:4>AB1C";
    // 80000 fields of 14 bytes each ("<A:999999999>" is 13, plus "x"), about 1.1 MB, each claiming
    // almost a gigabyte.
    for (int i = 0; i < 80000; ++i)
        bytes += "<A:999999999>x";
    // The last COMMENT claims 999999999 bytes but has six UTF-8 bytes left, read as the three
    // characters of the expected row.
    bytes += "<EOR><CALL:4>AB2D<COMMENT:999999999>\xd0\x9f\xd1\x80\xd0\xb8<EOR>";
    const AdifResult r = readAdif(bytes);
    QCOMPARE(rows(r), (QStringList{QStringLiteral("AB1C|||||||||"), QString::fromUtf8("AB2D|||||||||При")}));
    // Overlong lengths cut a value short but never cost a record.
    QCOMPARE(r.skipped, 0);
}

void AdifTest::fileWithoutContactsSaysSo_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("label"); // empty: no label at all
    // An empty file, like one of blank lines, shows no label at all.
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("blank lines only") << QByteArray(" \r\n\r\n") << QString();
    // A header with no record shows the no-contacts text alone.
    QTest::newRow("header only") << QByteArray("Log\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n")
                                 << QString::fromUtf8("В файле нет ни одного QSO");
    // Both records lack CALL, so the label adds the skipped count, 2.
    QTest::newRow("only records without a call") << QByteArray("<MODE:2>CW<EOR><MODE:3>SSB<EOR>")
                                                  << QString::fromUtf8("В файле нет ни одного QSO. Пропущено записей: 2");
    QTest::newRow("one contact, one skipped") << QByteArray("<CALL:4>AB1C<EOR><MODE:2>CW<EOR>")
                                              << QString::fromUtf8("Пропущено записей: 1");
}

void AdifTest::fileWithoutContactsSaysSo()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, label);
    Program prog;
    const QString file = prog.path(QStringLiteral("log.adi"));
    writeAll(file, bytes);
    ImportWindow *w = openImport(prog, file);
    QVERIFY(w && w->isVisible());
    const QLabel *shown = w->findChild<QLabel *>(QStringLiteral("skipped"));
    // A missing label reads as an empty string, which is what the no-label rows expect.
    QCOMPARE(shown ? shown->text() : QString(), label);
    w->close();
    // The window may go away only after events run, so QTRY_VERIFY waits for it rather than
    // checking once.
    QTRY_VERIFY(!topLevel("Form6"));
    // The main window, disabled while the import window is open, must be enabled again once it
    // closes.
    QVERIFY(prog.w().isEnabled());
}

void AdifTest::longFieldCostsTheListLittle()
{
    // A 60 KB call, near the longest field a record may hold: the list shows its beginning (the
    // column elides it anyway) instead of laying out all of it; the row taken still holds the
    // whole call. A field longer than any logger writes skips its record, and the list says so.
    Program prog;
    // 60 << 10 = 61440 bytes of 'Q' as the first call.
    const QByteArray call(60 << 10, 'Q');
    const QString file = prog.path(QStringLiteral("long.adi"));
    // The second record's call is 4 << 20 = 4194304 bytes, which the list must skip and count.
    writeAll(file, "<CALL:" + QByteArray::number(call.size()) + ">" + call + "<MODE:2>CW<EOR>"
                   "<CALL:" + QByteArray::number(4 << 20) + ">" + QByteArray(4 << 20, 'Z') + "<MODE:2>CW<EOR>");
    ImportWindow *w = openImport(prog, file);
    QVERIFY(w);
    QCOMPARE(w->list()->model()->rowCount(), 1);
    // The skipped label counts the one overlong record.
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("skipped"))->text().contains(u'1'));
    const QString shown = w->list()->model()->index(0, 0).data().toString();
    QVERIFY(shown.startsWith(QStringLiteral("QQQQ")));
    // The cell shows at most 1024 characters of the 61440-character call.
    QVERIFY2(shown.size() <= 1024, qPrintable(QString::number(shown.size())));
    QCOMPARE(w->list()->model()->index(0, 4).data().toString(), QStringLiteral("CW"));
    // The record behind the row still holds all 61440 characters.
    QCOMPARE(static_cast<QsoListModel *>(w->list()->model())->contact(0).call.size(), call.size());
    w->close();
}

// Every heading ("Время нач.", "Дополнительно") and every value of a short log ("14.07400")
// shows whole: no column cuts its text with "…".
void AdifTest::columnsShowHeadingsAndContents()
{
    Program prog;
    ImportWindow *w = openImport(prog, data("logger.adi"));
    QVERIFY(w);
    QTreeView *list = w->list();
    const QFontMetrics fm(list->font());
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        const QString heading = list->model()->headerData(c, Qt::Horizontal).toString();
        // The heading's size hint must fit the column's width.
        QVERIFY2(list->header()->sectionSizeHint(c) <= list->columnWidth(c), qPrintable(heading));
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QString text = list->model()->index(r, c).data().toString();
            // Each value plus 8 pixels of margin must fit, so no cell is elided.
            QVERIFY2(fm.horizontalAdvance(text) + 8 <= list->columnWidth(c), qPrintable(heading + u' ' + text));
        }
    }
    w->close();
}

void AdifTest::importCopiesSixFields()
{
    Program prog;
    // The "sample" action fills the design, so the card already has values the import must
    // overwrite, or keep when cancelled.
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    ImportWindow *w = openImport(prog, data("logger.adi"));
    QVERIFY(w && w->isVisible());
    // The first recorded file request carries the dialog's title and filter.
    const AskedFile &asked = prog.prompts.fileRequests.at(0);
    QCOMPARE(asked.request.title, QString::fromUtf8("Импорт ADIF"));
    QCOMPARE(asked.request.filter, QString::fromUtf8("Файл ADIF (*.adi)|*.adi"));
    // While the import window is open the main window is disabled.
    QVERIFY(!prog.w().isEnabled());
    QCOMPARE(w->windowTitle(), QString::fromUtf8("Импорт"));
    QCOMPARE(w->list()->model()->rowCount(), 3);
    QCOMPARE(w->list()->model()->headerData(8, Qt::Horizontal).toString(), QString::fromUtf8("Дополнительно"));
    QVERIFY(w->list()->columnWidth(0) >= 67); // the layout's width at least, more for a heading or a value
    QCOMPARE(w->list()->currentIndex().row(), 0);
    // logger.adi has two skipped records, as loggerFile counts.
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("skipped"))->text().contains(u'2'));
    // Row 1 is the UA9XYZ contact, whose fields are checked below.
    w->list()->setCurrentIndex(w->list()->model()->index(1, 0));
    w->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QTRY_VERIFY(!topLevel("Form6"));
    QVERIFY(prog.w().isEnabled());
    const CardProject &p = prog.p();
    // Six fields are copied: the call to to_radio, and date, time, band, mode and RST into the
    // log's first row.
    QCOMPARE(p.to_radio, QStringLiteral("UA9XYZ"));
    QCOMPARE(p.rows[0].date, QStringLiteral("16.03.24"));
    QCOMPARE(p.rows[0].utc, QStringLiteral("07:15"));
    // That contact has no FREQ, so its band, "40M", goes to the MHz cell.
    QCOMPARE(p.rows[0].mhz, QStringLiteral("40M"));
    QCOMPARE(p.rows[0].two_way, QStringLiteral("CW"));
    QCOMPARE(p.rows[0].rst, QStringLiteral("599"));
    QCOMPARE(p.rows[1].date, QStringLiteral("02/02/05")); // row 2 untouched
    // Text8 shows the copied call on the form.
    QCOMPARE(prog.box("Text8")->text(), QStringLiteral("UA9XYZ"));
}

// The MHz box gets the frequency as every card prints it (not the log's "7.278000", which
// overflows the box), the mode and the call in capitals.
void AdifTest::importTakesTheTextsTheCardsPrint()
{
    Program prog;
    const QString file = prog.path(QStringLiteral("freq.adi"));
    writeAll(file, "<CALL:5>k1abc<QSO_DATE:8>20240316<TIME_ON:4>0715<FREQ:8>7.278000<MODE:3>ssb<RST_SENT:2>59<EOR>\n"
                   "<CALL:5>K2ABC<QSO_DATE:8>20240316<TIME_ON:4>0716<FREQ:6>0.1375<MODE:2>CW<RST_SENT:3>599<EOR>\n");
    const struct {
        int row;
        const char *call, *mhz, *mode;
    } cases[] = {{0, "K1ABC", "7.278", "SSB"}, {1, "K2ABC", "0.1375", "CW"}};
    for (const auto &c : cases) {
        // The window is opened again for each case, because copying a row closes it.
        ImportWindow *w = openImport(prog, file);
        QVERIFY(w);
        w->list()->setCurrentIndex(w->list()->model()->index(c.row, 0));
        w->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QTRY_VERIFY(!topLevel("Form6"));
        QCOMPARE(prog.box("Text8")->text(), QString::fromLatin1(c.call));
        QCOMPARE(prog.box("Text12")->text(), QString::fromLatin1(c.mhz));
        QCOMPARE(prog.box("Text11")->text(), QString::fromLatin1(c.mode));
    }
}

void AdifTest::cancelAndCloseCopyNothing()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    ImportWindow *w = openImport(prog, data("logger.adi"));
    // Command2 closes without copying; to_radio keeps the sample's value.
    w->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    QTRY_VERIFY(!topLevel("Form6"));
    QVERIFY(prog.w().isEnabled());
    QCOMPARE(prog.p().to_radio, QStringLiteral("QQ2XYZ/QRP"));
    w = openImport(prog, data("logger.adi"));
    // Closing the window directly also copies nothing.
    w->close();
    QTRY_VERIFY(!topLevel("Form6"));
    QVERIFY(prog.w().isEnabled());
    QCOMPARE(prog.p().to_radio, QStringLiteral("QQ2XYZ/QRP"));
    // A cancelled file dialog opens nothing.
    prog.prompts.files = {QString()};
    prog.find<QAction>(QStringLiteral("im_adif"))->trigger();
    QVERIFY(!topLevel("Form6"));
    QVERIFY(prog.w().isEnabled());
}

void AdifTest::doubleClickAndEmptyList()
{
    Program prog;
    ImportWindow *w = openImport(prog, data("fixed.adi"));
    // fixed.adi skips nothing, so the window has no skipped label.
    QVERIFY(!w->findChild<QLabel *>(QStringLiteral("skipped")));
    // Column 3 shows that a double click on any column of the row copies it.
    const QModelIndex second = w->list()->model()->index(1, 3);
    w->list()->setCurrentIndex(second);
    emit w->list()->doubleClicked(second);
    QTRY_VERIFY(!topLevel("Form6"));
    QCOMPARE(prog.p().to_radio, QStringLiteral("QQ4CD"));
    // The fixed record's band, "2M", goes to the MHz cell.
    QCOMPARE(prog.p().rows[0].mhz, QStringLiteral("2M"));

    const QString empty = prog.path(QStringLiteral("empty.adi"));
    writeAll(empty, QByteArray());
    w = openImport(prog, empty);
    QCOMPARE(w->list()->model()->rowCount(), 0);
    // With an empty list, Command1 closes the window and leaves the card as it was.
    w->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QTRY_VERIFY(!topLevel("Form6"));
    QVERIFY(prog.w().isEnabled());
    QCOMPARE(prog.p().to_radio, QStringLiteral("QQ4CD"));
}

void AdifTest::secondImportShowsOnlyItsFile()
{
    Program prog;
    ImportWindow *w = openImport(prog, data("logger.adi"));
    w->close();
    QTRY_VERIFY(!topLevel("Form6"));
    w = openImport(prog, data("fixed.adi"));
    // Only fixed.adi's two rows show; none of the three rows from the earlier logger.adi are kept.
    QCOMPARE(w->list()->model()->rowCount(), 2);
    QCOMPARE(w->list()->model()->index(0, 0).data().toString(), QStringLiteral("QQ2XYZ"));
}

QTEST_MAIN(AdifTest)
#include "test_adif.moc"
