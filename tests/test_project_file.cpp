// Item text and the ".qso" project file: the format on its own, then saving and opening through
// the main window.
#include "core/files/item_text.h"
#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "test_support.h"
#include "small_disk.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

using namespace veltrano;
using namespace veltrano::test;

namespace {
// Reads a test data file by name from the VELTRANO_TEST_DATA folder as raw bytes, so golden files
// such as initial.qso can be compared byte for byte.
QByteArray fixture(const char *name)
{
    return readAll(QStringLiteral(VELTRANO_TEST_DATA "/") + QString::fromLatin1(name));
}

// Turns items into one string so a row can state the expected split. Each item becomes a kind
// letter, a colon and its text, joined by '|'. T means text, B means yes/no, and N means any other
// kind. For example, the items "a, b c" and "x" (both text) give "T:a, b c|T:x".
QString describe(const std::vector<Item> &items)
{
    QStringList out;
    for (const Item &i : items)
        out << QStringLiteral("%1:%2").arg(QChar(i.kind == ItemKind::Text ? u'T' : i.kind == ItemKind::YesNo ? u'B' : u'N')).arg(i.text);
    return out.join(u'|');
}

// Calls next() until it returns an empty result, copying each item, so every item in the text is
// collected in reading order.
std::vector<Item> allItems(const QString &text)
{
    ItemTextReader r(text);
    std::vector<Item> out;
    while (auto i = r.next())
        out.push_back(*i);
    return out;
}

// A folder nobody may write into, root included; false where that cannot be arranged.
bool setReadOnly(const QString &dir, bool on)
{
    // Without root, owner permission bits are enough. Turning it on leaves read and execute, so
    // the folder can be listed but nothing can be created in it; turning it off gives write back.
    // Root ignores those bits, so under euid 0 the immutable attribute is set or cleared with
    // chattr instead. The result is whether chattr exited with 0.
    if (geteuid() != 0)
        return QFile::setPermissions(dir, on ? QFile::ReadOwner | QFile::ExeOwner
                                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), dir}) == 0;
}

// The five boxes of the card's second row. Opening a file must leave them enabled unless the row-2
// switch itself changed.
const char *kRow2[] = {"Text14", "Text18", "Text17", "Text16", "Text15"};

// Starts from the initial project and gives every field a value that differs from its default and
// from the other fields. A round trip that drops, trims or swaps any field then shows up as a
// mismatch.
CardProject fullCard()
{
    CardProject p = CardProject::initial();
    int n = 0;
    for (const NamedText &t : allTexts(p))
        *t.value = QString::fromUtf8("Текст, с запятой %1 и \"кавычками\"").arg(n++);
    // The reader skips blanks before unquoted items, so these outer blanks only survive if the
    // writer quotes the text.
    p.element(ElementId::Callsign).text = QStringLiteral("  RA3XYZ  ");
    // A text that is a single quote character.
    p.element(ElementId::Extra4).text = QStringLiteral("\"");
    p.element(ElementId::Rig).size_text = QStringLiteral("abc");
    p.element(ElementId::Extra3).size_text = QString();
    // Sizes are kept as text. A word, an empty string and a comma decimal must come back
    // unchanged, not be parsed.
    p.element(ElementId::Extra2).size_text = QStringLiteral("12,5");
    p.element(ElementId::Qth).font_name = QStringLiteral("Liberation Sans");
    p.element(ElementId::Extra4).bold = true;
    p.element(ElementId::Kda).italic = false;
    // openAppliesAndPositionsFollow shows this value as QColor(0x99, 0x66, 0x33), so the lowest
    // byte is red.
    p.element(ElementId::Operator).color = 0x00336699;
    p.element(ElementId::Extra3).color = kGreyText;
    p.element(ElementId::Extra1).color = kRgbWhite;
    p.log_on = 2;
    p.second_row_on = 1;
    p.log_white = 0;
    // A picture path with backslashes, Cyrillic, a comma and a blank, all of which must survive
    // quoting.
    p.pictpath = QString::fromUtf8("C:\\Фото\\фон, 1.jpg");
    p.winver = QStringLiteral("2");
    // Element i gets left = 10.25 + 31i and top = -3.5 + 7i. Element 0 gets (10.25, -3.5) and
    // element 1 gets (41.25, 3.5). Quarters and halves are exact in binary, so the float
    // comparisons after the round trip can use plain equality.
    for (int i = 0; i < kElementCount; ++i) {
        p.elements[std::size_t(i)].left = 10.25f + float(i) * 31;
        p.elements[std::size_t(i)].top = -3.5f + float(i) * 7;
    }
    return p;
}
} // namespace

