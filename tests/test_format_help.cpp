// Formatting the current element, the background picture, the help window and the about box.
#include "core/files/item_text.h"
#include "core/files/project_file.h"
#include "ui/output/card_output.h"
#include "ui/help/help_window.h"
#include "test_support.h"
#include "app/app_start.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// Joins the VELTRANO_TEST_DATA directory, fixed at build time, with a Latin-1 file name; for
// example, data("bg.jpg") yields that directory followed by "/bg.jpg".
QString data(const char *name) { return QStringLiteral(VELTRANO_TEST_DATA "/") + QString::fromLatin1(name); }

// The error text that the "color" action shows when the focused widget cannot take a colour;
// buttonHasFontButNoColour expects it with the error title and icon.
const QString kNoTarget = QString::fromUtf8("Щелкните мышкой в необходимое окно для изменения цвета");

// Builds the font a scripted font dialog hands back: the given family with the given bold and
// italic flags.
QFont chosenFont(const char *family, bool bold, bool italic)
{
    QFont f(QString::fromLatin1(family));
    f.setBold(bold);
    f.setItalic(italic);
    // The size of 30 never matches a size the tests check, so the 9 in the editor and the 26 on
    // the card in fontOfCallsignReachesCard cannot have come from this font.
    f.setPointSize(30); // size from the dialog is not used
    return f;
}

// Triggers the main window's action with that objectName, as a menu entry or shortcut would.
void run(Program &prog, const char *action) { prog.find<QAction>(QString::fromLatin1(action))->trigger(); }

// Queues p.qso in the program's scratch directory as the answer to the save dialog, runs
// "save_data", and returns the bytes the program wrote, for byte comparison or decoding.
QByteArray savedProject(Program &prog)
{
    const QString path = prog.path(QStringLiteral("p.qso"));
    // prompts.files answers the file dialogs the program opens next, so it must be filled before
    // the action that asks.
    prog.prompts.files = {path};
    run(prog, "save_data");
    return readAll(path);
}
} // namespace

// Qt Test fixture: each private slot is a test, and a slot ending in _data supplies rows for the
// slot of the same name, which then runs once per row.
class FormatHelpTest : public QObject {
    Q_OBJECT
private slots:
    void fontOfCallsignReachesCard();
    void fontDialogOkWithoutChangeKeepsElement_data();
    void fontDialogOkWithoutChangeKeepsElement();
    void colourOfSizeBoxStaysOffCard();
    void buttonHasFontButNoColour();
    void cancelAndNoFocusChangeNothing();
    void colourReachesCardAndFile();
    void backgroundShownAndStretched_data();
    void backgroundShownAndStretched();
    void removedBackgroundSavesEmptyPath();
    void missingProjectPictureKeepsLastOne();
    void badPicturesAreRefused_data();
    void badPicturesAreRefused();
    void helpTexts_data();
    void helpTexts();
    void helpTopics();
    void aboutText();
};

// Loads the sample, sets the callsign size to 26, focuses the callsign editor and answers the font
// dialog with a plain italic face; then checks the dialog's preset, the stored element, the editor
// box and the designer label.
void FormatHelpTest::fontOfCallsignReachesCard()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    prog.box("Text24")->setText(QStringLiteral("26"));
    // The font action works on the focused widget, so this focus picks the callsign element.
    prog.box("Text1")->setFocus();
    prog.prompts.fonts = {chosenFont("Liberation Sans", false, true)};
    run(prog, "font_sign");
    // fontInitials records the font each dialog opened with, and fontTitles its title, in call
    // order.
    const QFont &preset = prog.prompts.fontInitials.at(0);
    // The face that draws the element: Times New Roman is not installed, its metric twin is;
    // the dialog's title says so.
    QCOMPARE(preset.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(prog.prompts.fontTitles.at(0),
             QString::fromUtf8("Шрифт: Times New Roman (заменён на Liberation Serif)"));
    QVERIFY(preset.bold() && preset.italic());
    const CardElement &call = prog.p().element(ElementId::Callsign);
    QCOMPARE(call.font_name, QStringLiteral("Liberation Sans"));
    QVERIFY(!call.bold);
    QCOMPARE(prog.box("Text1")->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(prog.box("Text1")->font().pointSizeF(), 9.0); // the editor's display size
    DesignerWindow *d = openDesigner(prog);
    QLabel *label = designerLabel(d, "Label1");
    QCOMPARE(label->font().family(), QStringLiteral("Liberation Sans"));
    QVERIFY(!label->font().bold());
    // The designer draws at the size from Text24, 26, while the editor box keeps its own 9-point
    // display size.
    QCOMPARE(label->font().pointSizeF(), 26.0);
}

// Each row holds the face and style stored on the element, the family the dialog must be preset
// with, and the expected title; the title names a substitute only when the drawn family differs
// from the stored one.
void FormatHelpTest::fontDialogOkWithoutChangeKeepsElement_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("drawnBy");
    QTest::addColumn<QString>("title");
    QTest::newRow("initial Times New Roman, bold italic")
        << "Times New Roman" << true << true << "Liberation Serif"
        << QString::fromUtf8("Шрифт: Times New Roman (заменён на Liberation Serif)");
    QTest::newRow("a face installed nowhere")
        << "Veltrano Missing Face" << false << true << "Liberation Sans"
        << QString::fromUtf8("Шрифт: Veltrano Missing Face (заменён на Liberation Sans)");
    QTest::newRow("a heavy face, not bold") << "Impact" << false << false << "Liberation Sans Narrow"
                                            << QString::fromUtf8("Шрифт: Impact (заменён на Liberation Sans Narrow)");
    QTest::newRow("an installed face") << "Liberation Mono" << true << false << "Liberation Mono"
                                       << QString::fromUtf8("Шрифт: Liberation Mono");
}

