// The usual desktop ways: the file commands and their keys, the recent projects across starts,
// the dialogs' folders, printing through the print dialog, the sheet PDF on real paper, and the
// colour and font dialogs starting where the element is.
#include "core/render/face_resolver.h"
#include "core/render/sheet.h"
#include "ui/app/dialog_folders.h"
#include "test_support.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace veltrano;
using namespace veltrano::test;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// Keys reach the widget that has the focus in the active window, as a user's do.
void pressKeys(MainWindow &w, const QKeySequence &keys)
{
    // Shortcuts fire only in the active window, so the window is shown and activated first;
    // QTest::qWaitForWindowActive blocks until the window manager confirms the activation.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget *focus = QApplication::focusWidget();
    // A freshly shown window may have no focused widget yet, so the first text box takes the
    // focus; the keys then go where a user's typing would go.
    if (!focus) {
        w.findChild<QLineEdit *>(QStringLiteral("Text1"))->setFocus();
        focus = QApplication::focusWidget();
    }
    QVERIFY(focus);
    QTest::keySequence(focus, keys);
}

// Runs pdfinfo on the file and returns the rest of the first output line that starts with the
// field name, with spaces tidied; it returns an empty string if no line matches.
QString pdfInfo(const QString &pdf, const char *field)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String(field)))
            return line.mid(int(qstrlen(field))).simplified();
    return {};
}

// "841.89 x 595.28 pts (A4)" as points.
QSizeF pageSize(const QString &pdf)
{
    // The text "841.89 x 595.28 pts (A4)" splits into "841.89", "x" and "595.28", so items 0 and 2
    // are the width and the height; a missing field gives 0.
    const QStringList w = pdfInfo(pdf, "Page size:").split(u' ');
    return {w.value(0).toDouble(), w.value(2).toDouble()};
}

// Renders only the first page to "p.png" in a temporary folder with pdftoppm at the given
// resolution. At the default 48 dpi, an A4 landscape page is about 561 by 397 pixels. The image is
// converted to RGB32 so that callers can compare pixel values directly.
QImage pdfPage(const QString &pdf, int dpi = 48)
{
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("p"))});
    return QImage(dir.filePath(QStringLiteral("p.png"))).convertToFormat(QImage::Format_RGB32);
}

// Only pdfinfo is looked up; the tests that skip on this also use pdftoppm and pdftotext.
bool popplerMissing() { return QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

// A program started with its per-user settings in `settingsFile`, as runVeltrano starts it.
struct Start {
    // The member order matters: the window is destroyed first, then the folders, then the fake
    // prompts. Both of those were handed to the window as raw pointers.
    FakePrompts fake;
    std::unique_ptr<DialogFolders> folders;
    std::unique_ptr<MainWindow> window;

    // The same settings file goes to the dialog folders and to the context, so the recent projects
    // and the remembered folders both persist through that one file.
    Start(const QString &programDir, const QString &settingsFile, const QString &documents)
    {
        folders = std::make_unique<DialogFolders>(&fake, programDir, documents, settingsFile);
        AppContext ctx{programDir, folders.get()};
        ctx.userSettingsFile = settingsFile;
        window = std::make_unique<MainWindow>(ctx);
        window->startUp();
    }
    // Finds the action by its object name and fires it directly, without a key or a menu.
    void trigger(const char *name) { window->findChild<QAction *>(QString::fromLatin1(name))->trigger(); }
};

// These are the landscape sizes in points: A4 is 297 by 210 mm and Letter is 11 by 8.5 inches, at
// 72 points per inch.
const QSizeF kA4Landscape(841.89, 595.28), kLetterLandscape(792, 612);

// Pages match within one point on each side, which absorbs rounding in pdfinfo's printout, such as
// 841.89 against 842.
bool samePageSize(QSizeF a, QSizeF b) { return qAbs(a.width() - b.width()) < 1 && qAbs(a.height() - b.height()) < 1; }

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode redirects QStandardPaths to test locations, so no run reads or writes the user's
    // real settings or documents.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void fileEntriesAndKeys_data();
    void fileEntriesAndKeys();
    void newAsksFirstAndStartsClean();
    void saveWritesOwnFileWithoutDialog();
    void exitAsksAndCancelKeepsRunning();
    void recentProjectsAcrossTwoStarts();
    void foldersRememberedPerKind();
    void recentProjectSetsOpenFolder();
    void printDialogOpensOnUsersPaper_data();
    void printDialogOpensOnUsersPaper();
    void pictureDialogOffersPng();
    void printDialogPrintsOnPdfPrinter();
    void sheetPdfOnPaper_data();
    void sheetPdfOnPaper();
    void paperOnCommandLine_data();
    void paperOnCommandLine();
    void colourDialogOpensAtCurrentColour();
    void fontFaceOfItsOwnKept_data();
    void fontFaceOfItsOwnKept();
};