// Qt Test runs each private slot as a test. Every name ending in _data fills the table that the
// slot of the same name fetches from row by row.
class ProjectFileTest : public QObject {
    Q_OBJECT
private slots:
    void splitsItems_data();
    void splitsItems();
    void convertsItems();
    void formatsDecimals_data();
    void formatsDecimals();
    void goldenFileAfterStartUp();
    void roundTripKeepsEveryField();
    void readingIsLayoutFree_data();
    void readingIsLayoutFree();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void openAppliesAndPositionsFollow();
    void openFailureChangesNothing();
    void openRunsOnlyChangedSwitchHandlers();
    void openedAndSavedKeepsLayout();
    void failedSaveKeepsOldFile();
    void cancelledDialogsChangeNothing();
    void charactersOutside1251AreAskedAbout();
    void hostileTextsReadBack_data();
    void hostileTextsReadBack();
    void fileWithLineBreakOpensAgain();
    void farPositionsAreBroughtWithinReach_data();
    void farPositionsAreBroughtWithinReach();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void fullDiskThroughTheWindows();
};

// These rows fix the item syntax. Quotes let commas and line ends into a text, and a doubled quote
// inside quotes is one quote. Anything between a closing quote and the next comma is dropped.
// Blanks and tabs before an unquoted item are skipped, and trailing blanks are dropped while inner
// ones stay. An empty line yields one empty text item. A quoted number such as "12" stays text,
// and #TRUE# and #FALSE# are yes/no.
void ProjectFileTest::splitsItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("items");
    QTest::newRow("quoted with commas and blanks") << "\"a, b c\",x\r\n" << "T:a, b c|T:x";
    QTest::newRow("line end ends an item") << "1\r\n2,3\r\n" << "N:1|N:2|N:3";
    QTest::newRow("blanks and tabs before skipped") << " \t \"q\",  7  ,\tz y  \r\n" << "T:q|N:7|T:z y";
    QTest::newRow("after closing quote dropped") << "\"ab\"cd,e\r\n" << "T:ab|T:e";
    QTest::newRow("empty line gives one item") << "a\r\n\r\nb\r\n" << "T:a|T:|T:b";
    QTest::newRow("empty quoted") << "\"\",\"\"\r\n" << "T:|T:";
    QTest::newRow("yes/no and numbers") << "#TRUE#,#FALSE#,-2147483640,493.75,\"12\"\r\n"
                                        << "B:#TRUE#|B:#FALSE#|N:-2147483640|N:493.75|T:12";
    QTest::newRow("doubled quote is one quote") << "\"say \"\"hi\"\"\",x\r\n" << "T:say \"hi\"|T:x";
    QTest::newRow("lone LF and no final line end") << "a\nb" << "T:a|T:b";
    QTest::newRow("quoted text runs across line ends") << "\"a\r\nb\rc\",d\r\n" << "T:a\r\nb\rc|T:d";
}

void ProjectFileTest::splitsItems()
{
    QFETCH(QString, text);
    QFETCH(QString, items);
    QCOMPARE(describe(allItems(text)), items);
}

// one() takes the first item of a literal and dereferences it directly, so each literal must hold
// at least one item. Number items come out in canonical form, so "01.50" gives "1.5". A quoted
// "#TRUE#" is text and is not read as yes/no. itemToWhole refuses fractions and words. encode1251
// writes '?' for each character outside the code page, and unencodable1251 returns only those
// characters.
void ProjectFileTest::convertsItems()
{
    const auto one = [](const char *t) { return *ItemTextReader(QString::fromUtf8(t)).next(); };
    QCOMPARE(itemToText(one("1")), QStringLiteral("1"));
    QCOMPARE(itemToText(one("\"1\"")), QStringLiteral("1"));
    QCOMPARE(itemToText(one("01.50")), QStringLiteral("1.5"));
    QCOMPARE(itemToYesNo(one("#TRUE#")), std::optional<bool>(true));
    QCOMPARE(itemToYesNo(one("\"#TRUE#\"")), std::optional<bool>());
    QCOMPARE(itemToWhole(one("-2147483640")), std::optional<qint64>(-2147483640));
    QCOMPARE(itemToWhole(one("1.5")), std::optional<qint64>());
    QCOMPARE(itemToWhole(one("red")), std::optional<qint64>());
    QCOMPARE(itemToDecimal(one("493.75")), std::optional<double>(493.75));
    QCOMPARE(decode1251(encode1251(QString::fromUtf8("Ёлка ё №"))), QString::fromUtf8("Ёлка ё №"));
    QCOMPARE(encode1251(QString::fromUtf8("a日b")), QByteArray("a?b"));
    QCOMPARE(unencodable1251(QString::fromUtf8("ok日本")), QString::fromUtf8("日本"));
}

