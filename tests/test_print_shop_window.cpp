// The print shop from the windows: the export dialog's stock size, bleed and JPEG quality (kept
// per user), the "Фон" menu's "Растянуть" and "Заполнить", and the designer's safe-area guide
// and remark.
#include "core/files/project_file.h"
#include "core/render/card_painter.h"
#include "core/render/card_stock.h"
#include "ui/designer/card_label.h"
#include "ui/output/export_dialogs.h"
#include "test_support.h"

#include <QColorSpace>
#include <QProcess>
#include <QRegularExpression>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// Indices handed to prompts.filters as the chosen file type; the tests also pick the file's suffix
// and which checks to run from them.
constexpr int kPng = 0, kJpeg = 1, kPdf = 2;
// 72 points to the inch over 25.4 mm to the inch, about 2.8346 points per mm.
constexpr double kPtPerMm = 72 / 25.4;

// "TrimBox:  31.18 30.70 428.03 285.82" for each box pdfinfo names: width and height in mm.
QSizeF boxMm(const QString &pdf, const char *box)
{
    // Nothing checks whether pdfinfo ran or finished within the 30 s. Empty output finds no match,
    // and the result is an invalid size that fails every near() comparison.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), pdf});
    p.waitForFinished(30000);
    // Four numbers follow the box's name: the lower-left x and y, then the upper-right x and y, in
    // points.
    const QRegularExpression re(QLatin1String(box) + QStringLiteral(":\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)"));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    // QSizeF() is -1 x -1, so a missing box never passes for a real size.
    if (!m.hasMatch())
        return {};
    // With the example above, (428.03 - 31.18) / 2.8346 = 396.85 / 2.8346 ≈ 140.0 mm wide, and
    // (285.82 - 30.70) / 2.8346 = 255.12 / 2.8346 ≈ 90.0 mm high.
    return QSizeF((m.captured(3).toDouble() - m.captured(1).toDouble()) / kPtPerMm,
                  (m.captured(4).toDouble() - m.captured(2).toDouble()) / kPtPerMm);
}

// As the dialog words it, in the user's numbers.
QString iaru()
{
    // QLocale() formats in the default locale, so the decimal separator matches what the dialog
    // shows (for example "139,7" where the comma is used). A hard-coded "139.7" would then not
    // match the offered item.
    return QString::fromUtf8("IARU %1 × %2 мм").arg(QLocale().toString(139.7), QLocale().toString(88.9));
}

// Every page's boxes as pdfinfo reads them, in mm from the MediaBox's lower left: "MediaBox",
// "TrimBox", "BleedBox" of page 1, then of page 2...
QVector<QMap<QString, QRectF>> pageBoxesMm(const QString &pdf, int pages)
{
    // -f 1 -l pages asks for the boxes of each page in that range, and pdfinfo prefixes every box
    // line with its page number.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QString::number(pages), pdf});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // One map per expected page. Lines for any other page are dropped by the range check below.
    QVector<QMap<QString, QRectF>> boxes(pages);
    // Captures the page number, the box's name (MediaBox, TrimBox, BleedBox…) and its four
    // coordinates in points.
    const QRegularExpression re(QStringLiteral("Page\\s+(\\d+) (\\w+Box):\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)"));
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // pdfinfo counts pages from 1; the vector counts from 0.
        const int page = m.captured(1).toInt() - 1;
        // Each box is converted to mm corner by corner. It keeps PDF's upward y, so a rect's top()
        // is the box's lower edge.
        if (page >= 0 && page < pages)
            boxes[page][m.captured(2)] = QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) / kPtPerMm,
                                                QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()) / kPtPerMm);
    }
    // Shifts every box of a page so the MediaBox's lower-left corner becomes 0,0. A page without a
    // MediaBox gets corner 0,0 from value() and stays as read.
    for (QMap<QString, QRectF> &page : boxes) {
        const QPointF corner = page.value(QStringLiteral("MediaBox")).topLeft();
        for (QRectF &b : page)
            b.translate(-corner);
    }
    return boxes;
}

