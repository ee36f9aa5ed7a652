// Pre-printed cards and the printer's test page, drawn by the core alone: the page's size for
// every card size, each ticked text where the design puts it and nothing else on the page, the
// printer's offset moving everything, card sizes and tick names read and refused.
#include "core/adif/adif_reader.h"
#include "core/batch/card_batch.h"
#include "core/render/back_side.h"
#include "core/render/calibration_page.h"
#include "core/render/page.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace veltrano;

namespace {
constexpr double kPtPerMm = 72.0 / 25.4;
const QColor kPictureColour(1, 254, 3); // a colour no text of the sample has

QString run(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// Two contacts of a log on a filled design with a background picture.
BatchPlan samplePlan()
{
    BatchPlan plan;
    plan.design = CardProject::initial();
    fillSample(plan.design);
    plan.design.log_on = 1;
    plan.design.second_row_on = 1;
    plan.log = readAdif("<CALL:6>DL1ABC<QSO_DATE:8>20240105<TIME_ON:4>1230<BAND:3>20M<MODE:2>CW<RST_SENT:3>579<EOR>\n"
                        "<CALL:5>K9XYZ<QSO_DATE:8>20240210<TIME_ON:4>0815<BAND:3>40M<MODE:3>SSB<RST_SENT:2>59<EOR>\n",
                        {}, AdifOptions{true})
                   .records;
    plan.cards = {{0, -1}, {1, -1}};
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    plan.design.background = picture;
    return plan;
}

struct Word {
    QString text;
    QRectF box; // points, from the page's top-left corner
};

// The words of one page of a PDF with their boxes.
QVector<Word> words(const QString &pdf, int page = 1)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                           QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    QVector<Word> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return out;
}

const Word *find(const QVector<Word> &ws, const QString &text)
{
    for (const Word &w : ws)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The back sides on a printer's kind of page (the page writer's paper form), written to a PDF.
bool printBackSides(const QString &path, const BatchPlan &plan, const BackSideParts &parts, QSizeF mm, QPointF offsetMm)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter device(&out);
    device.setResolution(600);
    PageWriter pages(device, QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), 600);
    if (pages.begin() != PageError::None)
        return false;
    const BatchResult r = paintBackSides(pages, plan, parts, mm, offsetMm);
    return pages.finish() == PageError::None && r.made == int(plan.cards.size());
}

// The columns (or rows) of an image that are dark down (across) most of it.
QVector<int> darkLines(const QImage &img, bool columns)
{
    QVector<int> out;
    const int n = columns ? img.width() : img.height();
    const int len = columns ? img.height() : img.width();
    for (int i = 0; i < n; ++i) {
        int dark = 0;
        for (int j = 0; j < len; ++j)
            dark += qGray(columns ? img.pixel(i, j) : img.pixel(j, i)) < 128;
        if (dark > len * 0.6)
            out.append(i);
    }
    return out;
}
} // namespace

class TestBackSide : public QObject {
    Q_OBJECT
private slots:
    void pageIsTheCardsSize_data()
    {
        QTest::addColumn<QSizeF>("mm");
        QTest::newRow("standard 140x90") << kStandardCardMm;
        QTest::newRow("IARU") << kIaruCardMm;
        QTest::newRow("custom A6") << QSizeF(148, 105);
    }
    void pageIsTheCardsSize()
    {
        if (!havePoppler())
            QSKIP("poppler-utils is not installed");
        QFETCH(QSizeF, mm);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("back.pdf"));
        const BatchResult r = writeBackSidePdf(samplePlan(), BackSideParts::contactData(), mm, path);
        QCOMPARE(r.made, 2);
        QCOMPARE(r.error, BatchError::None);
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        QVERIFY2(m.hasMatch(), qPrintable(info));
        QVERIFY2(qAbs(m.captured(1).toDouble() - mm.width() * kPtPerMm) < 0.6, qPrintable(info));
        QVERIFY2(qAbs(m.captured(2).toDouble() - mm.height() * kPtPerMm) < 0.6, qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
        // The contact of each card on its own page.
        QVERIFY(find(words(path, 1), QStringLiteral("DL1ABC")));
        QVERIFY(find(words(path, 2), QStringLiteral("K9XYZ")));
    }