void ProjectFileTest::formatsDecimals_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 72.0f << "72";
    QTest::newRow("fraction") << 493.75f << "493.75";
    QTest::newRow("negative") << -12.5f << "-12.5";
    QTest::newRow("single precision shortest") << 0.1f << "0.1";
    QTest::newRow("negative zero") << -0.0f << "0";
}

void ProjectFileTest::formatsDecimals()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(formatDecimal(value), text);
}

// Saves a freshly started program through the save_data action, with the fake prompt answering the
// chosen path. The file must equal initial.qso byte for byte, and the title must show the file
// name. The recorded request fixes the dialog title, a filter that uses '|' as its separator, a
// suffix that includes the dot, and a starting folder equal to the program folder.
void ProjectFileTest::goldenFileAfterStartUp()
{
    Program prog;
    const QString path = prog.path(QStringLiteral("new.qso"));
    prog.prompts.files = {path};
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    QCOMPARE(readAll(path), fixture("initial.qso"));
    QCOMPARE(prog.w().windowTitle(), QString::fromUtf8("Генератор QSL карточек, проект: new.qso"));
    const AskedFile &asked = prog.prompts.fileRequests.at(0);
    QVERIFY(asked.save);
    QCOMPARE(asked.request.title, QString::fromUtf8("Проект карточки"));
    QCOMPARE(asked.request.filter, QString::fromUtf8("Проект карточки (*.qso)|*.qso"));
    QCOMPARE(asked.request.defaultSuffix, QStringLiteral(".qso"));
    QCOMPARE(asked.request.directory, prog.dir.path());
}

void ProjectFileTest::roundTripKeepsEveryField()
{
    // Writes fullCard and reads it back without any window, so only the format itself is under
    // test.
    const CardProject card = fullCard();
    const auto read = readProject(writeProject(card));
    QVERIFY(read);
    CardProject back = *read;
    CardProject expected = card;
    auto backTexts = allTexts(back);
    auto wantTexts = allTexts(expected);
    // allTexts lists the texts of both projects in the same order, so index i is the same field on
    // each side.
    for (std::size_t i = 0; i < wantTexts.size(); ++i)
        QCOMPARE(*backTexts[i].value, *wantTexts[i].value);
    for (int i = 0; i < kElementCount; ++i) {
        const CardElement &a = back.elements[std::size_t(i)], &b = card.elements[std::size_t(i)];
        QCOMPARE(a.size_text, b.size_text);
        QCOMPARE(a.font_name, b.font_name);
        QCOMPARE(a.bold, b.bold);
        QCOMPARE(a.italic, b.italic);
        QCOMPARE(a.color, b.color);
    }
    QCOMPARE(back.log_on, 2);
    QCOMPARE(back.second_row_on, 1);
    QCOMPARE(back.log_white, 0);
    QCOMPARE(back.pictpath, card.pictpath);
    QCOMPARE(back.winver, card.winver);
    // Reading leaves s_form at 2, which means positions wait as pending pairs rather than being
    // placed straight into the elements.
    QCOMPARE(back.s_form, 2);
    // Positions wait as pending pairs and become the same single-precision numbers.
    QVERIFY(positions(back));
    for (int i = 0; i < kElementCount; ++i) {
        QCOMPARE(back.elements[std::size_t(i)].left, card.elements[std::size_t(i)].left);
        QCOMPARE(back.elements[std::size_t(i)].top, card.elements[std::size_t(i)].top);
    }
    // System colours are written as signed numbers.
    QVERIFY(decode1251(writeProject(card)).contains(QStringLiteral(",-2147483631,")));
}

