// Work not yet saved is never dropped without a question: opening another project and closing
// the main window ask "Сохранить изменения в карточке?" whenever the card differs from what was
// last saved or opened, and the answer decides.
#include "test_support.h"

#include "core/files/project_file.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

using namespace veltrano;
using namespace veltrano::test;

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }

void typeInto(Program &prog, const char *box, const QString &text)
{
    prog.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&prog.w()));
    prog.box(box)->setFocus();
    QTest::keyClicks(prog.w().focusWidget(), text);
}

void trigger(Program &prog, const char *name)
{
    QAction *a = prog.find<QAction>(QString::fromLatin1(name));
    QVERIFY2(a, name);
    a->trigger();
}

QString callsignIn(const QString &file)
{
    const std::optional<CardProject> p = readProject(readAll(file));
    return p ? p->element(ElementId::Callsign).text : QStringLiteral("<unreadable>");
}
} // namespace

class UnsavedCardTest : public QObject {
    Q_OBJECT
private slots:
    void askedBeforeCardIsReplaced_data();
    void askedBeforeCardIsReplaced();
    void cardAsSavedAsksNothing_data();
    void cardAsSavedAsksNothing();
    void styleChangeIsAStep_data();
    void styleChangeIsAStep();
};

void UnsavedCardTest::askedBeforeCardIsReplaced_data()
{
    QTest::addColumn<QString>("command");  // "open" or "close"
    QTest::addColumn<bool>("hadFile");     // saved once before the last typing
    QTest::addColumn<int>("answer");       // Answer
    QTest::addColumn<QString>("saveAs");   // the save dialog's answer where one is asked: "" cancels,
                                           // "nofolder/x.qso" cannot be written
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QString>("savedCall"); // what the project file holds afterwards, "" none
    for (const char *command : {"open", "close"}) {
        const QString c = QString::fromLatin1(command);
        const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s, %s", command, name); };
        row("cancel") << c << true << int(Answer::Cancel) << QString() << false << "UA3ABC";
        row("no") << c << true << int(Answer::No) << QString() << true << "UA3ABC";
        row("yes, to its file") << c << true << int(Answer::Yes) << QString() << true << "UA3ABCX";
        row("yes, new card, saved as") << c << false << int(Answer::Yes) << "card.qso" << true << "UA3ABCX";
        row("yes, new card, save cancelled") << c << false << int(Answer::Yes) << "" << false << "";
        row("yes, new card, save fails") << c << false << int(Answer::Yes) << "nofolder/card.qso" << false << "";
    }
}

void UnsavedCardTest::askedBeforeCardIsReplaced()
{
    QFETCH(QString, command);
    QFETCH(bool, hadFile);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, goesOn);
    QFETCH(QString, savedCall);
    Program prog;
    const QString project = prog.path(QStringLiteral("card.qso"));
    const QString other = prog.path(QStringLiteral("other.qso"));
    writeAll(other, writeProject(CardProject::initial()));
    typeInto(prog, "Text1", QStringLiteral("UA3ABC"));
    if (hadFile) {
        prog.prompts.files = {project};
        trigger(prog, "save_data");
        QCOMPARE(callsignIn(project), QStringLiteral("UA3ABC"));
    }
    typeInto(prog, "Text1", QStringLiteral("X"));
    const QString caption = prog.w().windowTitle();
    const int steps = prog.w().history().count();
    prog.prompts.fileRequests.clear();
    prog.prompts.answers = {Answer(answer)};
    if (!hadFile)
        prog.prompts.files.push_back(saveAs.isEmpty() ? QString() : prog.path(saveAs));
    if (command == u"open")
        prog.prompts.files.push_back(other);

    bool closed = false;
    if (command == u"open")
        trigger(prog, "open_data");
    else
        closed = prog.w().close();

    QCOMPARE(prog.prompts.questions.size(), std::size_t(1));
    QCOMPARE(prog.prompts.questions[0].text, u8("Сохранить изменения в карточке?"));
    QCOMPARE(readAll(project).isEmpty(), savedCall.isEmpty());
    if (!savedCall.isEmpty())
        QCOMPARE(callsignIn(project), savedCall);
    // A save that could not be written says why and stops the command.
    if (saveAs.startsWith(u"nofolder")) {
        QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
        QVERIFY(prog.prompts.messages[0].text.startsWith(u8("Проект не сохранён: ")));
    }
    if (command == u"close") {
        QCOMPARE(closed, goesOn);
        QCOMPARE(prog.w().isVisible(), !goesOn);
    } else if (goesOn) {
        QCOMPARE(prog.w().windowTitle(), u8("Генератор QSL карточек, проект: other.qso"));
        QCOMPARE(prog.box("Text1")->text(), QString());
    }
    if (!goesOn) {
        // Everything as it was: the text, the history, the caption, the window.
        QCOMPARE(prog.box("Text1")->text(), QStringLiteral("UA3ABCX"));
        QCOMPARE(prog.w().history().count(), steps);
        QCOMPARE(prog.w().windowTitle(), caption);
        QVERIFY(prog.w().isVisible());
        // Stopped before the open dialog.
        for (const AskedFile &f : prog.prompts.fileRequests)
            QVERIFY(f.save);
    }
}