    // Each ticked text as text at the design's place scaled to the card; the unticked texts,
    // the log's ruling and captions, the border and the picture are not on the page.
    void tickedTextsAtTheirPlacesAndNothingElse()
    {
        if (!havePoppler())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir dir;
        const BatchPlan plan = samplePlan();
        BackSideParts parts = BackSideParts::contactData();
        parts.elements[std::size_t(index(ElementId::Callsign))] = true;
        parts.elements[std::size_t(index(ElementId::Waz))] = true;
        const QString path = dir.filePath(QStringLiteral("back.pdf"));
        QCOMPARE(writeBackSidePdf(plan, parts, kStandardCardMm, path).made, 2);
        const QVector<Word> ws = words(path);
        const CardComposition card = composeBatchCard(plan.design, plan.previous, plan.log, plan.cards[0]);
        // Where the design puts each ticked text on the 140 x 90 mm card, worked out by hand from
        // the designer's pixels: the card area starts at x = 8 and is 521 x 329 pixels, so a
        // pixel is 140/521 = 0.2687 mm across and 90/329 = 0.2736 mm down. The call sign's label
        // stands at 72,16 and is 203 x 57; the zone's ("WAZ: 16") at 395,80, 70 x 22; the log's
        // To Radio cell at 40,264, 129 x 25, its first row's date at 168,256, 73 x 25 and RST at
        // 432,256, 65 x 25. The call sign and the cells are centred across their boxes.
        struct Place {
            const char *text;
            QRectF mm;       // the box the word lies in, left, top, right, bottom
            double centreMm; // its middle across, where it is centred (else negative)
        };
        const Place places[] = {
            {"QQ1ABC", QRectF(QPointF(17.20, 4.38), QPointF(71.75, 19.97)), 44.47},
            {"16", QRectF(QPointF(103.99, 21.88), QPointF(122.80, 27.90)), -1},
            {"DL1ABC", QRectF(QPointF(8.60, 72.22), QPointF(43.26, 79.06)), 25.93},
            {"05.01.24", QRectF(QPointF(42.99, 70.03), QPointF(62.61, 76.87)), 52.80},
            {"579", QRectF(QPointF(113.93, 70.03), QPointF(131.40, 76.87)), 122.67},
        };
        for (const Place &p : places) {
            const Word *w = find(ws, QString::fromLatin1(p.text));
            QVERIFY2(w, p.text);
            const QRectF mm(w->box.topLeft() / kPtPerMm, w->box.size() / kPtPerMm);
            const QString where = QStringLiteral("%1 at %2,%3 to %4,%5 mm").arg(QLatin1String(p.text)).arg(mm.left()).arg(mm.top())
                                      .arg(mm.right()).arg(mm.bottom());
            QVERIFY2(p.mm.adjusted(-0.3, -0.3, 0.3, 0.3).contains(mm), qPrintable(where));
            if (p.centreMm > 0)
                QVERIFY2(qAbs(mm.center().x() - p.centreMm) < 0.5, qPrintable(where));
        }
        QCOMPARE(card.cells[0].text, QStringLiteral("DL1ABC"));
        // The zone stands right of the card's middle, far from the page's corner.
        QVERIFY(find(ws, QStringLiteral("16"))->box.x() > 90 * kPtPerMm);
        for (const char *absent : {"Kelmarsk", "Arvid", "Radio", "UTC", "73", "PSE"})
            QVERIFY2(!find(ws, QString::fromLatin1(absent)), absent);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY2(!bytes.contains("/Subtype /Image"), "the background picture is on the page");

        // Drawn on pixels: no ink but the ticked texts' (no border, picture or ruling).
        QImage img(QSize(1400, 900), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            paintBackSide(p, card, parts, QRectF(0, 0, 1400, 900), kStandardCardMm);
        }
        QVERIFY(darkLines(img, true).isEmpty() && darkLines(img, false).isEmpty());
        bool picture = false;
        for (int y = 0; y < img.height() && !picture; y += 3)
            for (int x = 0; x < img.width() && !picture; x += 3)
                picture = img.pixelColor(x, y) == kPictureColour;
        QVERIFY(!picture);
    }