// OK on the dialog as it opened changes nothing: not the stored face, not the style.
void FormatHelpTest::fontDialogOkWithoutChangeKeepsElement()
{
    QFETCH(QString, face);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, drawnBy);
    QFETCH(QString, title);
    Program prog;
    CardElement &call = prog.p().element(ElementId::Callsign);
    call.font_name = face;
    call.bold = bold;
    call.italic = italic;
    prog.box("Text1")->setFocus();
    // nullopt cancels the first dialog, so this run only captures what the dialog was given.
    prog.prompts.fonts = {std::nullopt};
    run(prog, "font_sign"); // cancelled, to see what the dialog was given
    const QFont shown = prog.prompts.fontInitials.at(0);
    QCOMPARE(shown.family(), drawnBy);
    QCOMPARE(prog.prompts.fontTitles.at(0), title);
    QCOMPARE(shown.bold(), bold);
    QCOMPARE(shown.italic(), italic);
    // The second dialog returns exactly its preset, whose family is the substitute; the checks
    // below prove that the element keeps its stored face name rather than taking the substitute's.
    prog.prompts.fonts = {shown};
    run(prog, "font_sign");
    QCOMPARE(call.font_name, face);
    QCOMPARE(call.bold, bold);
    QCOMPARE(call.italic, italic);
}

