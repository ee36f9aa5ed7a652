// Card output: the capture, the sheet, the preview's zoom and scroll, printing and saving.
#include "ui/output/card_output.h"
#include "core/render/sheet.h"
#include "ui/output/sheet_printer.h"
#include "test_support.h"
#include "image_checks.h"
#include "core/render/card_painter.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// The thresholds accept near-red and near-black shades rather than exact colours.
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool isBlack(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }

// r is clipped to the image first, so a rectangle that reaches past the image edge counts only its
// visible pixels. A rectangle wholly outside the image counts 0.
int countIn(const QImage &img, QRect r, bool (*pred)(QRgb))
{
    int n = 0;
    r &= img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// Non-white pixels of `img` outside the given rectangles.
int inkOutside(const QImage &img, const QVector<QRect> &rects)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Masking with 0xFFFFFF drops the alpha byte, so only the RGB value decides whether a
            // pixel is blank.
            if ((img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                continue;
            // With an empty rectangle list every non-white pixel counts, which lets callers demand
            // a wholly white image.
            if (std::none_of(rects.begin(), rects.end(), [&](const QRect &r) { return r.contains(x, y); }))
                ++n;
        }
    return n;
}

// Triggering the "sample" action loads the sample card before the designer opens. Later checks
// rely on its red call sign and its text QQ1ABC.
DesignerWindow *sampleDesigner(Program &prog)
{
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    return openDesigner(prog);
}

void press(DesignerWindow *d, const char *button)
{
    d->findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

PreviewWindow *openPreview(DesignerWindow *d)
{
    // Command1 in the designer opens the preview. previewWindow() is read straight after the
    // click, and callers check the result before using it.
    press(d, "Command1");
    return d->output().previewWindow();
}

void chooseZoom(PreviewWindow *w, const QString &entry)
{
    auto *combo = w->findChild<QComboBox *>(QStringLiteral("Combo1"));
    // Setting the index from code does not emit textActivated, which Qt emits only for user
    // choices, so the signal is emitted by hand to reach the window's zoom handler.
    combo->setCurrentIndex(combo->findText(entry));
    emit combo->textActivated(combo->currentText());
}

// Typed as a keyboard does it: the keys go to the window's focused widget, the combo box.
void typeZoom(PreviewWindow *w, const QString &text)
{
    auto *combo = w->findChild<QComboBox *>(QStringLiteral("Combo1"));
    combo->setFocus();
    QWidget *focused = w->focusWidget();
    QCOMPARE(focused, combo);
    // Ctrl+A selects the existing edit text so the typed keys replace it. The comparison after
    // typing confirms this, and Return then commits the entry.
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, text);
    QCOMPARE(combo->currentText(), text);
    QTest::keyClick(focused, Qt::Key_Return);
}

// Each side is converted to pixels separately, so the expected sizes round the same way as
// cmToPixels does for each value.
QSize cmSize(double w, double h) { return QSize(cmToPixels(w), cmToPixels(h)); }
} // namespace

class OutputTest : public QObject {
    Q_OBJECT
private slots:
    void captureHoldsTheCard();
    void draggedOffLabelIsCut();
    void sheetSlots_data();
    void sheetSlots();
    void unknownStyleCapturesNothing();
    void sheetFileRewrittenByEachCapture();
    void sheetFileFailureIsReported();
    void saveCardWritesBmp();
    void zoomAndScroll();
    void typedZoomAndRecordedEntry();
    void reopenedPreviewStartsAfresh();
    void printsLandscapePageAtOffset();
    void savedSheetIgnoresZoom();
    void layoutFollowsWindowSize();
    void previewRepaintSettles();
    void printingWithoutPrinterIsReported();
    void closingMainWindowClosesDesignerAndPreview();
};

