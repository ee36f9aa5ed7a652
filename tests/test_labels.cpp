// Label sheets from the glabels database and typed in, labels placed and laid out, and the PDF.
#include "core/batch/label_selection.h"
#include "core/render/label_pages.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace veltrano;

namespace {
// A log with QSL_VIA and QSL_RCVD; DL1ABC five times (out of date order), UA9XYZ twice.
const char kLog[] =
    "header<eoh>\n"
    "<call:6>DL1ABC<qso_date:8>20240105<time_on:4>1200<band:3>20m<mode:2>CW<rst_sent:3>599<eor>\n"
    "<call:6>UA9XYZ<qso_date:8>20240101<time_on:4>0900<band:3>40m<mode:3>SSB<rst_sent:2>59<qsl_via:5>RK9AA<eor>\n"
    "<call:6>DL1ABC<qso_date:8>20240101<time_on:4>0800<freq:6>14.025<mode:2>CW<rst_sent:3>579<eor>\n"
    "<call:6>dl1abc<qso_date:8>20240103<time_on:4>1000<band:3>15m<mode:3>FT8<rst_sent:3>-10<eor>\n"
    "<call:6>UA9XYZ<qso_date:8>20240102<time_on:4>0930<band:3>80m<mode:3>SSB<rst_sent:2>57<qsl_rcvd:1>Y<eor>\n"
    "<call:6>DL1ABC<qso_date:8>20240104<time_on:4>1100<band:3>10m<mode:2>CW<rst_sent:3>599<eor>\n"
    "<call:6>DL1ABC<qso_date:8>20240102<time_on:4>0900<band:3>17m<mode:2>CW<rst_sent:3>589<eor>\n"
    "<call:5>AA1AA<qso_date:8>20240106<time_on:4>1300<band:2>6m<mode:2>FM<rst_sent:2>59<eor>\n";

// Writes the sample log into the temporary folder and imports it with whole records kept. The
// result lives only as long as the folder, so callers keep the QTemporaryDir alive while they use
// the records.
AdifResult readLog(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("log.adi"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(kLog);
    f.close();
    AdifOptions o;
    o.wholeRecords = true;
    return import_adi(path, {}, o);
}

// Builds the index list 0..size-1 in log order, so every contact is selected. An empty log gives
// an empty list.
QVector<qsizetype> all(const QsoList &log)
{
    QVector<qsizetype> v;
    for (qsizetype i = 0; i < log.size(); ++i)
        v << i;
    return v;
}

// Parses template XML from memory rather than from a folder. Skipped templates and read problems
// go into db.notes instead of failing the call.
LabelDatabase readXml(const QByteArray &xml)
{
    QBuffer b;
    b.setData(xml);
    b.open(QIODevice::ReadOnly);
    LabelDatabase db;
    // Only A4 is known as a named paper (595.276 x 841.89 points), so a template whose size names
    // any other paper has nothing to look up.
    readLabelTemplates(b, QStringLiteral("test-templates.xml"), {{QStringLiteral("A4"), QSizeF(595.276, 841.89)}}, db);
    return db;
}

// Runs an external tool and returns only its standard output, decoded as UTF-8. It waits at most
// 30 seconds, and whatever was printed by then is what the caller checks.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // A tool that hangs or fails yields partial or empty output, and the caller's contains()
    // checks then fail with the text printed.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// Each private slot is one QtTest case. The *_data slots fill rows that QFETCH reads in the slot
// of the same name.
class TestLabels : public QObject {
    Q_OBJECT
private slots:
    // Reads the installed glabels template folder. The test is skipped, not failed, when that
    // folder is absent.
    void realDatabase()
    {
        if (!QFile::exists(defaultLabelDatabaseFolder()))
            QSKIP("glabels-data is not installed");
        const LabelDatabase db = readLabelDatabase(defaultLabelDatabaseFolder());
        // A few unreadable templates in a real database are tolerated. Twenty or more notes fail
        // the test and print every note.
        QVERIFY2(db.notes.size() < 20, qPrintable(db.notes.join(u'\n')));
        // L7160 is an equivalent of 7160: the database's own points, not the vendor's millimetres.
        const LabelSheet *s = db.find(QStringLiteral("avery l7160"));
        // find() matched the lowercase key, so lookup ignores case.
        QVERIFY(s);
        QCOMPARE(s->name(), QStringLiteral("Avery L7160"));
        QCOMPARE(s->paperId, QStringLiteral("A4"));
        QVERIFY(qAbs(s->paper.width() - 595.28) < 0.1 && qAbs(s->paper.height() - 841.89) < 0.1);
        QCOMPARE(s->label, QSizeF(181.4, 108.0));
        QCOMPARE(s->grids.size(), 1);
        QCOMPARE(s->labelCount(), 21);
        const LabelGrid &g = s->grids[0];
        // A grid of 3 columns by 7 rows gives the 21 labels above, with origin (21.2, 43.9) and a
        // pitch of 187.2 by 108 points.
        QCOMPARE(std::tuple(g.nx, g.ny, g.x0, g.y0, g.dx, g.dy), std::tuple(3, 7, 21.2, 43.9, 187.2, 108.0));
        // Rects run row by row. Index 4 with 3 columns is row 4/3 = 1, column 4%3 = 1, so both the
        // x pitch and the y pitch are added once.
        QCOMPARE(s->labelRects()[4], QRectF(21.2 + 187.2, 43.9 + 108.0, 181.4, 108.0));
        // A template in millimetres, and the search box's words.
        const LabelSheet *herma = db.find(QStringLiteral("Herma 4457"));
        QVERIFY(herma);
        // A width given as 105mm is stored in points as 105 * kPointsPerMm, about 297.6.
        QVERIFY(qAbs(herma->label.width() - 105 * kPointsPerMm) < 1e-9);
        const auto found = db.search(QStringLiteral("avery 7160"));
        QVERIFY(std::any_of(found.begin(), found.end(), [](const LabelSheet *x) { return x->part == u"L7160"; }));
        QVERIFY(db.search(QStringLiteral("no such brand zz")).isEmpty());
    }

    // Lengths are glabels attribute strings with an optional unit suffix. An expected value below
    // zero means glabelsLength returns no value.
    void lengths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points"); // < 0: refused
        QTest::newRow("bare points") << "181.4" << 181.4;
        QTest::newRow("pt") << "12pt" << 12.0;
        QTest::newRow("mm") << "25.4mm" << 72.0;
        QTest::newRow("cm") << "2.54cm" << 72.0;
        QTest::newRow("in") << "8.5in" << 612.0;
        QTest::newRow("pc") << "2pc" << 24.0;
        // A number ending in a dot still parses: 11 inches * 72 = 792 points. The pica row shows
        // 12 points per pc.
        QTest::newRow("trailing dot") << "11.in" << 792.0;
        QTest::newRow("unknown unit") << "3furlong" << -1.0;
        QTest::newRow("no number") << "wide" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
    }
    void lengths()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        const auto v = glabelsLength(text);
        // The expected value decides whether a result exists at all, and only an existing result
        // is compared, to within 1e-9 points.
        QCOMPARE(v.has_value(), points >= 0);
        if (v)
            QVERIFY(qAbs(*v - points) < 1e-9);
    }