// There are three layouts of the golden file. In the first, every CR LF becomes a comma, giving
// one line. In the second, every comma becomes CR LF, giving one item per line. The third appends
// junk after the 26 lines, including a quote that is never closed. Since reading goes by item
// count, all three must give the same project, and anything after the last needed item must be
// ignored.
void ProjectFileTest::readingIsLayoutFree_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray golden = fixture("initial.qso");
    QByteArray oneLine = golden;
    oneLine.replace("\r\n", ",");
    QByteArray spread = golden;
    spread.replace(",", "\r\n");
    QTest::newRow("one line") << oneLine;
    QTest::newRow("one item a line") << spread;
    QTest::newRow("lines after 26") << golden + "garbage,\"x\r\nmore\r\n";
}

void ProjectFileTest::readingIsLayoutFree()
{
    QFETCH(QByteArray, bytes);
    const auto a = readProject(bytes);
    const auto b = readProject(fixture("initial.qso"));
    QVERIFY(a && b);
    // Writing both projects compares every stored field at once, and pending is compared on its
    // own since positions wait there.
    QCOMPARE(writeProject(*a), writeProject(*b));
    QCOMPARE(a->pending, b->pending);
}

void ProjectFileTest::badFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Splitting on LF leaves the CR at the end of each line, so the replacement lines below end in
    // "\r" to keep CR LF after the join.
    const QList<QByteArray> lines = fixture("initial.qso").split('\n');
    const auto join = [](QList<QByteArray> l) { return l.join('\n'); };
    QTest::newRow("empty") << QByteArray();
    // Keeps the first 19 lines and restores their final LF, so the cut falls on a line boundary
    // rather than inside an item.
    QTest::newRow("cut after line 19") << join(lines.mid(0, 19)) + '\n';
    // Each bad row changes one field of the golden file: a colour word in the sixth line, switch
    // value 3 in the seventh line, and "yes" for a yes/no in the fourth line.
    QList<QByteArray> badColour = lines;
    badColour[5] = "255,red,1,1,1,1,1,1,1,1,1,1\r";
    QTest::newRow("colour not a number") << join(badColour);
    QList<QByteArray> badSwitch = lines;
    badSwitch[6] = "0,3\r";
    QTest::newRow("switch out of range") << join(badSwitch);
    QList<QByteArray> badFlag = lines;
    badFlag[3].replace("#TRUE#,#TRUE#\r", "#TRUE#,yes\r");
    QTest::newRow("yes/no that is not one") << join(badFlag);
}

void ProjectFileTest::badFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    // Each malformed input must give an empty result rather than a partly filled project.
    QVERIFY(!readProject(bytes));
}