void OutputTest::captureHoldsTheCard()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    // GetShot reports whether the capture succeeded, and cardPicture is read only after it does.
    QVERIFY(d->output().GetShot());
    const QImage card = d->output().cardPicture();
    QCOMPARE(card.size(), QSize(523, 329));
    // Border lines along all four edges, within the outer 3 pixels.
    QVERIFY(countIn(card, QRect(0, 150, 3, 1), isBlack) > 0);
    QVERIFY(countIn(card, QRect(520, 150, 3, 1), isBlack) > 0);
    QVERIFY(countIn(card, QRect(100, 0, 1, 3), isBlack) > 0);
    QVERIFY(countIn(card, QRect(100, 326, 1, 3), isBlack) > 0);
    QCOMPARE(card.pixel(20, 315) & 0xFFFFFF, 0xFFFFFFu); // empty card is white
    // The label's designer geometry is moved 7 pixels left to where its pixels fall in the card
    // picture.
    const QRect call = designerLabel(d, "Label1")->geometry().translated(-7, 0);
    QVERIFY(countIn(card, call, isRed) > 50);
    QCOMPARE(countIn(card, QRect(0, 100, 523, 85), isRed), 0); // only the call sign and extra1 are red
}

void OutputTest::draggedOffLabelIsCut()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    // The model element and the designer label are both moved to x -60, so the call sign starts
    // left of the card. The capture keeps the card size and shows only the visible part, somewhere
    // within x 0..39.
    prog.p().element(ElementId::Callsign).left = -60;
    prog.p().element(ElementId::Callsign).top = 100;
    designerLabel(d, "Label1")->move(-60, 100);
    d->output().GetShot();
    const QImage card = d->output().cardPicture();
    QCOMPARE(card.size(), QSize(523, 329));
    QVERIFY(countIn(card, QRect(0, 100, 40, 60), isRed) > 0);
}

void OutputTest::sheetSlots_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<QVector<QPoint>>("places");
    // The card is 523 by 329, so the slots leave gaps: the second column at x 540 starts 7 pixels
    // after 10+523, and the second row at y 350 starts 11 pixels after 10+329.
    QTest::newRow("1") << "1" << QVector<QPoint>{{10, 10}};
    QTest::newRow("2") << "2" << QVector<QPoint>{{10, 10}, {10, 350}};
    QTest::newRow("3") << "3" << QVector<QPoint>{{10, 10}, {540, 10}, {10, 350}};
    QTest::newRow("4") << "4" << QVector<QPoint>{{10, 10}, {540, 10}, {10, 350}, {540, 350}};
    // "5", "01" and " 2" place no card at all, so the sheet must come out entirely white.
    QTest::newRow("5") << "5" << QVector<QPoint>{};
    QTest::newRow("01") << "01" << QVector<QPoint>{};
    QTest::newRow("leading blank") << " 2" << QVector<QPoint>{};
}

void OutputTest::sheetSlots()
{
    QFETCH(QString, cards);
    QFETCH(QVector<QPoint>, places);
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    d->cardsPerSheet()->setEditText(cards);
    d->output().GetShot();
    const QImage card = d->output().cardPicture();
    const QImage sheet = d->output().sheet();
    // The minimum sheet size fits the fourth slot: 540+523 = 1063 wide and 350+329 = 679 high.
    QVERIFY(sheet.width() >= 1063 && sheet.height() >= 679);
    QVERIFY(countIn(card, card.rect(), isRed) > 0); // the card picture is filled whatever the text
    QVector<QRect> rects;
    for (const QPoint &s : places) {
        // Each slot must hold a pixel-exact copy of the card picture.
        QCOMPARE(sheet.copy(QRect(s, card.size())), card);
        rects << QRect(s, card.size());
    }
    QCOMPARE(inkOutside(sheet, rects), 0);
}

void OutputTest::unknownStyleCapturesNothing()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    d->output().GetShot();
    const QImage before = d->output().cardPicture();
    // The capture does not accept winver "15". It leaves the earlier card picture unchanged even
    // though the label moved, and it leaves the sheet blank.
    prog.w().setWinver(QStringLiteral("15"));
    designerLabel(d, "Label1")->move(200, 200);
    d->output().GetShot();
    QCOMPARE(d->output().cardPicture(), before);
    QCOMPARE(inkOutside(d->output().sheet(), {}), 0);
}

void OutputTest::sheetFileRewrittenByEachCapture()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    const QString file = prog.path(QStringLiteral("veltrano.bmp"));
    for (const QString &cards : {QStringLiteral("1"), QStringLiteral("4")}) {
        d->cardsPerSheet()->setEditText(cards);
        d->output().GetShot();
        // The loaded BMP is converted to RGB32 so it can be compared pixel for pixel with the
        // sheet. Running the loop with "1" and then "4" shows the file is rewritten by each
        // capture.
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), d->output().sheet());
    }
}

