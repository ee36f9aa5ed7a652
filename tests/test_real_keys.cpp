// The windows' shortcuts under real key presses: xdotool on an X display with a window manager
// (test_real_keys.sh starts them, or skips). Keys and clicks reach the program the way a user's
// do: the keymap (a Latin and a Russian layout), the window manager's focus, Qt's platform
// input and its shortcut map. The scripted prompts answer the dialogs the keys open.
#include "core/files/project_file.h"
#include "test_real_keys.h"
#include "test_support.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>

using namespace veltrano;
using namespace veltrano::test;

namespace {

// The keyboard layout of a row. Under the Russian one the shortcut letters are Cyrillic keys
// (Ctrl+Я is the key of Ctrl+Z), which Qt maps back to the shortcuts.
class Layout {
public:
    explicit Layout(const QString &xkb) : m_russian(xkb.startsWith(u"ru"))
    {
        QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), xkb});
    }
    ~Layout() { QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")}); }

    // "ctrl+z" as this layout's key: "ctrl+Cyrillic_ya" under the Russian one.
    QString operator()(const QString &keys) const
    {
        static const QHash<QString, QString> kCyrillic = {
            {QStringLiteral("a"), QStringLiteral("Cyrillic_ef")},    {QStringLiteral("z"), QStringLiteral("Cyrillic_ya")},
            {QStringLiteral("y"), QStringLiteral("Cyrillic_en")},    {QStringLiteral("i"), QStringLiteral("Cyrillic_sha")},
            {QStringLiteral("w"), QStringLiteral("Cyrillic_tse")},   {QStringLiteral("s"), QStringLiteral("Cyrillic_yeru")},
            {QStringLiteral("o"), QStringLiteral("Cyrillic_shcha")}, {QStringLiteral("p"), QStringLiteral("Cyrillic_ze")}};
        if (!m_russian)
            return keys;
        QStringList parts = keys.split(u'+');
        parts.last() = kCyrillic.value(parts.last(), parts.last());
        return parts.join(u'+');
    }

private:
    bool m_russian;
};

void addLayouts()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("Latin layout") << QStringLiteral("us");
    QTest::newRow("Russian layout") << QStringLiteral("ru,us");
}

// The program's main window shown and active, as after its start.
bool showActive(Program &prog)
{
    prog.w().show();
    prog.w().activateWindow();
    return QTest::qWaitForWindowActive(&prog.w());
}

QString call(Program &prog) { return prog.p().element(ElementId::Callsign).text; }
QString callSize(Program &prog) { return prog.p().element(ElementId::Callsign).size_text; }

} // namespace

class RealKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void undoRedoInTheEditorsBoxes_data() { addLayouts(); }
    void undoRedoInTheEditorsBoxes();
    void fontAndColourKeys_data() { addLayouts(); }
    void fontAndColourKeys();
    void saveOpenPrintKeys_data() { addLayouts(); }
    void saveOpenPrintKeys();
    void designerBoxKeepsItsKeys_data() { addLayouts(); }
    void designerBoxKeepsItsKeys();
    void previewZoomBoxLeavesCardAlone();
};

void RealKeysTest::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("real keys need an X display with a window manager: run through test_real_keys.sh");
}

