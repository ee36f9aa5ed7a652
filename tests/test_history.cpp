// The card's history: every change is one step that Ctrl+Z takes back and Ctrl+Y does again,
// in the model and in every window that shows it, driven as a user drives the windows.
#include "test_support.h"

#include "core/files/project_file.h"
#include "ui/adif/import_window.h"
#include "ui/app/switch_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QMenuBar>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeView>

using namespace veltrano;
using namespace veltrano::test;

namespace {
QString data(const char *name) { return QStringLiteral(VELTRANO_TEST_DATA "/") + QString::fromLatin1(name); }
QString u8(const char *s) { return QString::fromUtf8(s); }

// What the user can see of the card and what the model holds.
struct Shown {
    QByteArray project;      // every field the project file stores
    QStringList positions;   // the elements' places in the model
    QImage background;
    QStringList controls;    // the main window's boxes, switches and picture, as shown
    QStringList labels;      // the designer's element labels, as shown
    QString caption;
};

Shown shown(Program &prog)
{
    Shown s;
    s.project = writeProject(prog.p());
    for (const CardElement &e : prog.p().elements)
        s.positions << QStringLiteral("%1,%2").arg(e.left).arg(e.top);
    s.background = prog.p().background;
    for (QLineEdit *b : prog.w().findChildren<QLineEdit *>())
        s.controls << QStringLiteral("%1 '%2' %3 %4 %5 %6")
                          .arg(b->objectName(), b->text(), b->font().toString(),
                               b->palette().color(QPalette::Text).name(), b->palette().color(QPalette::Base).name())
                          .arg(b->isEnabled());
    for (SwitchBox *c : prog.w().findChildren<SwitchBox *>())
        s.controls << QStringLiteral("%1 %2 %3 %4")
                          .arg(c->objectName())
                          .arg(c->value())
                          .arg(c->isEnabled())
                          .arg(c->palette().color(QPalette::WindowText).name());
    const QImage picture = prog.find<QLabel>(QStringLiteral("Image1"))->pixmap().toImage();
    s.controls << QStringLiteral("Image1 %1x%2 %3")
                      .arg(picture.width())
                      .arg(picture.height())
                      .arg(picture.isNull() ? 0 : qHashBits(picture.constBits(), std::size_t(picture.sizeInBytes())));
    if (DesignerWindow *d = prog.w().existingDesigner())
        for (const ElementSpec &e : elementTable()) {
            QLabel *l = designerLabel(d, e.label);
            s.labels << QStringLiteral("%1 '%2' %3,%4 %5 %6")
                            .arg(l->objectName(), l->text())
                            .arg(l->x())
                            .arg(l->y())
                            .arg(!l->isHidden())
                            .arg(l->font().toString());
        }
    s.caption = prog.w().windowTitle();
    return s;
}

void compare(const Shown &actual, const Shown &expected)
{
    QCOMPARE(actual.project, expected.project);
    QCOMPARE(actual.positions, expected.positions);
    QCOMPARE(actual.background, expected.background);
    QCOMPARE(actual.controls, expected.controls);
    QCOMPARE(actual.labels, expected.labels);
    QCOMPARE(actual.caption, expected.caption);
}

// A key as the user presses it: to the focused widget of the active window.
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, mods);
}

void focus(Program &prog, const char *box)
{
    prog.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&prog.w()));
    prog.box(box) ? prog.box(box)->setFocus() : prog.find<QWidget>(QString::fromLatin1(box))->setFocus();
}