void OutputTest::sheetFileFailureIsReported()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    // A directory with the bitmap's name makes writing the file fail. GetShot then returns false
    // and shows exactly one message that names the file.
    QVERIFY(QDir(prog.dir.path()).mkdir(QStringLiteral("veltrano.bmp"))); // not writable as a file
    QVERIFY(!d->output().GetShot());
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QVERIFY(prog.prompts.messages[0].text.contains(QStringLiteral("veltrano.bmp")));
}

void OutputTest::saveCardWritesBmp()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    const QString path = prog.path(QStringLiteral("card.bmp"));
    // prompts.files queues the answers that the file dialogs return, in order.
    prog.prompts.files = {path};
    press(d, "Command3");
    const AskedFile &asked = prog.prompts.fileRequests.back();
    QVERIFY(asked.save);
    QCOMPARE(asked.request.filter, QString::fromUtf8("Точечный рисунок (*.bmp)|*.bmp"));
    // "BM" is the BMP file signature.
    QCOMPARE(readAll(path).left(2), QByteArray("BM"));
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), d->output().cardPicture());
    // A name that cannot be written is reported, nothing else happens.
    prog.prompts.files = {prog.path(QStringLiteral("no/such/folder/card.bmp"))};
    press(d, "Command3");
    // Still one message: the successful save before it showed none, and the failed save shows
    // exactly one.
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
}

void OutputTest::zoomAndScroll()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    PreviewWindow *w = openPreview(d);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString::fromUtf8("Печать"));
    QCOMPARE(w->count1(), 0);
    // A freshly opened preview places the picture at 1 cm across and 2 cm down.
    QCOMPARE(w->image()->pos(), QPoint(cmToPixels(1), cmToPixels(2)));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->repaint();
    QCOMPARE(w->image()->size(), d->output().sheet().size()); // own size until a zoom stretches

    // "100 %" first sizes the box without stretching the picture.
    chooseZoom(w, QStringLiteral("100 %"));
    // The 100 % size is 28.18 by 17.22 cm. 80 % scales that by 0.8 to 22.544 by 13.776, and 150 %
    // scales it to 42.27 by 25.83.
    QCOMPARE(w->image()->size(), cmSize(28.18, 17.22));
    QVERIFY(!w->stretching());
    chooseZoom(w, QStringLiteral("80 %"));
    QCOMPARE(w->image()->size(), cmSize(22.544, 13.776));
    QVERIFY(w->stretching());
    QCOMPARE(w->count1(), 2);
    chooseZoom(w, QStringLiteral("150 %"));
    QCOMPARE(w->image()->size(), cmSize(42.27, 25.83));
    chooseZoom(w, QStringLiteral("100 %"));
    QCOMPARE(w->image()->size(), cmSize(28.18, 17.22));
    QVERIFY(w->image()->hasScaledContents());

    auto *v = w->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    auto *h = w->findChild<QScrollBar *>(QStringLiteral("HScroll1"));
    // The scroll values are in centimetres and go negative: at their maxima the vertical value is
    // -15 and the horizontal is -26. The picture moves to those positions, and one single step
    // back brings y from -15 cm to -14 cm.
    v->setValue(v->maximum()); // thumb at the bottom
    h->setValue(h->maximum()); // thumb at the right
    QCOMPARE(w->verticalValue(), -15);
    QCOMPARE(w->horizontalValue(), -26);
    QCOMPARE(w->image()->pos(), QPoint(cmToPixels(-26), cmToPixels(-15)));
    v->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(w->image()->y(), cmToPixels(-14));
}

void OutputTest::typedZoomAndRecordedEntry()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    PreviewWindow *w = openPreview(d);
    chooseZoom(w, QStringLiteral("50 %"));
    QCOMPARE(w->image()->size(), cmSize(14.09, 8.61));
    typeZoom(w, QStringLiteral("120"));
    // "120" without a percent sign is read by its leading number as 120 %, so the box is 1.2 times
    // the 100 % size.
    QCOMPARE(w->image()->size(), cmSize(28.18 * 1.2, 17.22 * 1.2));
    chooseZoom(w, QStringLiteral("50 %")); // still the recorded entry: nothing happens
    QCOMPARE(w->image()->size(), cmSize(28.18 * 1.2, 17.22 * 1.2));
    typeZoom(w, QStringLiteral("80 %"));
    QCOMPARE(w->image()->size(), cmSize(22.544, 13.776));
    QCOMPARE(w->count1(), 1);
    typeZoom(w, QStringLiteral("big"));
    // "big" has no leading number, so it reads as 0 % and the picture shrinks to 0 by 0.
    QCOMPARE(w->image()->size(), QSize(0, 0));
}

