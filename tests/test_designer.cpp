// The designer: composition from the model, dragging the texts, reset and close.
#include "test_support.h"
#include "image_checks.h"
#include "core/render/card_painter.h"
#include "ui/output/card_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// A press, one move to `global` and a release on the label, with one button.
void drag(QWidget *label, QPoint global, Qt::MouseButton button = Qt::LeftButton)
{
    // The press always lands at (2, 2) inside the label. The one move carries the pointer to
    // `global`, and the designer turns that move into the label's new place.
    const QPointF local = label->mapFromGlobal(QPointF(global));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), button, button, {});
    QApplication::sendEvent(label, &press);
    // During the move no button changes, but `button` stays in the held set, as in a real drag. A
    // move with nothing held is ignored (see dragSurvivesRecomposition).
    QMouseEvent move(QEvent::MouseMove, local, QPointF(global), Qt::NoButton, button, {});
    QApplication::sendEvent(label, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), button, Qt::NoButton, {});
    QApplication::sendEvent(label, &release);
}

// Where a drag puts a label's top-left for a pointer at `global`.
QPoint expectedDrop(DesignerWindow *d, QPoint global, QPoint grab)
{
    // `frame` is the offset of the client area inside the window frame. With no frame it is (0,
    // 0), and a pointer at client (300, 150) with grab (20, 40) gives a top-left of (280, 110).
    const QPoint frame = d->geometry().topLeft() - d->frameGeometry().topLeft();
    return d->mapFromGlobal(global) + frame - grab;
}

// Passes the raw values 0, 1 or 2 to the main window's three log switches, in this fixed order
// with LogOn last. The tests use 2 for the greyed state.
void setSwitches(Program &prog, int logOn, int secondRow, int white)
{
    prog.w().setSwitch(Switch::LogWhite, white);
    prog.w().setSwitch(Switch::SecondRowOn, secondRow);
    prog.w().setSwitch(Switch::LogOn, logOn);
}

// The eleven log cells whose text colour follows the white switch: six in the first row, then the
// five of the second row.
const char *kCells[] = {"Label16", "Label17", "Label18", "Label21", "Label24", "Label26",
                        "Label19", "Label20", "Label22", "Label23", "Label25"};
// The second-row cells, shown only when both the log and the second row are on.
const char *kRow2Cells[] = {"Label19", "Label20", "Label22", "Label23", "Label25"};
} // namespace

// Each slot shown builds its own Program, so a label moved or a switch set in one test does not
// carry into the next.
class DesignerTest : public QObject {
    Q_OBJECT
private slots:
    void windowLayout();
    void composesSampleCard();
    void emptyTextHidesAndKeepsPlace();
    void sizeThatIsNotANumberKeepsSize();
    void logLayouts_data();
    void logLayouts();
    void greyedSwitchesLeaveWhatTheyMust();
    void dragWithAnyButton_data();
    void dragWithAnyButton();
    void callsignGrabOffsetDiffers();
    void dragSurvivesRecomposition();
    void pendingPositionsApplyOnce();
    void pendingPairThatIsNotANumberStops();
    void resetCancelledChangesNothing();
    void resetRestoresInitialLayout();
    void resetKeepsOpenPreview();
    void closeAndReopenKeepsPositions();
    void stackingOrder();
    void overlappingTextsDrawnAsStacked();
    void textOffTheCardMarkedInDesignerOnly();
};

// A designer opened without the sample hides the main window. Its fixed size, its lack of a close
// button and every label's starting place are checked against elementTable.
void DesignerTest::windowLayout()
{
    Program prog;
    DesignerWindow *d = openDesigner(prog);
    QVERIFY(d);
    QVERIFY(!prog.w().isVisible());
    QCOMPARE(d->windowTitle(), QString::fromUtf8("Конструктор"));
    QCOMPARE(d->size(), QSize(535, 366));
    // With no close button in the title bar, the window is left through Command2 (see
    // closeAndReopenKeepsPositions).
    QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
    auto *combo = d->findChild<QComboBox *>(QStringLiteral("Combo1"));
    QCOMPARE(combo->currentText(), QStringLiteral("1"));
    QCOMPARE(combo->count(), 4);
    QCOMPARE(designerLabel(d, "Label8(0)")->geometry(), QRect(64, 232, 89, 25));
    QCOMPARE(designerLabel(d, "Label8(3)")->text(), QStringLiteral("MHz"));
    QCOMPARE(d->findChild<LineWidget *>(QStringLiteral("Line5(9)"))->line(), QLine(496, 256, 40, 256));
    QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("Command4"))->toolTip(),
             QString::fromUtf8("Восстановить первоначальные положения надписей"));
    // elementTable pairs each element with its label name and starting left and top. Every label
    // must sit exactly there before any drag.
    for (const ElementSpec &s : elementTable())
        QCOMPARE(designerLabel(d, s.label)->pos(), QPoint(s.initialLeft, s.initialTop));
}

