// The card at its stock size and the print shop's file, read back as a shop reads them: the
// PDF's boxes by pdfinfo, its pixels as pdftoppm draws them, the bitmaps' pixels and recorded
// size by Qt's readers; and sRGB stated in every file. Links veltrano_core only.
#include "core/adif/adif_reader.h"
#include "core/batch/card_batch.h"
#include "core/batch/label_selection.h"
#include "core/render/card_export.h"
#include "core/render/label_pages.h"
#include "core/render/card_painter.h"
#include "core/render/card_stock.h"
#include "core/render/sheet.h"

#include "image_checks.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace veltrano;
using namespace veltrano::test;

namespace {
using E = ElementId;

constexpr double kPtPerMm = 72 / 25.4;
const QColor kPhoto(40, 110, 200);

// A plain blue photo under one call sign in the middle and the log: whatever is not blue in the
// bleed or on the cut line was drawn there by something else.
CardComposition shopCard()
{
    CardProject p = CardProject::initial();
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(kPhoto);
    p.background = photo;
    p.log_on = 1;
    p.element(E::Callsign).text = QStringLiteral("UA3ABC");
    p.element(E::Callsign).left = 200;
    p.element(E::Callsign).top = 100;
    return composeCard(p, CardComposition::initial());
}

bool isPhoto(QRgb c, int tolerance = 12)
{
    return std::abs(qRed(c) - kPhoto.red()) <= tolerance && std::abs(qGreen(c) - kPhoto.green()) <= tolerance
           && std::abs(qBlue(c) - kPhoto.blue()) <= tolerance;
}
bool isWhite(QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; }
bool isDark(QRgb c) { return qGray(c) < 100; }

struct Boxes {
    QRectF media, trim, bleed; // points, from the lower left as PDF has them
};

QString writeTemp(QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return f.fileName();
}

Boxes pdfBoxes(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), pdf});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto box = [&out](const char *name) {
        const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)"));
        const QRegularExpressionMatch m = re.match(out);
        if (!m.hasMatch())
            return QRectF();
        return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    };
    return {box("MediaBox"), box("TrimBox"), box("BleedBox")};
}

// The page as pdftoppm draws it (the MediaBox, whatever its corner).
QImage pdfPixels(QTemporaryDir &dir, const QString &pdf, int dpi)
{
    const QString stem = dir.filePath(QStringLiteral("drawn"));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// Every pixel of `band` satisfies `pred`; the first that does not is named.
template <typename Pred>
QString allIn(const QImage &img, QRect band, Pred pred, const char *what)
{
    band &= img.rect();
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (!pred(img.pixel(x, y)))
                return QStringLiteral("%1: pixel %2,%3 is %4").arg(QLatin1String(what)).arg(x).arg(y).arg(QColor(img.pixel(x, y)).name());
    return {};
}

// The bands within 1 mm either side of each cut line, from the bleed's edge to the next corner
// (texts and the log stand well inside): all of them photo.
QString cutLinesClear(const QImage &img, const QRectF &trimPx, double pxPerMm, double bleedMm)
{
    const double mm = pxPerMm;
    const QRectF outer = trimPx.adjusted(-bleedMm * mm, -bleedMm * mm, bleedMm * mm, bleedMm * mm);
    const int pad = 2; // anti-aliased edge of the drawn page
    const QRect inner = outer.adjusted(pad, pad, -pad, -pad).toRect();
    const QVector<QRect> bands = {
        QRect(inner.left(), int(trimPx.top() - mm), inner.width(), int(2 * mm)),
        QRect(inner.left(), int(trimPx.bottom() - mm), inner.width(), int(2 * mm)),
        QRect(int(trimPx.left() - mm), inner.top(), int(2 * mm), inner.height()),
        QRect(int(trimPx.right() - mm), inner.top(), int(2 * mm), inner.height()),
    };
    for (const QRect &b : bands) {
        const QString bad = allIn(img, b, [](QRgb c) { return isPhoto(c); }, "cut line");
        if (!bad.isEmpty())
            return bad;
    }
    return {};
}

} // namespace

