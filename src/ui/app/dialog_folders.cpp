#include "ui/app/dialog_folders.h"

#include <QDir>
#include <QFileInfo>

namespace veltrano {

DialogFolders::DialogFolders(Prompts *inner, QString programDir, QString documentsDir)
    : m_inner(inner), m_programDir(std::move(programDir)), m_documentsDir(std::move(documentsDir))
{
}

FileRequest DialogFolders::placed(const FileRequest &request) const
{
    FileRequest r = request;
    const bool ownChoice = r.directory.isEmpty() || QDir(r.directory) == QDir(m_programDir);
    if (!m_documentsDir.isEmpty() && ownChoice)
        r.directory = m_lastFolder.isEmpty() ? m_documentsDir : m_lastFolder;
    return r;
}

QString DialogFolders::remember(const QString &chosen)
{
    if (!chosen.isEmpty())
        m_lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString DialogFolders::openFile(QWidget *parent, const FileRequest &request)
{
    return remember(m_inner->openFile(parent, placed(request)));
}

QString DialogFolders::folder(QWidget *parent, const QString &title, const QString &start)
{
    return m_inner->folder(parent, title, start.isEmpty() ? (m_lastFolder.isEmpty() ? m_documentsDir : m_lastFolder) : start);
}

QString DialogFolders::saveFile(QWidget *parent, const FileRequest &request)
{
    return remember(m_inner->saveFile(parent, placed(request)));
}

SavedFile DialogFolders::saveFileAs(QWidget *parent, const FileRequest &request)
{
    SavedFile chosen = m_inner->saveFileAs(parent, placed(request));
    remember(chosen.path);
    return chosen;
}

std::optional<QString> DialogFolders::chooseItem(QWidget *parent, const QString &title, const QString &label,
                                                 const QStringList &items, int current)
{
    return m_inner->chooseItem(parent, title, label, items, current);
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

std::optional<QColor> DialogFolders::colour(QWidget *parent) { return m_inner->colour(parent); }

} // namespace veltrano