// Opens a file written from fullCard, with log_on set to 1, through the open_data action. The
// boxes must show the file's values: the call sign with its blanks, the Rig size "abc", the QTH
// font family and the Operator colour with its bytes reversed. No message may be raised.
void ProjectFileTest::openAppliesAndPositionsFollow()
{
    Program prog;
    CardProject card = fullCard();
    card.log_on = 1;
    const QString path = prog.path(QStringLiteral("card.qso"));
    writeAll(path, writeProject(card));
    prog.prompts.files = {path};
    prog.find<QAction>(QStringLiteral("open_data"))->trigger();
    QVERIFY(prog.prompts.messages.empty());
    QCOMPARE(prog.w().windowTitle(), QString::fromUtf8("Генератор QSL карточек, проект: card.qso"));
    QCOMPARE(prog.box("Text1")->text(), QStringLiteral("  RA3XYZ  "));
    QCOMPARE(prog.box("Text33")->text(), QStringLiteral("abc"));
    QCOMPARE(prog.box("Text37")->text(), QStringLiteral("2"));
    QCOMPARE(prog.box("Text7")->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(prog.box("Text2")->palette().color(QPalette::Text), QColor(0x99, 0x66, 0x33));
    // s_form 2 means positions are still pending. The call sign keeps its initial left of 72 until
    // the designer composes. Opening the designer sets s_form to 1 and moves Label1 to the first
    // element's rounded file position.
    QCOMPARE(prog.p().s_form, 2);
    // Nothing moved yet; the designer's next composition applies the file's positions once.
    QCOMPARE(prog.p().element(ElementId::Callsign).left, 72.0f);
    DesignerWindow *d = openDesigner(prog);
    QCOMPARE(prog.p().s_form, 1);
    QCOMPARE(designerLabel(d, "Label1")->pos(), QPoint(qRound(10.25), qRound(-3.5)));
    QCOMPARE(prog.p().element(ElementId::Extra4).left, card.element(ElementId::Extra4).left);
}

void ProjectFileTest::openFailureChangesNothing()
{
    Program prog;
    // Loads the sample first, so a failed open that reset the project to the initial one would be
    // seen.
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    const QList<QByteArray> lines = fixture("initial.qso").split('\n');
    const QString cut = prog.path(QStringLiteral("old.qso"));
    writeAll(cut, lines.mid(0, 19).join('\n') + '\n');
    QList<QByteArray> bad = lines;
    bad[5] = "255,red,1,1,1,1,1,1,1,1,1,1\r";
    const QString badColour = prog.path(QStringLiteral("bad.qso"));
    writeAll(badColour, bad.join('\n'));
    // There are three failures: a file cut after 19 lines, a colour that is a word, and a path
    // that does not exist. Each must produce exactly one information message titled Veltrano. The
    // sample call sign must stay, s_form must stay 0, pending must stay empty, and the title must
    // keep its default name.
    for (const QString &path : {cut, badColour, prog.path(QStringLiteral("missing.qso"))}) {
        // Cleared each time round, so the count of one applies to each attempt on its own.
        prog.prompts.messages.clear();
        prog.prompts.files = {path};
        prog.find<QAction>(QStringLiteral("open_data"))->trigger();
        QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
        QCOMPARE(prog.prompts.messages[0].text, QString::fromUtf8("Старый формат файла или ошибка файла."));
        QCOMPARE(prog.prompts.messages[0].title, QStringLiteral("Veltrano"));
        QCOMPARE(prog.prompts.messages[0].icon, MessageIcon::Information);
        QCOMPARE(prog.p().element(ElementId::Callsign).text, QStringLiteral("QQ1ABC"));
        QCOMPARE(prog.p().s_form, 0);
        QCOMPARE(prog.p().pending[0].top, QString());
        QCOMPARE(prog.w().windowTitle(), QString::fromUtf8("Генератор QSL карточек, проект: Новый"));
    }
}

// Opening runs a switch's handler only when the file's value differs from the current one. The
// visible state of the boxes tells which handlers ran.
void ProjectFileTest::openRunsOnlyChangedSwitchHandlers()
{
    Program prog;
    // Log off and on again: row 2 is editable although its switch is off. Running the row 2
    // handling would grey it again, so this shows whether it ran.
    prog.find<QCheckBox>(QStringLiteral("Check3"))->click();
    prog.find<QCheckBox>(QStringLiteral("Check3"))->click();
    const QString path = prog.path(QStringLiteral("same.qso"));
    writeAll(path, fixture("initial.qso")); // log on, row 2 off, white off: as now
    prog.prompts.files = {path};
    prog.find<QAction>(QStringLiteral("open_data"))->trigger();
    for (const char *b : kRow2)
        QVERIFY2(prog.box(b)->isEnabled(), b);

    // Opened while the log is off: only the log_on handling runs, all eleven boxes editable.
    prog.find<QCheckBox>(QStringLiteral("Check3"))->click();
    // Confirms the log-off state before opening: Text8 is disabled, so its enabling later comes
    // from the log_on handling.
    QVERIFY(!prog.box("Text8")->isEnabled());
    prog.prompts.files = {path};
    prog.find<QAction>(QStringLiteral("open_data"))->trigger();
    for (const char *b : kRow2)
        QVERIFY2(prog.box(b)->isEnabled(), b);
    QVERIFY(prog.box("Text8")->isEnabled());
    QVERIFY(prog.find<QCheckBox>(QStringLiteral("Check1"))->isEnabled());
}

// Opens and then saves without opening the designer. The fake prompt returns in first for the open
// dialog and out for the save dialog. Pending positions must be written back exactly as they were
// read, so the two files are identical.
void ProjectFileTest::openedAndSavedKeepsLayout()
{
    Program prog;
    CardProject card = fullCard();
    const QString in = prog.path(QStringLiteral("in.qso"));
    const QString out = prog.path(QStringLiteral("out.qso"));
    writeAll(in, writeProject(card));
    prog.prompts.files = {in, out};
    prog.find<QAction>(QStringLiteral("open_data"))->trigger();
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    QCOMPARE(readAll(out), readAll(in));
}

// Saves into a read-only QTemporaryDir holding an existing file. The save must fail with one
// message starting with its prefix. The old bytes must stay and the title must keep its default
// name. The test is skipped where the folder cannot be made read-only.
void ProjectFileTest::failedSaveKeepsOldFile()
{
    Program prog;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("keep.qso"));
    writeAll(path, "old bytes");
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    if (!setReadOnly(folder.path(), true))
        QSKIP("cannot make a folder read-only here");
    prog.prompts.files = {path};
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    // Write access is restored before any comparison. A failing QCOMPARE returns at once, and the
    // folder would then stay locked for QTemporaryDir's cleanup.
    setReadOnly(folder.path(), false);
    QCOMPARE(readAll(path), QByteArray("old bytes"));
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QVERIFY(prog.prompts.messages[0].text.startsWith(QString::fromUtf8("Проект не сохранён: ")));
    QCOMPARE(prog.w().windowTitle(), QString::fromUtf8("Генератор QSL карточек, проект: Новый"));
}