// A drag as the designer tests make it: a press, `moves` moves ending at `to`, a release.
void drag(QWidget *label, QPoint to, int moves)
{
    const QPoint from = label->mapToGlobal(QPoint(2, 2));
    QMouseEvent pressEvent(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(label, &pressEvent);
    for (int i = 1; i <= moves; ++i) {
        const QPoint global = from + (to - from) * i / moves;
        QMouseEvent move(QEvent::MouseMove, label->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(label, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, label->mapFromGlobal(QPointF(to)), QPointF(to), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(label, &release);
}

QAction *action(QWidget *window, const char *name)
{
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

// A card with a text in every field, row 2 on and a picture, opened from a project file: the
// history starts empty there.
void openFixture(Program &prog)
{
    CardProject card = CardProject::initial();
    for (const NamedText &t : allTexts(card))
        *t.value = QStringLiteral("old ") + t.name;
    card.log_on = 1;
    card.second_row_on = 1;
    card.pictpath = data("bg.jpg");
    card.winver = QStringLiteral("1");
    const QString file = prog.path(QStringLiteral("fixture.qso"));
    writeAll(file, writeProject(card));
    prog.prompts.files = {file};
    action(&prog.w(), "open_data")->trigger();
    QVERIFY(prog.prompts.messages.empty());
    QVERIFY(!prog.p().background.isNull());
}

DesignerWindow *openActiveDesigner(Program &prog)
{
    DesignerWindow *d = openDesigner(prog);
    if (d) {
        d->activateWindow();
        if (!QTest::qWaitForWindowActive(d))
            qWarning("the designer did not become active");
    }
    return d;
}

QStringList texts(Program &prog)
{
    QStringList out;
    for (const NamedText &t : allTexts(prog.p()))
        out << t.name + QStringLiteral("=") + *t.value;
    return out;
}
} // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void editMenu();
    void everyStep_data();
    void everyStep();
    void dragOfFiftyMovesIsOneStep();
    void textCommandUndoBringsEveryTextBack_data();
    void textCommandUndoBringsEveryTextBack();
    void typingIsOneStepPerBox();
    void undoKeysInABoxNeverReachItsOwnUndo();
    void contextMenuUndoesThroughHistory();
    void stepsThatChangeNothingAreNotRecorded();
    void undoInDesignerShowsAtOnce();
    void openStartsNewHistory_data();
    void openStartsNewHistory();
    void keysInBoxOutsideHistoryActOnTheBox();
    void designerCardMenuUndoesAndRedoes();
    void pictureChosenAgainIsHeldOnce();
    void oldestStepsGoBeyondPictureBudget();
};

void HistoryTest::editMenu()
{
    Program prog;
    QStringList titles;
    for (QAction *m : prog.w().menuBar()->actions())
        titles << m->text();
    QCOMPARE(titles.mid(0, 3), QStringList({u8("Файл"), u8("Правка"), u8("Фон")}));
    auto *edit = prog.find<QMenu>(QStringLiteral("edit"));
    QVERIFY(edit);
    QCOMPARE(edit->title(), u8("Правка"));
    QAction *undo = action(&prog.w(), "undo"), *redo = action(&prog.w(), "redo");
    QCOMPARE(edit->actions(), QList<QAction *>({undo, redo}));
    QCOMPARE(undo->shortcuts(), QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Z"))}));
    QCOMPARE(redo->shortcuts(),
             QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
    // Start-up's own settings are not steps.
    QCOMPARE(prog.w().history().count(), 0);
    QCOMPARE(undo->text(), u8("Отменить"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    focus(prog, "Text2");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("Arvid"));
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), u8("Отменить: ввод: Оператор"));
    undo->trigger();
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->text(), u8("Повторить: ввод: Оператор"));
    QCOMPARE(prog.box("Text2")->text(), QString());

    // The designer answers the same keys.
    DesignerWindow *d = openDesigner(prog);
    QCOMPARE(action(d, "undo")->shortcuts(), undo->shortcuts());
    QCOMPARE(action(d, "redo")->shortcuts(), redo->shortcuts());
    QCOMPARE(action(d, "redo")->text(), u8("Повторить: ввод: Оператор"));
}

void HistoryTest::everyStep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("undoText");
    const char *rows[][2] = {
        {"typing", "ввод: Позывной"},      {"size", "размер: Позывной"},     {"log box", "ввод: RST, 2-й QSO"},
        {"free line", "ввод: Дополнительно 2"}, {"font", "шрифт: Оператор"},  {"colour", "цвет: Позывной"},
        {"switch", "переключатель: LOG"},  {"second row", "переключатель: 2-й QSO"},
        {"drag", "перемещение: Оператор"}, {"clear", "очистка карточки"},   {"clear log", "очистка LOG"},
        {"sample", "пример заполнения"},   {"contact", "импорт QSO"},        {"background", "фоновый рисунок"},
        {"no background", "удаление рисунка"}, {"reset", "сброс положений"},
    };
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << u8("Отменить: ") + u8(r[1]);
}

// Each kind of step: made as the user makes it, it is one step; Ctrl+Z shows exactly the card
// before it, Ctrl+Y (and Ctrl+Shift+Z) exactly the card after it, in the model and the windows.
void HistoryTest::everyStep()
{
    QFETCH(QString, kind);
    QFETCH(QString, undoText);
    Program prog;
    openFixture(prog);
    QWidget *window = &prog.w();
    const bool inDesigner = kind == u"drag" || kind == u"reset";
    if (inDesigner) {
        window = openActiveDesigner(prog);
        if (kind == u"reset") // somewhere to reset from
            drag(designerLabel(prog.w().existingDesigner(), "Label1"), window->mapToGlobal(QPoint(300, 300)), 3);
    }
    const int steps = prog.w().history().count();
    const Shown before = shown(prog);

    if (kind == u"typing" || kind == u"size" || kind == u"log box" || kind == u"free line") {
        focus(prog, kind == u"typing" ? "Text1" : kind == u"size" ? "Text24" : kind == u"free line" ? "Text38" : "Text15");
        QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("7x"));
        QTest::keyClick(prog.w().focusWidget(), Qt::Key_Home);
        QTest::keyClick(prog.w().focusWidget(), Qt::Key_Delete);
    } else if (kind == u"font") {
        focus(prog, "Text2");
        QFont chosen(QStringLiteral("Liberation Sans"));
        chosen.setBold(false);
        chosen.setItalic(true);
        prog.prompts.fonts = {chosen};
        press(window, Qt::Key_I);
    } else if (kind == u"colour") {
        focus(prog, "Text1");
        prog.prompts.colours = {QColor(0, 128, 0)};
        press(window, Qt::Key_W);
    } else if (kind == u"switch" || kind == u"second row") {
        focus(prog, kind == u"switch" ? "Check3" : "Check1");
        press(window, Qt::Key_Space, Qt::NoModifier);
    } else if (kind == u"drag") {
        drag(designerLabel(prog.w().existingDesigner(), "Label4"), window->mapToGlobal(QPoint(200, 150)), 5);
    } else if (kind == u"clear" || kind == u"clear log" || kind == u"sample") {
        action(window, kind == u"clear" ? "clear" : kind == u"sample" ? "sample" : "clslog")->trigger();
    } else if (kind == u"contact") {
        prog.prompts.files = {data("logger.adi")};
        action(window, "im_adif")->trigger();
        auto *list = static_cast<ImportWindow *>(topLevel("Form6"));
        QVERIFY(list);
        list->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QTRY_VERIFY(!topLevel("Form6"));
    } else if (kind == u"background" || kind == u"no background") {
        prog.prompts.files = {data("bg.gif")};
        action(window, kind == u"background" ? "foto" : "del_fon")->trigger();
    } else if (kind == u"reset") {
        window->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
        DesignerWindow *fresh = prog.w().existingDesigner(); // made anew
        QTRY_VERIFY(fresh && fresh->compositions() > 0);
        window = fresh;
    }

    QCOMPARE(prog.w().history().count(), steps + 1);
    QCOMPARE(action(window, "undo")->text(), undoText);
    const Shown after = shown(prog);
    QVERIFY(after.project != before.project || after.positions != before.positions
            || after.background != before.background);

    press(window, Qt::Key_Z);
    compare(shown(prog), before);
    QCOMPARE(action(window, "redo")->text(), undoText.replace(u8("Отменить"), u8("Повторить")));
    press(window, Qt::Key_Y);
    compare(shown(prog), after);
    press(window, Qt::Key_Z);
    compare(shown(prog), before);
    press(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    compare(shown(prog), after);
    QCOMPARE(prog.w().history().count(), steps + 1);
}

void HistoryTest::dragOfFiftyMovesIsOneStep()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    prog.w().history().restart();
    DesignerWindow *d = openActiveDesigner(prog);
    QLabel *label = designerLabel(d, "Label4");
    const QPoint start = label->pos();
    const CardElement was = prog.p().element(ElementId::Operator);

    drag(label, d->mapToGlobal(QPoint(333, 222)), 50);
    const QPoint dropped = label->pos();
    QVERIFY(dropped != start);
    QCOMPARE(prog.w().history().count(), 1);
    QCOMPARE(action(d, "undo")->text(), u8("Отменить: перемещение: Оператор"));

    press(d, Qt::Key_Z);
    QCOMPARE(label->pos(), start);
    QCOMPARE(prog.p().element(ElementId::Operator).left, was.left);
    QCOMPARE(prog.p().element(ElementId::Operator).top, was.top);
    press(d, Qt::Key_Y);
    QCOMPARE(label->pos(), dropped);

    // The next drag of the same label is a step of its own.
    drag(label, d->mapToGlobal(QPoint(100, 100)), 50);
    QCOMPARE(prog.w().history().count(), 2);
    press(d, Qt::Key_Z);
    QCOMPARE(label->pos(), dropped);
    // A press and release without a move moves nothing and is no step.
    QMouseEvent pressEvent(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                           Qt::LeftButton, {});
    QApplication::sendEvent(label, &pressEvent);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(label, &release);
    QCOMPARE(prog.w().history().count(), 2);
    QVERIFY(prog.w().history().canRedo());
}

void HistoryTest::textCommandUndoBringsEveryTextBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("sample") << "sample";
    QTest::newRow("clear") << "clear";
    QTest::newRow("clslog") << "clslog";
}