// A colour given to the focused size box changes only that box's text colour: the callsign keeps
// kRgbRed, and the saved project matches initial.qso byte for byte.
void FormatHelpTest::colourOfSizeBoxStaysOffCard()
{
    Program prog;
    prog.box("Text24")->setFocus();
    prog.prompts.colours = {QColor(0, 0, 255)};
    run(prog, "color");
    // Unlike a button (see the next test), the size box counts as a colour target, so no error is
    // shown.
    QVERIFY(prog.prompts.messages.empty());
    QCOMPARE(prog.box("Text24")->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(prog.p().element(ElementId::Callsign).color, kRgbRed);
    QCOMPARE(savedProject(prog), readAll(data("initial.qso")));
}

void FormatHelpTest::buttonHasFontButNoColour()
{
    Program prog;
    auto *button = prog.find<QPushButton>(QStringLiteral("Command2"));
    button->setFocus();
    prog.prompts.colours = {QColor(Qt::green)};
    run(prog, "color");
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QCOMPARE(prog.prompts.messages[0].text, kNoTarget);
    QCOMPARE(prog.prompts.messages[0].title, QString::fromUtf8("Ошибка"));
    QCOMPARE(prog.prompts.messages[0].icon, MessageIcon::Error);
    prog.prompts.fonts = {chosenFont("Liberation Mono", true, false)};
    run(prog, "font_sign");
    // The font action on the button adds no second message, so a button takes a font but not a
    // colour.
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QCOMPARE(button->font().family(), QStringLiteral("Liberation Mono"));
    QVERIFY(button->font().bold());
}

void FormatHelpTest::cancelAndNoFocusChangeNothing()
{
    Program prog;
    prog.box("Text2")->setFocus();
    // With no answer queued for either dialog, both are cancelled; nothing is reported and the
    // saved file still equals the fixture.
    run(prog, "font_sign"); // cancelled
    run(prog, "color");     // cancelled
    QVERIFY(prog.prompts.messages.empty());
    QCOMPARE(savedProject(prog), readAll(data("initial.qso")));

    // A second program with no focus widget at all: each action posts one message, so there are
    // two, and the font dialog never opens because fontInitials stays empty.
    Program unfocused;
    if (QWidget *f = unfocused.w().focusWidget())
        f->clearFocus();
    QVERIFY(!unfocused.w().focusWidget());
    run(unfocused, "font_sign");
    run(unfocused, "color");
    QCOMPARE(unfocused.prompts.messages.size(), std::size_t(2));
    QVERIFY(unfocused.prompts.fontInitials.empty());
}

void FormatHelpTest::colourReachesCardAndFile()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    prog.box("Text39")->setFocus(); // extra3
    prog.prompts.colours = {QColor(0x12, 0x34, 0x56)};
    run(prog, "color");
    QCOMPARE(prog.p().element(ElementId::Extra3).color, ColourValue(0x563412));
    QCOMPARE(prog.box("Text39")->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
    DesignerWindow *d = openDesigner(prog);
    QCOMPARE(designerLabel(d, "Label28")->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
    d->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    // The colour is written as that decimal right after two #FALSE# fields of the element's
    // record.
    QVERIFY(decode1251(savedProject(prog)).contains(QStringLiteral("#FALSE#,#FALSE#,5649426,")));
}

void FormatHelpTest::backgroundShownAndStretched_data()
{
    QTest::addColumn<QString>("file");
    // The pictures' own colours by quarter: bg.jpg is red on its left half and blue on its
    // right, bg.gif green on its upper half and yellow on its lower.
    QTest::addColumn<QColor>("topLeft");
    QTest::addColumn<QColor>("topRight");
    QTest::addColumn<QColor>("bottomLeft");
    QTest::addColumn<QColor>("bottomRight");
    // green is 0,128,0, Qt's named green, not 0,255,0.
    const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 128, 0), yellow(255, 255, 0);
    QTest::newRow("jpeg") << data("bg.jpg") << red << blue << red << blue;
    QTest::newRow("gif") << data("bg.gif") << green << green << yellow << yellow;
}

void FormatHelpTest::backgroundShownAndStretched()
{
    QFETCH(QString, file);
    QFETCH(QColor, topLeft);
    QFETCH(QColor, topRight);
    QFETCH(QColor, bottomLeft);
    QFETCH(QColor, bottomRight);
    Program prog;
    prog.prompts.files = {file};
    run(prog, "foto");
    // Only the first recorded file request is checked: the one that foto made.
    const FileRequest &asked = prog.prompts.fileRequests.at(0).request;
    QCOMPARE(asked.title, QString::fromUtf8("Фоновый рисунок"));
    // The filter is pipe-separated pairs of a description and its patterns.
    QCOMPARE(asked.filter, QString::fromUtf8("Все рисунки (*.jpg *.jpeg *.bmp *.gif *.png)|*.jpg;*.jpeg;*.bmp;*.gif;*.png|"
                                             "JPG-рисунок (*.jpg)|*.jpg|Точечный рисунок (*.bmp)|*.bmp|"
                                             "GIF-рисунок (*.gif)|*.gif|PNG-рисунок (*.png)|*.png|Все файлы|*.*"));
    QCOMPARE(asked.defaultSuffix, QStringLiteral(".bmp"));
    // "Все файлы" really lists every file, so any picture Qt reads can be chosen.
    QCOMPARE(qtNameFilters(asked.filter),
             QString::fromUtf8("Все рисунки (*.jpg *.jpeg *.bmp *.gif *.png);;JPG-рисунок (*.jpg);;Точечный рисунок (*.bmp);;"
                                                                   "GIF-рисунок (*.gif);;PNG-рисунок (*.png);;Все файлы (*)"));
    QCOMPARE(prog.p().pictpath, file);
    QCOMPARE(prog.box("Text23")->text(), file);
    auto *image1 = prog.find<QLabel>(QStringLiteral("Image1"));
    // The pixmap keeps the picture's own 40 x 30 size, and scaled contents stretch it to the
    // label.
    QCOMPARE(image1->pixmap().size(), QSize(40, 30));
    QVERIFY(image1->hasScaledContents());
    DesignerWindow *d = openDesigner(prog);
    auto *cardImage = designerLabel(d, "Image1");
    QVERIFY(cardImage->hasScaledContents());
    QCOMPARE(cardImage->size(), QSize(521, 329));
    QCOMPARE(cardImage->pixmap().size(), QSize(40, 30));
    // The capture shows the 40 x 30 picture stretched over the whole 523 x 329 card: near each
    // corner and inside each quarter, the picture's colour of that quarter.
    d->output().GetShot();
    const QImage shot = d->output().cardPicture();
    // Each channel may differ by less than 40, which allows for JPEG artefacts and the blending
    // from stretching.
    const auto near = [](QRgb c, const QColor &want) {
        return qAbs(qRed(c) - want.red()) < 40 && qAbs(qGreen(c) - want.green()) < 40 && qAbs(qBlue(c) - want.blue()) < 40;
    };
    // Two points per quarter of the 521 x 329 label, one near the corner and one inside; for
    // example, (130, 100) is top-left because 130 < 260 and 100 < 164.
    for (const auto &[at, want] : {std::pair{QPoint(20, 20), topLeft}, std::pair{QPoint(130, 100), topLeft},
                                   std::pair{QPoint(500, 20), topRight}, std::pair{QPoint(390, 100), topRight},
                                   std::pair{QPoint(20, 310), bottomLeft}, std::pair{QPoint(130, 230), bottomLeft},
                                   std::pair{QPoint(500, 310), bottomRight}, std::pair{QPoint(390, 230), bottomRight}}) {
        const QRgb c = shot.pixel(at);
        QVERIFY2(near(c, want), qPrintable(QStringLiteral("%1,%2 is %3").arg(at.x()).arg(at.y()).arg(QColor(c).name())));
    }
}

// After del_fon, the preview and the model's picture are empty, and the project read back from the
// saved file has an empty pictpath.
void FormatHelpTest::removedBackgroundSavesEmptyPath()
{
    Program prog;
    prog.prompts.files = {data("bg.jpg")};
    run(prog, "foto");
    run(prog, "del_fon");
    QVERIFY(prog.find<QLabel>(QStringLiteral("Image1"))->pixmap().isNull());
    QVERIFY(prog.p().background.isNull());
    const auto back = readProject(savedProject(prog));
    QVERIFY(back);
    QCOMPARE(back->pictpath, QString());
}

// Opening a project whose picture file does not exist shows no message; the new path is stored,
// but the last loaded picture stays in the preview and in the model.
void FormatHelpTest::missingProjectPictureKeepsLastOne()
{
    Program prog;
    prog.prompts.files = {data("bg.jpg")};
    run(prog, "foto");
    CardProject other = CardProject::initial();
    other.winver = QStringLiteral("1");
    other.log_on = 1;
    other.pictpath = prog.path(QStringLiteral("gone.jpg"));
    const QString project = prog.path(QStringLiteral("gone.qso"));
    writeAll(project, writeProject(other));
    prog.prompts.files = {project};
    run(prog, "open_data");
    // The repaint is where a named picture gets drawn, so any complaint about the missing file
    // would have to appear by now.
    prog.w().repaint();
    QVERIFY(prog.prompts.messages.empty());
    QCOMPARE(prog.p().pictpath, other.pictpath);
    QCOMPARE(prog.find<QLabel>(QStringLiteral("Image1"))->pixmap().size(), QSize(40, 30));
    QVERIFY(!prog.p().background.isNull());
}

void FormatHelpTest::badPicturesAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("corrupt") << data("corrupt.jpg");
    QTest::newRow("20000 x 20000 header") << data("huge.png");
}