// After "sample", each text label must carry the sample's text, face, size, weight, slant and
// colour, and fit the card.
void DesignerTest::composesSampleCard()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    struct Expect {
        const char *label, *text;
        double size;
        bool bold;
        QColor colour;
    };
    const QColor red(255, 0, 0), black(0, 0, 0);
    const Expect expect[] = {
        {"Label1", "QQ1ABC", 38, true, red},          {"Label4", "Op. Arvid", 14, true, black},
        {"Label2", "QTH: Kelmarsk", 14, true, black}, {"Label3", "WESTERN STEPPE", 14, true, black},
        {"Label5", "QTH Loc: AA00AA", 14, true, black}, {"Label7", "WAZ: 16", 14, true, black},
        {"Label6", "RDA: ZZ-01", 14, true, black},    {"Label9", "ITU: ITU-ITU", 14, true, black},
        {"Label10", "KDA-KDA", 14, true, black},      {"Label14", "Rig: Kenwood TS-1000", 12, true, black},
        {"Label15", "Ant: 15-el Yagi", 12, true, black}, {"Label27", "73", 20, true, red},
        {"Label13", "QSL Via______", 14, false, black}, {"Label28", "TNX QSL", 14, false, black},
        {"Label29", "PSE QSL", 14, false, black},
    };
    for (const Expect &e : expect) {
        QLabel *l = designerLabel(d, e.label);
        QVERIFY2(l, e.label);
        QCOMPARE(l->text(), QString::fromLatin1(e.text));
        QVERIFY2(l->isVisible(), e.label);
        QCOMPARE(l->font().family(), QStringLiteral("Liberation Serif")); // the face drawing Times New Roman
        // The sample fits its card (a text near the edge may get the print shop's remark).
        QVERIFY2(!l->toolTip().contains(QString::fromUtf8("выходит за край")), e.label);
        QCOMPARE(l->font().pointSizeF(), e.size);
        QCOMPARE(l->font().bold(), e.bold);
        // Slant is compared against the bold column: in the sample every bold text is also italic
        // and every plain one upright, so one field checks both.
        QCOMPARE(l->font().italic(), e.bold);
        QCOMPARE(l->palette().color(QPalette::WindowText), e.colour);
        // A label's size equals its size hint, so changing a text or font resizes the label
        // instead of clipping it.
        QCOMPARE(l->size(), l->sizeHint()); // sized to its text
    }
    QCOMPARE(designerLabel(d, "Label16")->text(), QStringLiteral("QQ2XYZ/QRP"));
    QCOMPARE(designerLabel(d, "Label26")->text(), QStringLiteral("599"));
    QCOMPARE(designerLabel(d, "Label22")->text(), QStringLiteral("145.500"));
    // A second-row cell gets its text even while hidden, ready for when row 2 is turned on.
    QVERIFY(!designerLabel(d, "Label22")->isVisible()); // row 2 is off
}

// An empty field hides its label without moving it. Blanks alone count as text and keep the label
// shown.
void DesignerTest::emptyTextHidesAndKeepsPlace()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    QLabel *ant = designerLabel(d, "Label15");
    const QPoint place = ant->pos();
    // Closing hides the designer and reopening returns the same window, so `ant` stays valid
    // across both reopenings.
    d->findChild<QPushButton *>(QStringLiteral("Command2"))->click(); // Закрыть
    QVERIFY(prog.w().isVisible());
    prog.box("Text20")->clear();
    openDesigner(prog);
    QVERIFY(!ant->isVisible());
    QCOMPARE(ant->pos(), place);
    d->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    prog.box("Text20")->setText(QStringLiteral("   "));
    openDesigner(prog);
    QVERIFY(ant->isVisible());
    // The prefix is kept and the three blanks are not trimmed.
    QCOMPARE(ant->text(), QStringLiteral("Ant:    "));
    QCOMPARE(ant->pos(), place);
}