void HistoryTest::textCommandUndoBringsEveryTextBack()
{
    QFETCH(QString, command);
    Program prog;
    openFixture(prog);
    const QStringList before = texts(prog);
    focus(prog, "Text9");
    action(&prog.w(), command.toLatin1().constData())->trigger();
    QVERIFY(texts(prog) != before);
    press(&prog.w(), Qt::Key_Z);
    QCOMPARE(texts(prog), before);
    for (const LogFieldSpec &f : logFieldTable())
        QCOMPARE(prog.box(f.editorBox)->text(), QStringLiteral("old ") + QString::fromLatin1(f.name));
    for (const ElementSpec &e : elementTable())
        QCOMPARE(prog.box(e.editorBox)->text(), QStringLiteral("old ") + QString::fromLatin1(e.name));
}

void HistoryTest::typingIsOneStepPerBox()
{
    Program prog;
    CardHistory &h = prog.w().history();
    focus(prog, "Text1");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("UA9"));
    focus(prog, "Text2");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("Ivan"));
    QCOMPARE(h.count(), 2);
    // Typed in again after another box: a new step.
    focus(prog, "Text1");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("XX"));
    QCOMPARE(h.count(), 3);
    // The focus leaving the box ends its step, even to come back to it.
    QTest::keyClick(prog.w().focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), prog.box("Text24"));
    focus(prog, "Text1");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("Y"));
    QCOMPARE(h.count(), 4);
    // Typed and rubbed out again: no step.
    QTest::keyClick(prog.w().focusWidget(), Qt::Key_Tab);
    focus(prog, "Text1");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("ZZ"));
    QTest::keyClick(prog.w().focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(prog.w().focusWidget(), Qt::Key_Backspace);
    QCOMPARE(h.count(), 4);

    press(&prog.w(), Qt::Key_Z);
    QCOMPARE(prog.box("Text1")->text(), QStringLiteral("UA9XX"));
    press(&prog.w(), Qt::Key_Z);
    QCOMPARE(prog.box("Text1")->text(), QStringLiteral("UA9"));
    press(&prog.w(), Qt::Key_Z);
    QCOMPARE(prog.box("Text2")->text(), QString());
    QCOMPARE(prog.p().element(ElementId::Operator).text, QString());
    // Typing after an undo is a new step, not more of the one before.
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("Q"));
    QCOMPARE(h.count(), 2);
    QCOMPARE(prog.p().element(ElementId::Callsign).text, QStringLiteral("UA9Q"));
    press(&prog.w(), Qt::Key_Z);
    QCOMPARE(prog.p().element(ElementId::Callsign).text, QStringLiteral("UA9"));
}

