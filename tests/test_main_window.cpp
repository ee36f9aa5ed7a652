// Start-up, the settings dialog, the log switches and the editor's text commands, driven through
// the real main window.
#include "ui/app/switch_box.h"
#include "test_support.h"

#include <cmath>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// The base colour a disabled box must show, resolved once when the test loads.
const QColor kGrey = resolveColour(kGreyText);

// Both the enabled state and the base colour are checked, so a box that is greyed but still
// enabled, or disabled but white, fails.
bool editableWhite(QLineEdit *b) { return b->isEnabled() && b->palette().color(QPalette::Base) == QColor(Qt::white); }
bool disabledGrey(QLineEdit *b) { return !b->isEnabled() && b->palette().color(QPalette::Base) == kGrey; }

// Object names of the row-two log boxes, which start disabled; kRow1 holds the row-one boxes,
// which start editable.
const char *kRow2[] = {"Text14", "Text18", "Text17", "Text16", "Text15"};
const char *kRow1[] = {"Text8", "Text9", "Text13", "Text12", "Text11", "Text10"};

// Fires a menu action by its object name. QVERIFY2 returns only from this helper, so the calling
// test records the failure but goes on running.
void trigger(Program &prog, const char *action)
{
    QAction *a = prog.find<QAction>(QString::fromLatin1(action));
    QVERIFY2(a, action);
    a->trigger();
}
} // namespace

// Each slot builds its own Program and checks the main window, the settings dialog Form4 and the
// model through prog.p().
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startUpStyle_data();
    void startUpStyle();
    void settingsDialogWritesChoice_data();
    void settingsDialogWritesChoice();
    void settingsDialogClosedByTitleBarWritesNothing_data();
    void settingsDialogClosedByTitleBarWritesNothing();
    void settingsFromMenuDisablesMainWindow();
    void settingsWriteFailureIsReported();
    void initialState();
    void logOffAndOnLeavesRowTwoEditable();
    void switchSetToSameValueRunsNothing();
    void greyedValueComesOnlyFromCode();
    void logWhiteColoursItsCaption();
    void editorTextStaysLegible_data();
    void editorTextStaysLegible();
    void textCommands_data();
    void textCommands();
    void typedTextReachesModel();
    void settingsGivesFocusBack_data();
    void settingsGivesFocusBack();
    void returnPressesFocusedButton_data();
    void returnPressesFocusedButton();
};

void MainWindowTest::startUpStyle_data()
{
    QTest::addColumn<QByteArray>("opt");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("winver");
    // Columns are the stored bytes, whether the file exists, whether the settings dialog must open
    // at start, and the style then in force. "1", "2", a quoted "1" and "15" are taken as stored,
    // while "0", "3", an empty file and no file open the dialog with 2 in force.
    QTest::newRow("1") << QByteArray("1\r\n") << true << false << "1";
    QTest::newRow("2") << QByteArray("2\r\n") << true << false << "2";
    QTest::newRow("quoted 1") << QByteArray("\"1\"\r\n") << true << false << "1";
    QTest::newRow("15 sorts between") << QByteArray("15\r\n") << true << false << "15";
    QTest::newRow("0") << QByteArray("0\r\n") << true << true << "2";
    QTest::newRow("3") << QByteArray("3\r\n") << true << true << "2";
    QTest::newRow("empty file") << QByteArray() << true << true << "2";
    QTest::newRow("no file") << QByteArray() << false << true << "2";
}

void MainWindowTest::startUpStyle()
{
    QFETCH(QByteArray, opt);
    QFETCH(bool, withFile);
    QFETCH(bool, dialog);
    QFETCH(QString, winver);
    Program prog(opt, withFile);
    QWidget *form4 = topLevel("Form4");
    // Exactly one of the dialog and the main window is visible at start.
    QCOMPARE(form4 != nullptr && form4->isVisible(), dialog);
    QCOMPARE(prog.w().isVisible(), !dialog);
    // With no style stored, the dialog puts the recommended style 2 in force as it opens.
    QCOMPARE(prog.p().winver, winver);
    // Text37 mirrors the style in force, even though it is hidden.
    QCOMPARE(prog.box("Text37")->text(), winver);
    if (dialog) {
        // Closing the start-up dialog shows and enables the main window.
        form4->close();
        QVERIFY(prog.w().isVisible());
        QVERIFY(prog.w().isEnabled());
        // Closing by the title bar stores nothing.
        QCOMPARE(readAll(prog.path("opt.opt")), opt);
    }
}