// Each row pairs an action's object name with its Russian menu text and the key sequence it must
// carry.
void DesktopTest::fileEntriesAndKeys_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("new") << "new_data" << u8("Новый") << QKeySequence(QStringLiteral("Ctrl+N"));
    QTest::newRow("open") << "open_data" << u8("Открыть проект") << QKeySequence(QStringLiteral("Ctrl+O"));
    QTest::newRow("save") << "save_current" << u8("Сохранить") << QKeySequence(QStringLiteral("Ctrl+S"));
    QTest::newRow("save as") << "save_data" << u8("Сохранить проект") << QKeySequence(QStringLiteral("Ctrl+Shift+S"));
    QTest::newRow("print") << "print_dialog" << u8("Печать…") << QKeySequence(QStringLiteral("Ctrl+P"));
    QTest::newRow("exit") << "exit_app" << u8("Выход") << QKeySequence(QStringLiteral("Ctrl+Q"));
}

// Each entry sits in "Файл" with its key, and the key typed into the focused box runs it.
void DesktopTest::fileEntriesAndKeys()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QKeySequence, keys);
    Program prog;
    auto *a = prog.find<QAction>(action);
    QVERIFY(a);
    QCOMPARE(a->text(), text);
    QCOMPARE(a->shortcut(), keys);
    // The action must be a member of the "file" menu itself, not just any action reachable by
    // name.
    QVERIFY(prog.find<QMenu>(QStringLiteral("file"))->actions().contains(a));
    QSignalSpy spy(a, &QAction::triggered);
    pressKeys(prog.w(), keys);
    // Exactly one trigger shows that the key reached the action once, and was neither swallowed by
    // the focused box nor delivered twice.
    QCOMPARE(spy.count(), 1);
    // The recent projects are a submenu beside them.
    QVERIFY(prog.find<QMenu>(QStringLiteral("recent_projects")));
}

void DesktopTest::newAsksFirstAndStartsClean()
{
    Program prog;
    const QString path = prog.path(QStringLiteral("card.qso"));
    // The queued file name answers the save-as dialog that "Да" causes further down, since the
    // card has no file yet.
    prog.prompts.files = {path};
    prog.box("Text1")->setFocus();
    QTest::keyClicks(prog.box("Text1"), QStringLiteral("UA3ABC"));
    // Loading the sample makes the card differ from a fresh one, so "Новый" has something to lose
    // and must ask first.
    prog.find<QAction>(QStringLiteral("sample"))->trigger();

    // "Отмена" keeps the card.
    prog.prompts.answers = {Answer::Cancel};
    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+N")));
    // One question was asked and cancelled; the first element still holds text, so nothing was
    // reset.
    QCOMPARE(prog.prompts.questions.size(), std::size_t(1));
    QVERIFY(!prog.p().elements[0].text.isEmpty());

    // "Да" saves it first, then the card is as the program starts it.
    prog.prompts.answers = {Answer::Yes};
    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+N")));
    // A file of more than 100 bytes shows that the save really happened before the reset.
    QVERIFY(readAll(path).size() > 100);
    QCOMPARE(prog.box("Text1")->text(), QString());
    // These fields are checked against the values a fresh program starts with, including the
    // picture path from CardProject::initial().
    QCOMPARE(prog.p().log_on, 1);
    QCOMPARE(prog.p().second_row_on, 0);
    QCOMPARE(prog.p().winver, QStringLiteral("1"));
    QCOMPARE(prog.p().pictpath, CardProject::initial().pictpath);
    QVERIFY(prog.p().background.isNull());
    QCOMPARE(prog.w().windowTitle(), u8("Генератор QSL карточек, проект: Новый"));
    QVERIFY(prog.w().history().isClean());
    // A clean card asks nothing, and "Сохранить" of the new card asks for a file again.
    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+N")));
    // The count stays at 2: the clean card after the reset is replaced without a question.
    QCOMPARE(prog.prompts.questions.size(), std::size_t(2));
    prog.prompts.files = {QString()};
    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+S")));
    // After "Новый" the card has no file again, so Ctrl+S must open a save-kind dialog instead of
    // writing to the old path.
    QVERIFY(prog.prompts.fileRequests.back().save);
}

