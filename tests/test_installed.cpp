// Installed use: where the program keeps its files when its folder is read-only or it is an
// installed copy, what --version reports, and a project named on the command line. The package
// itself is checked by package.sh, the installed desktop files by installed_files.sh.
#include "app/app_start.h"
#include "ui/app/dialog_folders.h"
#include "ui/app/main_window.h"
#include "ui/output/card_output.h"
#include "test_support.h"

#include <QAction>
#include <QBuffer>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QPushButton>
#include <QRadioButton>

using namespace veltrano;
using namespace veltrano::test;

namespace {

// A temporary home folder with nothing of the caller's XDG settings, restored afterwards.
struct Home {
    QTemporaryDir dir;
    QByteArray oldHome = qgetenv("HOME");
    const char *xdg[4] = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS"};
    QByteArray oldXdg[4];

    Home()
    {
        for (int i = 0; i < 4; ++i) {
            oldXdg[i] = qgetenv(xdg[i]);
            qunsetenv(xdg[i]);
        }
        qputenv("HOME", dir.path().toLocal8Bit());
    }
    ~Home()
    {
        qputenv("HOME", oldHome);
        for (int i = 0; i < 4; ++i)
            if (!oldXdg[i].isNull())
                qputenv(xdg[i], oldXdg[i]);
    }
    QString path(const QString &rel) const { return dir.filePath(rel); }
    QString config() const { return path(QStringLiteral(".config/Veltrano")); }
    QString cache() const { return path(QStringLiteral(".cache/Veltrano")); }
};

// A copy of the program: the executable alone in a folder, or in <prefix>/bin beside the
// installed desktop entry; optionally without write permission.
struct ProgramCopy {
    QTemporaryDir root;
    QString dir;

    ProgramCopy(bool readOnly, bool installed)
    {
        dir = root.filePath(installed ? QStringLiteral("usr/bin") : QStringLiteral("veltrano"));
        QDir().mkpath(dir);
        QFile::copy(QStringLiteral(VELTRANO_EXE), exe());
        if (installed) {
            const QString apps = root.filePath(QStringLiteral("usr/share/applications"));
            QDir().mkpath(apps);
            writeAll(apps + u'/' + appId() + QStringLiteral(".desktop"), "[Desktop Entry]\n");
        }
        if (readOnly)
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                           | QFile::ReadOther | QFile::ExeOther);
    }
    ~ProgramCopy()
    {
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString exe() const { return dir + QStringLiteral("/veltrano"); }
};

// Every file under a folder with its size: a changed listing shows a write.
QStringList listing(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out << QDir(dir).relativeFilePath(it.filePath()) + u' ' + QString::number(it.fileInfo().size());
    }
    out.sort();
    return out;
}

QByteArray bmpBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The program as runVeltrano starts it, with scripted prompts in place of the Qt dialogs.
struct Started {
    FakePrompts fake;
    AppContext ctx;
    std::unique_ptr<DialogFolders> prompts;
    std::unique_ptr<MainWindow> window;
    QList<QPointer<QWidget>> earlier;

    explicit Started(const QString &programDir, const CommandLine &cl = {})
    {
        ctx = chooseFolders(programDir);
        prompts = std::make_unique<DialogFolders>(&fake, ctx.programDir, usersDocuments(), ctx.userSettingsFile);
        ctx.prompts = prompts.get();
        for (QWidget *w : QApplication::topLevelWidgets())
            earlier.push_back(w);
        window = std::make_unique<MainWindow>(ctx);
        startProgram(*window, cl);
    }
    ~Started()
    {
        window.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QStringLiteral("Form")) && !earlier.contains(w))
                delete w;
    }
    void trigger(const char *action) { window->findChild<QAction *>(QString::fromLatin1(action))->trigger(); }
};