// The first foto loads bg.gif and the second offers the bad file; exactly one message (the
// refusal) appears, and the gif stays as path, preview and model picture.
void FormatHelpTest::badPicturesAreRefused()
{
    QFETCH(QString, file);
    Program prog;
    prog.prompts.files = {data("bg.gif"), file};
    run(prog, "foto");
    run(prog, "foto");
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QCOMPARE(prog.p().pictpath, data("bg.gif"));
    QCOMPARE(prog.find<QLabel>(QStringLiteral("Image1"))->pixmap().size(), QSize(40, 30));
    // The same file named by a project is ignored quietly at the repaint.
    prog.box("Text23")->setText(file);
    prog.w().repaint();
    // Still one message: the bad file named this way is skipped without a new message and without
    // losing the gif.
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QCOMPARE(prog.p().background.size(), QSize(40, 30));
}

void FormatHelpTest::helpTexts_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("title");
    const char *titles[] = {"УСТАНОВКА", "ЗАПОЛНЕНИЕ И РЕДАКТИРОВАНИЕ ДАННЫХ", "ИМЕНЕНИЕ ДИЗАЙНА КАРТОЧКИ",
                            "ПРОСМОТР ПЕРЕД ПЕЧАТЬЮ", "СОХРАНЕНИЕ ИЗОБРАЖЕНИЯ КАРТОЧКИ В ГРАФИЧЕСКИЙ ФАЙЛ",
                            "СОХРАНЕНИЕ ИЗОБРАЖЕНИЯ МАКЕТА ЛИСТА В ГРАФИЧЕСКИЙ ФАЙЛ",
                            "СОХРАНЕНИЕ/ОТКРЫТИЕ ПРОЕКТА КАРТОЧКИ", "РАЗНОЕ"};
    // Topics are numbered from 1 while titles is indexed from 0, so topic i takes titles[i - 1].
    for (int i = 1; i <= 8; ++i)
        QTest::addRow("topic %d", i) << i << QString::fromUtf8(titles[i - 1]);
}

