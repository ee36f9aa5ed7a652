#pragma once
// Where the file dialogs start: each kind of file (projects, pictures, logs, exports) in the
// folder where the user last chose one of that kind, remembered per user between runs; before
// any, in the user's documents folder, never in the program's own folder. Everything else passes
// through to the prompts it wraps unchanged.
#include "ui/common/prompts.h"

namespace veltrano {

class DialogFolders final : public Prompts {
public:
    // `settingsFile`: the per-user settings file that keeps the folders; empty: kept for this
    // run only. An empty documents folder leaves a request that names no folder as it was made.
    DialogFolders(Prompts *inner, QString programDir, QString documentsDir, QString settingsFile = {});

    QString openFile(QWidget *parent, const FileRequest &request) override;
    QString saveFile(QWidget *parent, const FileRequest &request) override;
    SavedFile saveFileAs(QWidget *parent, const FileRequest &request) override;
    std::optional<QString> chooseItem(QWidget *parent, const QString &title, const QString &label,
                                      const QStringList &items, int current) override;
    std::optional<QString> enterText(QWidget *parent, const QString &title, const QString &label,
                                     const QString &initial) override;
    bool message(QWidget *parent, const QString &title, const QString &text, MessageIcon icon,
                 MessageButtons buttons) override;
    Answer askYesNoCancel(QWidget *parent, const QString &title, const QString &text) override;
    std::optional<QFont> font(QWidget *parent, const QFont &initial, const QString &title) override;
    std::optional<QColor> colour(QWidget *parent, const QColor &initial) override;
    QString folder(QWidget *parent, const QString &title, const QString &start) override;
    bool setUpPrinter(QWidget *parent, QPrinter &printer, const PrintRequest &request = {}) override;
    void fileChosen(FileKind kind, const QString &path) override { remember(kind, path); }

    // The folder remembered for a kind, empty before any.
    QString lastFolder(FileKind kind) const;

private:
    FileRequest placed(const FileRequest &request) const;
    QString remember(FileKind kind, const QString &chosen);

    Prompts *m_inner;
    QString m_programDir;
    QString m_documentsDir;
    QString m_settingsFile;
    QString m_lastFolder[5]; // by FileKind, for this run
};

} // namespace veltrano