// Typing in three boxes is three steps; the undo keys take them back and do them again in
// order, whichever box holds the focus.
void RealKeysTest::undoRedoInTheEditorsBoxes()
{
    QFETCH(QString, layout);
    Program prog;
    RealInput in;
    QVERIFY(showActive(prog));
    const Layout key(layout);
    QVERIFY(in.click(prog.box("Text1")));
    QVERIFY(in.type(QStringLiteral("UA9XX")));
    QVERIFY(in.click(prog.box("Text2")));
    QVERIFY(in.type(QStringLiteral("Arvid")));
    QVERIFY(in.click(prog.box("Text24")));
    QVERIFY(in.keys({key("ctrl+a")}));
    QVERIFY(in.type(QStringLiteral("30")));
    QCOMPARE(callSize(prog), QStringLiteral("30"));

    QVERIFY(in.key(key("ctrl+z")));
    QCOMPARE(callSize(prog), QStringLiteral("38"));
    QCOMPARE(prog.box("Text24")->text(), QStringLiteral("38"));
    QVERIFY(in.key(key("ctrl+z")));
    QCOMPARE(prog.p().element(ElementId::Operator).text, QString());
    QCOMPARE(call(prog), QStringLiteral("UA9XX"));
    QVERIFY(in.key(key("ctrl+y")));
    QCOMPARE(prog.box("Text2")->text(), QStringLiteral("Arvid"));
    QVERIFY(in.key(key("ctrl+shift+z")));
    QCOMPARE(callSize(prog), QStringLiteral("30"));
    // Nothing left to do again: the box's own history does not answer either.
    QVERIFY(in.key(key("ctrl+y")));
    QCOMPARE(prog.box("Text24")->text(), QStringLiteral("30"));

    // Back to the start from another box, and a new step after an undo.
    QVERIFY(in.click(prog.box("Text7")));
    QVERIFY(in.keys({key("ctrl+z"), key("ctrl+z"), key("ctrl+z")}));
    QCOMPARE(call(prog), QString());
    QCOMPARE(prog.box("Text1")->text(), QString());
    QCOMPARE(callSize(prog), QStringLiteral("38"));
    QVERIFY(in.key(key("ctrl+y")));
    QCOMPARE(call(prog), QStringLiteral("UA9XX"));
    QVERIFY(in.type(QStringLiteral("Kelmarsk")));
    QCOMPARE(prog.p().element(ElementId::Qth).text, QStringLiteral("Kelmarsk"));
    QVERIFY(!prog.w().history().canRedo());
    QVERIFY(in.key(key("ctrl+z")));
    QCOMPARE(prog.p().element(ElementId::Qth).text, QString());
    QCOMPARE(call(prog), QStringLiteral("UA9XX"));
}