void DesktopTest::saveWritesOwnFileWithoutDialog()
{
    Program prog;
    const QString path = prog.path(QStringLiteral("card.qso"));
    prog.prompts.files = {path};
    // The first Ctrl+S, with no file yet, consumes the queued path through one dialog request.
    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+S"))); // no file yet: the save-as dialog
    QCOMPARE(prog.prompts.fileRequests.size(), std::size_t(1));
    const QByteArray first = readAll(path);
    QVERIFY(!first.isEmpty());

    prog.box("Text1")->setFocus();
    QTest::keyClicks(prog.box("Text1"), QStringLiteral("UA3ABC"));
    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+S")));
    // The request count is still 1: once the card has a file, Ctrl+S writes to it silently.
    QCOMPARE(prog.prompts.fileRequests.size(), std::size_t(1)); // no dialog
    QVERIFY(readAll(path).contains("UA3ABC"));
    QVERIFY(prog.w().history().isClean());

    // "Сохранить проект" keeps its dialog: it is the save-as.
    const QString other = prog.path(QStringLiteral("other.qso"));
    prog.prompts.files = {other};
    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    QCOMPARE(prog.prompts.fileRequests.size(), std::size_t(2));
    // Save-as writes the same bytes, and the card's own file becomes "other.qso", which the next
    // Ctrl+S relies on.
    QCOMPARE(readAll(other), readAll(path));
    // Saving to a folder that cannot take the file says why and keeps the card unsaved.
    QTest::keyClicks(prog.box("Text1"), QStringLiteral("Z"));
    QVERIFY(QFile::remove(other));
    // A folder now has the file's name, so writing the file fails. The Ctrl+S below targets
    // "other.qso", which shows that save-as switched the current file.
    QVERIFY(QDir(prog.dir.path()).mkdir(QStringLiteral("other.qso"))); // a folder where the file was
    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    QVERIFY(prog.prompts.messages[0].text.startsWith(u8("Проект не сохранён")));
    // The failed save leaves the edit history dirty, so a later exit or "Новый" still asks about
    // unsaved changes.
    QVERIFY(!prog.w().history().isClean());
}

void DesktopTest::exitAsksAndCancelKeepsRunning()
{
    Program prog;
    prog.box("Text1")->setFocus();
    QTest::keyClicks(prog.box("Text1"), QStringLiteral("UA3ABC"));
    prog.prompts.answers = {Answer::Cancel};
    // The card was typed into, so exiting asks; "Отмена" leaves the window visible.
    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(prog.prompts.questions.size(), std::size_t(1));
    QVERIFY(prog.w().isVisible());
    prog.prompts.answers = {Answer::No};
    // "No" means leave without saving; the window closes without writing anything.
    prog.find<QAction>(QStringLiteral("exit_app"))->trigger();
    QVERIFY(!prog.w().isVisible());
}