// A size field that does not read as a number leaves the last good size in place. Blanks around a
// number are accepted.
void DesignerTest::sizeThatIsNotANumberKeepsSize()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    prog.box("Text24")->setText(QStringLiteral("20"));
    DesignerWindow *d = openDesigner(prog);
    QCOMPARE(designerLabel(d, "Label1")->font().pointSizeF(), 20.0);
    d->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    prog.box("Text24")->setText(QStringLiteral("abc"));
    prog.p().element(ElementId::Callsign).font_name = QStringLiteral("Liberation Sans");
    // The model keeps red in the low byte, so 0x00FF0000 must come out as QColor(0, 0, 255) below.
    prog.p().element(ElementId::Callsign).color = 0x00FF0000; // blue
    prog.box("Text25")->setText(QStringLiteral(" 16 ")); // blanks around a number are fine
    openDesigner(prog);
    QLabel *call = designerLabel(d, "Label1");
    // "abc" left the 20 set on the previous open rather than falling back to the sample's 38.
    QCOMPARE(call->font().pointSizeF(), 20.0);
    QCOMPARE(call->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(call->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(designerLabel(d, "Label4")->font().pointSizeF(), 16.0);
}

// With the log off nothing of the grid shows, whatever the second-row switch says.
void DesignerTest::logLayouts_data()
{
    QTest::addColumn<int>("logOn");
    QTest::addColumn<int>("secondRow");
    QTest::addColumn<int>("white");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("twoRows");
    QTest::newRow("off") << 0 << 0 << 0 << false << false;
    QTest::newRow("off, row 2 on") << 0 << 1 << 0 << false << false;
    QTest::newRow("one row") << 1 << 0 << 0 << true << false;
    QTest::newRow("two rows") << 1 << 1 << 0 << true << true;
    QTest::newRow("one row white") << 1 << 0 << 1 << true << false;
    QTest::newRow("two rows white") << 1 << 1 << 1 << true << true;
}

void DesignerTest::logLayouts()
{
    QFETCH(int, logOn);
    QFETCH(int, secondRow);
    QFETCH(int, white);
    QFETCH(bool, visible);
    QFETCH(bool, twoRows);
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    setSwitches(prog, logOn, secondRow, white);
    DesignerWindow *d = openDesigner(prog);
    // The white switch turns headers, grid lines and cells white. Otherwise they are black.
    const QColor colour = white ? Qt::white : Qt::black;
    for (int i = 0; i < 6; ++i) {
        QLabel *h = designerLabel(d, qPrintable(QStringLiteral("Label8(%1)").arg(i)));
        QCOMPARE(h->isVisible(), visible);
        QCOMPARE(h->palette().color(QPalette::WindowText), colour);
    }
    // The grid has eleven lines, Line5(0) to Line5(10).
    for (int i = 0; i < 11; ++i) {
        auto *g = d->findChild<LineWidget *>(QStringLiteral("Line5(%1)").arg(i));
        QCOMPARE(g->isVisible(), visible);
        QCOMPARE(g->colour(), colour);
    }
    for (const char *c : kCells) {
        QCOMPARE(designerLabel(d, c)->palette().color(QPalette::WindowText), colour);
    }
    for (const char *c : kRow2Cells)
        QCOMPARE(designerLabel(d, c)->isVisible(), visible && twoRows);
    QCOMPARE(designerLabel(d, "Label17")->isVisible(), visible);
    if (visible) {
        // Two rows push the first row down from 256 to 264 and the bottom rule from 280 to 304.
        // Line5(8) is that rule, and the vertical divider Line5(3) at x 304 stretches to it.
        const int bottom = twoRows ? 304 : 280;
        QCOMPARE(designerLabel(d, "Label16")->y(), twoRows ? 264 : 256);
        QCOMPARE(d->findChild<LineWidget *>(QStringLiteral("Line5(8)"))->line(), QLine(40, bottom, 496, bottom));
        QCOMPARE(d->findChild<LineWidget *>(QStringLiteral("Line5(3)"))->line(), QLine(304, 232, 304, bottom));
    }
    // The card's border stays black.
    QCOMPARE(d->findChild<LineWidget *>(QStringLiteral("Line1"))->colour(), QColor(Qt::black));
}

// A switch at 2 keeps what the last composition with 0 or 1 left, except that a white log of 2
// still turns the cells black.
void DesignerTest::greyedSwitchesLeaveWhatTheyMust()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    setSwitches(prog, 1, 1, 1);
    DesignerWindow *d = openDesigner(prog);
    d->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    // log_on 2 keeps visibility; second_row_on 2 keeps the layout; log_white 2 makes cells black
    // and keeps the headers' and grid's white.
    setSwitches(prog, 2, 2, 2);
    // The previous open had everything at 1, so under all 2s the layout stays two rows and white
    // stays on the headers and grid.
    openDesigner(prog);
    QVERIFY(designerLabel(d, "Label8(2)")->isVisible());
    QCOMPARE(designerLabel(d, "Label16")->y(), 264);
    QVERIFY(designerLabel(d, "Label19")->isVisible());
    QCOMPARE(designerLabel(d, "Label17")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(designerLabel(d, "Label8(2)")->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(d->findChild<LineWidget *>(QStringLiteral("Line5(0)"))->colour(), QColor(Qt::white));
    // With log_on 2, row 2 on never gives two rows: turn the layout to one row first.
    d->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    setSwitches(prog, 2, 0, 0);
    openDesigner(prog);
    // Opening first with row 2 off fixes a one-row layout. Turning row 2 on while log_on is 2 must
    // not bring the second row back on recomposition.
    setSwitches(prog, 2, 1, 0);
    reactivate(d);
    QCOMPARE(designerLabel(d, "Label16")->y(), 256);
}

void DesignerTest::dragWithAnyButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// Any mouse button drags. The new place goes to the model as floats, and the test expects d->dr()
// to read 0 after the release.
void DesignerTest::dragWithAnyButton()
{
    QFETCH(Qt::MouseButton, button);
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    QLabel *qth = designerLabel(d, "Label2");
    const QPoint global = d->mapToGlobal(QPoint(300, 150));
    drag(qth, global, button);
    // The press was at (2, 2), yet the drop is reckoned with a grab of (20, 40). So the designer
    // uses its own grab point for this label, not where the press landed.
    const QPoint expected = expectedDrop(d, global, QPoint(20, 40));
    QCOMPARE(qth->pos(), expected);
    QCOMPARE(prog.p().element(ElementId::Qth).left, float(expected.x()));
    QCOMPARE(prog.p().element(ElementId::Qth).top, float(expected.y()));
    QCOMPARE(d->dr(), 0);
    // Off the card and off the window: no bounds.
    drag(qth, d->mapToGlobal(QPoint(-100, 500)), button);
    QCOMPARE(qth->pos(), expectedDrop(d, d->mapToGlobal(QPoint(-100, 500)), QPoint(20, 40)));
}

void DesignerTest::callsignGrabOffsetDiffers()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    const QPoint global = d->mapToGlobal(QPoint(250, 120));
    drag(designerLabel(d, "Label1"), global);
    drag(designerLabel(d, "Label4"), global);
    // Dropped at one pointer position, the call sign lands 50 left and 10 above the owner's label.
    // Its grab point is therefore that much further into the label.
    QCOMPARE(designerLabel(d, "Label1")->pos() - designerLabel(d, "Label4")->pos(), QPoint(-50, -10));
}

// The dragged place lives in the model, so a repaint or a fresh composition does not put the label
// back.
void DesignerTest::dragSurvivesRecomposition()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    QLabel *rig = designerLabel(d, "Label14");
    drag(rig, d->mapToGlobal(QPoint(200, 100)));
    const QPoint moved = rig->pos();
    d->repaint();
    reactivate(d);
    QCOMPARE(rig->pos(), moved);
    // A move without a pressed button does nothing.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(d->mapToGlobal(QPoint(10, 10))), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(rig, &move);
    QCOMPARE(rig->pos(), moved);
}