// Ctrl+I and Ctrl+W act on the box that has the focus: an element's box changes the card (one
// step, taken back by Ctrl+Z), a size box only its own look.
void RealKeysTest::fontAndColourKeys()
{
    QFETCH(QString, layout);
    Program prog;
    RealInput in;
    QVERIFY(showActive(prog));
    const Layout key(layout);
    QVERIFY(in.click(prog.box("Text1")));
    QVERIFY(in.type(QStringLiteral("UA9XX")));
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setBold(false);
    mono.setItalic(false);
    prog.prompts.fonts = {mono};
    QVERIFY(in.key(key("ctrl+i")));
    QCOMPARE(prog.prompts.fontInitials.size(), std::size_t(1));
    QCOMPARE(prog.prompts.fontInitials[0].family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(prog.p().element(ElementId::Callsign).font_name, QStringLiteral("Liberation Mono"));
    QVERIFY(!prog.p().element(ElementId::Callsign).bold);
    prog.prompts.colours = {QColor(0x12, 0x34, 0x56)};
    QVERIFY(in.key(key("ctrl+w")));
    QCOMPARE(prog.p().element(ElementId::Callsign).color, ColourValue(0x563412));
    QVERIFY(in.key(key("ctrl+z")));
    QCOMPARE(prog.p().element(ElementId::Callsign).color, kRgbRed);
    QVERIFY(in.key(key("ctrl+z")));
    QCOMPARE(prog.p().element(ElementId::Callsign).font_name, QStringLiteral("Times New Roman"));
    QVERIFY(prog.p().element(ElementId::Callsign).bold);
    QCOMPARE(call(prog), QStringLiteral("UA9XX"));

    QVERIFY(in.click(prog.box("Text24")));
    prog.prompts.colours = {QColor(0, 0, 255)};
    QVERIFY(in.key(key("ctrl+w")));
    QCOMPARE(prog.box("Text24")->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(prog.p().element(ElementId::Callsign).color, kRgbRed);
    QVERIFY(prog.prompts.messages.empty());
}

// Ctrl+S saves (asking where the first time only), Ctrl+O opens, Ctrl+P prints; each read back
// from the file it wrote.
void RealKeysTest::saveOpenPrintKeys()
{
    QFETCH(QString, layout);
    Program prog;
    RealInput in;
    QVERIFY(showActive(prog));
    const Layout key(layout);
    const QString project = prog.path(QStringLiteral("card.qso"));
    QVERIFY(in.click(prog.box("Text1")));
    QVERIFY(in.type(QStringLiteral("UA9XX")));
    prog.prompts.files = {project};
    QVERIFY(in.key(key("ctrl+s")));
    QCOMPARE(prog.prompts.fileRequests.size(), std::size_t(1));
    QVERIFY(prog.prompts.fileRequests[0].save);
    QVERIFY(readAll(project).contains("\"UA9XX\""));

    QVERIFY(in.click(prog.box("Text7")));
    QVERIFY(in.type(QStringLiteral("Kelmarsk")));
    QVERIFY(in.key(key("ctrl+s")));
    QCOMPARE(prog.prompts.fileRequests.size(), std::size_t(1)); // saved where it was saved
    QVERIFY(readAll(project).contains("\"Kelmarsk\""));

    const QString pdf = prog.path(QStringLiteral("sheet.pdf"));
    prog.prompts.printToPdf = pdf;
    QVERIFY(in.key(key("ctrl+p")));
    QCOMPARE(prog.prompts.printDialogs, 1);
    QVERIFY(readAll(pdf).startsWith("%PDF"));

    // A changed card, then Ctrl+O on the saved one: the saved card comes back.
    QVERIFY(in.click(prog.box("Text1")));
    QVERIFY(in.keys({key("ctrl+a"), QStringLiteral("BackSpace")}));
    QCOMPARE(call(prog), QString());
    prog.prompts.files = {project};
    QVERIFY(in.key(key("ctrl+o")));
    QCOMPARE(prog.prompts.fileRequests.size(), std::size_t(2));
    QVERIFY(!prog.prompts.fileRequests[1].save);
    QCOMPARE(call(prog), QStringLiteral("UA9XX"));
    QCOMPARE(prog.p().element(ElementId::Qth).text, QStringLiteral("Kelmarsk"));
    QCOMPARE(prog.box("Text1")->text(), QStringLiteral("UA9XX"));
}

// In the designer the undo keys are the card's; in its cards-per-sheet box, which is no part of
// the card, they take back and do again only what was typed there, after any undo and redo of
// the card.
void RealKeysTest::designerBoxKeepsItsKeys()
{
    QFETCH(QString, layout);
    Program prog;
    RealInput in;
    QVERIFY(showActive(prog));
    const Layout key(layout);
    QVERIFY(in.click(prog.box("Text1")));
    QVERIFY(in.type(QStringLiteral("UA9XX")));
    QVERIFY(in.click(prog.box("Text24")));
    QVERIFY(in.keys({key("ctrl+a")}));
    QVERIFY(in.type(QStringLiteral("30")));
    QVERIFY(in.click(prog.find<QWidget>(QStringLiteral("Command2"))));
    DesignerWindow *d = prog.w().existingDesigner();
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    QCOMPARE(RealInput::activeWindowTitle(), d->windowTitle());

    QVERIFY(in.keys({key("ctrl+z"), key("ctrl+z")}));
    QCOMPARE(call(prog), QString());
    QVERIFY(in.key(key("ctrl+y")));
    QCOMPARE(call(prog), QStringLiteral("UA9XX"));
    QCOMPARE(callSize(prog), QStringLiteral("38"));
    QVERIFY(in.key(key("ctrl+shift+z")));
    QCOMPARE(callSize(prog), QStringLiteral("30"));
    // The card has a step to take back and one to do again while the box is typed in.
    QVERIFY(in.keys({key("ctrl+z"), key("ctrl+y"), key("ctrl+z")}));
    QCOMPARE(callSize(prog), QStringLiteral("38"));
    const int at = prog.w().history().index();

    QComboBox *combo = d->cardsPerSheet();
    QVERIFY(in.click(combo->lineEdit()));
    QVERIFY(in.keys({key("ctrl+a"), QStringLiteral("3")}));
    QCOMPARE(combo->currentText(), QStringLiteral("3"));
    QVERIFY(in.key(key("ctrl+z")));
    QCOMPARE(combo->currentText(), QStringLiteral("1"));
    QVERIFY(in.key(key("ctrl+z"))); // nothing left in the box: nothing happens
    QCOMPARE(combo->currentText(), QStringLiteral("1"));
    QCOMPARE(prog.w().history().index(), at);
    QVERIFY(in.key(key("ctrl+y")));
    QCOMPARE(callSize(prog), QStringLiteral("38"));
    QCOMPARE(combo->currentText(), QStringLiteral("3"));
    QVERIFY(in.key(key("ctrl+z")));
    QVERIFY(in.key(key("ctrl+shift+z")));
    QCOMPARE(combo->currentText(), QStringLiteral("3"));
    QVERIFY(in.keys({QStringLiteral("BackSpace"), QStringLiteral("2"), key("ctrl+z"), key("ctrl+z")}));
    QCOMPARE(combo->currentText(), QStringLiteral("3"));
    QCOMPARE(callSize(prog), QStringLiteral("38"));
    QCOMPARE(call(prog), QStringLiteral("UA9XX"));
    QCOMPARE(prog.w().history().index(), at);

    // A click on the card gives the keys back to the card.
    QVERIFY(in.click(designerLabel(d, "Image1"), QPoint(400, 150)));
    QVERIFY(in.key(key("ctrl+y")));
    QCOMPARE(callSize(prog), QStringLiteral("30"));
    QVERIFY(in.keys({key("ctrl+z"), key("ctrl+z")}));
    QCOMPARE(call(prog), QString());
    QCOMPARE(combo->currentText(), QStringLiteral("3"));
}

// The sheet preview has no history: the undo keys in its zoom box are the box's, and the card
// stays as it is.
void RealKeysTest::previewZoomBoxLeavesCardAlone()
{
    Program prog;
    RealInput in;
    QVERIFY(showActive(prog));
    QVERIFY(in.click(prog.box("Text1")));
    QVERIFY(in.type(QStringLiteral("UA9XX")));
    QVERIFY(in.click(prog.find<QWidget>(QStringLiteral("Command2"))));
    DesignerWindow *d = prog.w().existingDesigner();
    QVERIFY(d && QTest::qWaitForWindowActive(d));
    QVERIFY(in.click(d->findChild<QPushButton *>(QStringLiteral("Command1"))));
    QWidget *preview = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (preview = topLevel("Form3")) && preview->isActiveWindow(); }, 5000));
    auto *zoom = preview->findChild<QComboBox *>(QStringLiteral("Combo1"));
    const QString before = zoom->currentText();
    QVERIFY(in.click(zoom->lineEdit()));
    QVERIFY(in.keys({QStringLiteral("ctrl+a"), QStringLiteral("7")}));
    QCOMPARE(zoom->currentText(), QStringLiteral("7"));
    QVERIFY(in.keys({QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z")}));
    QCOMPARE(zoom->currentText(), before);
    QCOMPARE(call(prog), QStringLiteral("UA9XX"));
    QVERIFY(in.key(QStringLiteral("ctrl+y")));
    QCOMPARE(zoom->currentText(), QStringLiteral("7"));
    QCOMPARE(call(prog), QStringLiteral("UA9XX"));
}

QTEST_MAIN(RealKeysTest)
#include "test_real_keys.moc"