// Kept per user: a second start lists what the first opened and saved, newest first; a file
// gone is said so and dropped.
void DesktopTest::recentProjectsAcrossTwoStarts()
{
    QTemporaryDir home;
    const QString settings = home.filePath(QStringLiteral("Veltrano.conf"));
    Program maker;
    QStringList files;
    // Ten distinct project files are made by a separate program, so the first start below has
    // something to open.
    for (int i = 0; i < 10; ++i) {
        files << home.filePath(QStringLiteral("card%1.qso").arg(i));
        QVERIFY(maker.w().saveProjectTo(files.last()));
    }
    {
        Start first(home.path(), settings, home.path());
        QVERIFY(first.window->recentProjects().isEmpty());
        first.fake.files = {files[0]};
        first.trigger("open_data");
        for (int i = 1; i < 10; ++i)
            first.window->saveProjectTo(files[i]);
        // Opening an entry already listed moves it to the top without a duplicate. The list then
        // runs 3, 9, 8, 7, 6, 5, 4, 2, 1, 0, and only the newest eight are kept, so 1 and 0 drop
        // out.
        first.window->openProject(files[3]); // again: moves to the top, once
    }
    Start second(home.path(), settings, home.path());
    const QStringList expected = {files[3], files[9], files[8], files[7], files[6], files[5], files[4], files[2]};
    QCOMPARE(second.window->recentProjects(), expected);
    auto *menu = second.window->findChild<QMenu *>(QStringLiteral("recent_projects"));
    // The menu is filled when it is about to show, so the signal is emitted by hand to build its
    // entries.
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 8);
    // Entry 1 is the second-newest project, card9, and the menu text includes the file name.
    QVERIFY(menu->actions()[1]->text().contains(QStringLiteral("card9.qso")));

    // Chosen from the menu: the project opens.
    second.window->findChild<QAction *>(QStringLiteral("recent_projects(1)"))->trigger();
    // QTRY_COMPARE waits for the open, which may be delivered through the event loop rather than
    // inside trigger().
    QTRY_COMPARE(second.window->windowTitle(), u8("Генератор QSL карточек, проект: card9.qso"));
    // After opening, card9 moves to the top: 9, 3, 8, 7, …, so files[8] is now at place 2.
    QCOMPARE(second.window->recentProjects().first(), files[9]);

    QVERIFY(QFile::remove(files[8]));
    // The menu is rebuilt after the file is deleted, so place 2 still names files[8].
    emit menu->aboutToShow();
    second.window->findChild<QAction *>(QStringLiteral("recent_projects(2)"))->trigger();
    QTRY_COMPARE(second.fake.messages.size(), std::size_t(1));
    // The missing file is named in native separators in the message. The open project stays card9,
    // and the entry leaves the list.
    QVERIFY(second.fake.messages[0].text.contains(QDir::toNativeSeparators(files[8])));
    QVERIFY(second.fake.messages[0].text.contains(u8("не найден")));
    QCOMPARE(second.window->windowTitle(), u8("Генератор QSL карточек, проект: card9.qso"));
    QVERIFY(!second.window->recentProjects().contains(files[8]));
    // A third start reads seven entries, which shows that the dropped entry was also written back
    // to the settings file.
    QCOMPARE(Start(home.path(), settings, home.path()).window->recentProjects().size(), 7);
}

// Each kind of file starts where one of its kind was last chosen, also at the next start;
// before any, in the documents folder, never in the program's own.
void DesktopTest::foldersRememberedPerKind()
{
    QTemporaryDir home;
    const QString settings = home.filePath(QStringLiteral("Veltrano.conf"));
    // The program folder and the documents folder are kept apart, so the test can tell which of
    // the two the dialogs start in.
    const QString program = home.filePath(QStringLiteral("program")), documents = home.filePath(QStringLiteral("Documents"));
    for (const char *d : {"program", "Documents", "cards", "pictures", "logs"})
        QDir(home.path()).mkdir(QString::fromLatin1(d));
    {
        Start first(program, settings, documents);
        // Three queued answers serve the save, picture and log dialogs in that order. The fourth
        // dialog, open, has no queued answer and is checked only for the folder it starts in.
        first.fake.files = {home.filePath(QStringLiteral("cards/a.qso")), home.filePath(QStringLiteral("pictures/x.png")),
                            home.filePath(QStringLiteral("logs/log.adi"))};
        first.trigger("save_data");
        first.trigger("foto");   // the picture cannot be read: the folder is remembered all the same
        first.trigger("im_adif");
        first.trigger("open_data");
        // No kind has a remembered folder yet, so the save and picture dialogs both start in the
        // documents folder.
        QCOMPARE(first.fake.fileRequests[0].request.directory, documents);
        QCOMPARE(first.fake.fileRequests[1].request.directory, documents);
        // The open dialog starts in "cards" because the save there was of the same kind, project
        // files.
        QCOMPARE(first.fake.fileRequests[3].request.directory, home.filePath(QStringLiteral("cards")));
    }
    Start second(program, settings, documents);
    second.trigger("open_data");
    second.trigger("foto");
    // Log import started from "cards_from_log" shares the folder remembered by "im_adif". Card
    // export has never chosen a file, so it falls back to the documents folder.
    second.trigger("cards_from_log");
    second.trigger("export_card");
    const QStringList expected = {home.filePath(QStringLiteral("cards")), home.filePath(QStringLiteral("pictures")),
                                  home.filePath(QStringLiteral("logs")), documents};
    QCOMPARE(second.fake.fileRequests.size(), std::size_t(4));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(second.fake.fileRequests[std::size_t(i)].request.directory, expected[i]);
    // A remembered folder that is gone is not offered.
    QVERIFY(QDir(home.filePath(QStringLiteral("logs"))).removeRecursively());
    second.trigger("im_adif");
    // The remembered log folder no longer exists, so the dialog starts in the documents folder
    // instead.
    QCOMPARE(second.fake.fileRequests.back().request.directory, documents);
}