class PrintShopTest : public QObject {
    Q_OBJECT
private slots:
    void pdfStatesTrimAndBleed_data()
    {
        QTest::addColumn<QSizeF>("stockMm");
        QTest::addColumn<double>("bleedMm");
        QTest::newRow("140 x 90, 3 mm") << QSizeF(140, 90) << 3.0;
        QTest::newRow("IARU 139.7 x 88.9, 3 mm") << QSizeF(139.7, 88.9) << 3.0;
        QTest::newRow("140 x 90, 2 mm") << QSizeF(140, 90) << 2.0;
        QTest::newRow("portrait 90 x 140, 5 mm") << QSizeF(90, 140) << 5.0;
    }

    // TrimBox the stock, BleedBox the bleed larger on every side, the page larger still for the
    // crop marks; the background in the bleed, no frame within 1 mm of the cut, and the marks
    // on the trim lines outside the bleed, nothing else out there.
    void pdfStatesTrimAndBleed()
    {
        QFETCH(QSizeF, stockMm);
        QFETCH(double, bleedMm);
        QTemporaryDir dir;
        CardOutputOptions o;
        o.stock = CardStock{stockMm, bleedMm};
        const ExportedFile pdf = exportCard(shopCard(), ExportFormat::Pdf, kPdfResolution, o);
        QVERIFY2(pdf.ok(), qPrintable(pdf.detail));
        const QString path = writeTemp(dir, QStringLiteral("shop.pdf"), pdf.bytes);
        const Boxes b = pdfBoxes(path);
        const double tol = 0.03; // pdfinfo's two decimals
        QVERIFY(near(b.trim.width(), stockMm.width() * kPtPerMm, tol));
        QVERIFY(near(b.trim.height(), stockMm.height() * kPtPerMm, tol));
        const double bleedPt = bleedMm * kPtPerMm;
        QVERIFY(near(b.trim.left() - b.bleed.left(), bleedPt, tol));
        QVERIFY(near(b.bleed.right() - b.trim.right(), bleedPt, tol));
        QVERIFY(near(b.trim.top() - b.bleed.top(), bleedPt, tol));
        QVERIFY(near(b.bleed.bottom() - b.trim.bottom(), bleedPt, tol));
        // Room for marks of 5 mm outside the bleed on every side.
        const double room = 5 * kPtPerMm;
        QVERIFY(b.bleed.left() - b.media.left() > room && b.media.right() - b.bleed.right() > room);
        QVERIFY(b.bleed.top() - b.media.top() > room && b.media.bottom() - b.bleed.bottom() > room);

        const int dpi = 200;
        const QImage page = pdfPixels(dir, path, dpi);
        QVERIFY(!page.isNull());
        const double pxPerPt = dpi / 72.0, pxPerMm = dpi / 25.4;
        // Points from the lower left to pixels from the top left.
        const auto toPx = [&](const QRectF &r) {
            return QRectF((r.left() - b.media.left()) * pxPerPt, (b.media.bottom() - r.bottom()) * pxPerPt,
                          r.width() * pxPerPt, r.height() * pxPerPt);
        };
        const QRectF trim = toPx(b.trim), bleed = toPx(b.bleed);
        QVERIFY(near(page.width(), b.media.width() * pxPerPt, 1.5));
        // The bleed's middle band on each side is photo.
        QCOMPARE(allIn(page, QRectF(bleed.left() + 2, trim.center().y() - 20, bleedMm * pxPerMm - 4, 40).toRect(),
                       [](QRgb c) { return isPhoto(c); }, "left bleed"), QString());
        QCOMPARE(allIn(page, QRectF(trim.center().x() - 20, bleed.top() + 2, 40, bleedMm * pxPerMm - 4).toRect(),
                       [](QRgb c) { return isPhoto(c); }, "top bleed"), QString());
        QCOMPARE(cutLinesClear(page, trim, pxPerMm, bleedMm), QString());
        // Outside the bleed: a mark on each trim line at each corner, white everywhere else.
        const double markMid = (bleedMm + kMarkGapMm + kMarkLengthMm / 2) * pxPerMm;
        for (const QPointF corner : {trim.topLeft(), trim.topRight(), trim.bottomLeft(), trim.bottomRight()}) {
            const double dx = corner.x() < trim.center().x() ? -1 : 1, dy = corner.y() < trim.center().y() ? -1 : 1;
            const auto darkNear = [&](QPointF at) {
                for (int y = int(at.y()) - 2; y <= int(at.y()) + 2; ++y)
                    for (int x = int(at.x()) - 2; x <= int(at.x()) + 2; ++x)
                        if (page.rect().contains(x, y) && isDark(page.pixel(x, y)))
                            return true;
                return false;
            };
            QVERIFY(darkNear(QPointF(corner.x() + dx * markMid, corner.y())));
            QVERIFY(darkNear(QPointF(corner.x(), corner.y() + dy * markMid)));
            // Between the bleed and the mark: nothing.
            const double gapMid = (bleedMm + kMarkGapMm / 2) * pxPerMm;
            QVERIFY(!darkNear(QPointF(corner.x() + dx * gapMid, corner.y())));
        }
        // Away from the trim lines' extensions, the margin is blank paper.
        QCOMPARE(allIn(page, QRectF(trim.left() + 10, 0, trim.width() - 20, bleed.top() - 2).toRect(), isWhite, "top margin"),
                 QString());
        QCOMPARE(allIn(page, QRectF(0, trim.top() + 10, bleed.left() - 2, trim.height() - 20).toRect(), isWhite, "left margin"),
                 QString());
    }