void UnsavedCardTest::cardAsSavedAsksNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("new card untouched") << "new";
    QTest::newRow("typed and undone") << "undone";
    QTest::newRow("saved") << "saved";
    QTest::newRow("saved, typed, undone to the save") << "saved undone";
    QTest::newRow("opened") << "opened";
}

void UnsavedCardTest::cardAsSavedAsksNothing()
{
    QFETCH(QString, how);
    Program prog;
    const QString project = prog.path(QStringLiteral("card.qso"));
    writeAll(project, writeProject(CardProject::initial()));
    if (how == u"opened") {
        prog.prompts.files = {project};
        trigger(prog, "open_data");
    }
    if (how != u"new" && how != u"opened")
        typeInto(prog, "Text1", QStringLiteral("UA3ABC"));
    if (how.startsWith(u"saved")) {
        prog.prompts.files = {project};
        trigger(prog, "save_data");
    }
    if (how.endsWith(u"undone")) {
        if (how.startsWith(u"saved"))
            typeInto(prog, "Text2", QStringLiteral("Ivan"));
        QTest::keyClick(prog.w().focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    }
    prog.prompts.answers = {Answer::Cancel};
    QVERIFY(prog.w().close());
    QVERIFY(prog.prompts.questions.empty());
}

// The OS style chosen in "Настройка" changes the card's frame: a step that Ctrl+Z takes back, and
// a change that New, Open and closing ask about. The first start's answer is where the card
// begins, so it asks nothing.
void UnsavedCardTest::styleChangeIsAStep_data()
{
    QTest::addColumn<QByteArray>("opt");     // the stored style; "0": none, the first start's question
    QTest::addColumn<QString>("clicks");     // options clicked in the dialog, in order
    QTest::addColumn<QString>("winver");     // the card's style afterwards
    QTest::addColumn<bool>("asks");          // closing asks whether to save
    QTest::newRow("1 to 2") << QByteArray("1\r\n") << "2" << "2" << true;
    QTest::newRow("2, opened on 1, back to 2") << QByteArray("2\r\n") << "12" << "2" << false;
    QTest::newRow("1 to 2 and back to 1") << QByteArray("1\r\n") << "21" << "1" << false;
    QTest::newRow("first start, 2") << QByteArray("0\r\n") << "2" << "2" << false;
}

void UnsavedCardTest::styleChangeIsAStep()
{
    QFETCH(QByteArray, opt);
    QFETCH(QString, clicks);
    QFETCH(QString, winver);
    QFETCH(bool, asks);
    Program prog(opt);
    const QString before = prog.p().winver;
    if (opt != "0\r\n")
        trigger(prog, "opt");
    QWidget *form4 = topLevel("Form4");
    QVERIFY(form4 && form4->isVisible());
    for (QChar c : clicks)
        form4->findChild<QRadioButton *>(QStringLiteral("Option") + c)->click();
    form4->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QCOMPARE(prog.p().winver, winver);
    QCOMPARE(prog.box("Text37")->text(), winver);
    QCOMPARE(!prog.w().history().isClean(), asks);
    if (asks) {
        QCOMPARE(prog.w().history().count(), 1); // the clicks to and fro are one step
        QVERIFY(prog.w().history().undoText().contains(u8("стиль оформления")));
        prog.prompts.answers = {Answer::Cancel};
        trigger(prog, "new_data");
        QCOMPARE(prog.prompts.questions.size(), std::size_t(1));
        QCOMPARE(prog.p().winver, winver); // cancelled: the card stays
        prog.w().history().undo();
        QCOMPARE(prog.p().winver, before);
        QCOMPARE(prog.box("Text37")->text(), before);
        prog.prompts.questions.clear();
    }
    QVERIFY(prog.w().close());
    QVERIFY(prog.prompts.questions.empty());
}

QTEST_MAIN(UnsavedCardTest)
#include "test_unsaved_card.moc"