// With no queued file answers, both dialogs return without a path. Nothing is shown and s_form
// stays 0. The folder still holds only opt.opt, so no project file was created.
void ProjectFileTest::cancelledDialogsChangeNothing()
{
    Program prog;
    prog.find<QAction>(QStringLiteral("open_data"))->trigger();
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    QVERIFY(prog.prompts.messages.empty());
    QCOMPARE(prog.p().s_form, 0);
    QCOMPARE(prog.w().windowTitle(), QString::fromUtf8("Генератор QSL карточек, проект: Новый"));
    QCOMPARE(QDir(prog.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("opt.opt")});
}

void ProjectFileTest::charactersOutside1251AreAskedAbout()
{
    Program prog;
    prog.box("Text2")->setText(QString::fromUtf8("Ёжик 日本"));
    const QString path = prog.path(QStringLiteral("u.qso"));
    prog.prompts.files = {path, path};
    prog.prompts.messageAnswers = {false, true};
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(prog.prompts.messages[0].text.contains(QString::fromUtf8("Оператор")));
    QVERIFY(!prog.prompts.messages[0].text.contains(QString::fromUtf8("Позывной")));
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    const auto back = readProject(readAll(path));
    QVERIFY(back);
    QCOMPARE(back->element(ElementId::Operator).text, QString::fromUtf8("Ёжик ??"));
}

// The expected value is how the text comes back inside a card text. A CR LF pair, a lone LF and a
// lone CR each become one blank. Quotes, commas, tabs and NUL are kept, and characters outside
// Windows-1251 become '?'. In the "everything" row, CR LF and the final CR turn into blanks and 日
// turns into '?'.
void ProjectFileTest::hostileTextsReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // in a card text; the picture path keeps line ends
    QTest::newRow("CR LF") << "Kelmarsk,\r\nMain st. 5" << "Kelmarsk, Main st. 5";
    QTest::newRow("LF") << "a\nb\n" << "a b ";
    QTest::newRow("CR alone") << "a\rb" << "a b";
    QTest::newRow("quotes") << "\"say \"hi\"\", ok\"" << "\"say \"hi\"\", ok\"";
    QTest::newRow("lone quote then comma") << "a\",b" << "a\",b";
    QTest::newRow("commas and blanks") << " , ,, " << " , ,, ";
    QTest::newRow("tabs") << "\ta\t,\t" << "\ta\t,\t";
    QTest::newRow("NUL") << QString::fromUtf16(u"a\u0000b") << QString::fromUtf16(u"a\u0000b");
    QTest::newRow("outside Windows-1251") << QString::fromUtf8("日本 Ёж") << QString::fromUtf8("?? Ёж");
    QTest::newRow("everything") << QString::fromUtf8("\"\r\n,\t日\"\r") << QString::fromUtf8("\" ,\t?\" ");
}

