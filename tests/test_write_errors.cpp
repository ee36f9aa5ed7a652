// A write that fails names a reason the user can act on, the same reason from every place that
// writes (the project, the exports, the designer's and the preview's "Сохранить", `--export`),
// the old file stays whole and nothing half-written is left.
#include "test_support.h"
#include "small_disk.h"

#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "ui/output/card_output.h"

#include <QAction>
#include <QDir>
#include <QPushButton>

using namespace veltrano;
using namespace veltrano::test;

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }

// Where the write is sent, prepared for the case: the folder to write into and why a case
// cannot run here (empty: it can).
struct Target {
    // Owns the FullDisk for as long as the Target lives, so the mounted medium stays available to
    // the test that prepared it.
    std::unique_ptr<FullDisk> disk;
    QString folder;
    // A non-empty text makes the caller skip the case with it as the reason.
    QString skip;
};

// Where a file is left, it has the very name the write is aimed at (`suffix` included).
Target prepare(const QString &cause, const QTemporaryDir &dir, const QString &suffix)
{
    Target t;
    // Both disk causes share FullDisk; the constructor's flag is true only for the read-only case.
    if (cause == u"full disk" || cause == u"read-only medium") {
        t.disk = std::make_unique<FullDisk>(cause == u"read-only medium");
        // Without a mounted disk there is nothing to write into, so the folder stays empty and
        // only the skip reason is set.
        if (!t.disk->mounted()) {
            t.skip = t.disk->why();
            return t;
        }
        t.folder = t.disk->path(QString());
        // The old file is written before fill(), so it exists while the disk has no room left; the
        // tests then check it is still whole.
        writeAll(QDir(t.folder).filePath(QStringLiteral("card.out") + suffix), "the old file");
        t.disk->fill();
    } else if (cause == u"no permission") {
        // The superuser passes permission checks, so the write would succeed and the case would
        // prove nothing.
        if (::geteuid() == 0) {
            t.skip = QStringLiteral("the superuser may write anywhere");
            return t;
        }
        QDir(dir.path()).mkdir(QStringLiteral("locked"));
        t.folder = dir.filePath(QStringLiteral("locked"));
        writeAll(QDir(t.folder).filePath(QStringLiteral("card.out") + suffix), "the old file");
        // Permissions are cut only after the old file is in place: the owner may still list and
        // enter the folder but no longer create files in it.
        QFile::setPermissions(t.folder, QFile::ReadOwner | QFile::ExeOwner);
    } else if (cause == u"folder missing") {
        // Two levels that do not exist, and nothing creates them, so the write has no folder to
        // land in.
        t.folder = dir.filePath(QStringLiteral("gone/away"));
    } else {
        // "name too long", and any other cause, writes into the temporary folder itself; the fault
        // comes from the file name.
        t.folder = dir.path();
    }
    return t;
}

QString fileIn(const QString &cause, const Target &t, const QString &suffix)
{
    // 300 characters plus the suffix is far longer than common file systems allow for a single
    // name; other causes use card.out plus the suffix, matching the old file prepare() left.
    const QString name = cause == u"name too long" ? QString(300, u'x') + suffix : QStringLiteral("card.out") + suffix;
    return QDir(t.folder).filePath(name);
}

QStringList entries(const QString &folder)
{
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would still
    // change the listing.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Shared rows for the core and command-line tests: kind is the WriteError value as an int, words
// the Russian window text, line the English command-line text.
void addCauses()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("words"); // in the windows
    QTest::addColumn<QString>("line");  // on the command line
    QTest::newRow("full disk") << "full disk" << int(WriteError::NoSpace) << u8("на диске нет свободного места")
                               << "no space left on the disk";
    QTest::newRow("read-only medium") << "read-only medium" << int(WriteError::ReadOnly)
                                      << u8("диск или носитель доступен только для чтения")
                                      << "the disk or medium is read-only";
    QTest::newRow("no permission") << "no permission" << int(WriteError::NoPermission)
                                   << u8("нет прав на запись в эту папку или в этот файл") << "no permission to write there";
    QTest::newRow("folder missing") << "folder missing" << int(WriteError::NoFolder) << u8("такой папки нет")
                                    << "no such folder";
    QTest::newRow("name too long") << "name too long" << int(WriteError::NameTooLong) << u8("слишком длинное имя файла")
                                   << "the file name is too long";
}
} // namespace

class WriteErrorsTest : public QObject {
    Q_OBJECT
private slots:
    void coreNamesTheCause_data() { addCauses(); }
    void coreNamesTheCause();
    void longestNameIsWritten();
    void everyWindowSaysWhy_data();
    void everyWindowSaysWhy();
    void commandLineSaysWhy_data() { addCauses(); }
    void commandLineSaysWhy();
};