void click(QWidget *parent, const char *name)
{
    auto *b = parent->findChild<QAbstractButton *>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class InstalledTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setAppIdentity(); }
    void folderChoice_data();
    void folderChoice();
    void runFromProgramFolder_data();
    void runFromProgramFolder();
    void versionWithoutDisplay_data();
    void versionWithoutDisplay();
    void commandLine_data();
    void commandLine();
    void projectOnCommandLine_data();
    void projectOnCommandLine();
};

void InstalledTest::folderChoice_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("documentsExist");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QString>("documents"); // relative to HOME

    QTest::newRow("own writable folder") << false << false << true << true << QString();
    QTest::newRow("read-only folder") << true << false << true << false << QStringLiteral("Documents");
    QTest::newRow("read-only, no documents folder") << true << false << false << false << QStringLiteral(".");
    // An installed copy leaves its prefix alone even where it could write there.
    QTest::newRow("installed, writable prefix") << false << true << true << false << QStringLiteral("Documents");
    QTest::newRow("installed, read-only") << true << true << true << false << QStringLiteral("Documents");
}

void InstalledTest::folderChoice()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, installed);
    QFETCH(bool, documentsExist);
    QFETCH(bool, beside);
    QFETCH(QString, documents);
    Home home;
    if (documentsExist)
        QDir().mkpath(home.path(QStringLiteral("Documents")));
    ProgramCopy copy(readOnly, installed);

    QCOMPARE(folderWritable(copy.dir), !readOnly);
    const AppContext ctx = chooseFolders(copy.dir);
    QCOMPARE(ctx.programDir, copy.dir);
    QCOMPARE(ctx.settingsFolder(), beside ? copy.dir : home.config());
    QCOMPARE(ctx.sheetFolder(), beside ? copy.dir : home.cache());
    QCOMPARE(ctx.documentsDir.isEmpty(), beside);
    if (!beside)
        QCOMPARE(QDir(ctx.documentsDir), QDir(home.path(documents)));
    // Choosing writes nothing anywhere.
    QVERIFY(!QFileInfo::exists(home.config()) && !QFileInfo::exists(home.cache()));
}

void InstalledTest::runFromProgramFolder_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("writable folder") << false;
}