// Whatever a text holds, the file written for it is read back, every other field intact.
void ProjectFileTest::hostileTextsReadBack()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    using Field = std::function<QString &(CardProject &)>;
    // Holds a named accessor for every free-text string: each element's text, size and font face,
    // the eleven log fields, winver and pictpath. Each accessor is tried on its own fresh
    // fullCard.
    std::vector<std::pair<QString, Field>> fields;
    for (int i = 0; i < kElementCount; ++i) {
        const QString n = QString::fromLatin1(elementTable()[std::size_t(i)].name);
        fields.push_back({n, [i](CardProject &p) -> QString & { return p.elements[std::size_t(i)].text; }});
        fields.push_back({n + QStringLiteral(".size"), [i](CardProject &p) -> QString & { return p.elements[std::size_t(i)].size_text; }});
        fields.push_back({n + QStringLiteral(".face"), [i](CardProject &p) -> QString & { return p.elements[std::size_t(i)].font_name; }});
    }
    // The eleven log fields are reached through logFieldTable and logField(k) rather than the
    // element array.
    for (int k = 0; k < 11; ++k)
        fields.push_back({QString::fromLatin1(logFieldTable()[std::size_t(k)].name),
                          [k](CardProject &p) -> QString & { return p.logField(k); }});
    fields.push_back({QStringLiteral("winver"), [](CardProject &p) -> QString & { return p.winver; }});
    const Field pictpath = [](CardProject &p) -> QString & { return p.pictpath; };
    fields.push_back({QStringLiteral("pictpath"), pictpath});

    for (const auto &[name, field] : fields) {
        CardProject p = fullCard();
        field(p) = text;
        // Only the one field is replaced, so a text that broke the item stream would show as a
        // refused read or a shift in some other field.
        const auto back = readProject(writeProject(p));
        QVERIFY2(back, qPrintable(name));
        CardProject want = fullCard();
        // A path names a file: it keeps its line ends; a card text is one line.
        field(want) = name == u"pictpath" ? decode1251(encode1251(text)) : expected;
        // Comparing the written bytes covers every field of the project at once, not only the one
        // that was set.
        QVERIFY2(writeProject(*back) == writeProject(want), qPrintable(name));
    }
}

// Pasting a line break into the QTH box stores a blank in both the box and the project. A file
// written with CR LF inside the QTH text must still open without a message and show the break as a
// blank. The Operator text after it is checked to show that the break did not shift the later
// items.
void ProjectFileTest::fileWithLineBreakOpensAgain()
{
    // A project saved with a pasted line break inside a text: it opens, the break shown as a blank.
    Program prog;
    QApplication::clipboard()->setText(QStringLiteral("Kelmarsk,\nMain st. 5"));
    QLineEdit *qth = prog.box("Text7");
    qth->setFocus();
    // Ctrl+V goes to the focused box, so the paste passes through that box's own input handling.
    QTest::keyClick(prog.w().focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(qth->text(), QStringLiteral("Kelmarsk, Main st. 5"));
    QCOMPARE(prog.p().element(ElementId::Qth).text, QStringLiteral("Kelmarsk, Main st. 5"));

    CardProject written = fullCard();
    written.element(ElementId::Qth).text = QStringLiteral("Kelmarsk,\r\nMain st. 5");
    const QString old = prog.path(QStringLiteral("old.qso"));
    writeAll(old, writeProject(written));
    prog.prompts.files = {old};
    prog.find<QAction>(QStringLiteral("open_data"))->trigger();
    QVERIFY(prog.prompts.messages.empty());
    QCOMPARE(qth->text(), QStringLiteral("Kelmarsk, Main st. 5"));
    QCOMPARE(prog.p().element(ElementId::Operator).text, written.element(ElementId::Operator).text);
}

// Each stored value replaces the call sign's top. Values beyond the range are clamped to ±32000,
// and -31999.5, inside the range, is kept exactly.
void ProjectFileTest::farPositionsAreBroughtWithinReach_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<float>("position");
    QTest::newRow("1e10") << "1e10" << 32000.0f;
    QTest::newRow("-3e9") << "-3e9" << -32000.0f;
    QTest::newRow("1e300") << "1e300" << 32000.0f;
    QTest::newRow("-31999.5 kept") << "-31999.5" << -31999.5f;
}

void ProjectFileTest::farPositionsAreBroughtWithinReach()
{
    QFETCH(QString, stored);
    QFETCH(float, position);
    QByteArray bytes = writeProject(fullCard());
    // The call sign's top is the first item of line 8.
    QList<QByteArray> lines = bytes.split('\n');
    // mid from the first comma keeps that comma and the rest of the line, so only the first item
    // changes.
    lines[7] = stored.toLatin1() + lines[7].mid(lines[7].indexOf(','));
    bytes = lines.join('\n');

    Program prog;
    const QString path = prog.path(QStringLiteral("far.qso"));
    const QString again = prog.path(QStringLiteral("again.qso"));
    const QString third = prog.path(QStringLiteral("third.qso"));
    writeAll(path, bytes);
    // The open dialog takes path and the first save takes again. That save happens while the far
    // value is still pending.
    prog.prompts.files = {path, again};
    prog.find<QAction>(QStringLiteral("open_data"))->trigger();
    prog.find<QAction>(QStringLiteral("save_data"))->trigger(); // saved before the designer applied it
    DesignerWindow *d = openDesigner(prog);
    // Composing in the designer applies the clamped value to both the project and Label1.
    QCOMPARE(prog.p().element(ElementId::Callsign).top, position);
    QCOMPARE(designerLabel(d, "Label1")->y(), qRound(position));
    prog.w().closeDesigner();
    prog.prompts.files = {third};
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    QVERIFY(prog.prompts.messages.empty());
    const auto back = readProject(readAll(again));
    QVERIFY(back);
    // third is saved after the designer applied the clamp. It must match again, so the file saved
    // from the pending value already held the clamped position.
    QCOMPARE(readAll(third), readAll(again));
}

