// ADIF: the fixed one-record-per-line layout, standard files as loggers write them, and the
// import list that copies a contact into the card log.
#include "ui/adif/import_window.h"
#include "core/files/item_text.h"
#include "test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeView>

using namespace veltrano;
using namespace veltrano::test;

namespace {
QString data(const char *name) { return QStringLiteral(VELTRANO_TEST_DATA "/") + QString::fromLatin1(name); }

// call|date|on|off|mode|band|rst tx|rst rx|stx|note
QString row(const QsoRecord &r)
{
    return QStringList{r.call, r.qso_date, r.time_on, r.time_off, r.mode, r.band, r.rst_sent, r.rst_rcvd, r.stx, r.note}
        .join(u'|');
}

QStringList rows(const AdifResult &r)
{
    QStringList out;
    for (const QsoRecord &q : r.records)
        out << row(q);
    return out;
}

ImportWindow *openImport(Program &prog, const QString &file)
{
    prog.prompts.files = {file};
    prog.find<QPushButton>(QStringLiteral("Command1"))->click();
    return static_cast<ImportWindow *>(topLevel("Form6"));
}
} // namespace

class AdifTest : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    void fixedLayoutFile();
    void fixedLayoutEdges_data();
    void fixedLayoutEdges();
    void loggerFile();
    void standardReadingEdges_data();
    void standardReadingEdges();
    void importCopiesSixFields();
    void cancelAndCloseCopyNothing();
    void doubleClickAndEmptyList();
    void secondImportShowsOnlyItsFile();
};

void AdifTest::workedExample()
{
    const QString line = QStringLiteral("<qso_date:8:d>20060612<time_on:4>1230<time_off:4>1235<mode:3>SSB<band:3>20M"
                                        "<stx:1>7<call:6>QQ2XYZ<rst_sent:2>59<rst_rcvd:2>57<eor>");
    QCOMPARE(line.size(), 130);
    QCOMPARE(row(parseFixedLine(line)), QStringLiteral("QQ2XYZ|12.06.06|12:30|12:35|SSB|20M|59|57|7|or>"));
}

void AdifTest::fixedLayoutFile()
{
    const AdifResult r = import_adi(data("fixed.adi"));
    QVERIFY(r.fixedLayout);
    QCOMPARE(rows(r), (QStringList{QStringLiteral("QQ2XYZ|12.06.06|12:30|12:35|SSB|20M|59|57|7|or>"),
                                   QStringLiteral("QQ4CD|14.06.06|22:00|22:10|FM|2M|59|55|15|ote")}));
}

void AdifTest::fixedLayoutEdges_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("line cut short") << QByteArray("<qso_date:8:d>2006\r\n") << QStringList{};
    QTest::newRow("stx from a short date shifts") // the fixed reading trusts the one-digit lengths
        << QByteArray("<qso_date:2:d>06<time_on:1>9<time_off:0><mode:2>CW<band:3>80M<stx:1>1<call:4>AB1C"
                      "<rst_sent:3>599<rst_rcvd:3>599<eor>\r\n")
        << QStringList{QStringLiteral("AB1C|06..|9:9|:|CW|80M|599|599|1|or>")};
    QTest::newRow("no file") << QByteArray("\x01missing") << QStringList{};
}

void AdifTest::fixedLayoutEdges()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    if (bytes.startsWith('\x01')) {
        QCOMPARE(rows(import_adi(QStringLiteral("/no/such/file.adi"))), expected);
        return;
    }
    QCOMPARE(rows(readAdif(bytes)), expected);
}