void MainWindowTest::settingsDialogWritesChoice_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Windows XP") << "Option1" << QByteArray("1\r\n");
    QTest::newRow("Windows 98") << "Option2" << QByteArray("2\r\n");
    // Pressing OK with no radio clicked stores the style already in force, which is 2 after a "0"
    // start.
    QTest::newRow("OK at once") << "" << QByteArray("2\r\n");
}

void MainWindowTest::settingsDialogWritesChoice()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, bytes);
    // A stored "0" makes the dialog open at start.
    Program prog("0\r\n");
    QWidget *form4 = topLevel("Form4");
    QVERIFY(form4);
    if (!option.isEmpty()) {
        form4->findChild<QRadioButton *>(option)->click();
        // The clicked radio puts its style in force at once, before OK: "1\r\n".left(1) gives "1".
        QCOMPARE(prog.p().winver, QString::fromLatin1(bytes.left(1)));
    }
    form4->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QCOMPARE(readAll(prog.path("opt.opt")), bytes);
    QVERIFY(prog.w().isVisible());
    QVERIFY(prog.w().isEnabled());
    // A successful write shows no message.
    QVERIFY(prog.prompts.messages.empty());

    // The next start opens the main window directly with what was stored.
    Program next(bytes);
    // On the next start Form4 either does not exist or stays hidden.
    QVERIFY(!topLevel("Form4") || !topLevel("Form4")->isVisible());
    QCOMPARE(next.p().winver, QString::fromLatin1(bytes.left(1)));
}

void MainWindowTest::settingsDialogClosedByTitleBarWritesNothing_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("Windows XP in force") << "1";
    QTest::newRow("Windows 98 in force") << "2";
}

void MainWindowTest::settingsDialogClosedByTitleBarWritesNothing()
{
    QFETCH(QString, style);
    // Builds the file contents from the style, for example "1" becomes "1\r\n".
    const QByteArray bytes = style.toLatin1() + "\r\n";
    Program prog(bytes);
    QCOMPARE(prog.p().winver, style);
    trigger(prog, "opt");
    QWidget *form4 = topLevel("Form4");
    QVERIFY(form4 && form4->isVisible());
    // It opens on the style in force, so opening it changes nothing.
    QVERIFY(form4->findChild<QRadioButton *>(QStringLiteral("Option") + style)->isChecked());
    QCOMPARE(prog.p().winver, style);
    form4->close();
    QCOMPARE(prog.p().winver, style);
    // The file is byte for byte what it was before the dialog opened.
    QCOMPARE(readAll(prog.path("opt.opt")), bytes);
}

void MainWindowTest::settingsFromMenuDisablesMainWindow()
{
    Program prog;
    trigger(prog, "opt");
    // Opening the dialog from the menu disables the main window but keeps it visible.
    QVERIFY(!prog.w().isEnabled());
    QVERIFY(prog.w().isVisible());
    topLevel("Form4")->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QVERIFY(prog.w().isEnabled());
    QVERIFY(prog.w().isVisible());
}

void MainWindowTest::settingsWriteFailureIsReported()
{
    Program prog;
    // A folder where the file should be: the file cannot be written, even by root.
    QFile::remove(prog.path("opt.opt"));
    // A folder named opt.opt makes the file impossible to write whatever the permissions.
    QVERIFY(QDir(prog.dir.path()).mkdir(QStringLiteral("opt.opt")));
    trigger(prog, "opt");
    topLevel("Form4")->findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
    topLevel("Form4")->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    // The failure is reported by exactly one message.
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QVERIFY(prog.w().isEnabled());
    QVERIFY(prog.w().isVisible());
    QCOMPARE(prog.p().winver, QStringLiteral("2")); // still in force for this run
}