// A project opened from the recent list is where Open starts next, as one opened through it.
void DesktopTest::recentProjectSetsOpenFolder()
{
    QTemporaryDir home;
    const QString settings = home.filePath(QStringLiteral("Veltrano.conf"));
    for (const char *d : {"program", "Documents", "cards", "old"})
        QDir(home.path()).mkdir(QString::fromLatin1(d));
    const QString card = home.filePath(QStringLiteral("old/card.qso"));
    Program maker;
    QVERIFY(maker.w().saveProjectTo(card));
    {
        Start first(home.filePath(QStringLiteral("program")), settings, home.filePath(QStringLiteral("Documents")));
        first.fake.files = {card};
        first.trigger("open_data");
        first.fake.files = {home.filePath(QStringLiteral("cards/other.qso"))};
        // The save is the latest choice of a project file, so it sets the remembered folder to
        // "cards".
        first.trigger("save_data"); // the dialogs' folder is now "cards"
    }
    Start second(home.filePath(QStringLiteral("program")), settings, home.filePath(QStringLiteral("Documents")));
    emit second.window->findChild<QMenu *>(QStringLiteral("recent_projects"))->aboutToShow();
    // At the second start the list is other.qso and then card.qso, so place 1 is the card in
    // "old".
    second.window->findChild<QAction *>(QStringLiteral("recent_projects(1)"))->trigger();
    QTRY_COMPARE(second.window->recentProjects().first(), card);
    second.fake.files = {QString()};
    second.trigger("open_data");
    // Opening from the recent list overrides the "cards" folder left by the save; Open now starts
    // in "old".
    QCOMPARE(second.fake.fileRequests.back().request.directory, home.filePath(QStringLiteral("old")));
}

