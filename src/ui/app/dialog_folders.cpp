/*
 * Wraps another Prompts object. File dialogs start in the folder last chosen for that kind of
 * file, and each non-empty choice is recorded in memory and, when a settings file is given, in
 * that INI file under a per-kind key. Every other prompt is passed straight to the wrapped object.
 * The in-memory value is checked first, so the settings file is read only for a kind not yet
 * chosen in this run.
 */
#include "ui/app/dialog_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace veltrano {

namespace {
// Other, and any value without a case, falls through to one shared key.
const char *settingsKey(FileKind kind)
{
    switch (kind) {
    case FileKind::Projects: return "folders/projects";
    case FileKind::Pictures: return "folders/pictures";
    case FileKind::Logs: return "folders/logs";
    case FileKind::Exports: return "folders/exports";
    case FileKind::Other: break;
    }
    return "folders/other";
}
} // namespace

DialogFolders::DialogFolders(Prompts *inner, QString programDir, QString documentsDir, QString settingsFile)
    : m_inner(inner), m_programDir(std::move(programDir)), m_documentsDir(std::move(documentsDir)),
      m_settingsFile(std::move(settingsFile))
{
}

QString DialogFolders::lastFolder(FileKind kind) const
{
    // Indexed by the enum's value into the per-run array.
    const QString &now = m_lastFolder[int(kind)];
    if (!now.isEmpty() || m_settingsFile.isEmpty())
        return now;
    // Read afresh on each call from a new QSettings on the same file, which sees what remember
    // wrote.
    const QString kept = QSettings(m_settingsFile, QSettings::IniFormat).value(QLatin1String(settingsKey(kind))).toString();
    // A folder since removed (an unplugged stick) is not offered.
    return QFileInfo(kept).isDir() ? kept : QString();
}

FileRequest DialogFolders::placed(const FileRequest &request) const
{
    FileRequest r = request;
    // A request that names the program's own folder is treated as naming none, so dialogs never
    // start there.
    const bool ownChoice = r.directory.isEmpty() || QDir(r.directory) == QDir(m_programDir);
    if (!ownChoice)
        return r;
    const QString last = lastFolder(r.kind);
    if (!last.isEmpty())
        r.directory = last;
    else if (!m_documentsDir.isEmpty())
        r.directory = m_documentsDir;
    return r;
}

QString DialogFolders::remember(FileKind kind, const QString &chosen)
{
    if (chosen.isEmpty())
        return chosen;
    // The folder of the chosen file is what is kept: choosing /a/b/card.qso remembers /a/b.
    const QString folder = QFileInfo(chosen).absolutePath();
    m_lastFolder[int(kind)] = folder;
    if (!m_settingsFile.isEmpty())
        QSettings(m_settingsFile, QSettings::IniFormat).setValue(QLatin1String(settingsKey(kind)), folder);
    // Returns its input unchanged, so a dialog call can be wrapped in it directly.
    return chosen;
}

QString DialogFolders::openFile(QWidget *parent, const FileRequest &request)
{
    return remember(request.kind, m_inner->openFile(parent, placed(request)));
}

QString DialogFolders::folder(QWidget *parent, const QString &title, const QString &start)
{
    // A folder for exported files (the cards of a log).
    if (!start.isEmpty())
        return m_inner->folder(parent, title, start);
    const QString last = lastFolder(FileKind::Exports);
    const QString chosen = m_inner->folder(parent, title, last.isEmpty() ? m_documentsDir : last);
    if (!chosen.isEmpty())
        remember(FileKind::Exports, QDir(chosen).filePath(QStringLiteral("x")));
    return chosen;
}

QString DialogFolders::saveFile(QWidget *parent, const FileRequest &request)
{
    return remember(request.kind, m_inner->saveFile(parent, placed(request)));
}

SavedFile DialogFolders::saveFileAs(QWidget *parent, const FileRequest &request)
{
    SavedFile chosen = m_inner->saveFileAs(parent, placed(request));
    // Only the path is remembered; the rest of the SavedFile result is passed back untouched.
    remember(request.kind, chosen.path);
    return chosen;
}

std::optional<QString> DialogFolders::chooseItem(QWidget *parent, const QString &title, const QString &label,
                                                 const QStringList &items, int current)
{
    return m_inner->chooseItem(parent, title, label, items, current);
}

std::optional<QString> DialogFolders::enterText(QWidget *parent, const QString &title, const QString &label,
                                                const QString &initial)
{
    return m_inner->enterText(parent, title, label, initial);
}

bool DialogFolders::message(QWidget *parent, const QString &title, const QString &text, MessageIcon icon,
                            MessageButtons buttons)
{
    return m_inner->message(parent, title, text, icon, buttons);
}

Answer DialogFolders::askYesNoCancel(QWidget *parent, const QString &title, const QString &text)
{
    return m_inner->askYesNoCancel(parent, title, text);
}

std::optional<QFont> DialogFolders::font(QWidget *parent, const QFont &initial, const QString &title)
{
    return m_inner->font(parent, initial, title);
}

std::optional<QColor> DialogFolders::colour(QWidget *parent, const QColor &initial)
{
    return m_inner->colour(parent, initial);
}

bool DialogFolders::setUpPrinter(QWidget *parent, QPrinter &printer, const PrintRequest &request)
{
    return m_inner->setUpPrinter(parent, printer, request);
}

} // namespace veltrano