// The box's own undo would run where the history has nothing, and would leave the box and the
// card's history telling different stories.
void HistoryTest::undoKeysInABoxNeverReachItsOwnUndo()
{
    Program prog;
    focus(prog, "Text7");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("Kelmarsk"));
    prog.w().history().clear(); // the box still remembers the typing, the card does not
    for (auto mods : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        QTest::keyClick(prog.w().focusWidget(), Qt::Key_Z, mods);
        QCOMPARE(prog.box("Text7")->text(), QStringLiteral("Kelmarsk"));
    }
    QTest::keyClick(prog.w().focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(prog.box("Text7")->text(), QStringLiteral("Kelmarsk"));
    QCOMPARE(prog.p().element(ElementId::Qth).text, QStringLiteral("Kelmarsk"));
    QCOMPARE(prog.w().history().count(), 0);
}

// The box's context menu has "Undo" and "Redo" of its own; they take back the card's steps.
void HistoryTest::contextMenuUndoesThroughHistory()
{
    Program prog;
    focus(prog, "Text7");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("Kelmarsk"));
    focus(prog, "Text2");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("Arvid"));
    QLineEdit *qth = prog.box("Text7");
    const auto chooseFromMenu = [&](const char *entry) {
        bool enabled = false;
        QTimer::singleShot(0, qth, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *a = nullptr;
            for (QAction *item : menu->actions())
                if (item->text().startsWith(QLineEdit::tr(entry)))
                    a = item;
            menu->close();
            QVERIFY(a);
            enabled = a->isEnabled();
            if (enabled)
                a->trigger();
        });
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), qth->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(qth, &e);
        return enabled;
    };
    // The box's own last edit was "Kelmarsk"; the card's is "Arvid" in another box.
    QVERIFY(chooseFromMenu("&Undo"));
    QCOMPARE(prog.box("Text2")->text(), QString());
    QCOMPARE(qth->text(), QStringLiteral("Kelmarsk"));
    QVERIFY(chooseFromMenu("&Redo"));
    QCOMPARE(prog.p().element(ElementId::Operator).text, QStringLiteral("Arvid"));
    QCOMPARE(prog.w().history().index(), 2);
    QVERIFY(!chooseFromMenu("&Redo"));
}