void WriteErrorsTest::coreNamesTheCause()
{
    QFETCH(QString, cause);
    QFETCH(int, kind);
    QTemporaryDir dir;
    const Target t = prepare(cause, dir, QString());
    if (!t.skip.isEmpty())
        QSKIP(qPrintable(t.skip));
    const QString path = fileIn(cause, t, QString());
    const QStringList before = entries(t.folder);
    // The synced and unsynced writes must both report the same kind and carry the system's own
    // text.
    for (bool synced : {true, false}) {
        const WriteResult r = writeFileAtomically(path, QByteArray(20000, 'n'), synced);
        QCOMPARE(int(r.error), kind);
        QVERIFY(!r.systemText.isEmpty());
    }
    // An unchanged listing means no temporary file and no partial new file was left behind.
    QCOMPARE(entries(t.folder), before);
    // Only the causes that left an old file have one to compare; "folder missing" and "name too
    // long" do not.
    if (QFileInfo::exists(path))
        QCOMPARE(readAll(path), QByteArray("the old file"));
}

// The temporary file beside it never makes a name the system takes too long.
void WriteErrorsTest::longestNameIsWritten()
{
    QTemporaryDir dir;
    // 251 x's plus ".png" make a 255-character name, so any longer temporary name beside it would
    // be refused.
    const QString path = dir.filePath(QString(251, u'x') + QStringLiteral(".png"));
    QVERIFY(writeFileAtomically(path, "bytes").ok());
    QCOMPARE(readAll(path), QByteArray("bytes"));
    // One entry means the temporary file did not remain after the write.
    QCOMPARE(entries(dir.path()).size(), 1);
}

void WriteErrorsTest::everyWindowSaysWhy_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("words");
    // Five places times two causes gives ten rows.
    for (const char *place : {"project", "export card", "export sheet", "designer save", "preview save"})
        for (const auto &[cause, words] :
             {std::pair{"full disk", "на диске нет свободного места"}, std::pair{"folder missing", "такой папки нет"}})
            QTest::addRow("%s, %s", place, cause) << QString::fromLatin1(place) << QString::fromLatin1(cause) << u8(words);
}

void WriteErrorsTest::everyWindowSaysWhy()
{
    QFETCH(QString, place);
    QFETCH(QString, cause);
    QFETCH(QString, words);
    Program prog;
    // The suffix is passed to prepare() too, so the old file carries exactly the name each place
    // writes to.
    const QString suffix = place == u"project"           ? QStringLiteral(".qso")
                           : place.startsWith(u"export") ? QStringLiteral(".png")
                                                         : QStringLiteral(".bmp");
    const Target t = prepare(cause, prog.dir, suffix);
    if (!t.skip.isEmpty())
        QSKIP(qPrintable(t.skip));
    prog.find<QAction>(QStringLiteral("sample"))->trigger();
    const QString path = fileIn(cause, t, suffix);
    if (place == u"project" || place.startsWith(u"export")) {
        prog.prompts.files = {path};
        prog.find<QAction>(place == u"project" ? QStringLiteral("save_data")
                           : place == u"export card" ? QStringLiteral("export_card")
                                                     : QStringLiteral("export_sheet"))
            ->trigger();
    } else {
        DesignerWindow *d = openDesigner(prog);
        QWidget *window = d;
        if (place == u"preview save") {
            // Clicking Command1 in the designer makes its output hold a preview window; that
            // window's Command3 is the save under test.
            d->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            window = d->output().previewWindow();
            QVERIFY(window);
        }
        prog.prompts.files = {path};
        window->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
    }
    // Exactly one warning is shown for the failed write.
    QCOMPARE(prog.prompts.messages.size(), std::size_t(1));
    const AskedMessage &m = prog.prompts.messages[0];
    QVERIFY2(m.text.endsWith(words), qPrintable(m.text));
    QCOMPARE(m.icon, MessageIcon::Warning);
    // With no folder nothing may appear; on a full disk the old file must keep its earlier bytes.
    if (cause == u"folder missing")
        QVERIFY(!QFileInfo::exists(path));
    else
        QCOMPARE(readAll(path), QByteArray("the old file"));
}

void WriteErrorsTest::commandLineSaysWhy()
{
    QFETCH(QString, cause);
    QFETCH(QString, line);
    QTemporaryDir dir;
    CardProject card = CardProject::initial();
    card.winver = QStringLiteral("1");
    const QString project = dir.filePath(QStringLiteral("card.qso"));
    writeAll(project, writeProject(card));
    const Target t = prepare(cause, dir, QStringLiteral(".png"));
    if (!t.skip.isEmpty())
        QSKIP(qPrintable(t.skip));
    const QString out = fileIn(cause, t, QStringLiteral(".png"));
    // Checked before the run, because only an existing old file can be compared once the export
    // has failed.
    const bool hadOne = QFileInfo::exists(out);
    // The export runs as a separate process, so the status and the error stream are what a
    // command-line user sees.
    const Run r = runProgramAt(QStringLiteral(VELTRANO_EXE), {QStringLiteral("--export"), out, QStringLiteral("--project"), project});
    QVERIFY(r.status != 0);
    QVERIFY2(r.err.contains(line), qPrintable(r.err));
    if (hadOne)
        QCOMPARE(readAll(out), QByteArray("the old file"));
    // The placeholder picture path of a new card names no file: nothing is said about it.
    QVERIFY2(!r.err.contains(QStringLiteral("background")), qPrintable(r.err));
}

QTEST_MAIN(WriteErrorsTest)
#include "test_write_errors.moc"
