#pragma once
// Every modal question the program asks goes through here: the program answers with the Qt
// dialogs, tests with a scripted fake that also records what was asked.
#include "ui/common/app_context.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace veltrano {

// What a file dialog is for: each kind starts in the folder last used for it.
enum class FileKind { Other, Projects, Pictures, Logs, Exports };

struct FileRequest {
    QString title;          // empty: the platform's default title
    QString filter;         // "Description (*.ext)|*.ext|..." as the program states it
    QString defaultSuffix;  // added to a name typed without one
    QString directory;      // starting folder, empty for the dialog's own choice
    int selectedFilter = 0; // the filter selected when the dialog opens
    FileKind kind = FileKind::Other;
};

// A save dialog's answer where the chosen filter matters: an empty path when the user cancelled.
struct SavedFile {
    QString path;
    int filter = 0;
};

// What a print job asks the dialog: its title (which states the sheets to print), and the
// number of sheets, which the dialog's page range chooses from; 0: no range to choose.
struct PrintRequest {
    QString title;
    int sheets = 0;
};

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel };
enum class Answer { Yes, No, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;
    // The chosen path, or empty when the user cancelled.
    virtual QString openFile(QWidget *parent, const FileRequest &request) = 0;
    // Asks before replacing an existing file.
    virtual QString saveFile(QWidget *parent, const FileRequest &request) = 0;
    // The same, with the filter the user left selected; the default suffix follows that filter.
    virtual SavedFile saveFileAs(QWidget *parent, const FileRequest &request) = 0;
    // One of `items`, `current` preselected; none when the user cancelled.
    virtual std::optional<QString> chooseItem(QWidget *parent, const QString &title, const QString &label,
                                              const QStringList &items, int current) = 0;
    // A line the user types, `initial` offered; none when the user cancelled. Prompts without
    // a text box offer `initial` as the one item to choose.
    virtual std::optional<QString> enterText(QWidget *parent, const QString &title, const QString &label,
                                             const QString &initial)
    {
        return chooseItem(parent, title, label, {initial}, 0);
    }
    // True when the user answered OK.
    virtual bool message(QWidget *parent, const QString &title, const QString &text, MessageIcon icon,
                         MessageButtons buttons) = 0;
    // A question answered "Да", "Нет" or "Отмена"; closing the box is "Отмена". Prompts that
    // offer only two answers treat OK as "Да".
    virtual Answer askYesNoCancel(QWidget *parent, const QString &title, const QString &text)
    {
        return message(parent, title, text, MessageIcon::Question, MessageButtons::OkCancel) ? Answer::Yes
                                                                                             : Answer::Cancel;
    }
    // `title` names the face the element asks for and the face that draws it; empty: the
    // dialog's own title.
    virtual std::optional<QFont> font(QWidget *parent, const QFont &initial, const QString &title) = 0;
    // Opens at `initial`, the colour the element has now.
    virtual std::optional<QColor> colour(QWidget *parent, const QColor &initial) = 0;
    // The print dialog (printer, copies, paper, orientation, and a page range where the job has
    // pages to choose from) on `printer`; false when cancelled.
    virtual bool setUpPrinter(QWidget *parent, QPrinter &printer, const PrintRequest &request = {})
    {
        (void)parent, (void)printer, (void)request;
        return false;
    }
    // A file of `kind` the user chose without a file dialog (from the recent projects): the next
    // dialog of that kind starts in its folder, as after one chosen there.
    virtual void fileChosen(FileKind kind, const QString &path) { (void)kind, (void)path; }
    // A folder, or empty when the user cancelled (and where no folder can be asked for).
    virtual QString folder(QWidget *parent, const QString &title, const QString &start)
    {
        (void)parent, (void)title, (void)start;
        return {};
    }
};

class QtPrompts final : public Prompts {
public:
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
};

// "Desc (*.a)|*.a|All|*.*" as a Qt name filter list.
QString qtNameFilters(const QString &filter);

} // namespace veltrano