void HistoryTest::stepsThatChangeNothingAreNotRecorded()
{
    Program prog;
    CardHistory &h = prog.w().history();
    action(&prog.w(), "sample")->trigger();
    action(&prog.w(), "sample")->trigger();
    QCOMPARE(h.count(), 1);
    action(&prog.w(), "clslog")->trigger();
    action(&prog.w(), "clslog")->trigger();
    QCOMPARE(h.count(), 2);
    // The font dialog cancelled, or left on the element's own face and style.
    focus(prog, "Text1");
    prog.prompts.fonts = {std::nullopt};
    press(&prog.w(), Qt::Key_I);
    QFont same(QStringLiteral("Times New Roman"));
    same.setBold(true);
    same.setItalic(true);
    prog.prompts.fonts = {same};
    press(&prog.w(), Qt::Key_I);
    // The colour the element has; the same picture chosen twice; removed twice.
    prog.prompts.colours = {QColor(255, 0, 0)};
    press(&prog.w(), Qt::Key_W);
    QCOMPARE(h.count(), 2);
    prog.prompts.files = {data("bg.jpg"), data("bg.jpg")};
    action(&prog.w(), "foto")->trigger();
    action(&prog.w(), "foto")->trigger();
    QCOMPARE(h.count(), 3);
    action(&prog.w(), "del_fon")->trigger();
    action(&prog.w(), "del_fon")->trigger();
    QCOMPARE(h.count(), 4);
    // A size typed as it was.
    focus(prog, "Text24");
    QTest::keyClick(prog.w().focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("8"));
    QCOMPARE(h.count(), 4);
}