// Pending pairs hold text, top first and left second: element 3 gets {"13", "106.5"}, so top 13
// and left 106.5. They are applied on the open while s_form is 2, which then becomes 1.
void DesignerTest::pendingPositionsApplyOnce()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    for (int i = 0; i < kElementCount; ++i)
        prog.p().pending[std::size_t(i)] = {QString::number(10 + i), QString::number(100 + 2 * i) + QStringLiteral(".5")};
    prog.p().s_form = 2;
    DesignerWindow *d = openDesigner(prog);
    QCOMPARE(prog.p().s_form, 1);
    for (const ElementSpec &s : elementTable()) {
        const int i = index(s.id);
        // The model keeps the half pixel, while the label's own position is whole pixels.
        QCOMPARE(prog.p().elements[std::size_t(i)].left, float(100 + 2 * i + 0.5));
        QCOMPARE(designerLabel(d, s.label)->y(), 10 + i);
    }
    QLabel *call = designerLabel(d, "Label1");
    drag(call, d->mapToGlobal(QPoint(300, 200)));
    const QPoint dragged = call->pos();
    // s_form is now 1, so recomposing does not apply the pending pairs again over the drag.
    reactivate(d);
    QCOMPARE(call->pos(), dragged);
}

// Reading the pending pairs stops at the first value that is not a number. s_form then stays 2 and
// every element after that point keeps the sample's place.
void DesignerTest::pendingPairThatIsNotANumberStops()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    // Sample positions, truncated to whole pixels, to compare the untouched elements against.
    std::array<QPoint, kElementCount> before;
    for (int i = 0; i < kElementCount; ++i)
        before[std::size_t(i)] = QPoint(int(prog.p().elements[std::size_t(i)].left), int(prog.p().elements[std::size_t(i)].top));
    for (auto &pair : prog.p().pending)
        pair = {QStringLiteral("5"), QStringLiteral("6")};
    // The pairs are applied call sign, QTH, region, then the rest, each top before left: the
    // region's left stops the reading after its top.
    prog.p().pending[std::size_t(index(ElementId::Region))].left = QStringLiteral("x1");
    prog.p().s_form = 2;
    DesignerWindow *d = openDesigner(prog);
    QCOMPARE(prog.p().s_form, 2);
    // Call sign and QTH took every pair of "5" and "6", so top 5 and left 6.
    QCOMPARE(designerLabel(d, "Label1")->pos(), QPoint(6, 5));
    QCOMPARE(designerLabel(d, "Label2")->pos(), QPoint(6, 5));
    QCOMPARE(designerLabel(d, "Label3")->pos(), QPoint(356, 5)); // top set, then the left failed: the sample's left
    for (const ElementSpec &s : elementTable()) {
        if (s.id == ElementId::Callsign || s.id == ElementId::Qth || s.id == ElementId::Region)
            continue;
        QCOMPARE(designerLabel(d, s.label)->pos(), before[std::size_t(index(s.id))]);
    }
    // The owner's label comes after the region, so it keeps the sample's (40, 96).
    QCOMPARE(designerLabel(d, "Label4")->pos(), QPoint(40, 96));
}