// The settings dialog's OK, the next start, a capture shown by the preview, and the starting
// folders of the file dialogs, per user and per kind of file wherever the program is.
void InstalledTest::runFromProgramFolder()
{
    QFETCH(bool, readOnly);
    Home home;
    QDir().mkpath(home.path(QStringLiteral("Documents")));
    QDir().mkpath(home.path(QStringLiteral("cards")));
    QFile::copy(QStringLiteral(VELTRANO_TEST_DATA "/initial.qso"), home.path(QStringLiteral("cards/card.qso")));
    ProgramCopy copy(readOnly, false);
    const QStringList programFiles = listing(copy.dir);
    const QString settings = (readOnly ? home.config() : copy.dir) + QStringLiteral("/opt.opt");
    const QString sheet = (readOnly ? home.cache() : copy.dir) + QStringLiteral("/veltrano.bmp");

    {
        // First start: no settings anywhere, so the dialog comes first.
        Started first(copy.dir);
        QWidget *form4 = topLevel("Form4");
        QVERIFY(form4 && form4->isVisible());
        QVERIFY(!first.window->isVisible());
        click(form4, "Option2");
        click(form4, "Command1");
        QVERIFY(first.fake.messages.empty());
        QVERIFY(first.window->isVisible());
    }
    QCOMPARE(readAll(settings), QByteArray("2\r\n"));
    if (readOnly)
        QCOMPARE(listing(copy.dir), programFiles);
    else
        QCOMPARE(listing(copy.dir), QStringList{QStringLiteral("opt.opt 3")} + programFiles);

    Started next(copy.dir);
    QVERIFY(!topLevel("Form4") || !topLevel("Form4")->isVisible());
    QVERIFY(next.window->isVisible());
    QCOMPARE(next.window->project().winver, QStringLiteral("2"));

    // A capture for the preview writes the temporary sheet, and the preview shows that file.
    next.trigger("sample");
    click(next.window.get(), "Command2");
    DesignerWindow *designer = next.window->existingDesigner();
    QVERIFY(designer);
    QTRY_VERIFY(designer->compositions() > 0);
    click(designer, "Command1");
    QVERIFY(next.fake.messages.empty());
    QCOMPARE(QFileInfo(designer->output().sheetFilePath()).absoluteFilePath(), QFileInfo(sheet).absoluteFilePath());
    // The bytes today's writer gives the composed sheet.
    QCOMPARE(readAll(sheet), bmpBytes(designer->output().sheet()));
    PreviewWindow *preview = designer->output().previewWindow();
    QVERIFY(preview && preview->isVisible());
    const auto *image1 = preview->findChild<QLabel *>(QStringLiteral("Image1"));
    QTRY_VERIFY(!image1->pixmap().isNull()); // the preview reads the file when it paints
    QCOMPARE(image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             QImage(sheet).convertToFormat(QImage::Format_RGB32));

    // File dialogs: each kind in the documents folder until a file of its kind was chosen, then
    // in that file's folder, whether the program's folder is writable or not.
    next.fake.files = {QString(), home.path(QStringLiteral("cards/card.qso"))};
    next.trigger("foto");      // cancelled: no folder to remember
    next.trigger("open_data");
    next.trigger("save_data");
    click(designer, "Command3"); // the card image
    QCOMPARE(next.fake.fileRequests.size(), std::size_t(4));
    const QString documents = home.path(QStringLiteral("Documents"));
    const QString cards = home.path(QStringLiteral("cards"));
    const QStringList expected = {documents, documents, cards, documents};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(next.fake.fileRequests[std::size_t(i)].request.directory, expected[i]);

    if (readOnly) {
        QCOMPARE(listing(copy.dir), programFiles);
        QCOMPARE(listing(home.config()).size(), 2);
        QCOMPARE(listing(home.config()).at(1), QStringLiteral("opt.opt 3"));
    } else {
        QCOMPARE(listing(copy.dir).size(), programFiles.size() + 2);
        // Of the per-user folders only the settings that are the user's own: the recent
        // projects and the dialogs' folders.
        QCOMPARE(QDir(home.config()).entryList(QDir::Files), QStringList{QStringLiteral("Veltrano.conf")});
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral(".cache"))));
    }
    QVERIFY(listing(home.config()).at(0).startsWith(QStringLiteral("Veltrano.conf ")));
    QCOMPARE(QSettings(home.config() + QStringLiteral("/Veltrano.conf"), QSettings::IniFormat).value(QStringLiteral("recent/projects")).toStringList(),
             QStringList{home.path(QStringLiteral("cards/card.qso"))});
}

void InstalledTest::versionWithoutDisplay_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("installed");
    QTest::newRow("read-only folder") << true << false;
    QTest::newRow("writable folder") << false << false;
    QTest::newRow("installed") << false << true;
}

// --version from a copy of the program: the version and the chosen files, with no display to
// connect to, and nothing written.
void InstalledTest::versionWithoutDisplay()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, installed);
    Home home;
    ProgramCopy copy(readOnly, installed);
    const QStringList programFiles = listing(copy.dir);
    const bool beside = !readOnly && !installed;

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("HOME"), home.dir.path());
    setTestLocale(env); // the lines below are the English translation's
    p.setProcessEnvironment(env);
    p.start(copy.exe(), {QStringLiteral("--version")});
    QVERIFY(p.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(p.readAllStandardError()));

    const QStringList lines = out.split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("Veltrano ") + appVersion());
    QVERIFY2(lines.contains(QStringLiteral("settings: ") + (beside ? copy.dir : home.config()) + QStringLiteral("/opt.opt")),
             qPrintable(out));
    QVERIFY2(lines.contains(QStringLiteral("temporary sheet: ") + (beside ? copy.dir : home.cache())
                            + QStringLiteral("/veltrano.bmp")),
             qPrintable(out));
    QCOMPARE(lines.contains(QStringLiteral("desktop entry: not installed")), !installed);
    QCOMPARE(listing(copy.dir), programFiles);
    QCOMPARE(listing(home.dir.path()), QStringList());
}