    // --size alone: the page is the stock, and the card keeps its frame.
    void stockPdfWithoutBleed()
    {
        QTemporaryDir dir;
        CardOutputOptions o;
        o.stock = CardStock{kStockSizeMm, std::nullopt};
        const ExportedFile pdf = exportCard(shopCard(), ExportFormat::Pdf, kPdfResolution, o);
        QVERIFY(pdf.ok());
        const Boxes b = pdfBoxes(writeTemp(dir, QStringLiteral("stock.pdf"), pdf.bytes));
        QVERIFY(near(b.media.width(), 140 * kPtPerMm, 0.03));
        QVERIFY(near(b.media.height(), 90 * kPtPerMm, 0.03));
    }

    void bitmapsRecordTheirSize_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("dpi");
        QTest::newRow("PNG 300 dpi") << int(ExportFormat::Png) << 300;
        QTest::newRow("PNG 600 dpi") << int(ExportFormat::Png) << 600;
        QTest::newRow("JPEG 300 dpi") << int(ExportFormat::Jpeg) << 300;
        QTest::newRow("JPEG 600 dpi") << int(ExportFormat::Jpeg) << 600;
    }

    // 146 x 96 mm with a 3 mm bleed, as the file's recorded resolution says; the bleed and cut
    // lines photo; sRGB stated.
    void bitmapsRecordTheirSize()
    {
        QFETCH(int, format);
        QFETCH(int, dpi);
        CardOutputOptions o;
        o.stock = CardStock{kStockSizeMm, 3.0};
        const ExportedFile file = exportCard(shopCard(), ExportFormat(format), dpi, o);
        QVERIFY(file.ok());
        QImage img = QImage::fromData(file.bytes);
        QVERIFY(!img.isNull());
        QVERIFY(near(img.width() * 1000.0 / img.dotsPerMeterX(), 146, 0.1));
        QVERIFY(near(img.height() * 1000.0 / img.dotsPerMeterY(), 96, 0.1));
        QVERIFY(near(img.width(), 146 / 25.4 * dpi, 1));
        QVERIFY(near(img.height(), 96 / 25.4 * dpi, 1));
        QVERIFY2(img.colorSpace() == QColorSpace(QColorSpace::SRgb), "the file names no sRGB");
        img = img.convertToFormat(QImage::Format_RGB32);
        const double pxPerMm = dpi / 25.4;
        const QRectF trim(3 * pxPerMm, 3 * pxPerMm, 140 * pxPerMm, 90 * pxPerMm);
        QCOMPARE(cutLinesClear(img, trim, pxPerMm, 3), QString());
        QCOMPARE(allIn(img, QRect(0, img.height() / 2 - 10, int(3 * pxPerMm), 20), [](QRgb c) { return isPhoto(c); }, "bleed"), QString());
    }

    void textsKeepTheirPlaces_data()
    {
        QTest::addColumn<QSizeF>("stockMm");
        QTest::newRow("140 x 90") << QSizeF(140, 90);
        QTest::newRow("140 x 120, much taller") << QSizeF(140, 120);
        QTest::newRow("200 x 90, much wider") << QSizeF(200, 90);
    }

    // The design scaled evenly: the call sign keeps its place relative to the card (its left at
    // 192/521 of the width, its top at 100/329 of the height), and its glyphs are scaled alike
    // both ways by what fits (the smaller of the stock's width over 521 and height over 329).
    void textsKeepTheirPlaces()
    {
        QFETCH(QSizeF, stockMm);
        const CardComposition card = shopCard();
        const int dpi = 300;
        const QImage screen = renderCard(card, dpi);
        const QImage stock = renderStockCard(card, CardStock{stockMm, std::nullopt}, dpi);
        const auto callInk = [](const QImage &img, QRectF area) {
            QRect box;
            const QRect r = area.toRect() & img.rect();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (isDark(img.pixel(x, y)))
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        // Card pixels 190..400 across, 90..150 down hold the call sign alone.
        const double s1 = dpi / 96.0;
        const QRect a = callInk(screen, QRectF((190 - 7) * s1, 90 * s1, 210 * s1, 60 * s1));
        const double sx = stock.width() / 521.0, sy = stock.height() / 329.0;
        const QRect b = callInk(stock, QRectF((190 - 8) * sx, 90 * sy, 210 * sx, 60 * sy));
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        // Where the text is held (the middle of its top for a centred one, else its top left) moves
        // with the card, stretched to the stock; the ink keeps its offset from there, scaled evenly.
        const double even = std::min(stockMm.width() / 521, stockMm.height() / 329) * (dpi / 25.4) / s1;
        const double k = even * s1; // stock image pixels per card pixel
        const double stretchX = stockMm.width() / 521 / (std::min(stockMm.width() / 521, stockMm.height() / 329));
        const double stretchY = stockMm.height() / 329 / (std::min(stockMm.width() / 521, stockMm.height() / 329));
        const CardText &call = card.element(E::Callsign);
        const double anchorX = call.align & Qt::AlignHCenter ? call.rect.x() + call.rect.width() / 2.0 : call.rect.x();
        const double anchorY = call.rect.y();
        const double inkLeft = a.left() / s1 + 7, inkTop = a.top() / s1; // card pixels
        const double left = ((anchorX - 8) * stretchX + (inkLeft - anchorX)) * k;
        const double top = (anchorY * stretchY + (inkTop - anchorY)) * k;
        QVERIFY2(near(b.left(), left, 3) && near(b.top(), top, 3),
                 qPrintable(QStringLiteral("at %1,%2, expected %3,%4").arg(b.left()).arg(b.top()).arg(left).arg(top)));
        QVERIFY2(near(b.width(), a.width() * even, 3) && near(b.height(), a.height() * even, 3),
                 qPrintable(QStringLiteral("%1x%2 against %3x%4 scaled by %5").arg(b.width()).arg(b.height()).arg(a.width()).arg(a.height()).arg(even)));
    }

    // Every file says its numbers are sRGB: the PDFs by an output intent with the profile.
    void pdfsStateSrgb_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("card") << 0;
        QTest::newRow("print shop") << 1;
        QTest::newRow("sheet") << 2;
        QTest::newRow("a log's one PDF") << 3;
        QTest::newRow("a log's one PDF for the print shop") << 4;
        QTest::newRow("pre-printed cards") << 5;
        QTest::newRow("labels") << 6;
    }

    void pdfsStateSrgb()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        CardOutputOptions o;
        if (kind == 1 || kind == 4)
            o.stock = CardStock{kStockSizeMm, 3.0};
        QByteArray bytes;
        if (kind <= 2) {
            const ExportedFile pdf = kind == 2 ? exportSheet(shopCard(), QStringLiteral("2"), ExportFormat::Pdf, kPdfResolution)
                                               : exportCard(shopCard(), ExportFormat::Pdf, kPdfResolution, o);
            QVERIFY(pdf.ok());
            bytes = pdf.bytes;
        } else {
            QFile log(QStringLiteral(VELTRANO_TEST_DATA "/shop_two.adi"));
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QsoList qsos = readAdif(log.readAll()).records;
            QCOMPARE(qsos.size(), qsizetype(2));
            const QVector<qsizetype> both{0, 1};
            const QString path = dir.filePath(QStringLiteral("log.pdf"));
            if (kind == 6) {
                LabelOptions lo;
                lo.ownCall = QStringLiteral("R3ABC");
                PageError error = PageError::NotStarted;
                bytes = labelPdf(customSheet({210, 297, 70, 37, 3, 8, 0, 0.5, 70, 37}), makeLabels(qsos, both, lo), 1,
                                 QStringLiteral("Liberation Sans"), &error);
                QCOMPARE(error, PageError::None);
            } else {
                BatchPlan plan;
                plan.design = CardProject::initial();
                plan.design.log_on = 1;
                plan.log = qsos;
                plan.cards = groupContacts(qsos, both, Grouping::PerContact, false);
                plan.output = o;
                BackSideParts parts = BackSideParts::contactData();
                parts.table = true;
                const BatchResult made = kind == 5 ? writeBackSidePdf(plan, parts, kStandardCardMm, path)
                                                   : writeCardPdf(plan, path);
                QCOMPARE(made.made, 2);
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                bytes = f.readAll();
            }
        }
        QVERIFY(bytes.contains("/OutputIntents"));
        QVERIFY(bytes.contains("/DestOutputProfile"));
        QVERIFY(bytes.contains("sRGB IEC61966-2.1"));
        QProcess check;
        check.start(QStringLiteral("pdfinfo"), {writeTemp(dir, QStringLiteral("c.pdf"), bytes)});
        QVERIFY(check.waitForFinished(30000));
        QCOMPARE(check.exitCode(), 0);
        const QString info = QString::fromUtf8(check.readAllStandardOutput());
        if (kind >= 3)
            QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(kind == 6 ? 1 : 2))), qPrintable(info));
    }

    // JPEG at the quality asked: the higher, the closer to the card as drawn.
    void jpegQuality()
    {
        const QImage card = renderCard(shopCard(), 300);
        const auto error = [&](int quality) {
            const ExportedFile f = encodeImage(card, ExportFormat::Jpeg, quality);
            return difference(QImage::fromData(f.bytes).convertToFormat(QImage::Format_RGB32), card.convertToFormat(QImage::Format_RGB32)).mean;
        };
        QCOMPARE(kJpegQuality, 95);
        QVERIFY(error(kJpegQuality) < error(90));
        QVERIFY(error(90) < error(75));
    }

    void stockSizeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("140x90") << "140x90" << QSizeF(140, 90);
        QTest::newRow("IARU") << "139.7x88.9" << QSizeF(139.7, 88.9);
        QTest::newRow("comma, capital X") << "139,7X88,9" << QSizeF(139.7, 88.9);
        QTest::newRow("times sign") << "100 × 150" << QSizeF(100, 150);
        QTest::newRow("one number") << "140" << QSizeF();
        QTest::newRow("too small") << "10x10" << QSizeF();
        QTest::newRow("too large") << "500x90" << QSizeF();
        QTest::newRow("words") << "A6" << QSizeF();
    }

    void stockSizeText()
    {
        QFETCH(QString, text);
        QFETCH(QSizeF, size);
        const std::optional<QSizeF> read = parseStockSize(text);
        QCOMPARE(read.value_or(QSizeF()), size);
    }

    void safeMarginRemark_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("remark");
        QTest::addColumn<bool>("offCard");
        QTest::newRow("in the middle") << 200 << 100 << false << false;
        QTest::newRow("5 pixels from the left edge") << 13 << 100 << true << false;
        QTest::newRow("near the bottom") << 200 << 280 << true << false;
        QTest::newRow("past the edge: that remark alone") << -20 << 100 << false << true;
    }

    void safeMarginRemark()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(bool, remark);
        QFETCH(bool, offCard);
        CardProject p = CardProject::initial();
        p.log_on = 0;
        p.element(E::Callsign).text = QStringLiteral("UA3ABC");
        p.element(E::Callsign).left = float(left);
        p.element(E::Callsign).top = float(top);
        const CardComposition c = composeCard(p, CardComposition::initial());
        QCOMPARE(safeMarginWarnings(c).size(), remark ? 1 : 0);
        QCOMPARE(offCardWarnings(c).size(), offCard ? 1 : 0);
        if (remark)
            QVERIFY(safeMarginWarnings(c).first().contains(QStringLiteral("3 мм")));
    }
};

QTEST_MAIN(PrintShopTest)
#include "test_print_shop.moc"