void DesignerTest::resetCancelledChangesNothing()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    drag(designerLabel(d, "Label2"), d->mapToGlobal(QPoint(300, 150)));
    const QPoint moved = designerLabel(d, "Label2")->pos();
    d->cardsPerSheet()->setEditText(QStringLiteral("3"));
    // The queued false answers the confirmation with Cancel, so the drag and the count of 3 must
    // both survive.
    prog.prompts.messageAnswers = {false};
    d->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    const AskedMessage &m = prog.prompts.messages.front();
    QCOMPARE(m.title, QStringLiteral("Veltrano"));
    QCOMPARE(m.text, QString::fromUtf8("Уверены, что хотите восстановить исходный вид карточки?"));
    QCOMPARE(m.icon, MessageIcon::None);
    QCOMPARE(m.buttons, MessageButtons::OkCancel);
    QCOMPARE(prog.w().existingDesigner(), d);
    QCOMPARE(designerLabel(d, "Label2")->pos(), moved);
    QCOMPARE(d->cardsPerSheet()->currentText(), QStringLiteral("3"));
}

// With no answer queued the reset is confirmed. A new designer replaces the old one, with starting
// positions, one card a sheet and the size still taken from the form's field.
void DesignerTest::resetRestoresInitialLayout()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    prog.box("Text24")->setText(QStringLiteral("30"));
    DesignerWindow *d = openDesigner(prog);
    drag(designerLabel(d, "Label1"), d->mapToGlobal(QPoint(300, 150)));
    d->cardsPerSheet()->setEditText(QStringLiteral("3"));
    d->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    // The replacement is made later from the event loop, so the test waits for it rather than
    // checking at once.
    QTRY_VERIFY(prog.w().existingDesigner() && prog.w().existingDesigner() != d);
    DesignerWindow *fresh = prog.w().existingDesigner();
    // The fresh designer fills its labels only on its first composition, so the test waits for
    // that before reading them.
    QTRY_VERIFY(fresh->compositions() > 0);
    QVERIFY(!prog.w().isVisible());
    QCOMPARE(fresh->cardsPerSheet()->currentText(), QStringLiteral("1"));
    QCOMPARE(fresh->dr(), 0);
    QLabel *call = designerLabel(fresh, "Label1");
    QCOMPARE(call->pos(), QPoint(72, 16));
    QCOMPARE(call->text(), QStringLiteral("QQ1ABC"));
    QCOMPARE(call->font().pointSizeF(), 30.0);
    QCOMPARE(prog.p().element(ElementId::Callsign).left, 72.0f);
}