void MainWindowTest::initialState()
{
    Program prog;
    QCOMPARE(prog.w().windowTitle(), QString::fromUtf8("Генератор QSL карточек, проект: Новый"));
    // The log switch starts on, and the other two switches start off.
    QVERIFY(prog.find<QCheckBox>("Check3")->isChecked());
    QVERIFY(!prog.find<QCheckBox>("Check1")->isChecked());
    QVERIFY(!prog.find<QCheckBox>("Check2")->isChecked());
    for (const char *b : kRow1)
        QVERIFY2(editableWhite(prog.box(b)), b);
    for (const char *b : kRow2)
        QVERIFY2(disabledGrey(prog.box(b)), b);
    // log_white's handling has not run: its caption keeps the window's own text colour.
    QCOMPARE(prog.find<QCheckBox>("Check2")->palette().color(QPalette::WindowText),
             prog.w().palette().color(QPalette::WindowText));
    QCOMPARE(prog.box("Text23")->text(), QString::fromUtf8("Путь к фоновому рисунку"));
    QVERIFY(prog.box("Text23")->isHidden());
    QVERIFY(prog.box("Text37")->isHidden());

    // Each row holds an editor box, its size box, the size box text, the expected font flags, the
    // text colour and the point size.
    struct Row {
        const char *editor, *size, *sizeText;
        bool bold, italic;
        QColor colour;
        double points;
    };
    const QColor red(255, 0, 0), black(0, 0, 0);
    const Row rows[] = {
        {"Text1", "Text24", "38", true, true, red, 9},      {"Text2", "Text25", "14", true, true, black, 9},
        {"Text7", "Text26", "14", true, true, black, 9},    {"Text6", "Text27", "14", true, true, black, 8.25},
        {"Text5", "Text28", "14", true, true, black, 9},    {"Text4", "Text29", "14", true, true, black, 9},
        {"Text22", "Text30", "14", true, true, black, 9},   {"Text19", "Text31", "14", true, true, black, 9},
        {"Text3", "Text32", "14", true, true, black, 9},    {"Text21", "Text33", "12", true, true, black, 8.25},
        {"Text20", "Text34", "12", true, true, black, 8.25}, {"Text35", "Text36", "20", true, true, red, 9},
        {"Text38", "Text40", "14", false, false, black, 9}, {"Text39", "Text41", "14", false, false, black, 9},
        {"Text43", "Text42", "14", false, false, black, 9},
    };
    for (const Row &r : rows) {
        QLineEdit *e = prog.box(r.editor);
        QVERIFY2(e, r.editor);
        QCOMPARE(e->text(), QString());
        QCOMPARE(e->font().family(), QStringLiteral("Liberation Serif")); // as the card draws Times New Roman
        QCOMPARE(e->font().bold(), r.bold);
        QCOMPARE(e->font().italic(), r.italic);
        QCOMPARE(e->font().pointSizeF(), r.points);
        QCOMPARE(e->palette().color(QPalette::Text), r.colour);
        QCOMPARE(e->alignment(), Qt::AlignCenter);
        QCOMPARE(e->toolTip(), QString::fromUtf8("Оставьте поле пустым, чтобы не отображать его в карточке"));
        QCOMPARE(prog.box(r.size)->text(), QString::fromLatin1(r.sizeText));
        QCOMPARE(prog.box(r.size)->toolTip(), QString::fromUtf8("Размер шрифта на карточке"));
    }
    // Geometry in twips at 15 per pixel: the call sign row and the LOG frame.
    QCOMPARE(prog.box("Text1")->geometry(), QRect(80, 16, 121, 21));
    // The last box of the log block and the frame below it.
    QCOMPARE(prog.box("Text20")->geometry(), QRect(80, 256, 121, 21));
    QCOMPARE(prog.find("Frame2")->geometry(), QRect(8, 288, 433, 137));
    QCOMPARE(prog.find("client")->size(), QSize(464, 439));

    // Pairs of action name and shortcut. An empty string gives an empty QKeySequence, so those
    // actions must have no shortcut at all.
    const char *actions[][2] = {{"open_data", "Ctrl+O"}, {"save_data", "Ctrl+Shift+S"}, {"im_adif", ""}, {"clslog", ""},
                                {"clear", ""}, {"opt", ""}, {"foto", ""}, {"del_fon", ""},
                                {"font_sign", "Ctrl+I"}, {"color", "Ctrl+W"}, {"gethelp", ""},
                                {"sample", ""}, {"about", ""}};
    for (const auto &a : actions) {
        QAction *act = prog.find<QAction>(QString::fromLatin1(a[0]));
        QVERIFY2(act, a[0]);
        QCOMPARE(act->shortcut(), QKeySequence(QString::fromLatin1(a[1])));
    }
}