    // The printer's offsets move every text by as much, on the printer's kind of page.
    void offsetMovesEveryText()
    {
        if (!havePoppler())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir dir;
        const BatchPlan plan = samplePlan();
        BackSideParts parts = BackSideParts::contactData();
        parts.table = true;
        parts.elements.fill(true);
        const QString plainPath = dir.filePath(QStringLiteral("plain.pdf"));
        const QString movedPath = dir.filePath(QStringLiteral("moved.pdf"));
        const QPointF offset(2.5, -1.5);
        QVERIFY(printBackSides(plainPath, plan, parts, kIaruCardMm, {}));
        QVERIFY(printBackSides(movedPath, plan, parts, kIaruCardMm, offset));
        const QVector<Word> plain = words(plainPath);
        const QVector<Word> moved = words(movedPath);
        QVERIFY(plain.size() > 20);
        // Nothing runs off the IARU card at the top (a word moved up out of the page would go).
        QCOMPARE(moved.size(), plain.size());
        for (qsizetype i = 0; i < plain.size(); ++i) {
            QCOMPARE(moved[i].text, plain[i].text);
            const QPointF d = moved[i].box.topLeft() - plain[i].box.topLeft();
            QVERIFY2(qAbs(d.x() - offset.x() * kPtPerMm) < 0.2 && qAbs(d.y() - offset.y() * kPtPerMm) < 0.2,
                     qPrintable(QStringLiteral("%1 moved by %2,%3").arg(plain[i].text).arg(d.x()).arg(d.y())));
        }
        // The IARU card, a little smaller, takes the design scaled to it: every text where the
        // standard card has it, scaled by the two cards' widths and heights.
        const QString standardPath = dir.filePath(QStringLiteral("standard.pdf"));
        QVERIFY(printBackSides(standardPath, plan, parts, kStandardCardMm, {}));
        const QVector<Word> standard = words(standardPath);
        QCOMPARE(standard.size(), plain.size());
        for (const Word &w : plain) {
            const bool placed = std::any_of(standard.begin(), standard.end(), [&](const Word &s) {
                const QPointF scaled(s.box.x() * 139.7 / 140, s.box.y() * 88.9 / 90);
                return s.text == w.text && QLineF(scaled, w.box.topLeft()).length() < 0.2 * kPtPerMm;
            });
            QVERIFY2(placed, qPrintable(QStringLiteral("%1 at %2,%3").arg(w.text).arg(w.box.x()).arg(w.box.y())));
        }
    }