void OutputTest::reopenedPreviewStartsAfresh()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    PreviewWindow *w = openPreview(d);
    chooseZoom(w, QStringLiteral("50 %"));
    w->findChild<QScrollBar *>(QStringLiteral("VScroll1"))->setValue(5);
    w->close();
    // The preview reference may only clear after events are processed, so the condition is polled.
    QTRY_VERIFY(!d->output().previewWindow());
    PreviewWindow *again = openPreview(d);
    QVERIFY(again);
    QCOMPARE(again->count1(), 0);
    QVERIFY(!again->stretching());
    // The reopened preview's vertical value is back to 2, matching its starting position 2 cm
    // down.
    QCOMPARE(again->verticalValue(), 2);
    QCOMPARE(again->image()->pos(), QPoint(cmToPixels(1), cmToPixels(2)));
}

void OutputTest::printsLandscapePageAtOffset()
{
    // The page is checked by rasterising the PDF and extracting its text with the poppler tools,
    // so the test is skipped when they are missing.
    for (const char *tool : {"pdftoppm", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils is not installed");
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // printSheet returns an empty string on success; "4" puts four cards on the sheet.
    QCOMPARE(printSheet(printer, {d->composition(), QStringLiteral("4")}), QString());
    // The paper and the printable corner are taken at 96 dpi so they compare directly with the
    // page that pdftoppm rasterises at -r 96.
    const QRectF paper = printer.pageLayout().fullRectPixels(96);
    const QPointF corner = printer.pageLayout().paintRectPixels(96).topLeft();

    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf,
                                                   dir.filePath(QStringLiteral("page"))});
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")});
    QCOMPARE(pages.size(), 1);
    const QImage page(dir.filePath(pages.first()));
    QVERIFY(page.width() > page.height()); // landscape
    QVERIFY(qAbs(page.width() - paper.width()) <= 1 && qAbs(page.height() - paper.height()) <= 1);

    // Where the 96-dpi sheet bitmap went before: 200 and 400 twips (13.3 and 26.7 pixels) off
    // the printable corner, one sheet pixel per screen pixel. The sheet drawn anew lands there.
    const QImage bitmap = composeSheet(renderCard(d->composition()), QStringLiteral("4"));
    // At 96 dpi a pixel is 1440/96 = 15 twips, so the offsets are 200/15 and 400/15 pixels from
    // the printable corner.
    const QPoint origin = (corner + QPointF(200 / 15.0, 400 / 15.0)).toPoint();
    const QRect expected = boundsOf(bitmap, isInk).translated(origin);
    const QRect ink = boundsOf(page, isInk);
    // Each edge of the ink's bounding box may differ from the bitmap's by at most 2 pixels.
    for (const auto &[a, b] : {std::pair{ink.left(), expected.left()}, {ink.top(), expected.top()},
                               {ink.right(), expected.right()}, {ink.bottom(), expected.bottom()}})
        QVERIFY2(qAbs(a - b) <= 2, qPrintable(QStringLiteral("%1 against %2").arg(a).arg(b)));
    const PixelDifference diff = difference(page.copy(QRect(origin, kSheetSize)), bitmap);
    qInfo("printed sheet against the bitmap: mean %.2f, worst within a pixel %d", diff.mean, diff.worst);
    // The twips put the sheet a third of a pixel off the page's pixel grid, which softens every
    // edge of the rasterised page: hence a larger mean than between two bitmaps.
    QVERIFY2(diff.mean < 14 && diff.worst < 160, qPrintable(QString::number(diff.mean)));

    // Texts went to the printer as text.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    // With four cards the call sign QQ1ABC must appear four times in the extracted text.
    QCOMPARE(QString::fromUtf8(text.readAllStandardOutput()).count(QStringLiteral("QQ1ABC")), 4);
}