// Undone from the designer, a change made in the editor leaves the card at once: the labels
// show the old texts without waiting for the next activation.
void HistoryTest::undoInDesignerShowsAtOnce()
{
    Program prog;
    focus(prog, "Text1");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("UA9"));
    action(&prog.w(), "sample")->trigger();
    DesignerWindow *d = openActiveDesigner(prog);
    const int compositions = d->compositions();
    QCOMPARE(designerLabel(d, "Label1")->text(), QStringLiteral("QQ1ABC"));
    press(d, Qt::Key_Z);
    QCOMPARE(designerLabel(d, "Label1")->text(), QStringLiteral("UA9"));
    QVERIFY(designerLabel(d, "Label2")->isHidden());
    QCOMPARE(prog.box("Text1")->text(), QStringLiteral("UA9"));
    press(d, Qt::Key_Y);
    QCOMPARE(designerLabel(d, "Label2")->text(), QStringLiteral("QTH: Kelmarsk"));
    QVERIFY(!designerLabel(d, "Label2")->isHidden());
    QCOMPARE(d->compositions(), compositions);
    QVERIFY(!prog.w().isVisible());
}

void HistoryTest::openStartsNewHistory_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("opened") << "good.qso" << true;
    QTest::newRow("cancelled") << "" << false;
    QTest::newRow("not a project") << "bad.qso" << false;
    QTest::newRow("no such file") << "missing.qso" << false;
}

void HistoryTest::openStartsNewHistory()
{
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    Program prog;
    writeAll(prog.path(QStringLiteral("good.qso")), writeProject(CardProject::initial()));
    writeAll(prog.path(QStringLiteral("bad.qso")), "not a project\r\n");
    focus(prog, "Text1");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("UA9"));
    action(&prog.w(), "sample")->trigger();
    press(&prog.w(), Qt::Key_Z); // something to redo as well
    const Shown before = shown(prog);

    prog.prompts.files = {answer.isEmpty() ? QString() : prog.path(answer)};
    action(&prog.w(), "open_data")->trigger();

    CardHistory &h = prog.w().history();
    QAction *undo = action(&prog.w(), "undo"), *redo = action(&prog.w(), "redo");
    if (opens) {
        QCOMPARE(h.count(), 0);
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        QCOMPARE(undo->text(), u8("Отменить"));
        press(&prog.w(), Qt::Key_Z);
        QCOMPARE(prog.p().element(ElementId::Callsign).text, QString());
        return;
    }
    compare(shown(prog), before);
    QCOMPARE(h.count(), 2);
    QCOMPARE(h.index(), 1);
    QCOMPARE(undo->text(), u8("Отменить: ввод: Позывной"));
    QCOMPARE(redo->text(), u8("Повторить: пример заполнения"));
    press(&prog.w(), Qt::Key_Y);
    QCOMPARE(prog.p().element(ElementId::Callsign).text, QStringLiteral("QQ1ABC"));
}

// The designer's cards-per-sheet box is no part of the card: Ctrl+Z there takes back what was
// typed in the box and never a change to the card made elsewhere.
void HistoryTest::keysInBoxOutsideHistoryActOnTheBox()
{
    Program prog;
    focus(prog, "Text24");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("2"));
    DesignerWindow *d = openActiveDesigner(prog);
    QComboBox *combo = d->cardsPerSheet();
    combo->setFocus();
    QCOMPARE(d->focusWidget(), combo);
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo, QStringLiteral("3"));
    QCOMPARE(combo->currentText(), QStringLiteral("3"));
    const int at = prog.w().history().index();
    press(d, Qt::Key_Z);
    QCOMPARE(combo->currentText(), QStringLiteral("1"));
    QCOMPARE(prog.p().element(ElementId::Callsign).size_text, QStringLiteral("382"));
    QCOMPARE(prog.w().history().index(), at);
    // Nothing left to take back in the box: still nothing happens to the card.
    press(d, Qt::Key_Z);
    press(d, Qt::Key_Y);
    QCOMPARE(prog.p().element(ElementId::Callsign).size_text, QStringLiteral("382"));
    QCOMPARE(prog.w().history().index(), at);
    // Elsewhere in the designer the keys are the card's again.
    d->findChild<QPushButton *>(QStringLiteral("Command1"))->setFocus();
    press(d, Qt::Key_Z);
    QCOMPARE(prog.p().element(ElementId::Callsign).size_text, QStringLiteral("38"));
}