// Ctrl+P opens the print dialog on the user's paper (from the locale), whatever the printer's
// own default, and the job bears the project's name.
void DesktopTest::printDialogOpensOnUsersPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("expected");
    QTest::newRow("A4") << int(Paper::A4) << int(QPageSize::A4);
    QTest::newRow("Letter") << int(Paper::Letter) << int(QPageSize::Letter);
}
void DesktopTest::printDialogOpensOnUsersPaper()
{
    QFETCH(int, paper);
    QFETCH(int, expected);
    QTemporaryDir dir;
    // Writes a small option file into the program folder before the window starts.
    writeAll(dir.filePath(QStringLiteral("opt.opt")), "1\r\n");
    FakePrompts prompts;
    AppContext ctx{dir.path(), &prompts};
    // The paper comes from the context, so both rows exercise the dialog independently of any
    // printer's default.
    ctx.paper = Paper(paper);
    MainWindow w(ctx);
    w.startUp();
    pressKeys(w, QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(prompts.printDialogs, 1);
    // The print dialog is offered the QPageSize that matches the user's paper, A4 or Letter.
    QCOMPARE(int(prompts.printOffered[0].id()), expected);
    QCOMPARE(prompts.printDocNames[0], u8("Новый"));
    const QString project = dir.filePath(QStringLiteral("Field Day 2024.qso"));
    QVERIFY(w.saveProjectTo(project));
    pressKeys(w, QKeySequence(QStringLiteral("Ctrl+P")));
    // The job name is the project file's base name without ".qso", spaces and all; unsaved, it is
    // "Новый".
    QCOMPARE(prompts.printDocNames[1], QStringLiteral("Field Day 2024"));
}

void DesktopTest::pictureDialogOffersPng()
{
    Program prog;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString png = prog.path(QStringLiteral("photo.png"));
    QVERIFY(img.save(png, "PNG"));
    prog.prompts.files = {png};
    prog.find<QAction>(QStringLiteral("foto"))->trigger();
    // The dialog's filter is turned into Qt's ";;"-separated name-filter string: it starts with
    // all pictures, offers PNG on its own, and ends with all files.
    const QStringList filters = qtNameFilters(prog.prompts.fileRequests[0].request.filter).split(QStringLiteral(";;"));
    QCOMPARE(filters.first(), u8("Все рисунки (*.jpg *.jpeg *.bmp *.gif *.png)"));
    QVERIFY(filters.contains(u8("PNG-рисунок (*.png)")));
    QCOMPARE(filters.last(), u8("Все файлы (*)"));
    QCOMPARE(prog.p().pictpath, png);
    // A red top-left pixel shows that the chosen PNG was loaded as the background, not just that
    // its path was stored.
    QCOMPARE(prog.p().background.pixelColor(0, 0), QColor(Qt::red));
}

// "Печать…" through the print dialog's seam on a PDF printer: the sheet with the designer's
// count, landscape, one page per copy; cancelled, nothing is printed.
void DesktopTest::printDialogPrintsOnPdfPrinter()
{
    if (popplerMissing())
        QSKIP("poppler-utils is not installed");
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    DesignerWindow *d = openDesigner(prog);
    // Three cards per sheet, set in the designer, is the count the printed sheet must use.
    d->cardsPerSheet()->setEditText(QStringLiteral("3"));
    prog.w().closeDesigner();

    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+P")));
    // No PDF target is queued, so the fake print dialog counts as cancelled. It was opened once
    // and no message followed.
    QCOMPARE(prog.prompts.printDialogs, 1); // cancelled: nothing happens
    QVERIFY(prog.prompts.messages.empty());

    const QString pdf = prog.path(QStringLiteral("printed.pdf"));
    prog.prompts.printToPdf = pdf;
    // Two copies of a three-card sheet should give two pages and six occurrences of the sample's
    // call sign, three on each page.
    prog.prompts.printCopies = 2;
    pressKeys(prog.w(), QKeySequence(QStringLiteral("Ctrl+P")));
    QVERIFY(prog.prompts.messages.empty());
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(pdfInfo(pdf, "Pages:"), QStringLiteral("2"));
    const QSizeF size = pageSize(pdf);
    // A width greater than the height means the page is landscape.
    QVERIFY(size.width() > size.height());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished();
    QCOMPARE(QString::fromUtf8(text.readAllStandardOutput()).count(QStringLiteral("QQ1ABC")), 6);

    // The sheet exported as a PDF on the same paper is the same page.
    const QString exported = prog.path(QStringLiteral("sheet.pdf"));
    prog.prompts.files = {exported};
    // Choosing filter 2 selects the PDF type in the export dialog. The paper item copies whichever
    // size the printer used, so the two PDFs can be compared.
    prog.prompts.filters = {2}; // PDF
    prog.prompts.items = {samePageSize(size, kA4Landscape) ? QStringLiteral("A4") : QStringLiteral("Letter")};
    prog.find<QAction>(QStringLiteral("export_sheet"))->trigger();
    QVERIFY(prog.prompts.messages.empty());
    QVERIFY(samePageSize(pageSize(exported), size));
    const QImage direct = pdfPage(pdf), fromFile = pdfPage(exported);
    QCOMPARE(fromFile.size(), direct.size());
    int differ = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x)
            differ += qAbs(qGray(direct.pixel(x, y)) - qGray(fromFile.pixel(x, y))) > 64;
    // Fewer than one pixel in 500 may differ by more than 64 grey levels. At 48 dpi on A4
    // landscape that is roughly 222,700 pixels, allowing about 445.
    QVERIFY2(differ < direct.width() * direct.height() / 500, qPrintable(QString::number(differ)));
}

void DesktopTest::sheetPdfOnPaper_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("A4") << "A4" << kA4Landscape;
    QTest::newRow("Letter") << "Letter" << kLetterLandscape;
}