// A reset makes only the designer anew: the open preview keeps its sheet, and the next capture
// from the new designer shows in the same preview.
void DesignerTest::resetKeepsOpenPreview()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    d->cardsPerSheet()->setEditText(QStringLiteral("2"));
    d->findChild<QPushButton *>(QStringLiteral("Command1"))->click(); // "Просмотр"
    // A QPointer turns null if the preview is deleted, which is how the checks below see whether
    // it survived.
    QPointer<PreviewWindow> preview = d->output().previewWindow();
    QVERIFY(preview && preview->isVisible());
    const QImage twoCards = d->output().sheet();
    reactivate(d);
    d->findChild<QPushButton *>(QStringLiteral("Command4"))->click(); // "Сброс", OK
    QTRY_VERIFY(prog.w().existingDesigner() && prog.w().existingDesigner() != d);
    // Flushes pending deferred deletes, so the old designer is really gone before the preview's
    // survival is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    DesignerWindow *fresh = prog.w().existingDesigner();
    QCOMPARE(fresh->output().previewWindow(), preview.data());

    // The preview still prints and saves the last sheet.
    const QString saved = prog.path(QStringLiteral("sheet.bmp"));
    // The queued path answers the save dialog the preview opens.
    prog.prompts.files = {saved};
    preview->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
    // Both sides are brought to one pixel format, since a BMP may load in another format than the
    // sheet was made in.
    QCOMPARE(QImage(saved).convertToFormat(QImage::Format_RGB32), twoCards.convertToFormat(QImage::Format_RGB32));

    fresh->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QCOMPARE(fresh->output().previewWindow(), preview.data());
    QVERIFY(fresh->output().sheet() != twoCards); // one card now: the reset set the count back

    // Closing the main window still takes the preview with it.
    prog.w().close();
    QVERIFY(!preview);
}

// Closing only hides the designer. Reopening returns the same window with the dragged place kept
// and the form's newer text applied.
void DesignerTest::closeAndReopenKeepsPositions()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    drag(designerLabel(d, "Label27"), d->mapToGlobal(QPoint(350, 250)));
    const QPoint moved = designerLabel(d, "Label27")->pos();
    d->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    QVERIFY(!d->isVisible());
    QVERIFY(prog.w().isVisible());
    prog.box("Text35")->setText(QStringLiteral("GL"));
    QCOMPARE(openDesigner(prog), d);
    QCOMPARE(designerLabel(d, "Label27")->pos(), moved);
    QCOMPARE(designerLabel(d, "Label27")->text(), QStringLiteral("GL"));
    // A close request from the system leaves the same way.
    d->close();
    QVERIFY(!d->isVisible());
    QVERIFY(prog.w().isVisible());
    QCOMPARE(prog.w().existingDesigner(), d);
}

// A child created later stacks above the earlier ones, so the front-most name must have the
// highest index in the children list.
void DesignerTest::stackingOrder()
{
    Program prog;
    DesignerWindow *d = openDesigner(prog);
    // Children stack in creation order, back to front.
    const QObjectList kids = d->children();
    const auto at = [&](const char *name) {
        QObject *child = d->findChild<QObject *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        // A name not found among the direct children gives -1, which fails the check just below.
        return child ? kids.indexOf(child) : -1;
    };
    const char *frontToBack[] = {"Label29", "Label28", "Label13", "Label10", "Label3", "Label7", "Label6",
                                 "Label9", "Label5", "Line5(10)", "Label8(5)", "Label8(1)", "Label16", "Label27",
                                 "Label26", "Label17", "Label15", "Label14", "Label8(0)", "Label4", "Label2",
                                 "Label1", "Line4", "Image1"};
    for (const char *name : frontToBack)
        QVERIFY2(at(name) >= 0, name);
    for (std::size_t i = 0; i + 1 < std::size(frontToBack); ++i)
        QVERIFY2(at(frontToBack[i]) > at(frontToBack[i + 1]), frontToBack[i]);
}