void MainWindowTest::logOffAndOnLeavesRowTwoEditable()
{
    Program prog;
    auto *check3 = prog.find<QCheckBox>("Check3");
    auto *check1 = prog.find<QCheckBox>("Check1");
    auto *check2 = prog.find<QCheckBox>("Check2");
    // Turning the log off greys row one and disables both dependent switches, while their checked
    // states are kept.
    check3->click();
    QCOMPARE(prog.p().log_on, 0);
    for (const char *b : kRow1)
        QVERIFY2(disabledGrey(prog.box(b)), b);
    QVERIFY(!check1->isEnabled());
    QVERIFY(!check2->isEnabled());
    QVERIFY(!check1->isChecked()); // values kept
    // Turning the log back on makes row two editable even though second_row_on is 0.
    check3->click();
    for (const char *b : kRow2)
        QVERIFY2(editableWhite(prog.box(b)), b);
    QCOMPARE(prog.p().second_row_on, 0);
    // Switching Check1 on and off again brings row two back in line with its switch, greyed.
    check1->click();
    check1->click();
    for (const char *b : kRow2)
        QVERIFY2(disabledGrey(prog.box(b)), b);
}

void MainWindowTest::switchSetToSameValueRunsNothing()
{
    Program prog;
    prog.find<QCheckBox>("Check3")->click();
    prog.find<QCheckBox>("Check3")->click(); // row 2 now editable although the switch is off
    // Both values are already held after the two clicks, so these calls change nothing and row two
    // stays editable.
    prog.w().setSwitch(Switch::SecondRowOn, 0);
    prog.w().setSwitch(Switch::LogOn, 1);
    for (const char *b : kRow2)
        QVERIFY2(editableWhite(prog.box(b)), b);
}

void MainWindowTest::greyedValueComesOnlyFromCode()
{
    Program prog;
    // The cast relies on Check3 having been created as a SwitchBox.
    auto *check3 = static_cast<SwitchBox *>(prog.find<QCheckBox>("Check3"));
    // The value 2 shows as a partial check and leaves row one as it was.
    prog.w().setSwitch(Switch::LogOn, 2);
    QCOMPARE(prog.p().log_on, 2);
    QCOMPARE(check3->checkState(), Qt::PartiallyChecked);
    for (const char *b : kRow1) // 2 changes nothing
        QVERIFY2(editableWhite(prog.box(b)), b);
    // A user's click never produces 2.
    check3->click();
    QCOMPARE(prog.p().log_on, 1);
    check3->click();
    QCOMPARE(prog.p().log_on, 0);
    check3->click();
    QCOMPARE(prog.p().log_on, 1);
}