    void cardSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("mm");
        QTest::addColumn<int>("problem");
        const int ok = int(CardSizeProblem::None), bad = int(CardSizeProblem::NotUnderstood),
                  range = int(CardSizeProblem::OutOfRange);
        QTest::newRow("standard") << "140x90" << QSizeF(140, 90) << ok;
        QTest::newRow("iaru") << " IARU " << kIaruCardMm << ok;
        QTest::newRow("spaces and sign") << QString::fromUtf8("148 × 105") << QSizeF(148, 105) << ok;
        QTest::newRow("comma, cyrillic x, unit") << QString::fromUtf8("139,7х88,9 мм") << QSizeF(139.7, 88.9) << ok;
        QTest::newRow("star, mm") << "100*70mm" << QSizeF(100, 70) << ok;
        QTest::newRow("empty") << "" << QSizeF() << bad;
        QTest::newRow("words") << "postcard" << QSizeF() << bad;
        QTest::newRow("one side") << "140x" << QSizeF() << bad;
        QTest::newRow("negative") << "-140x90" << QSizeF() << bad;
        QTest::newRow("three sides") << "140x90x2" << QSizeF() << bad;
        QTest::newRow("zero") << "0x90" << QSizeF() << range;
        QTest::newRow("tiny") << "12x5" << QSizeF() << range;
        QTest::newRow("huge") << "1000x90" << QSizeF() << range;
    }
    void cardSizes()
    {
        QFETCH(QString, text);
        QFETCH(QSizeF, mm);
        QFETCH(int, problem);
        CardSizeCheck check;
        const auto got = parseCardSize(text, &check);
        QCOMPARE(int(check.problem), problem);
        QCOMPARE(got.has_value(), problem == int(CardSizeProblem::None));
        if (got) {
            QCOMPARE(*got, mm);
            QCOMPARE(parseCardSize(cardSizeText(*got)), got);
        } else {
            QCOMPARE(check.detail, text.trimmed());
        }
    }

    void partNames()
    {
        BackSideParts p;
        p.elements[std::size_t(index(ElementId::Qth))] = true;
        p.cells[0] = true;
        p.cells[7] = true;
        p.table = true;
        const QStringList names = p.names();
        QCOMPARE(names.first(), QStringLiteral("qth"));
        QVERIFY(names.contains(QStringLiteral("to_radio")) && names.contains(QStringLiteral("log_table")));
        QCOMPARE(BackSideParts::fromNames(names), p);
        QCOMPARE(BackSideParts::fromNames({}), BackSideParts());
        QVERIFY(!BackSideParts().any());
        QString unknown;
        QVERIFY(!BackSideParts::fromNames({QStringLiteral("callsign"), QStringLiteral(" qht ")}, &unknown));
        QCOMPARE(unknown, QStringLiteral("qht"));
    }

    // A custom card of another shape: every page holds its contact's log, whole on the page,
    // the design stretched to the card (the log's right edge near the card's, its bottom inside).
    void customCardHoldsTheLog_data()
    {
        QTest::addColumn<QSizeF>("mm");
        QTest::newRow("100x70") << QSizeF(100, 70);
        QTest::newRow("A6 148x105") << QSizeF(148, 105);
    }
    void customCardHoldsTheLog()
    {
        if (!havePoppler())
            QSKIP("poppler-utils is not installed");
        QFETCH(QSizeF, mm);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("back.pdf"));
        BackSideParts parts = BackSideParts::contactData();
        parts.table = true;
        const BatchResult r = writeBackSidePdf(samplePlan(), parts, mm, path);
        QCOMPARE(r.made, 2);
        QVERIFY(r.failed.isEmpty());
        const QRectF page(QPointF(), mm * kPtPerMm);
        const char *expected[2][6] = {{"DL1ABC", "12:30", "20M", "CW", "579", "RST"}, {"K9XYZ", "08:15", "40M", "SSB", "59", "RST"}};
        for (int k = 0; k < 2; ++k) {
            const QVector<Word> ws = words(path, k + 1);
            for (const char *text : expected[k]) {
                const Word *w = find(ws, QString::fromLatin1(text));
                QVERIFY2(w, text);
                QVERIFY2(page.contains(w->box), text);
            }
            // The log's last column (RST, from x 432 to 496 of the design's 521) ends as far
            // across the card as it does across the design.
            const Word *rst = find(ws, QStringLiteral("RST"));
            QVERIFY2(qAbs(rst->box.center().x() / page.width() - (464.0 - 8) / 521) < 0.02,
                     qPrintable(QString::number(rst->box.center().x())));
        }
    }

    // A page on which none of the ticked texts has anything for its contact is no card: it is not
    // printed, it is not counted as made, and it is named; a run with no card writes no file.
    void pageWithoutTextIsNoCard()
    {
        if (!havePoppler())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir dir;
        BatchPlan plan = samplePlan();
        plan.log = readAdif("<CALL:6>DL1ABC<QSO_DATE:8>20240105<TIME_ON:4>1230<BAND:3>20M<MODE:2>CW<EOR>\n"
                            "<CALL:5>K9XYZ<QSO_DATE:8>20240210<TIME_ON:4>0815<BAND:3>40M<MODE:3>SSB<RST_SENT:2>59<EOR>\n",
                            {}, AdifOptions{true})
                       .records;
        const BackSideParts rstOnly = *BackSideParts::fromNames({QStringLiteral("row1.rst")});
        const QString path = dir.filePath(QStringLiteral("rst.pdf"));
        const BatchResult r = writeBackSidePdf(plan, rstOnly, kStandardCardMm, path);
        QCOMPARE(r.made, 1);
        QCOMPARE(r.carded, QVector<qsizetype>{1});
        QCOMPARE(r.failed.size(), 1);
        QCOMPARE(r.failed[0].error, ExportError::NothingOnCard);
        QVERIFY2(r.failed[0].name.contains(QStringLiteral("DL1ABC")), qPrintable(r.failed[0].name));
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        QVERIFY(find(words(path, 1), QStringLiteral("59")));

        // Nothing printed at all: no card made, no file.
        plan.cards = {{0, -1}};
        const QString none = dir.filePath(QStringLiteral("none.pdf"));
        const BatchResult empty = writeBackSidePdf(plan, rstOnly, kStandardCardMm, none);
        QCOMPARE(empty.made, 0);
        QCOMPARE(empty.failed.size(), 1);
        QVERIFY(!QFile::exists(none));
    }

    // A card smaller than the design takes the design scaled to it: the log and the texts on the
    // design's card fit; a ticked text beyond the design's own edge does not, and is named.
    void textsOffASmallCard()
    {
        BatchPlan plan = samplePlan();
        plan.design.element(ElementId::Waz).left = 515;
        const CardComposition card = composeCard(plan.design, plan.previous);
        BackSideParts parts = BackSideParts::contactData();
        parts.table = true;
        parts.elements[std::size_t(index(ElementId::Callsign))] = true;
        parts.elements[std::size_t(index(ElementId::Waz))] = true;
        for (const QSizeF mm : {kStandardCardMm, kIaruCardMm, QSizeF(100, 60), QSizeF(100, 70), QSizeF(148, 105)}) {
            const OffPage off = backSideOffPage(card, parts, mm);
            QVERIFY(!off.log);
            QCOMPARE(off.elements, std::vector<ElementId>{ElementId::Waz});
        }
        // Only what is ticked counts.
        parts.elements[std::size_t(index(ElementId::Waz))] = false;
        QVERIFY(backSideOffPage(card, parts, QSizeF(50, 40)).empty());
    }

    // The test page's cross stands 20 mm from the paper's corner, moved by the offsets.
    void calibrationCross_data()
    {
        QTest::addColumn<QPointF>("offset");
        QTest::newRow("none") << QPointF();
        QTest::newRow("right and up") << QPointF(1.5, -2.0);
        QTest::newRow("left and down") << QPointF(-3.0, 0.7);
    }
    void calibrationCross()
    {
        QFETCH(QPointF, offset);
        constexpr double kPxPerMm = 10;
        const QSizeF paper(80, 60); // a small paper keeps the test quick
        QImage img((paper * kPxPerMm).toSize(), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            paintCalibrationPage(p, QRectF(QPointF(), paper * kPxPerMm), paper, offset, {QStringLiteral("note")});
        }
        const QVector<int> columns = darkLines(img, true);
        const QVector<int> rows = darkLines(img, false);
        QVERIFY2(!columns.isEmpty() && !rows.isEmpty(), "no ruler across the page");
        const double x = (columns.first() + columns.last() + 1) / 2.0 / kPxPerMm;
        const double y = (rows.first() + rows.last() + 1) / 2.0 / kPxPerMm;
        QVERIFY2(qAbs(x - (kCalibrationCrossMm + offset.x())) < 0.15, qPrintable(QString::number(x)));
        QVERIFY2(qAbs(y - (kCalibrationCrossMm + offset.y())) < 0.15, qPrintable(QString::number(y)));
        // Ticks every millimetre along the top ruler, below its line.
        int ticks = 0;
        const int below = int((kCalibrationCrossMm + offset.y() + 1.0) * kPxPerMm);
        for (int px = 1; px < img.width(); ++px)
            ticks += qGray(img.pixel(px, below)) < 160 && qGray(img.pixel(px - 1, below)) >= 160;
        QVERIFY2(ticks >= 70, qPrintable(QString::number(ticks)));
    }

    // The note beside the cross keeps clear of the vertical ruler's numbers (40, 50 and on) and
    // its ticks, on papers of both kinds: every pixel the note adds lies right of them.
    void calibrationNoteClearOfRuler_data()
    {
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<double>("pxPerMm");
        QTest::newRow("A4 at 8 px/mm") << QSizeF(210, 297) << 8.0;
        QTest::newRow("Letter at 4 px/mm") << QSizeF(215.9, 279.4) << 4.0;
        QTest::newRow("A4 at 300 dpi") << QSizeF(210, 297) << 300 / 25.4;
    }
    void calibrationNoteClearOfRuler()
    {
        QFETCH(QSizeF, paper);
        QFETCH(double, pxPerMm);
        const auto page = [&](const QStringList &note) {
            QImage img((paper * pxPerMm).toSize(), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            paintCalibrationPage(p, QRectF(QPointF(), paper * pxPerMm), paper, {}, note);
            return img;
        };
        const QImage bare = page({});
        const QImage noted = page({QStringLiteral("Measure from the paper's left edge to the cross: WWWWWW"),
                                   QStringLiteral("and from its top edge; 4444 0000 8888"), QStringLiteral("MMMM"),
                                   QStringLiteral("Third line 40 50 60"), QStringLiteral("WWWW"), QStringLiteral("WWWW")});
        // Below the cross and the top ruler's numbers all ink of the bare page is the vertical
        // ruler's (line, ticks, numbers); the note's is what it adds.
        int rulerRight = -1, noteLeft = bare.width(), noteRows = 0;
        for (int y = int((kCalibrationCrossMm + 10) * pxPerMm); y < bare.height(); ++y) {
            bool noteHere = false;
            for (int x = 0; x < bare.width(); ++x) {
                if (bare.pixel(x, y) != noted.pixel(x, y)) {
                    noteLeft = std::min(noteLeft, x);
                    noteHere = true;
                }
                if (qGray(bare.pixel(x, y)) < 200)
                    rulerRight = std::max(rulerRight, x);
            }
            noteRows += noteHere;
        }
        QVERIFY2(noteRows > 0, "no note on the page");
        QVERIFY2(rulerRight > int(kCalibrationCrossMm * pxPerMm), "no ruler numbers found");
        QVERIFY2(noteLeft - rulerRight >= pxPerMm,
                 qPrintable(QStringLiteral("note at %1 px, ruler to %2 px").arg(noteLeft).arg(rulerRight)));
    }
};

QTEST_MAIN(TestBackSide)
#include "test_back_side.moc"