void InstalledTest::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("version");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("error");

    QTest::newRow("nothing") << QStringList() << false << QString() << false;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << true << QString() << false;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << true << QString() << false;
    QTest::newRow("file") << QStringList{QStringLiteral("card.qso")} << false << QStringLiteral("card.qso") << false;
    QTest::newRow("file after --") << QStringList{QStringLiteral("--"), QStringLiteral("-card.qso")} << false
                                   << QStringLiteral("-card.qso") << false;
    QTest::newRow("two files") << QStringList{QStringLiteral("a.qso"), QStringLiteral("b.qso")} << false << QString()
                               << true;
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << false << QString() << true;
}

void InstalledTest::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(bool, version);
    QFETCH(QString, file);
    QFETCH(bool, error);
    const CommandLine cl = parseCommandLine(QStringList{QStringLiteral("veltrano")} + args);
    QCOMPARE(cl.version, version);
    QCOMPARE(cl.projectFile, file);
    QCOMPARE(!cl.error.isEmpty(), error);
}

void InstalledTest::projectOnCommandLine_data()
{
    QTest::addColumn<QByteArray>("settings"); // empty: no settings file
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");

    QTest::newRow("card.qso") << QByteArray("1\r\n") << QStringLiteral("card.qso") << true;
    QTest::newRow("card.qso behind the settings dialog") << QByteArray() << QStringLiteral("card.qso") << true;
    QTest::newRow("broken file") << QByteArray("1\r\n") << QStringLiteral("broken.qso") << false;
    QTest::newRow("missing file") << QByteArray("1\r\n") << QStringLiteral("missing.qso") << false;
}

// `veltrano NAME` typed in the folder that holds the file, after the start-up rules.
void InstalledTest::projectOnCommandLine()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, name);
    QFETCH(bool, opens);
    Home home;
    QTemporaryDir work;
    QFile::copy(QStringLiteral(VELTRANO_TEST_DATA "/initial.qso"), work.filePath(QStringLiteral("card.qso")));
    QByteArray broken = readAll(QStringLiteral(VELTRANO_TEST_DATA "/initial.qso"));
    broken.truncate(broken.size() / 2);
    writeAll(work.filePath(QStringLiteral("broken.qso")), broken);
    ProgramCopy copy(false, false);
    if (!settings.isEmpty())
        writeAll(copy.dir + QStringLiteral("/opt.opt"), settings);
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(work.path());

    Started s(copy.dir, parseCommandLine({QStringLiteral("veltrano"), name}));
    QDir::setCurrent(oldCwd);
    if (settings.isEmpty()) {
        QWidget *form4 = topLevel("Form4");
        QVERIFY(form4 && form4->isVisible());
        click(form4, "Command1");
    }
    QVERIFY(s.window->isVisible());
    const QString caption = QString::fromUtf8("Генератор QSL карточек, проект: ");
    if (opens) {
        QVERIFY(s.fake.messages.empty());
        QCOMPARE(s.window->windowTitle(), caption + name);
        QCOMPARE(s.window->project().s_form, 2); // positions wait for the designer
    } else {
        QCOMPARE(s.fake.messages.size(), std::size_t(1));
        QCOMPARE(s.fake.messages[0].text, QString::fromUtf8("Старый формат файла или ошибка файла."));
        QCOMPARE(s.window->windowTitle(), caption + QString::fromUtf8("Новый"));
        const CardProject initial = CardProject::initial();
        for (int i = 0; i < kElementCount; ++i)
            QCOMPARE(s.window->project().elements[std::size_t(i)].text, initial.elements[std::size_t(i)].text);
        QVERIFY(s.window->project().s_form != 2);
    }
}

QTEST_MAIN(InstalledTest)
#include "test_installed.moc"