// The menu's sheet PDF is a landscape page of real paper with the sheet where a printer puts
// it: 200 and 400 twips off the printable corner, 10 points in from the paper's edges.
void DesktopTest::sheetPdfOnPaper()
{
    QFETCH(QString, paper);
    QFETCH(QSizeF, points);
    if (popplerMissing())
        QSKIP("poppler-utils is not installed");
    Program prog;
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    const QString pdf = prog.path(QStringLiteral("sheet.pdf"));
    prog.prompts.files = {pdf};
    prog.prompts.filters = {2};
    prog.prompts.items = {paper};
    prog.find<QAction>(QStringLiteral("export_sheet"))->trigger();
    QVERIFY(prog.prompts.messages.empty());
    // The export asks for the paper from a list offering exactly A4 and Letter, in that order.
    QCOMPARE(prog.prompts.itemRequests.at(0).items, (QStringList{QStringLiteral("A4"), QStringLiteral("Letter")}));
    QVERIFY2(samePageSize(pageSize(pdf), points), qPrintable(pdfInfo(pdf, "Page size:")));
    // The card's ink starts at the first slot: 10 sheet pixels in from the sheet's corner.
    const QImage page = pdfPage(pdf, 96);
    QRect ink;
    // The ink box is the union of every pixel darker than grey level 200, so its top-left corner
    // is where printing starts.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200)
                ink |= QRect(x, y, 1, 1);
    // At 96 dpi, 10 points is 13.33 pixels, and 15 twips make one pixel. So left is 13.33 + 13.33
    // = 26.67 and top is 13.33 + 26.67 = 40. Adding the 10-pixel slot inset gives 36.67 and 50,
    // each allowed 2 pixels of slack.
    const double left = 10 / 72.0 * 96 + 200 / 15.0, top = 10 / 72.0 * 96 + 400 / 15.0;
    QVERIFY2(qAbs(ink.left() - (left + 10)) <= 2 && qAbs(ink.top() - (top + 10)) <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(ink.left()).arg(ink.top())));
}

void DesktopTest::paperOnCommandLine_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("status");
    QTest::addColumn<QSizeF>("points");
    // The sheet export is the base that every row extends. Only the paper option and the locale
    // change from row to row.
    const QStringList sheet = {QStringLiteral("--sheet"), QStringLiteral("2")};
    QTest::newRow("a4") << sheet + QStringList{QStringLiteral("--paper"), QStringLiteral("a4")} << "en_US.UTF-8" << 0 << kA4Landscape;
    QTest::newRow("letter") << sheet + QStringList{QStringLiteral("--paper"), QStringLiteral("letter")} << "ru_RU.UTF-8" << 0 << kLetterLandscape;
    QTest::newRow("US default") << sheet << "en_US.UTF-8" << 0 << kLetterLandscape;
    QTest::newRow("Canada default") << sheet << "en_CA.UTF-8" << 0 << kLetterLandscape;
    QTest::newRow("Russia default") << sheet << "ru_RU.UTF-8" << 0 << kA4Landscape;
    QTest::newRow("Germany default") << sheet << "de_DE.UTF-8" << 0 << kA4Landscape;
    // An unknown paper name, or a paper given for a single-card export, must both end with status
    // 2.
    QTest::newRow("unknown paper") << sheet + QStringList{QStringLiteral("--paper"), QStringLiteral("a5")} << "en_US.UTF-8" << 2 << QSizeF();
    QTest::newRow("card, not sheet") << QStringList{QStringLiteral("--paper"), QStringLiteral("a4")} << "en_US.UTF-8" << 2 << QSizeF();
}