    // One XML string mixes good, broken and unsupported templates and ends mid-element. Good ones
    // must load, each broken one must leave a note, and reading must not abort.
    void badTemplatesSkipped()
    {
        const LabelDatabase db = readXml(R"(<Glabels-templates>
  <Template brand="Good" part="1" size="A4"><Label-rectangle id="0" width="50mm" height="20mm">
    <Layout nx="2" ny="3" x0="10mm" y0="10mm" dx="60mm" dy="25mm"/></Label-rectangle></Template>
  <Template brand="Good" part="2" equiv="1"/>
  <Template brand="Bad" part="width" size="A4"><Label-rectangle id="0" width="wide" height="20">
    <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle></Template>
  <Template brand="Bad" part="layout" size="A4"><Label-rectangle id="0" width="20" height="20"/></Template>
  <Template brand="Bad" part="count" size="A4"><Label-rectangle id="0" width="20" height="20">
    <Layout nx="many" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle></Template>
  <Template brand="Bad" part="paper" size="Z9"><Label-rectangle id="0" width="20" height="20">
    <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle></Template>
  <Template brand="Bad" part="equiv" equiv="none"/>
  <Template brand="Round" part="cd" size="A4"><Label-cd id="0" radius="50"><Layout nx="1" ny="1" x0="0" y0="0"/></Label-cd></Template>
  <Template brand="Good" part="3" size="Other" width="100mm" height="50mm"><Label-rectangle id="0" width="100mm" height="50mm">
    <Layout nx="1" ny="1" x0="0" y0="0"/></Label-rectangle></Template>
  <Template brand="Cut" part="off" size="A4"><Label-rect)");
        QStringList names;
        for (const LabelSheet &s : db.sheets)
            names << s.name();
        // Only the three good sheets remain, in file order. Good 2 has no geometry of its own and
        // takes it from part 1 through equiv.
        QCOMPARE(names, QStringList({"Good 1", "Good 2", "Good 3"}));
        // Good 2 copies Good 1's 2 x 3 layout, so it has 6 labels.
        QCOMPARE(db.find(QStringLiteral("Good 2"))->labelCount(), 6);
        // With a size that is not a named paper, the paper comes from the template's own width and
        // height attributes: 100 x 50 mm converted to points.
        QCOMPARE(db.find(QStringLiteral("Good 3"))->paper, QSizeF(100, 50) * kPointsPerMm);
        const QString notes = db.notes.join(u'\n');
        // Each broken template is named in the notes by brand and part. The last phrase must also
        // appear once the XML stops partway through.
        for (const char *named : {"Bad width", "Bad layout", "Bad count", "Bad paper", "Bad equiv", "дальше не прочитан"})
            QVERIFY2(notes.contains(QString::fromUtf8(named)), qPrintable(notes));
        // The round CD template is dropped without a note, unlike the broken ones.
        QVERIFY(!notes.contains(u"Round"));
        // A folder that is not there: a note naming where the database comes from.
        const LabelDatabase none = readLabelDatabase(QStringLiteral("/nonexistent/templates"));
        QVERIFY(none.sheets.isEmpty());
        QVERIFY(none.notes.join(u' ').contains(u"glabels-data"));
    }