// Two texts in one place: the card is drawn in the same order as the window stacks them, so
// the black QTH shows over the red call sign, and a click there takes the QTH.
void DesignerTest::overlappingTextsDrawnAsStacked()
{
    // Two fields get wide texts, and the QTH is placed at the call sign's left and 12 pixels below
    // its top, so the two overlap.
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    prog.box("Text1")->setText(QStringLiteral("MMMM"));
    prog.box("Text7")->setText(QStringLiteral("IIIIIIIIIIIIIIIIIIIIIIIIIIII"));
    CardElement &qth = prog.p().element(ElementId::Qth);
    qth.left = prog.p().element(ElementId::Callsign).left;
    qth.top = prog.p().element(ElementId::Callsign).top + 12;
    DesignerWindow *d = openDesigner(prog);
    const CardComposition card = d->composition();
    // The same composition with the QTH hidden marks which pixels the call sign alone paints red.
    CardComposition callAlone = card;
    callAlone.element(ElementId::Qth).visible = false;
    const QImage both = renderCard(card), call = renderCard(callAlone);
    // Where the call sign alone is red, the QTH's black strokes show through.
    int blackOnRed = 0;
    for (int y = 0; y < call.height(); ++y)
        for (int x = 0; x < call.width(); ++x)
            if (isRedInk(call.pixel(x, y)) && qGray(both.pixel(x, y)) < 60 && qRed(both.pixel(x, y)) < 100)
                ++blackOnRed;
    QVERIFY2(blackOnRed > 20, qPrintable(QString::number(blackOnRed)));
    // The window shows the same drawing (less its safe-area guide), and its stand-ins take the
    // click in the same order.
    d->findChild<QAction *>(QStringLiteral("safe_area_guide"))->setChecked(false);
    // With the guide off, the card area of the window must match the rendered card pixel for
    // pixel.
    QCOMPARE(d->grab(kCardImageRect).toImage().convertToFormat(QImage::Format_RGB32), both);
    const QRect overlap = designerLabel(d, "Label1")->geometry() & designerLabel(d, "Label2")->geometry();
    QVERIFY(!overlap.isEmpty());
    // The QTH label was created after the call sign's, so it is on top and gets the click in the
    // overlap.
    QCOMPARE(d->childAt(overlap.center()), static_cast<QWidget *>(designerLabel(d, "Label2")));
}

// Dragged past the card's edge, a text gets a dashed outline and a tool tip in the designer;
// the card image has neither. Back on the card, both go.
void DesignerTest::textOffTheCardMarkedInDesignerOnly()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    QLabel *qth = designerLabel(d, "Label2");
    // Looks for the outline's colour, 200, 0, 120, anywhere in an image.
    const auto outlined = [](const QImage &img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == qRgb(200, 0, 120))
                    return true;
        return false;
    };
    QVERIFY(!outlined(d->grab().toImage()));
    drag(qth, d->mapToGlobal(QPoint(470, 150)));
    // The drop at x 470 puts the label's right edge past the card area.
    QVERIFY(qth->geometry().right() > kCardArea.right());
    QVERIFY(qth->toolTip().contains(QString::fromUtf8("выходит за край карточки")));
    // Only the label that left the card gets the remark.
    QVERIFY(designerLabel(d, "Label1")->toolTip().isEmpty());
    QVERIFY(outlined(d->grab().toImage()));
    // The outline is drawn by the window alone, never into the card image.
    QVERIFY(!outlined(renderCard(d->composition())));
    // Dropping the label back inside the card clears both the tool tip and the outline.
    drag(qth, d->mapToGlobal(QPoint(200, 150)));
    QVERIFY(qth->toolTip().isEmpty());
    QVERIFY(!outlined(d->grab().toImage()));
}

QTEST_MAIN(DesignerTest)
#include "test_designer.moc"
