#pragma once
// Starting folders of the file dialogs for a program that may not use its own folder: a dialog
// that would open in the program's folder, or wherever the dialog likes, opens in the folder of
// the last file chosen, and before any in the user's documents folder. Everything else passes
// through to the prompts it wraps unchanged.
#include "ui/common/prompts.h"

namespace veltrano {

class DialogFolders final : public Prompts {
public:
    // An empty documents folder leaves every request as the program made it.
    DialogFolders(Prompts *inner, QString programDir, QString documentsDir);

    QString openFile(QWidget *parent, const FileRequest &request) override;
    QString saveFile(QWidget *parent, const FileRequest &request) override;
    SavedFile saveFileAs(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> chooseItem(QWidget *parent, const QString &title, const QString &label,
                                      const QStringList &items, int current) override;
    bool message(QWidget *parent, const QString &title, const QString &text, MessageIcon icon,
                 MessageButtons buttons) override;
    Answer askYesNoCancel(QWidget *parent, const QString &title, const QString &text) override;
    std::optional<QFont> font(QWidget *parent, const QFont &initial, const QString &title) override;
    std::optional<QColor> colour(QWidget *parent) override;
    QString folder(QWidget *parent, const QString &title, const QString &start) override;

private:
    FileRequest placed(const FileRequest &request) const;
    QString remember(const QString &chosen);

    Prompts *m_inner;
    QString m_programDir;
    QString m_documentsDir;
    QString m_lastFolder;
};

} // namespace veltrano