void AdifTest::loggerFile()
{
    const AdifResult r = import_adi(data("logger.adi"));
    QVERIFY(!r.fixedLayout);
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
    QTest::newRow("length past a known tag")
        << QByteArray("<CALL:10>AB1C<MODE:2>CW<EOR>") << QStringList{QStringLiteral("AB1C||||CW|||||")};
    QTest::newRow("length past the end") << QByteArray("<CALL:9>AB1C") << QStringList{QStringLiteral("AB1C|||||||||")};
    QTest::newRow("UTF-8 length in bytes")
        << QByteArray("\xEF\xBB\xBF<CALL:4>DL2A<COMMENT:5>J\xC3\xB6rg<EOR>")
        << QStringList{QString::fromUtf8("DL2A|||||||||Jörg")};
    QTest::newRow("Windows-1251 text")
        << QByteArray("<CALL:4>RA3A<COMMENT:6>\xcf\xf0\xe8\xe2\xe5\xf2<EOR>")
        << QStringList{QString::fromUtf8("RA3A|||||||||Привет")};
    QTest::newRow("header only") << QByteArray("header text <EOH>\r\n") << QStringList{};
    QTest::newRow("band when no freq, first four time digits")
        << QByteArray("<call:3>K1A <band:3>10M <time_on:6>000159 <eor>") << QStringList{QStringLiteral("K1A||00:01|||10M||||")};
}

void AdifTest::standardReadingEdges()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QCOMPARE(rows(readAdif(bytes)), expected);
}

void AdifTest::importCopiesSixFields()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    ImportWindow *w = openImport(prog, data("logger.adi"));
    QVERIFY(w && w->isVisible());
    const AskedFile &asked = prog.prompts.fileRequests.at(0);
    QCOMPARE(asked.request.title, QString::fromUtf8("Импорт ADIF"));
    QCOMPARE(asked.request.filter, QString::fromUtf8("Файл ADIF (*.adi)|*.adi"));
    QVERIFY(!prog.w().isEnabled());
    QCOMPARE(w->windowTitle(), QString::fromUtf8("Импорт"));
    QCOMPARE(w->list()->model()->rowCount(), 3);
    QCOMPARE(w->list()->model()->headerData(8, Qt::Horizontal).toString(), QString::fromUtf8("Дополнительно"));
    QCOMPARE(w->list()->columnWidth(0), 67);
    QCOMPARE(w->list()->currentIndex().row(), 0);
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("skipped"))->text().contains(u'2'));
    w->list()->setCurrentIndex(w->list()->model()->index(1, 0));
    w->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QTRY_VERIFY(!topLevel("Form6"));
    QVERIFY(prog.w().isEnabled());
    const CardProject &p = prog.p();
    QCOMPARE(p.to_radio, QStringLiteral("UA9XYZ"));
    QCOMPARE(p.rows[0].date, QStringLiteral("16.03.24"));
    QCOMPARE(p.rows[0].utc, QStringLiteral("07:15"));
    QCOMPARE(p.rows[0].mhz, QStringLiteral("40M"));
    QCOMPARE(p.rows[0].two_way, QStringLiteral("CW"));
    QCOMPARE(p.rows[0].rst, QStringLiteral("599"));
    QCOMPARE(p.rows[1].date, QStringLiteral("02/02/05")); // row 2 untouched
    QCOMPARE(prog.box("Text8")->text(), QStringLiteral("UA9XYZ"));
}

void AdifTest::cancelAndCloseCopyNothing()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    ImportWindow *w = openImport(prog, data("logger.adi"));
    w->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    QTRY_VERIFY(!topLevel("Form6"));
    QVERIFY(prog.w().isEnabled());
    QCOMPARE(prog.p().to_radio, QStringLiteral("QQ2XYZ/QRP"));
    w = openImport(prog, data("logger.adi"));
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
    QVERIFY(!w->findChild<QLabel *>(QStringLiteral("skipped")));
    const QModelIndex second = w->list()->model()->index(1, 3);
    w->list()->setCurrentIndex(second);
    emit w->list()->doubleClicked(second);
    QTRY_VERIFY(!topLevel("Form6"));
    QCOMPARE(prog.p().to_radio, QStringLiteral("QQ4CD"));
    QCOMPARE(prog.p().rows[0].mhz, QStringLiteral("2M"));

    const QString empty = prog.path(QStringLiteral("empty.adi"));
    writeAll(empty, QByteArray());
    w = openImport(prog, empty);
    QCOMPARE(w->list()->model()->rowCount(), 0);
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
    QCOMPARE(w->list()->model()->rowCount(), 2);
    QCOMPARE(w->list()->model()->index(0, 0).data().toString(), QStringLiteral("QQ2XYZ"));
}

QTEST_MAIN(AdifTest)
#include "test_adif.moc"