void FormatHelpTest::helpTexts()
{
    QFETCH(int, topic);
    QFETCH(QString, title);
    // The expected text is the fixture help/topicN.txt, read as UTF-8; an empty read fails at once
    // instead of passing vacuously.
    const QString expected = QString::fromUtf8(readAll(data(qPrintable(QStringLiteral("help/topic%1.txt").arg(topic)))));
    QVERIFY(!expected.isEmpty());
    // The first topic goes on after its original text with the installation on Linux.
    const QString text = helpText(topic);
    // For topic 1 only the leading part the length of the fixture is compared, because its text
    // continues past it.
    QCOMPARE(topic == 1 ? text.left(expected.size()) : text, expected);
    HelpWindow w;
    auto *box = w.findChild<QPlainTextEdit *>(QStringLiteral("Text%1").arg(topic));
    // The text box shows the same characters (its own line breaks stand for the CR LF pairs).
    QCOMPARE(box->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(box->isReadOnly());
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label%1").arg(topic))->text(), title);
}

// gethelp opens the top-level window named Form5 without blocking the main window, which stays
// enabled.
void FormatHelpTest::helpTopics()
{
    Program prog;
    run(prog, "gethelp");
    auto *help = static_cast<HelpWindow *>(topLevel("Form5"));
    QVERIFY(help && help->isVisible());
    QVERIFY(prog.w().isEnabled());
    // For the given topic, its label is blue and every other of the eight is black, and only its
    // text box is visible.
    const auto check = [&](int topic) {
        QCOMPARE(help->topic(), topic);
        for (int i = 1; i <= 8; ++i) {
            const QColor c = help->findChild<QLabel *>(QStringLiteral("Label%1").arg(i))->palette().color(QPalette::WindowText);
            QCOMPARE(c, i == topic ? QColor(0, 0, 255) : QColor(Qt::black));
            QCOMPARE(help->findChild<QPlainTextEdit *>(QStringLiteral("Text%1").arg(i))->isVisible(), i == topic);
        }
    };
    check(1);
    QTest::mouseClick(help->findChild<QLabel *>(QStringLiteral("Label8")), Qt::LeftButton);
    check(8);
    run(prog, "gethelp"); // open already: same window, topic kept
    QCOMPARE(topLevel("Form5"), static_cast<QWidget *>(help));
    check(8);
    help->close();
    // Polls until no Form5 top-level remains, and then a fresh window opens again on topic 1, so
    // the chosen topic lives only in the window.
    QTRY_VERIFY(!topLevel("Form5"));
    run(prog, "gethelp");
    help = static_cast<HelpWindow *>(topLevel("Form5"));
    check(1);
}

void FormatHelpTest::aboutText()
{
    Program prog;
    run(prog, "about");
    const AskedMessage &m = prog.prompts.messages.at(0);
    QCOMPARE(m.title, QString::fromUtf8("О программе"));
    QCOMPARE(m.icon, MessageIcon::Information);
    QCOMPARE(m.buttons, MessageButtons::Ok);
    // The program's name and version, what it is, then the address as before.
    QCOMPARE(m.text, QStringLiteral("Veltrano ") + appVersion() + QString::fromUtf8("\n\rГенератор QSL карточек\n\r\n\rE-Mail: ")
                         + QString::fromLatin1(kContactEmail));
}

// QTEST_MAIN creates the application and runs every slot; the .moc include supplies the
// meta-object code that Q_OBJECT needs in a .cpp file.
QTEST_MAIN(FormatHelpTest)
#include "test_format_help.moc"