// Sizes agree to under 0.05 mm on both axes, finer than a bitmap pixel at 300 dpi or above.
bool near(QSizeF a, QSizeF b) { return std::abs(a.width() - b.width()) < 0.05 && std::abs(a.height() - b.height()) < 0.05; }
// For the difference of two corners: both components under 0.05 mm.
bool near(QPointF d) { return std::abs(d.x()) < 0.05 && std::abs(d.y()) < 0.05; }

// The sample content with the log shown, composed from the initial layout, for the dialog tests
// that call ExportDialogs directly.
CardComposition sampleCard()
{
    CardProject p = CardProject::initial();
    fillSample(p);
    p.log_on = 1;
    return composeCard(p, CardComposition::initial());
}
} // namespace

class PrintShopWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The answers are given in the order the dialog asks. PDF rows have no dpi answer, and "Другой
    // размер…" is followed by the typed size "100x150".
    void exportForThePrintShop_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QSizeF>("trimMm");
        QTest::addColumn<double>("bleedMm");
        QTest::newRow("PNG, 140 x 90, 3 mm preset")
            << kPng << QStringList{"300 dpi", QString::fromUtf8("140 × 90 мм")} << QSizeF(140, 90) << 3.0;
        QTest::newRow("JPEG, IARU, no bleed")
            << kJpeg << QStringList{"600 dpi", iaru(), QString::fromUtf8("Без выпуска, с рамкой"), "90"}
            << QSizeF(139.7, 88.9) << 0.0;
        QTest::newRow("PDF, 140 x 90, 3 mm preset")
            << kPdf << QStringList{QString::fromUtf8("140 × 90 мм")} << QSizeF(140, 90) << 3.0;
        QTest::newRow("PDF, another size, 5 mm")
            << kPdf << QStringList{QString::fromUtf8("Другой размер…"), "100x150", QString::fromUtf8("Для типографии: выпуск 5 мм, метки обреза")}
            << QSizeF(100, 150) << 5.0;
    }

    // What the user picks is what the file is: its size with the bleed, for a PDF its boxes.
    void exportForThePrintShop()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, answers);
        QFETCH(QSizeF, trimMm);
        QFETCH(double, bleedMm);
        // Program is the test's harness. The "sample" action gives it a card to export before the
        // export action runs.
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        const QString path = prog.path(QStringLiteral("card") + (filter == kPng ? ".png" : filter == kJpeg ? ".jpg" : ".pdf"));
        // prompts.files answers the save dialog, and prompts.filters picks the file type by the
        // indices above.
        prog.prompts.files = {path};
        prog.prompts.filters = {filter};
        // Past the answers given, what the dialog offers is taken (the bleed's 3 mm preset).
        for (const QString &a : answers)
            prog.prompts.items.push_back(a);
        prog.find<QAction>(QStringLiteral("export_card"))->trigger();
        prog.prompts.items.clear();
        // No message means the export raised neither an error nor a warning.
        QVERIFY(prog.prompts.messages.empty());
        // For example, 140 x 90 with a 3 mm bleed gives 146 x 96. With no bleed it is the trim
        // size itself.
        const QSizeF withBleed = trimMm + QSizeF(2 * bleedMm, 2 * bleedMm);
        if (filter == kPdf) {
            // On failure the TrimBox width read is shown.
            QVERIFY2(near(boxMm(path, "TrimBox"), trimMm), qPrintable(QStringLiteral("%1").arg(boxMm(path, "TrimBox").width())));
            QVERIFY(near(boxMm(path, "BleedBox"), withBleed));
        } else {
            const QImage img(path);
            QVERIFY(!img.isNull());
            // Physical size from pixels over the recorded dots per metre. For example, 146 mm at
            // 300 dpi is 1724 px, and 1724 * 1000 / 11811 ≈ 145.97 mm, inside the 0.05 mm
            // tolerance.
            QVERIFY(near(QSizeF(img.width() * 1000.0 / img.dotsPerMeterX(), img.height() * 1000.0 / img.dotsPerMeterY()), withBleed));
            QCOMPARE(img.colorSpace(), QColorSpace(QColorSpace::SRgb));
        }
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSizeF>("pageMm");
        QTest::addColumn<QSizeF>("trimMm");
        // Without --size the stock is 140 x 90. The page adds 11 mm on each side: 3 mm of bleed
        // and 8 mm for the crop marks, giving 140 + 22 = 162 and 90 + 22 = 112.
        QTest::newRow("--bleed alone: 140 x 90 for the print shop")
            << QStringList{"--bleed", "3"} << "shop.pdf" << QSizeF(162, 112) << QSizeF(140, 90);
        QTest::newRow("--size alone: the stock, no bleed")
            << QStringList{"--size", "139.7x88.9"} << "stock.pdf" << QSizeF(139.7, 88.9) << QSizeF(139.7, 88.9);
        // 140 + 2 * 2.5 = 145 and 90 + 2 * 2.5 = 95. Bitmaps have no boxes, so trimMm is left
        // empty.
        QTest::newRow("PNG with bleed") << QStringList{"--size", "140x90", "--bleed", "2.5", "--dpi", "300"} << "shop.png"
                                        << QSizeF(145, 95) << QSizeF();
        QTest::newRow("JPEG at quality 80") << QStringList{"--size", "140x90", "--quality", "80", "--dpi", "600"} << "card.jpg"
                                            << QSizeF(140, 90) << QSizeF();
    }

    // `veltrano --export` with --size, --bleed and --quality: the file is what they say.
    void commandLine()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, file);
        QFETCH(QSizeF, pageMm);
        QFETCH(QSizeF, trimMm);
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        // The project is saved first because the command-line run is a separate process that reads
        // it from disk.
        const QString project = prog.path(QStringLiteral("card.qso")), out = prog.path(file);
        prog.prompts.files = {project};
        prog.find<QAction>(QStringLiteral("save_data"))->trigger();
        const Run r = runProgramAt(QStringLiteral(VELTRANO_EXE),
                                   QStringList{QStringLiteral("--export"), out, QStringLiteral("--project"), project} + options);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // A PDF is checked by its boxes alone; the pixel-size checks below are for bitmaps.
        if (file.endsWith(QStringLiteral(".pdf"))) {
            QVERIFY(near(boxMm(out, "MediaBox"), pageMm));
            QVERIFY(near(boxMm(out, "TrimBox"), trimMm));
            return;
        }
        const QImage img(out);
        QVERIFY(near(QSizeF(img.width() * 1000.0 / img.dotsPerMeterX(), img.height() * 1000.0 / img.dotsPerMeterY()), pageMm));
        if (file.endsWith(QStringLiteral(".jpg"))) {
            // "ICC_PROFILE" is the identifier of the JPEG segment that embeds an ICC colour
            // profile.
            QVERIFY(readAll(out).contains("ICC_PROFILE"));
            // The same card at the default quality, 95, takes more bytes.
            const QString best = prog.path(QStringLiteral("best.jpg"));
            // Rebuilds the same arguments without --quality. The value is removed first, while
            // indexOf can still find the option before it. This relies on --quality being present,
            // as in the one .jpg row.
            QStringList again = QStringList{QStringLiteral("--export"), best, QStringLiteral("--project"), project} + options;
            again.removeAt(again.indexOf(QStringLiteral("--quality")) + 1);
            again.removeAll(QStringLiteral("--quality"));
            QCOMPARE(runProgramAt(QStringLiteral(VELTRANO_EXE), again).status, 0);
            // At 95 the file must be more than a quarter larger than at 80.
            QVERIFY(QFileInfo(best).size() > QFileInfo(out).size() * 5 / 4);
        }
    }

    void cardsForThePrintShop_data()
    {
        QTest::addColumn<QStringList>("options");
        // A name ending in .pdf asks for one PDF holding every card; anything else is a folder
        // with a file for each card.
        QTest::addColumn<QString>("out");   // a folder, or a one PDF
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QSizeF>("trimMm");
        QTest::addColumn<double>("bleedMm");
        QTest::newRow("one PDF, 140 x 90 with 3 mm bleed")
            << QStringList{"--size", "140x90", "--bleed", "3"} << "cards.pdf" << "pdf" << QSizeF(140, 90) << 3.0;
        QTest::newRow("a PDF a card, IARU with 2 mm bleed")
            << QStringList{"--size", "139.7x88.9", "--bleed", "2", "--format", "pdf"} << "cards" << "pdf" << QSizeF(139.7, 88.9) << 2.0;
        QTest::newRow("PNG at 300 dpi, 140 x 90 with 3 mm bleed")
            << QStringList{"--size", "140x90", "--bleed", "3"} << "cards" << "png" << QSizeF(140, 90) << 3.0;
        QTest::newRow("JPEG at 600 dpi, --size alone, quality 80")
            << QStringList{"--size", "140x90", "--dpi", "600", "--format", "jpg", "--quality", "80"} << "cards" << "jpg"
            << QSizeF(140, 90) << 0.0;
        // Without --size the stock is 140 x 90 here as well.
        QTest::newRow("BMP at 150 dpi, --bleed alone")
            << QStringList{"--bleed", "3", "--dpi", "150", "--format", "bmp"} << "cards" << "bmp" << QSizeF(140, 90) << 3.0;
    }

    // `veltrano --cards` with --size, --bleed and --quality: every card of the log at the stock's
    // size, its bleed and (a PDF) its boxes on every page, as --export makes the one card.
    void cardsForThePrintShop()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, out);
        QFETCH(QString, suffix);
        QFETCH(QSizeF, trimMm);
        QFETCH(double, bleedMm);
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        const QString project = prog.path(QStringLiteral("card.qso")), target = prog.path(out);
        prog.prompts.files = {project};
        prog.find<QAction>(QStringLiteral("save_data"))->trigger();
        // shop_two.adi holds two contacts. The PDF-kind test in the other file requires readAdif
        // to find exactly two records in it.
        const Run r = runProgramAt(QStringLiteral(VELTRANO_EXE),
                                   QStringList{QStringLiteral("--cards"), QStringLiteral(VELTRANO_TEST_DATA "/shop_two.adi"),
                                               QStringLiteral("--project"), project, QStringLiteral("--out"), target}
                                       + options);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QSizeF withBleed = trimMm + QSizeF(2 * bleedMm, 2 * bleedMm);
        // A folder is listed for files of the row's suffix, sorted by name.
        const QStringList files = out.endsWith(QStringLiteral(".pdf"))
                                      ? QStringList{target}
                                      : QDir(target).entryList({QStringLiteral("*.") + suffix}, QDir::Files, QDir::Name);
        // One PDF should hold both cards as pages; a file for each card is read as a single page.
        const int pages = out.endsWith(QStringLiteral(".pdf")) ? 2 : 1;
        // Either way there are two cards: one file of two pages, or two files of one.
        QCOMPARE(files.size() * pages, 2);
        for (const QString &name : files) {
            // For the one PDF, name is already the absolute target path, and QDir::filePath
            // returns an absolute path unchanged.
            const QString file = QDir(target).filePath(name);
            if (suffix == u"pdf") {
                const auto boxes = pageBoxesMm(file, pages);
                for (int page = 0; page < pages; ++page) {
                    const QRectF media = boxes[page].value(QStringLiteral("MediaBox"));
                    const QRectF trim = boxes[page].value(QStringLiteral("TrimBox"));
                    const QRectF bleed = boxes[page].value(QStringLiteral("BleedBox"));
                    const QString where = QStringLiteral("%1, page %2").arg(name).arg(page + 1);
                    QVERIFY2(near(trim.size(), trimMm), qPrintable(where));
                    // The bleed on every side of the trim, the crop marks' room (2 + 5 mm and air) outside it.
                    const QRectF expected = trim.adjusted(-bleedMm, -bleedMm, bleedMm, bleedMm);
                    QVERIFY2(near(bleed.topLeft() - expected.topLeft()) && near(bleed.bottomRight() - expected.bottomRight()),
                             qPrintable(where));
                    // With y upward, bleed.top() is the room below the bleed, so the four terms
                    // are the left, right, bottom and top margins.
                    QVERIFY2(bleed.left() >= 7 && media.width() - bleed.right() >= 7 && bleed.top() >= 7
                                 && media.height() - bleed.bottom() >= 7,
                             qPrintable(where));
                }
                // PDFs get no pixel checks.
                continue;
            }
            const QImage img(file);
            QVERIFY2(!img.isNull(), qPrintable(file));
            QVERIFY2(near(QSizeF(img.width() * 1000.0 / img.dotsPerMeterX(), img.height() * 1000.0 / img.dotsPerMeterY()), withBleed),
                     qPrintable(QStringLiteral("%1: %2x%3").arg(name).arg(img.width()).arg(img.height())));
            if (suffix == u"jpg") {
                // The luminance table's first step: libjpeg's 16 at quality 80 is 16 * (200 - 2 * 80) / 100, 6
                // (at the default 95 it would be 2).
                const QByteArray bytes = readAll(file);
                // FF DB is the marker of the JPEG quantization table segment. It cannot be at 0,
                // where the file's FF D8 start marker is.
                const qsizetype dqt = bytes.indexOf("\xFF\xDB");
                QVERIFY(dqt > 0);
                // After the two marker bytes come two length bytes and one
                // precision-and-table-number byte, so the table's first value sits five bytes past
                // the marker.
                QCOMPARE(int(uchar(bytes.at(dqt + 5))), 6);
            }
        }
    }

    // The answers are offered again, and kept for the user in the settings file.
    void choicesKeptPerUser()
    {
        // A settings file inside the temporary folder keeps the remembered choices out of the real
        // user's settings.
        QTemporaryDir dir;
        FakePrompts prompts;
        AppContext ctx{dir.path(), &prompts};
        ctx.userSettingsFile = dir.filePath(QStringLiteral("Veltrano.conf"));
        const QString path = dir.filePath(QStringLiteral("card.jpg"));
        {
            ExportDialogs first(ctx);
            prompts.files = {path};
            prompts.filters = {kJpeg};
            // Answers for dpi, size, bleed and quality, in that order.
            prompts.items = {QStringLiteral("150 dpi"), iaru(),
                             QString::fromUtf8("Для типографии: выпуск 2 мм, метки обреза"), QStringLiteral("85")};
            QCOMPARE(first.exportCardFile(nullptr, sampleCard()), path);
        }
        // Dropping the first export's requests leaves only the second export's questions to count
        // and inspect.
        prompts.itemRequests.clear();
        ExportDialogs next(ctx);
        prompts.files = {path};
        prompts.filters = {kJpeg};
        // prompts.items is empty now, so each question is answered with the item the dialog offers
        // as current.
        QCOMPARE(next.exportCardFile(nullptr, sampleCard()), path);
        QCOMPARE(prompts.itemRequests.size(), std::size_t(4));
        // The item at the request's current index; value() gives an empty string if that index is
        // out of range.
        const auto offered = [&](std::size_t k) { return prompts.itemRequests[k].items.value(prompts.itemRequests[k].current); };
        QCOMPARE(offered(1), iaru());
        QCOMPARE(offered(2), QString::fromUtf8("Для типографии: выпуск 2 мм, метки обреза"));
        QCOMPARE(offered(3), QStringLiteral("85"));
        const QImage img(path);
        // The remembered IARU size with the 2 mm bleed: 139.7 + 4 = 143.7 and 88.9 + 4 = 92.9 mm.
        QVERIFY(near(QSizeF(img.width() * 1000.0 / img.dotsPerMeterX(), img.height() * 1000.0 / img.dotsPerMeterY()),
                     QSizeF(143.7, 92.9)));
    }

    void otherSizeNotUnderstood()
    {
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        const QString path = prog.path(QStringLiteral("card.pdf"));
        prog.prompts.files = {path};
        prog.prompts.filters = {kPdf};
        // "A6" is words, not a size, as parseStockSize's own test rows show it is refused.
        prog.prompts.items = {QString::fromUtf8("Другой размер…"), QStringLiteral("A6")};
        prog.find<QAction>(QStringLiteral("export_card"))->trigger();
        // A refused size writes no file at all.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
        // The single message quotes the text that was not understood.
        QVERIFY(prog.prompts.messages[0].text.contains(QStringLiteral("A6")));
    }

    // "Заполнить" is one step of the card's history, saved in the project and read back.
    void pictureFitFromTheMenu()
    {
        Program prog;
        QAction *fill = prog.find<QAction>(QStringLiteral("picture_fill"));
        QAction *stretch = prog.find<QAction>(QStringLiteral("picture_stretch"));
        QVERIFY(fill && stretch);
        QCOMPARE(fill->text(), QString::fromUtf8("Заполнить"));
        QCOMPARE(stretch->text(), QString::fromUtf8("Растянуть"));
        // A new project starts with the picture stretched.
        QVERIFY(stretch->isChecked());
        fill->trigger();
        QCOMPARE(prog.p().picture_fit, PictureFit::Fill);
        QVERIFY(fill->isChecked() && !stretch->isChecked());
        const QString project = prog.path(QStringLiteral("fill.qso"));
        prog.prompts.files = {project};
        prog.find<QAction>(QStringLiteral("save_data"))->trigger();
        // The saved file itself is parsed, not the in-memory project.
        QCOMPARE(readProject(readAll(project))->picture_fit, PictureFit::Fill);
        // One undo reverses the whole change back to Stretch and moves the menu's check back with
        // it.
        prog.w().findChild<QAction *>(QStringLiteral("undo"))->trigger();
        QCOMPARE(prog.p().picture_fit, PictureFit::Stretch);
        QVERIFY(stretch->isChecked());
        prog.prompts.files = {project};
        // Opening the file saved while Fill was set brings Fill back.
        prog.find<QAction>(QStringLiteral("open_data"))->trigger();
        QCOMPARE(prog.p().picture_fit, PictureFit::Fill);
        QVERIFY(fill->isChecked());
    }

    // The dotted guide 3 mm inside the trim shows in the designer only; a text dragged into
    // that margin gets a remark, one in the middle none.
    void safeAreaInTheDesigner()
    {
        Program prog;
        prog.find<QAction>(QStringLiteral("sample"))->trigger();
        DesignerWindow *d = openDesigner(prog);
        // Counts the pixels on the row at the safe area's top edge that are exactly the guide's
        // colour. Anti-aliased pixels do not count.
        const auto guided = [](const QImage &img) {
            int n = 0;
            const int y = qRound(safeArea().top());
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == DesignerWindow::kSafeGuideColour;
            return n;
        };
        // The designer's on-screen grab shows the guide along a long stretch of that row.
        QVERIFY(guided(d->grab().toImage().convertToFormat(QImage::Format_RGB32)) > 100);
        // The rendered card carries no pixel of the guide.
        QCOMPARE(guided(renderCard(d->composition())), 0);
        QAction *guide = d->findChild<QAction *>(QStringLiteral("safe_area_guide"));
        // Unchecking the guide action removes it from the designer as well.
        guide->setChecked(false);
        QCOMPARE(guided(d->grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);

        CardLabel *call = d->elementLabel(ElementId::Callsign);
        // Left 12 is inside the 3 mm margin from the trim; the remark should appear as the label's
        // tooltip.
        prog.p().element(ElementId::Callsign).left = 12;
        prog.p().element(ElementId::Callsign).top = 120;
        reactivate(d);
        QVERIFY2(call->toolTip().contains(QString::fromUtf8("ближе 3 мм к краю обреза")), qPrintable(call->toolTip()));
        // Left 180 puts the call sign back in the middle, so the tooltip must be empty.
        prog.p().element(ElementId::Callsign).left = 180;
        reactivate(d);
        QVERIFY(call->toolTip().isEmpty());
    }
};

QTEST_MAIN(PrintShopWindowTest)
#include "test_print_shop_window.moc"