// A text in the card's colour stays legible in the data editor: its box shows the text in that
// very colour, on a background with a contrast of at least 3:1 (WCAG), white where that is enough.
namespace {
// WCAG relative luminance: each sRGB channel is linearised and then weighted, so white gives 1 and
// black gives 0.
double wcagLuminance(QColor c)
{
    const auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double wcagContrast(QColor a, QColor b)
{
    const double x = wcagLuminance(a), y = wcagLuminance(b);
    // For mid grey 0x80 the luminance is about 0.216, giving (1 + 0.05) / (0.216 + 0.05), about
    // 3.9 against white. White against black gives 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
} // namespace

void MainWindowTest::editorTextStaysLegible_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("onWhite");
    // onWhite is false for colours too light for a white background, such as light grey 0xc0,
    // whose contrast with white is about 1.8.
    QTest::newRow("white") << QColor(255, 255, 255) << false;
    QTest::newRow("light yellow") << QColor(255, 255, 153) << false;
    QTest::newRow("yellow") << QColor(255, 255, 0) << false;
    QTest::newRow("light grey") << QColor(0xc0, 0xc0, 0xc0) << false;
    QTest::newRow("mid grey, 3.9:1 on white") << QColor(0x80, 0x80, 0x80) << true;
    QTest::newRow("red") << QColor(255, 0, 0) << true;
    QTest::newRow("black") << QColor(0, 0, 0) << true;
}

void MainWindowTest::editorTextStaysLegible()
{
    QFETCH(QColor, colour);
    QFETCH(bool, onWhite);
    Program prog;
    prog.w().show();
    QLineEdit *box = prog.box("Text1");
    box->setText(QStringLiteral("WWWWW"));
    box->setFocus();
    // The colour to be picked when the command asks for one.
    prog.prompts.colours = {colour};
    trigger(prog, "color");
    QCOMPARE(prog.p().element(ElementId::Callsign).color, colourValueFromRgb(colour));
    // Converted to RGB32 so that pixel colours compare without an alpha difference.
    const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The background beside the centred text, and the text's own pixels in its colour.
    const QColor ground = shot.pixelColor(6, shot.height() / 2);
    // The pixel is sampled six pixels in from the left edge, clear of the centred text.
    QCOMPARE(ground == QColor(Qt::white), onWhite);
    QVERIFY2(wcagContrast(ground, colour) >= 3.0,
             qPrintable(QStringLiteral("%1 on %2: %3").arg(colour.name(), ground.name()).arg(wcagContrast(ground, colour))));
    // Counts pixels exactly in the chosen colour; needing more than 20 shows the text is drawn in
    // that very colour, not in a substitute.
    int inColour = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            inColour += shot.pixelColor(x, y) == colour;
    QVERIFY2(inColour > 20, qPrintable(QStringLiteral("%1 pixels in %2").arg(inColour).arg(colour.name())));
}

void MainWindowTest::logWhiteColoursItsCaption()
{
    Program prog;
    auto *check2 = prog.find<QCheckBox>("Check2");
    check2->click();
    // Switching on colours the caption white, and switching off colours it black.
    QCOMPARE(prog.p().log_white, 1);
    QCOMPARE(check2->palette().color(QPalette::WindowText), QColor(Qt::white));
    check2->click();
    QCOMPARE(check2->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void MainWindowTest::textCommands_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("clear") << "clear";
    QTest::newRow("clslog") << "clslog";
    QTest::newRow("sample") << "sample";
}

void MainWindowTest::textCommands()
{
    QFETCH(QString, action);
    // The texts the sample command must set, keyed by the name allTexts gives each one. A name
    // missing from this map is expected to be empty.
    const QHash<QString, QString> sample = {
        {"callsign", "QQ1ABC"}, {"operator", "Arvid"}, {"qth", "Kelmarsk"}, {"region", "WESTERN STEPPE"},
        {"waz", "16"}, {"rda", "ZZ-01"}, {"qth_loc", "AA00AA"}, {"rig", "Kenwood TS-1000"},
        {"ant", "15-el Yagi"}, {"to_radio", "QQ2XYZ/QRP"}, {"row1.date", "01/02/05"}, {"row1.utc", "01:00"},
        {"row1.mhz", "28.550"}, {"row1.two_way", "SSB"}, {"row1.rst", "599"}, {"row2.date", "02/02/05"},
        {"row2.utc", "15:35"}, {"row2.mhz", "145.500"}, {"row2.two_way", "FM"}, {"row2.rst", "599"},
        {"itu", "ITU-ITU"}, {"kda", "KDA-KDA"}, {"extra1", "73"}, {"extra2", "QSL Via______"},
        {"extra3", "TNX QSL"}, {"extra4", "PSE QSL"},
    };
    // The only texts the clear command leaves untouched.
    const QStringList keptByClear = {"extra2", "extra3", "extra4"};
    Program prog;
    prog.find<QCheckBox>("Check3")->click(); // log off: the commands ignore the switches
    // Every text gets a recognisable old value, so any text a command leaves untouched shows up as
    // "old <name>".
    for (const NamedText &t : allTexts(prog.p()))
        *t.value = QStringLiteral("old ") + t.name;
    // The Rig size text is checked as "9" through Text33 at the end, showing that none of the
    // commands touches size texts.
    prog.p().element(ElementId::Rig).size_text = QStringLiteral("9");
    prog.w().showModel();
    const QString titleBefore = prog.w().windowTitle();

    trigger(prog, action.toLatin1().constData());

    for (const NamedText &t : allTexts(prog.p())) {
        // The log texts are the addressee and every row field; clslog empties only these.
        const bool isLog = t.name == u"to_radio" || t.name.startsWith(QStringLiteral("row"));
        QString expected;
        // sample sets every text, clear empties all but the three kept extras, and clslog empties
        // only the log texts.
        if (action == u"sample")
            expected = sample.value(t.name);
        else if (action == u"clear")
            expected = keptByClear.contains(t.name) ? QStringLiteral("old ") + t.name : QString();
        else
            expected = isLog ? QString() : QStringLiteral("old ") + t.name;
        QVERIFY2(*t.value == expected, qPrintable(t.name + QStringLiteral(": ") + *t.value));
    }
    // The editor boxes show the new texts at once; nothing else changes.
    QCOMPARE(prog.box("Text1")->text(), prog.p().element(ElementId::Callsign).text);
    QCOMPARE(prog.box("Text15")->text(), prog.p().rows[1].rst);
    QCOMPARE(prog.box("Text33")->text(), QStringLiteral("9"));
    QCOMPARE(prog.p().log_on, 0);
    // The title stays the same, so these commands do not mark the project as changed.
    QCOMPARE(prog.w().windowTitle(), titleBefore);
}

void MainWindowTest::typedTextReachesModel()
{
    Program prog;
    // Typing "0" into Text24 appends to its "38", giving "380".
    QTest::keyClicks(prog.box("Text1"), QStringLiteral("UA9XX"));
    QTest::keyClicks(prog.box("Text24"), QStringLiteral("0"));
    // Text17 is a row-two box and is disabled, so rows[1].mhz stays empty.
    QTest::keyClicks(prog.box("Text17"), QStringLiteral("x")); // disabled: nothing typed
    QCOMPARE(prog.p().element(ElementId::Callsign).text, QStringLiteral("UA9XX"));
    QCOMPARE(prog.p().element(ElementId::Callsign).size_text, QStringLiteral("380"));
    QCOMPARE(prog.p().rows[1].mhz, QString());
}

void MainWindowTest::settingsGivesFocusBack_data()
{
    QTest::addColumn<bool>("byOk");
    QTest::newRow("OK") << true;
    QTest::newRow("title bar") << false;
}

// While "Настройка" is open the main window cannot be closed; afterwards the focus is where
// the user left it, so the next formatting command acts on the same box.
void MainWindowTest::settingsGivesFocusBack()
{
    QFETCH(bool, byOk);
    Program prog;
    // The window is activated first so that focus queries reflect real keyboard focus.
    prog.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&prog.w()));
    prog.box("Text2")->setFocus();
    QCOMPARE(QApplication::focusWidget(), prog.box("Text2"));
    trigger(prog, "opt");
    QWidget *form4 = topLevel("Form4");
    QVERIFY(form4);
    // While the dialog is open, a close request on the main window is refused and the window
    // stays.
    QVERIFY(!prog.w().close());
    QVERIFY(prog.w().isVisible());
    QVERIFY(topLevel("Form4"));
    if (byOk)
        form4->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    else
        QVERIFY(form4->close());
    QVERIFY(prog.w().isEnabled());
    // The window's own focus widget is restored before reactivation; after activation the
    // application focus is the same box.
    QCOMPARE(prog.w().focusWidget(), prog.box("Text2"));
    prog.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&prog.w()));
    QCOMPARE(QApplication::focusWidget(), prog.box("Text2"));
    QVERIFY(prog.w().close()); // enabled again: a close request is honoured
}