    // Each row gives a custom sheet's text and the expected SheetProblem and SheetField. The field
    // is checked only when parsing fails.
    void customSheets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem");
        QTest::addColumn<int>("field");
        const int ok = int(SheetProblem::None);
        // Dimensions are millimetres, written WxH. Eight rows of 37 mm plus a 0.5 mm top margin
        // come to 296.5 mm, which fits the 297 mm height.
        QTest::newRow("good") << "paper=210x297,label=70x37,grid=3x8,margin=0x0.5" << ok << 0;
        QTest::newRow("pitch given") << "paper=210x297, label=63.5x38.1, grid=3x7, margin=7.2x15.1, pitch=66x38.1" << ok << 0;
        // The label width is written with a letter O in place of a zero, so the label field is not
        // understood.
        QTest::newRow("not a number") << "paper=210x297,label=7Ox37,grid=3x8,margin=0x0" << int(SheetProblem::NotUnderstood)
                                      << int(SheetField::Label);
        QTest::newRow("half a column") << "paper=210x297,label=70x37,grid=2.5x8,margin=0x0"
                                       << int(SheetProblem::NotUnderstood) << int(SheetField::Grid);
        // A key the parser does not know, or a required key left out, is reported against the
        // whole text rather than against one field.
        QTest::newRow("unknown key") << "paper=210x297,label=70x37,grid=3x8,margin=0x0,gap=1x1"
                                     << int(SheetProblem::NotUnderstood) << int(SheetField::Text);
        QTest::newRow("missing margin") << "paper=210x297,label=70x37,grid=3x8" << int(SheetProblem::NotUnderstood)
                                        << int(SheetField::Text);
        QTest::newRow("zero label") << "paper=210x297,label=0x37,grid=3x8,margin=0x0" << int(SheetProblem::NotPositive)
                                    << int(SheetField::Label);
        QTest::newRow("no rows") << "paper=210x297,label=70x37,grid=3x0,margin=0x0" << int(SheetProblem::NotPositive)
                                 << int(SheetField::Grid);
        QTest::newRow("negative margin") << "paper=210x297,label=70x37,grid=3x8,margin=-1x0"
                                         << int(SheetProblem::NotPositive) << int(SheetField::Margin);
        QTest::newRow("pitch below label") << "paper=210x297,label=70x37,grid=3x8,margin=0x0,pitch=60x37"
                                           << int(SheetProblem::PitchBelowLabel) << int(SheetField::Pitch);
        // Nine rows of 37 mm need 333 mm on a 297 mm page, so the check reports the paper field.
        QTest::newRow("off the paper") << "paper=210x297,label=70x37,grid=3x9,margin=0x0"
                                       << int(SheetProblem::OffPaper) << int(SheetField::Paper);
        // An infinite paper width counts as not positive, not as unreadable.
        QTest::newRow("infinite") << "paper=inf x297,label=70x37,grid=3x8,margin=0x0" << int(SheetProblem::NotPositive)
                                  << int(SheetField::Paper);
    }
    // A parsed sheet must fit its paper, give columns * rows rects, and survive a round trip
    // through customSheetText.
    void customSheets()
    {
        QFETCH(QString, text);
        QFETCH(int, problem);
        QFETCH(int, field);
        SheetCheck check;
        const auto mm = parseCustomSheet(text, &check);
        QCOMPARE(int(check.problem), problem);
        // A value is returned exactly when no problem is reported. check.field matters only on
        // failure.
        QCOMPARE(mm.has_value(), problem == int(SheetProblem::None));
        if (!mm) {
            QCOMPARE(int(check.field), field);
            return;
        }
        const LabelSheet s = customSheet(*mm);
        const QVector<QRectF> rects = s.labelRects();
        QCOMPARE(rects.size(), mm->columns * mm->rows);
        const QRectF paper(QPointF(0, 0), s.paper);
        // Every label must lie on the paper, with 0.01 points allowed for rounding in the
        // mm-to-point conversion.
        for (const QRectF &r : rects)
            QVERIFY(paper.adjusted(-0.01, -0.01, 0.01, 0.01).contains(r));
        // The second rect is one column to the right: (left margin + horizontal pitch) in
        // millimetres, converted to points.
        QVERIFY(qAbs(rects[1].left() - (mm->left + mm->hPitch) * kPointsPerMm) < 1e-9);
        // Remembered as text and read back the same.
        QCOMPARE(parseCustomSheet(customSheetText(*mm), nullptr)->labelWidth, mm->labelWidth);
    }

    // Places labels on a 3 x 8 sheet of 24, starting partway through the first page.
    void startAtLabel()
    {
        const LabelSheet s = customSheet({210, 297, 70, 37, 3, 8, 0, 0.5, 70, 37});
        // The start label is counted from 1. Starting at 20 means slot 19, and slots 19 to 23 take
        // the first five labels.
        const QVector<LabelPlacement> p = placeLabels(s, 10, 20);
        QCOMPARE(p.size(), 10);
        QCOMPARE(std::pair(p[0].page, p[0].slot), std::pair(0, 19));
        QCOMPARE(std::pair(p[4].page, p[4].slot), std::pair(0, 23));
        // The sixth label wraps to slot 0 of the next page.
        QCOMPARE(std::pair(p[5].page, p[5].slot), std::pair(1, 0));
        // Start 1 maps to slot 0, the first position on the sheet.
        QCOMPARE(placeLabels(s, 1, 1)[0].slot, 0);
    }

    // Groups the sample log into labels per call and per contact, and checks row content,
    // managers, the TNX flag and the contact indices behind each label.
    void perCallLabels()
    {
        QTemporaryDir dir;
        const AdifResult log = readLog(dir);
        // All eight records are read, including the one with a lowercase call.
        QCOMPARE(log.records.size(), 8);
        LabelOptions o;
        o.grouping = Grouping::PerCall;
        o.perLabel = 4;
        o.ownCall = QStringLiteral("r3abc");
        QVector<LabelData> labels = makeLabels(log.records, all(log.records), o);
        // Five contacts of one call: four on a label and one on the next, in date order. UA9XYZ's
        // two contacts go by two routes (one via RK9AA, one without a manager): a label each, the
        // manager's with its manager, the other with TNX from its QSL_RCVD.
        QCOMPARE(labels.size(), 5);
        // The lowercase dl1abc record joins the DL1ABC group, so grouping ignores case. That gives
        // five contacts, which at four per label need two labels.
        QCOMPARE(labels[0].call, QStringLiteral("DL1ABC"));
        QCOMPARE(labels[0].rows.size(), 4);
        // Rows are sorted by date, not log order. Dates print as day.month.two-digit year:
        // 20240101 becomes 01.01.24.
        QCOMPARE(labels[0].rows[0].date, QStringLiteral("01.01.24"));
        // This record has FREQ 14.025 and no BAND, so the band shown, 20M, comes from the
        // frequency.
        QCOMPARE(labels[0].rows[0].band, QStringLiteral("20M"));
        // Row 2 is the 20240103 contact, the one logged in lowercase with mode FT8.
        QCOMPARE(labels[0].rows[2].mode, QStringLiteral("FT8"));
        QCOMPARE(labels[0].rows[3].date, QStringLiteral("04.01.24"));
        QCOMPARE(labels[1].rows.size(), 1);
        QCOMPARE(labels[1].rows[0].rst, QStringLiteral("599"));
        QVERIFY(!labels[0].thanks);
        QCOMPARE(labels[2].call, QStringLiteral("UA9XYZ"));
        QCOMPARE(labels[2].via, QStringLiteral("RK9AA"));
        QCOMPARE(labels[2].rows.size(), 1);
        QCOMPARE(labels[2].rows[0].date, QStringLiteral("01.01.24"));
        QVERIFY(!labels[2].thanks);
        QCOMPARE(labels[3].call, QStringLiteral("UA9XYZ"));
        QCOMPARE(labels[3].via, QString());
        QCOMPARE(labels[3].rows.size(), 1);
        QCOMPARE(labels[3].rows[0].date, QStringLiteral("02.01.24"));
        QVERIFY(labels[3].thanks);
        // The configured own call r3abc appears upper-cased on the labels.
        QCOMPARE(labels[2].ownCall, QStringLiteral("R3ABC"));
        // labelContacts lines up with makeLabels. Label 2 holds only record 1 (via RK9AA) and
        // label 3 only record 4 (QSL_RCVD Y).
        QCOMPARE(labelContacts(log.records, all(log.records), o)[2], QVector<qsizetype>{1});
        QCOMPARE(labelContacts(log.records, all(log.records), o)[3], QVector<qsizetype>{4});
        // Five on one label, sorted by call, the frequency shown; the user's choice of PSE.
        o.perLabel = 5;
        o.sort = LabelSort::ByCall;
        o.mhz = true;
        o.ask = QslAsk::Pse;
        labels = makeLabels(log.records, all(log.records), o);
        QStringList calls;
        for (const LabelData &l : labels)
            calls << l.call;
        // With five per label, DL1ABC fits on one label. Sorting by call then puts AA1AA first,
        // and the two UA9XYZ routes stay separate labels.
        QCOMPARE(calls, QStringList({"AA1AA", "DL1ABC", "UA9XYZ", "UA9XYZ"}));
        QCOMPARE(labels[1].rows.size(), 5);
        // With mhz set, a record with FREQ shows the frequency in place of the band.
        QCOMPARE(labels[1].rows[0].band, QStringLiteral("14.025"));
        QCOMPARE(labels[1].rows[1].band, QStringLiteral("17M")); // no FREQ in the log: its band
        // With PSE chosen by the user, label 2 carries no TNX.
        QVERIFY(!labels[2].thanks);
        // Per contact, the log's order; the contacts behind each label for the sent ADIF.
        o.grouping = Grouping::PerContact;
        o.sort = LabelSort::LogOrder;
        // Per contact, each of the eight records becomes its own label.
        QCOMPARE(makeLabels(log.records, all(log.records), o).size(), 8);
        // The given index order {4, 1} is kept, and each label's contact list holds just that
        // record.
        QCOMPARE(labelContacts(log.records, {4, 1}, o), (QVector<QVector<qsizetype>>{{4}, {1}}));
    }

    // A Windows-1251 log: the manager is read as the log wrote it, in Cyrillic, not as
    // replacement characters.
    void windows1251ManagerOnTheLabel()
    {
        QStringEncoder to1251("windows-1251");
        QVERIFY(to1251.isValid());
        // The manager is encoded to single-byte Windows-1251, and the QSL_VIA length is given in
        // bytes of that encoding.
        const QByteArray via = to1251.encode(QString::fromUtf8("Иван Петров"));
        const QByteArray text = "<CALL:6>UA9XYZ<QSO_DATE:8>20240101<TIME_ON:4>0900<BAND:3>40m<MODE:3>ssb"
                                "<QSL_VIA:" + QByteArray::number(via.size()) + ">" + via + "<EOR>\n";
        AdifOptions o;
        o.wholeRecords = true;
        // readAdif parses bytes held in memory, so no file is needed.
        const AdifResult log = readAdif(text, {}, o);
        QCOMPARE(log.records.size(), 1);
        const QVector<LabelData> labels = makeLabels(log.records, {0}, LabelOptions());
        QCOMPARE(labels.size(), 1);
        // The manager, band and mode all come out upper-cased. The Cyrillic upper case shows the
        // text was decoded, not replaced.
        QCOMPARE(labels[0].via, QString::fromUtf8("ИВАН ПЕТРОВ"));
        QCOMPARE(labels[0].rows[0].band, QStringLiteral("40M"));
        QCOMPARE(labels[0].rows[0].mode, QStringLiteral("SSB"));
    }

    // Each row pairs a label size in points with a number of table rows, from one contact on a
    // large label to two on a tiny one.
    void textFitsLabel_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("rows");
        QTest::newRow("Avery L7160, one contact") << QSizeF(181.4, 108) << 1;
        QTest::newRow("Avery L7160, five contacts") << QSizeF(181.4, 108) << 5;
        QTest::newRow("38x21 mm, two contacts") << QSizeF(38.1, 21.2) * kPointsPerMm << 2;
        QTest::newRow("a wide strip") << QSizeF(200, 20) * kPointsPerMm << 3;
        QTest::newRow("a big label") << QSizeF(200, 140) * kPointsPerMm << 1;
    }
    void textFitsLabel()
    {
        QFETCH(QSizeF, size);
        QFETCH(int, rows);
        LabelData d;
        // Deliberately long call, manager, own call, date, frequency and mode strings push the
        // layout toward overflow.
        d.call = QStringLiteral("VK2/DL1ABC/P"); // twelve characters
        QCOMPARE(d.call.size(), 12);
        d.via = QStringLiteral("DL1ABC/MGR");
        d.ownCall = QStringLiteral("UA3/R3ABC/QRP");
        for (int i = 0; i < rows; ++i)
            d.rows.append({QStringLiteral("31 DEC 2024"), QStringLiteral("2359"), QStringLiteral("1296.200"),
                           QStringLiteral("OLIVIA"), QStringLiteral("-10")});
        // No thanks flag is set, so the layout includes the PSE QSL line that is checked below.
        const QVector<LabelText> texts = layoutLabel(d, size, QStringLiteral("Liberation Sans"));
        const QRectF label(QPointF(0, 0), size);
        bool call = false, via = false;
        for (const LabelText &t : texts) {
            // Ink runs from the baseline start over the measured text width, with the box's
            // height. Every text must fit inside the label, and the message prints any that do
            // not.
            const QRectF ink(t.baseline.x(), t.box.top(), labelTextWidth(t), t.box.height());
            QVERIFY2(label.contains(ink), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(t.text).arg(ink.x())
                                                          .arg(ink.y()).arg(ink.width()).arg(ink.height())));
            call = call || t.text == d.call;
            via = via || t.text == QStringLiteral("via ") + d.via;
        }
        QVERIFY(call && via);
        // Lines one below another do not overlap: the table's first row sits under the call.
        const auto find = [&texts](const QString &s) {
            return *std::find_if(texts.begin(), texts.end(), [&s](const LabelText &t) { return t.text == s; });
        };
        // The manager line's top must not be above the call's bottom, allowing 0.01 points.
        QVERIFY(find(QStringLiteral("via ") + d.via).box.top() >= find(d.call).box.bottom() - 0.01);
        // The PSE QSL line must start below the text that is third from the end of the list.
        QVERIFY(find(QStringLiteral("PSE QSL")).box.top() >= texts[texts.size() - 3].box.bottom() - 0.01);
    }

    // Renders a two-page PDF and reads it back with poppler's pdfinfo and pdftotext. The test is
    // skipped if those tools are missing.
    void pdfOfSheet()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir dir;
        const AdifResult log = readLog(dir);
        LabelOptions o;
        o.ownCall = QStringLiteral("R3ABC");
        const QVector<LabelData> labels = makeLabels(log.records, all(log.records), o);
        const LabelSheet sheet = customSheet({210, 297, 70, 37, 3, 8, 0, 0.5, 70, 37});
        // The error starts as NotStarted, so the check below proves labelPdf wrote a result into
        // it.
        PageError error = PageError::NotStarted;
        // Eight labels from label 20 of 24: two pages.
        const QByteArray pdf = labelPdf(sheet, labels, 20, QStringLiteral("Liberation Sans"), &error);
        QCOMPARE(error, PageError::None);
        const QString path = dir.filePath(QStringLiteral("labels.pdf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        f.close();
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        // A4 is 595.28 x 841.89 points. The pattern accepts pdfinfo's rounded forms of both sides.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.2\\d)? x 84(2|1\\.8\\d) pts"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
        const QString first = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
        const QString all = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        // Only the first page is read here, so its five labels give exactly five "To Radio"
        // headers.
        QCOMPARE(first.count(QStringLiteral("To Radio")), 5);
        // TNX QSL comes from UA9XYZ's QSL_RCVD contact and PSE QSL from the others.
        for (const char *text : {"DL1ABC", "UA9XYZ", "via RK9AA", "TNX QSL", "PSE QSL", "R3ABC", "599"})
            QVERIFY2(all.contains(QLatin1String(text)), text);
    }

    // The paper form of the page writer (a printer's): the whole paper is the target wherever
    // the device's printable area begins, and the calibration offset moves every label.
    void paperPagesAndOffset()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir dir;
        LabelData d;
        d.call = QStringLiteral("DL1ABC");
        d.rows.append({QStringLiteral("01.01.24"), QStringLiteral("1200"), QStringLiteral("20M"), QStringLiteral("CW"),
                       QStringLiteral("599")});
        const LabelSheet sheet = customSheet({210, 297, 70, 37, 3, 8, 0, 0.5, 70, 37});
        // Prints two copies of one label starting at label 2 and returns the x of the word "To" in
        // points. It returns -1 if the writer's target or rendering fails, and -2 if the word is
        // not found.
        const auto callLeft = [&](QPointF offsetMm) {
            const QString path = dir.filePath(QStringLiteral("p.pdf"));
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            QPdfWriter device(&out);
            // At 300 dpi the A4 target should be 210 / 25.4 * 300, about 2480 device pixels wide,
            // and start at x 0.
            device.setResolution(300);
            {
                // The inner block ends the PageWriter's life before the file is closed and read
                // back.
                PageWriter pages(device, QPageSize(QPageSize::A4), 300);
                const QRectF t = pages.target();
                if (pages.begin() != PageError::None || qAbs(t.width() - 210 / 25.4 * 300) > 2 || qAbs(t.left()) > 1e-6)
                    return -1.0;
                if (paintLabelPages(pages, sheet, {d, d}, 2, QStringLiteral("Liberation Sans"), offsetMm) != PageError::None
                    || pages.finish() != PageError::None)
                    return -1.0;
            }
            out.close();
            const QString box = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
            // In pdftotext -bbox output each word comes with its coordinates in points, and xMin
            // is the left edge of the first "To".
            const auto m = QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>To<")).match(box);
            return m.hasMatch() ? m.captured(1).toDouble() : -2.0;
        };
        // The same rendering is done without an offset and with a 2 mm offset to the right.
        const double plain = callLeft({});
        const double moved = callLeft({2.0, 0});
        QVERIFY(plain > 0 && moved > 0);
        // The second label (start at 2) is 70 mm from the paper's left edge; its text within its padding.
        QVERIFY2(plain > 70 * kPointsPerMm && plain < 70 * kPointsPerMm + 10, qPrintable(QString::number(plain)));
        // A 2 mm offset is 2 * 72 / 25.4, about 5.67 points, and the text must move by that to
        // within 0.5 points.
        QVERIFY2(qAbs(moved - plain - 2 * kPointsPerMm) < 0.5, qPrintable(QString::number(moved - plain)));
    }
};

// Generates main() to run every slot of TestLabels. The moc include supplies the Q_OBJECT code for
// a class declared in a .cpp file.
QTEST_MAIN(TestLabels)
#include "test_labels.moc"