namespace {
// The C library's text for ENOSPC in the local encoding. The atomic save functions are expected to
// return exactly this as their error.
const QString kNoSpace = QString::fromLocal8Bit(strerror(ENOSPC));
} // namespace

// Three payload sizes, each run with the synced and the unsynced atomic writer.
void ProjectFileTest::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("unsynced"); // the writer of scratch files and of a log's cards
    for (bool unsynced : {false, true}) {
        const char *writer = unsynced ? "unsynced" : "synced";
        QTest::addRow("3 bytes, %s", writer) << 3 << unsynced;
        QTest::addRow("1,000 bytes, %s", writer) << 1000 << unsynced;
        QTest::addRow("20,000 bytes, %s", writer) << 20000 << unsynced;
    }
}

// Writes an old file and lists the folder before filling the disk. A save of any size with either
// writer must then return the ENOSPC text and leave the old content in place. The listing includes
// hidden files, so a leftover temporary file with a dot name would also be caught.
void ProjectFileTest::fullDiskKeepsOldFile()
{
    QFETCH(int, size);
    QFETCH(bool, unsynced);
    FullDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why()));
    const QString path = disk.path(QStringLiteral("card.qso"));
    const QByteArray old = "the old project\r\n";
    writeAll(path, old);
    const QStringList before = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    disk.fill();
    const QByteArray bytes(size, 'n');
    const QString error = unsynced ? saveFileAtomicallyUnsynced(path, bytes) : saveFileAtomically(path, bytes);
    QCOMPARE(error, kNoSpace);
    QCOMPARE(readAll(path), old);
    // No temporary file is left behind either (the filler aside).
    QStringList after = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    // Only new names containing "fill" are removed. Any other new file makes the listings differ.
    after.removeIf([&](const QString &f) { return !before.contains(f) && f.contains(QStringLiteral("fill")); });
    QCOMPARE(after, before);
}

// Runs the full-disk case through the windows. The project save must show one message with the
// exact out-of-space text, keep the old file and keep the default title. A second window whose
// program folder is the full disk then runs the settings dialog. opt.opt must keep "2\r\n", and
// the message must contain the ENOSPC text.
void ProjectFileTest::fullDiskThroughTheWindows()
{
    Program prog;
    FullDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why()));
    const QString project = disk.path(QStringLiteral("card.qso"));
    writeAll(project, "old project");
    writeAll(disk.path(QStringLiteral("opt.opt")), "2\r\n");
    disk.fill();
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    prog.prompts.files = {project};
    prog.find<QAction>(QStringLiteral("save_data"))->trigger();
    QCOMPARE(readAll(project), QByteArray("old project"));
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QCOMPARE(prog.prompts.messages[0].text, QString::fromUtf8("Проект не сохранён: на диске нет свободного места"));
    QCOMPARE(prog.w().windowTitle(), QString::fromUtf8("Генератор QSL карточек, проект: Новый"));

    // "Настройка" in a full program folder keeps the stored style and says why.
    FakePrompts prompts;
    // disk.path with an empty name is the disk root, used as the program folder. This window has
    // its own FakePrompts, so its messages are counted apart from prog's.
    MainWindow window(AppContext{disk.path(QString()), &prompts});
    window.startUp();
    QVERIFY(window.isVisible());
    window.findChild<QAction *>(QStringLiteral("opt"))->trigger();
    // Pressing Command1 on the settings form makes it try to write opt.opt into the full folder.
    topLevel("Form4")->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QCOMPARE(readAll(disk.path(QStringLiteral("opt.opt"))), QByteArray("2\r\n"));
    QCOMPARE(prompts.messages.size(), std::size_t(1));
    QVERIFY2(prompts.messages[0].text.contains(kNoSpace), qPrintable(prompts.messages[0].text));
}

QTEST_MAIN(ProjectFileTest)
#include "test_project_file.moc"