void OutputTest::savedSheetIgnoresZoom()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    d->cardsPerSheet()->setEditText(QStringLiteral("3"));
    PreviewWindow *w = openPreview(d);
    const QString first = prog.path(QStringLiteral("a.bmp"));
    const QString second = prog.path(QStringLiteral("b.bmp"));
    prog.prompts.files = {first, second};
    // The first save happens before any zoom and the second after 150 % and a scroll. The two
    // files must be byte-identical and equal to the sheet.
    w->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
    chooseZoom(w, QStringLiteral("150 %"));
    w->findChild<QScrollBar *>(QStringLiteral("HScroll1"))->setValue(9);
    w->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
    QVERIFY(!readAll(first).isEmpty());
    QCOMPARE(readAll(second), readAll(first));
    QCOMPARE(QImage(first).convertToFormat(QImage::Format_RGB32), d->output().sheet());
}

void OutputTest::layoutFollowsWindowSize()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    PreviewWindow *w = openPreview(d);
    w->showNormal();
    w->resize(700, 500);
    QTRY_COMPARE(w->size(), QSize(700, 500));
    // The window size in centimetres: 700 pixels is about 18.52 cm and 500 pixels about 13.23 cm.
    const double sw = 700 * 2.54 / 96, sh = 500 * 2.54 / 96;
    auto *h = w->findChild<QScrollBar *>(QStringLiteral("HScroll1"));
    auto *v = w->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    // The horizontal bar starts 16 pixels in and 0.45 cm above the bottom, and is 0.88 cm narrower
    // than the window. The vertical bar sits 0.45 cm from the right and is 1.7 cm shorter.
    QCOMPARE(h->geometry(), QRect(16, cmToPixels(sh - 0.45), cmToPixels(sw - 0.88), h->height()));
    QCOMPARE(v->geometry(), QRect(cmToPixels(sw - 0.45), 48, v->width(), cmToPixels(sh - 1.7)));
    QCOMPARE(w->findChild<QWidget *>(QStringLiteral("Shape2"))->pos(), QPoint(cmToPixels(sw - 0.45), cmToPixels(sh - 0.45)));
    QCOMPARE(w->findChild<QWidget *>(QStringLiteral("Frame1"))->width(), cmToPixels(sw));
    // Too small for some sizes: those assignments are skipped, nothing breaks.
    w->resize(20, 20);
    QTRY_COMPARE(w->size(), QSize(20, 20));
    // sh still holds the 500-pixel height, so the vertical bar keeps its earlier height of about
    // 11.53 cm. At 20 pixels the new height would be negative, and that assignment is skipped.
    QCOMPARE(v->height(), cmToPixels(sh - 1.7));
}

void OutputTest::previewRepaintSettles()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    PreviewWindow *w = openPreview(d);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // The filter counts paint events and returns false, so every event still reaches the
            // window.
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    w->installEventFilter(&counter);
    // After one update and 30 rounds of event processing, at most 3 paints are allowed. This shows
    // that painting does not keep scheduling further paints.
    w->update();
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
    QVERIFY2(counter.paints <= 3, qPrintable(QString::number(counter.paints)));
    // A new capture still reaches the preview at its next repaint.
    d->cardsPerSheet()->setEditText(QStringLiteral("2"));
    press(d, "Command1");
    // The repaint makes the preview take the new capture, whose "2" sheet is then compared with
    // its pixmap.
    w->repaint();
    QCOMPARE(w->image()->pixmap().toImage().convertToFormat(QImage::Format_RGB32), d->output().sheet());
}

void OutputTest::printingWithoutPrinterIsReported()
{
    // Without a default printer, printing from the preview must only report a message. The test is
    // skipped when a printer is installed, since it would really print.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a default printer is installed; this test would print on it");
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    PreviewWindow *w = openPreview(d);
    w->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QCOMPARE(prog.prompts.messages[0].title, QString::fromUtf8("Печать"));
}

void OutputTest::closingMainWindowClosesDesignerAndPreview()
{
    Program prog;
    DesignerWindow *d = sampleDesigner(prog);
    // QPointer becomes null once its object is destroyed. With no event processing between close
    // and the checks, the designer and preview must be gone as soon as the main window closes.
    QPointer<PreviewWindow> w = openPreview(d);
    QPointer<DesignerWindow> designer = d;
    prog.w().close();
    QVERIFY(!designer);
    QVERIFY(!w);
}

// Widgets are created, so the full GUI test main is used rather than the GUI-less one.
QTEST_MAIN(OutputTest)
#include "test_output.moc"