void MainWindowTest::returnPressesFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void MainWindowTest::returnPressesFocusedButton()
{
    QFETCH(int, key);
    // Focuses the control and sends the key to whatever widget then holds focus in that window.
    const auto press = [key](QWidget *window, QWidget *control) {
        control->setFocus();
        QCOMPARE(window->focusWidget(), control);
        QTest::keyClick(window->focusWidget(), Qt::Key(key));
    };
    Program prog;
    // In a text box Return types nothing and presses nothing.
    press(&prog.w(), prog.box("Text1"));
    QVERIFY(!prog.w().existingDesigner());
    // Return on the focused button opens the designer and hides the main window.
    press(&prog.w(), prog.find<QPushButton>(QStringLiteral("Command2"))); // "Конструктор"
    DesignerWindow *d = prog.w().existingDesigner();
    QVERIFY(d && d->isVisible());
    QVERIFY(!prog.w().isVisible());
    // Return on the designer's focused button closes it and shows the main window again.
    press(d, d->findChild<QPushButton *>(QStringLiteral("Command2"))); // "Закрыть"
    QVERIFY(!d->isVisible());
    QVERIFY(prog.w().isVisible());
    trigger(prog, "opt");
    QPointer<QWidget> form4 = topLevel("Form4");
    form4->findChild<QRadioButton *>(QStringLiteral("Option2"))->click();
    press(form4, form4->findChild<QPushButton *>(QStringLiteral("Command1"))); // "ОК"
    QVERIFY(!form4->isVisible());
    // Return on OK stores the clicked style, just as a mouse click would.
    QCOMPARE(readAll(prog.path("opt.opt")), QByteArray("2\r\n"));
}

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
