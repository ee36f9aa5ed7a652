#pragma once
// Shared by the widget tests: scripted prompts and a main window in a temporary program folder.
#include "ui/app/main_window.h"
#include "ui/common/prompts.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

namespace veltrano::test {

struct AskedMessage {
    QString title;
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
};

struct AskedFile {
    bool save;
    FileRequest request;
};

struct AskedItem {
    QString title;
    QStringList items;
    int current;
};

// Answers from queues, records every question.
class FakePrompts : public Prompts {
public:
    std::deque<QString> files;           // empty string: cancel
    std::deque<bool> messageAnswers;     // default: OK
    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<QColor>> colours;
    std::vector<AskedMessage> messages;
    std::vector<AskedFile> fileRequests;
    std::vector<QFont> fontInitials;
    std::vector<QString> fontTitles;
    std::deque<int> filters;                    // saveFileAs: default, the request's own
    std::deque<std::optional<QString>> items;   // chooseItem: default, the preselected item
    std::vector<AskedItem> itemRequests;
    std::deque<Answer> answers;                 // askYesNoCancel: default "Нет"
    std::vector<AskedMessage> questions;        // what askYesNoCancel asked
    std::vector<QColor> colourInitials;         // where the colour dialog opened
    // The print dialog: "printed" to this PDF file (empty: cancelled), with these copies.
    QString printToPdf;
    int printCopies = 1;
    int printDialogs = 0;
    std::optional<QPageSize> printPaper; // the paper chosen in the dialog; none: the printer's own
    std::vector<PrintRequest> printRequests; // what each print dialog was opened with
    std::vector<QPageSize> printOffered;     // the paper each opened on
    QStringList printDocNames;               // the job's name each opened with
    bool printAsOffered = false;             // OK on the printer the dialog opened on (a real queue)
    std::pair<int, int> printRange{0, 0};    // the sheets chosen (first, last); 0: all

    bool setUpPrinter(QWidget *, QPrinter &printer, const PrintRequest &request = {}) override
    {
        ++printDialogs;
        printRequests.push_back(request);
        printOffered.push_back(printer.pageLayout().pageSize());
        printDocNames << printer.docName();
        if (printRange.first > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(printRange.first, printRange.second);
        }
        if (printAsOffered)
            return true;
        if (printToPdf.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToPdf);
        printer.setCopyCount(printCopies);
        if (printPaper)
            printer.setPageSize(*printPaper);
        return true;
    }

    QString openFile(QWidget *, const FileRequest &r) override { return nextFile(false, r); }
    QString saveFile(QWidget *, const FileRequest &r) override { return nextFile(true, r); }
    SavedFile saveFileAs(QWidget *, const FileRequest &r) override
    {
        SavedFile f{nextFile(true, r), r.selectedFilter};
        if (!filters.empty()) {
            f.filter = filters.front();
            filters.pop_front();
        }
        return f;
    }
    std::optional<QString> chooseItem(QWidget *, const QString &title, const QString &, const QStringList &list,
                                      int current) override
    {
        itemRequests.push_back({title, list, current});
        std::optional<QString> answer = list.value(current);
        if (!items.empty()) {
            answer = items.front();
            items.pop_front();
        }
        return answer;
    }
    bool message(QWidget *, const QString &title, const QString &text, MessageIcon icon, MessageButtons b) override
    {
        messages.push_back({title, text, icon, b});
        if (messageAnswers.empty())
            return true;
        const bool a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    Answer askYesNoCancel(QWidget *, const QString &title, const QString &text) override
    {
        questions.push_back({title, text, MessageIcon::Question, MessageButtons::OkCancel});
        if (answers.empty())
            return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QFont> font(QWidget *, const QFont &initial, const QString &title) override
    {
        fontInitials.push_back(initial);
        fontTitles.push_back(title);
        if (fonts.empty())
            return std::nullopt;
        auto f = fonts.front();
        fonts.pop_front();
        return f;
    }
    std::optional<QColor> colour(QWidget *, const QColor &initial) override
    {
        colourInitials.push_back(initial);
        if (colours.empty())
            return std::nullopt;
        auto c = colours.front();
        colours.pop_front();
        return c;
    }

private:
    QString nextFile(bool save, const FileRequest &r)
    {
        fileRequests.push_back({save, r});
        if (files.empty())
            return {};
        const QString f = files.front();
        files.pop_front();
        return f;
    }
};

// A program folder with an optional opt.opt, and a main window started in it.
struct Program {
    QTemporaryDir dir;
    FakePrompts prompts;
    std::unique_ptr<MainWindow> window;
    QList<QPointer<QWidget>> earlier;

    explicit Program(const QByteArray &optBytes = "1\r\n", bool withOpt = true)
    {
        if (withOpt) {
            QFile f(dir.filePath(QStringLiteral("opt.opt")));
            f.open(QIODevice::WriteOnly);
            f.write(optBytes);
        }
        const auto before = QApplication::topLevelWidgets();
        window = std::make_unique<MainWindow>(AppContext{dir.path(), &prompts});
        for (QWidget *w : before)
            earlier.push_back(w);
        window->startUp();
    }
    ~Program()
    {
        // Windows the program opened on its own go with it.
        window.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QStringLiteral("Form")) && !earlier.contains(w))
                delete w;
    }
    MainWindow &w() { return *window; }
    CardProject &p() { return window->project(); }
    template <typename T = QWidget>
    T *find(const QString &name) { return window->findChild<T *>(name); }
    QLineEdit *box(const char *name) { return find<QLineEdit>(QString::fromLatin1(name)); }
    QString path(const QString &file) const { return dir.filePath(file); }
};

inline QWidget *topLevel(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromLatin1(name))
            return w;
    return nullptr;
}

struct Run {
    int status = -1; // -1: it crashed or did not finish
    QString out;
    QString err;
};

// The system's message locale for a program started by a test: the tests that read the
// command line's messages read its English translation, whatever the machine's own locale.
inline void setTestLocale(QProcessEnvironment &env, const QString &lang = QStringLiteral("en_US.UTF-8"))
{
    for (const char *v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("LANG"), lang);
}

// The program started as a script starts it: no display, no platform chosen, an English locale.
inline Run runProgramAt(const QString &exe, const QStringList &args, const QString &lang = QStringLiteral("en_US.UTF-8"))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    setTestLocale(env, lang);
    p.setProcessEnvironment(env);
    p.start(exe, args);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

} // namespace veltrano::test

#include "ui/designer/card_label.h"
#include "ui/designer/designer_window.h"
#include "ui/designer/line_widget.h"

#include <QPushButton>

namespace veltrano::test {

// The designer as the user opens it from the main window; it composes as it becomes active.
inline DesignerWindow *openDesigner(Program &prog)
{
    const int before = prog.w().existingDesigner() ? prog.w().existingDesigner()->compositions() : 0;
    prog.find<QPushButton>(QStringLiteral("Command2"))->click();
    DesignerWindow *d = prog.w().existingDesigner();
    if (d && !QTest::qWaitFor([&] { return d->compositions() > before; }, 2000))
        qWarning("the designer did not compose on activation");
    return d;
}

// The designer becoming the active window again (coming back from another window).
inline void reactivate(QWidget *w)
{
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(w, &e);
}

inline QLabel *designerLabel(DesignerWindow *d, const char *name)
{
    return d->findChild<QLabel *>(QString::fromLatin1(name));
}

} // namespace veltrano::test
