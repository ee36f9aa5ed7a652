// The designer shows the card through the card painter: what the window shows in the capture
// rectangle is the 96 dpi render, pixel for pixel, and cards for other contacts are composed
// beside it without touching it.
#include "core/render/card_painter.h"
#include "core/files/project_file.h"
#include "core/render/contact_card.h"
#include "ui/output/card_output.h"
#include "test_support.h"

#include <QMouseEvent>

using namespace veltrano;
using namespace veltrano::test;

namespace {
QString data(const char *name) { return QStringLiteral(VELTRANO_TEST_DATA "/") + QString::fromLatin1(name); }

// The card as the window shows it, without the designer's safe-area guide, which no output draws.
QImage shownCard(DesignerWindow *d)
{
    d->findChild<QAction *>(QStringLiteral("safe_area_guide"))->setChecked(false);
    return d->grab(kCardImageRect).toImage().convertToFormat(QImage::Format_RGB32);
}

// A press, one move to `global` and a release on the label.
void drag(QWidget *label, QPoint global)
{
    const QPointF local = label->mapFromGlobal(QPointF(global));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(label, &press);
    QMouseEvent move(QEvent::MouseMove, local, QPointF(global), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(label, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(label, &release);
}
} // namespace

class CardViewTest : public QObject {
    Q_OBJECT
private slots:
    void renderIsWhatTheDesignerShows_data();
    void renderIsWhatTheDesignerShows();
    void secondContactLeavesDesignerAlone();
};

void CardViewTest::renderIsWhatTheDesignerShows_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("logOn");
    QTest::addColumn<int>("secondRow");
    QTest::addColumn<bool>("dragged");
    QTest::newRow("one row") << false << 1 << 0 << false;
    QTest::newRow("two rows") << false << 1 << 1 << false;
    QTest::newRow("log off") << false << 0 << 1 << false;
    QTest::newRow("picture, one row") << true << 1 << 0 << false;
    QTest::newRow("picture, two rows") << true << 1 << 1 << false;
    QTest::newRow("picture, log off") << true << 0 << 0 << false;
    QTest::newRow("call sign dragged across the edge") << true << 1 << 0 << true;
}

void CardViewTest::renderIsWhatTheDesignerShows()
{
    QFETCH(bool, picture);
    QFETCH(int, logOn);
    QFETCH(int, secondRow);
    QFETCH(bool, dragged);
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    if (picture) {
        prog.prompts.files = {data("bg.jpg")};
        prog.find<QAction>(QStringLiteral("foto"))->trigger();
        QVERIFY(!prog.p().background.isNull());
    }
    prog.w().setSwitch(Switch::SecondRowOn, secondRow);
    prog.w().setSwitch(Switch::LogOn, logOn);
    DesignerWindow *d = openDesigner(prog);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    if (dragged)
        drag(designerLabel(d, "Label1"), d->mapToGlobal(QPoint(10, 150)));

    const QImage shown = shownCard(d);
    const QImage rendered = renderCard(d->composition(), 96);
    QCOMPARE(rendered.size(), QSize(523, 329));
    if (!dragged) {
        QCOMPARE(shown, rendered);
    } else {
        // Past the edge the designer rings the call sign with its own mark: only that ring differs.
        const QRect outline = d->composition().element(ElementId::Callsign).rect.adjusted(-1, -1, 1, 1)
                                  .translated(-kCardImageRect.topLeft());
        const QRegion border = QRegion(outline) - QRegion(outline.adjusted(1, 1, -1, -1));
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != rendered.pixel(x, y)) {
                    ++differing;
                    QVERIFY2(border.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                }
        QVERIFY(differing > 0);
    }
    // GetShot takes the same image.
    QVERIFY(d->output().GetShot());
    QCOMPARE(d->output().cardPicture(), rendered);
    // The card is not blank: the call sign's own ink is there (the card without it differs in
    // its box by hundreds of pixels), and the log's black captions show only when it is on
    // (neither picture has anything near black).
    const QRect call = designerLabel(d, "Label1")->geometry().translated(-kCardImageRect.topLeft()) & rendered.rect();
    QVERIFY(!call.isEmpty());
    CardComposition noCall = d->composition();
    noCall.element(ElementId::Callsign).visible = false;
    const QImage bare = renderCard(noCall, 96);
    int callInk = 0;
    for (int y = call.top(); y <= call.bottom(); ++y)
        for (int x = call.left(); x <= call.right(); ++x)
            callInk += rendered.pixel(x, y) != bare.pixel(x, y);
    QVERIFY2(callInk > 300, qPrintable(QString::number(callInk)));
    const QRect captions = designerLabel(d, "Label8(3)")->geometry().translated(-kCardImageRect.topLeft()) & rendered.rect();
    QVERIFY(!captions.isEmpty());
    int black = 0;
    for (int y = captions.top(); y <= captions.bottom(); ++y)
        for (int x = captions.left(); x <= captions.right(); ++x) {
            const QRgb c = rendered.pixel(x, y);
            black += qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
        }
    QVERIFY2((black > 20) == (logOn == 1), qPrintable(QString::number(black)));
    QCOMPARE(designerLabel(d, "Label8(3)")->isVisible(), logOn == 1);
}

void CardViewTest::secondContactLeavesDesignerAlone()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QImage before = shownCard(d);
    const int compositions = d->compositions();
    const QByteArray model = writeProject(prog.p());

    Contact second;
    second.call = QStringLiteral("UA9XYZ");
    second.date = QStringLiteral("16.03.24");
    second.utc = QStringLiteral("07:15");
    second.band = QStringLiteral("40M");
    second.mode = QStringLiteral("CW");
    second.rst = QStringLiteral("579");
    const CardComposition card = composeContactCard(prog.p(), second, d->composition());
    const QImage image = renderCard(card);

    QCOMPARE(card.cells[0].text, QStringLiteral("UA9XYZ"));
    QCOMPARE(card.element(ElementId::Callsign).text, QStringLiteral("QQ1ABC"));
    QVERIFY(image != before);
    // The designer, its labels and the model are as they were.
    d->repaint();
    QCOMPARE(shownCard(d), before);
    QCOMPARE(d->compositions(), compositions);
    QCOMPARE(designerLabel(d, "Label16")->text(), QStringLiteral("QQ2XYZ/QRP"));
    QCOMPARE(writeProject(prog.p()), model);
    QCOMPARE(prog.box("Text8")->text(), QStringLiteral("QQ2XYZ/QRP"));
}

QTEST_MAIN(CardViewTest)
#include "test_card_view.moc"