void DesktopTest::paperOnCommandLine()
{
    QFETCH(QStringList, extra);
    QFETCH(QString, lang);
    QFETCH(int, status);
    QFETCH(QSizeF, points);
    if (popplerMissing())
        QSKIP("poppler-utils is not installed");
    Program prog;
    const QString project = prog.path(QStringLiteral("card.qso"));
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    QVERIFY(prog.w().saveProjectTo(project));
    const QString pdf = prog.path(QStringLiteral("sheet.pdf"));
    // The program runs as a separate process under the row's locale, so the paper default comes
    // from the locale the same way it does for a user.
    const Run r = runProgramAt(QStringLiteral(VELTRANO_EXE),
                               QStringList{QStringLiteral("--export"), pdf, QStringLiteral("--project"), project} + extra, lang);
    QCOMPARE(r.status, status);
    if (status != 0) {
        // A refused run names the faulty option on stderr and leaves no PDF behind.
        QVERIFY(r.err.contains(QStringLiteral("--paper")));
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    QVERIFY2(samePageSize(pageSize(pdf), points), qPrintable(pdfInfo(pdf, "Page size:")));
}

void DesktopTest::colourDialogOpensAtCurrentColour()
{
    Program prog;
    QLineEdit *box = prog.box("Text1");
    box->setFocus();
    const QColor started = resolveColour(prog.p().elements[0].color);
    // The first dialog answers with a colour, and the second answers with nothing.
    prog.prompts.colours = {QColor(0x12, 0x80, 0xF0), std::nullopt};
    prog.find<QAction>(QStringLiteral("color"))->trigger();
    // The first dialog starts at the element's own resolved colour, not at a fixed default.
    QCOMPARE(prog.prompts.colourInitials.at(0), started);
    prog.find<QAction>(QStringLiteral("color"))->trigger();
    // The second dialog starts at the colour picked in the first, which shows that the pick was
    // applied to the element.
    QCOMPARE(prog.prompts.colourInitials.at(1), QColor(0x12, 0x80, 0xF0));
    // Another element opens at its own.
    prog.box("Text2")->setFocus();
    prog.find<QAction>(QStringLiteral("color"))->trigger();
    // A different element starts at its own colour, not at the last one picked.
    QCOMPARE(prog.prompts.colourInitials.at(2), resolveColour(prog.p().elements[1].color));
}

void DesktopTest::fontFaceOfItsOwnKept_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("bold");
    // Styles that are separate faces, Condensed and ExtraLight, are folded into the stored face
    // name. Bold becomes the bold flag instead, so "Condensed Bold" is stored as the condensed
    // face with bold set.
    QTest::newRow("condensed") << "DejaVu Sans" << "Condensed" << "DejaVu Sans Condensed" << false;
    QTest::newRow("condensed bold") << "DejaVu Sans" << "Condensed Bold" << "DejaVu Sans Condensed" << true;
    QTest::newRow("light") << "DejaVu Sans" << "ExtraLight" << "DejaVu Sans ExtraLight" << false;
    QTest::newRow("plain bold") << "DejaVu Sans" << "Bold" << "DejaVu Sans" << true;
}

// A style that is a face of its own is kept in the card's face name and drawn again after a
// save and a load; the dialog opens on it again.
void DesktopTest::fontFaceOfItsOwnKept()
{
    QFETCH(QString, family);
    QFETCH(QString, style);
    QFETCH(QString, stored);
    QFETCH(bool, bold);
    // The rows need the DejaVu family with the exact style installed; otherwise the test is
    // skipped.
    if (!QFontDatabase::styles(family).contains(style))
        QSKIP("the DejaVu fonts are not installed");
    Program prog;
    prog.box("Text1")->setFocus();
    prog.prompts.fonts = {QFontDatabase::font(family, style, 12)};
    prog.find<QAction>(QStringLiteral("font_sign"))->trigger();
    QCOMPARE(prog.p().elements[0].font_name, stored);
    QCOMPARE(prog.p().elements[0].bold, bold);

    const QString path = prog.path(QStringLiteral("card.qso"));
    QVERIFY(prog.w().saveProjectTo(path));
    Program again;
    QVERIFY(again.w().openProject(path));
    const CardElement &e = again.p().elements[0];
    QCOMPARE(e.font_name, stored);
    QFont drawn;
    // After a save and a load, the stored name and flags are drawn the way a card draws them. At
    // 20 points the matched style must be the style first picked.
    setCardFace(drawn, e.font_name, e.bold, e.italic);
    drawn.setPointSize(20);
    QCOMPARE(QFontInfo(drawn).styleName(), style);

    again.box("Text1")->setFocus();
    again.find<QAction>(QStringLiteral("font_sign"))->trigger();
    const QFont preset = again.prompts.fontInitials.at(0);
    // The font dialog opens on the same face, rebuilt from its family and style into the stored
    // name.
    QCOMPARE(faceName(preset.family(), QFontInfo(preset).styleName()), stored);
    // The dialog title does not say the face was replaced, so the face was found as it was stored.
    QVERIFY(!again.prompts.fontTitles.at(0).contains(u8("заменён")));
}

QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