// "Отменить" and "Повторить" can be found in the designer: the card's context menu offers them,
// named by the step; a text on the card opens no menu (any button drags it).
void HistoryTest::designerCardMenuUndoesAndRedoes()
{
    Program prog;
    focus(prog, "Text7");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("Kelmarsk"));
    DesignerWindow *d = openActiveDesigner(prog);
    QWidget *card = designerLabel(d, "Image1");
    const auto choose = [&](const char *name) {
        QString text;
        QTimer::singleShot(0, d, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *a = action(d, name);
            QVERIFY(menu->actions().contains(a));
            text = a->text();
            menu->close();
            if (a->isEnabled())
                a->trigger();
        });
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), card->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(card, &e);
        return text;
    };
    QCOMPARE(choose("undo"), u8("Отменить: ввод: QTH"));
    QCOMPARE(prog.p().element(ElementId::Qth).text, QString());
    QCOMPARE(designerLabel(d, "Label2")->isHidden(), true);
    QCOMPARE(choose("redo"), u8("Повторить: ввод: QTH"));
    QCOMPARE(prog.p().element(ElementId::Qth).text, QStringLiteral("Kelmarsk"));
    QCOMPARE(designerLabel(d, "Label1")->contextMenuPolicy(), Qt::PreventContextMenu);
}

// A picture chosen again, or brought back by an undo, is the same decoded picture, not another
// copy: the history holds each file's picture once however often it is named.
void HistoryTest::pictureChosenAgainIsHeldOnce()
{
    Program prog;
    const QString a = prog.path(QStringLiteral("a.png")), b = prog.path(QStringLiteral("b.png"));
    QImage pa(400, 300, QImage::Format_RGB32), pb(400, 300, QImage::Format_RGB32);
    pa.fill(Qt::red);
    pb.fill(Qt::blue);
    QVERIFY(pa.save(a) && pb.save(b));
    for (int i = 0; i < 20; ++i) {
        prog.prompts.files = {i % 2 ? b : a};
        action(&prog.w(), "foto")->trigger();
    }
    CardHistory &h = prog.w().history();
    QCOMPARE(h.count(), 20);
    // The card shows b; only a is held by the steps alone, once.
    QCOMPARE(h.pictureBytes(), pa.sizeInBytes());
    const qint64 shownKey = prog.p().background.cacheKey();
    press(&prog.w(), Qt::Key_Z);
    press(&prog.w(), Qt::Key_Z);
    QCOMPARE(prog.p().background.cacheKey(), shownKey);
    QCOMPARE(prog.p().pictpath, b);
}

// Past the history's picture budget the oldest steps are forgotten; texts typed since stay, and
// what is left undoes and redoes as before.
void HistoryTest::oldestStepsGoBeyondPictureBudget()
{
    Program prog;
    CardHistory &h = prog.w().history();
    QStringList files;
    for (int i = 0; i < 4; ++i) {
        files << prog.path(QStringLiteral("p%1.png").arg(i));
        QImage img(200, 100, QImage::Format_RGB32); // 80,000 bytes each
        img.fill(QColor::fromHsv(i * 80, 255, 255));
        QVERIFY(img.save(files.last()));
    }
    h.setPictureBudget(2 * 80000);
    focus(prog, "Text1");
    QTest::keyClicks(prog.w().focusWidget(), QStringLiteral("UA3ABC"));
    for (int i = 0; i < 4; ++i) {
        prog.prompts.files = {files[i]};
        action(&prog.w(), "foto")->trigger();
        focus(prog, i % 2 ? "Text1" : "Text2");
        QTest::keyClicks(prog.w().focusWidget(), QString::number(i));
    }
    // p0 and p1 are past the budget: the steps up to the last that held p0 went with it.
    QVERIFY(h.pictureBytes() <= 2 * 80000);
    QVERIFY(h.count() < 9);
    QCOMPARE(h.index(), h.count());
    const QString last = prog.p().element(ElementId::Callsign).text;
    while (h.canUndo())
        press(&prog.w(), Qt::Key_Z);
    QVERIFY(!prog.p().background.isNull()); // the oldest picture left, not none
    QCOMPARE(prog.p().element(ElementId::Callsign).text.left(6), QStringLiteral("UA3ABC"));
    while (h.canRedo())
        press(&prog.w(), Qt::Key_Y);
    QCOMPARE(prog.p().element(ElementId::Callsign).text, last);
    QCOMPARE(prog.p().pictpath, files[3]);
}

QTEST_MAIN(HistoryTest)
#include "test_history.moc"
