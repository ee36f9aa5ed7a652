/*
 * Builds the undo and redo actions that follow the card's history, and the event filters that
 * decide where a text box's undo keys go. makeUndoActions keeps both actions' texts and enabled
 * states in step with the history's QUndoStack signals. routeUndoToHistory installs HistoryBox,
 * which leaves the keys to those actions and rewires the line edit's context menu.
 * keepUndoKeysInBox installs OwnUndoBox instead, which keeps the keys and runs the line edit's own
 * undo. The naming functions turn element and log field table indexes into the texts of the
 * history's steps.
 */
#include "ui/common/history_keys.h"

#include "core/model/card_history.h"
#include "core/model/card_project.h"
#include "core/model/element_table.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace veltrano {

namespace {
const QList<QKeySequence> kUndoKeys = {QKeySequence(Qt::CTRL | Qt::Key_Z)};
const QList<QKeySequence> kRedoKeys = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};

// True for undo and redo alike, whether the key is the platform's standard sequence or one of the
// fixed lists above.
bool isUndoKey(const QKeyEvent *e)
{
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo))
        return true;
    const QKeySequence pressed(e->keyCombination());
    return kUndoKeys.contains(pressed) || kRedoKeys.contains(pressed);
}

class HistoryBox final : public QObject {
public:
    HistoryBox(QWidget *box, CardHistory &history)
        : QObject(box), m_box(qobject_cast<QLineEdit *>(box)), m_history(&history)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        // Ignoring a ShortcutOverride tells Qt the box does not want the key, so the shortcut
        // system delivers it to the window's actions.
        case QEvent::ShortcutOverride:
            // Not taken here: the window's shortcuts get the key.
            if (isUndoKey(static_cast<QKeyEvent *>(e))) {
                e->ignore();
                return true;
            }
            return false;
        // Returning true swallows the key, so the line edit's own undo never runs.
        case QEvent::KeyPress:
            // Reaches the box only when the window's action is disabled (nothing to undo).
            return isUndoKey(static_cast<QKeyEvent *>(e));
        // Closing the step makes the next typing in any box a new history entry.
        case QEvent::FocusOut:
            // A menu opening over the box does not take the focus away from it.
            if (m_history && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
                m_history->closeStep();
            return false;
        // Only a line edit gets the rewired menu; for any other box the event goes on to its
        // default handling.
        case QEvent::ContextMenu:
            if (!m_box)
                return false;
            showContextMenu(static_cast<QContextMenuEvent *>(e));
            return true;
        default:
            return false;
        }
    }

private:
    void showContextMenu(QContextMenuEvent *e)
    {
        // Held by a QPointer because exec runs an event loop during which the menu can be deleted;
        // deleting a null QPointer then does nothing.
        QPointer<QMenu> menu = m_box->createStandardContextMenu();
        if (!menu)
            return;
        // The entries are found by the box's slot they call (connected either way, as Qt
        // versions differ), and call the history's instead.
        const auto takeFrom = [this](QAction *a, void (QLineEdit::*slot)(), const char *slotName) {
            // The string-based disconnect is done first, into its own variable, so the
            // pointer-based one below always runs too; with || alone, a success would skip the
            // other.
            const bool bySignature = QObject::disconnect(a, SIGNAL(triggered()), m_box, slotName);
            return QObject::disconnect(a, &QAction::triggered, m_box, slot) || bySignature;
        };
        for (QAction *a : menu->actions()) {
            if (takeFrom(a, &QLineEdit::undo, SLOT(undo()))) {
                // Enabled by the card's history, not by the box's own undo state.
                a->setEnabled(m_history && m_history->canUndo());
                connect(a, &QAction::triggered, m_history, &QUndoStack::undo);
            } else if (takeFrom(a, &QLineEdit::redo, SLOT(redo()))) {
                a->setEnabled(m_history && m_history->canRedo());
                connect(a, &QAction::triggered, m_history, &QUndoStack::redo);
            }
        }
        menu->exec(e->globalPos());
        delete menu;
    }

    QLineEdit *m_box;
    QPointer<CardHistory> m_history;
};

class OwnUndoBox final : public QObject {
public:
    OwnUndoBox(QWidget *box, QLineEdit *edit) : QObject(box), m_edit(edit) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ShortcutOverride && isUndoKey(static_cast<QKeyEvent *>(e))) {
            // An accepted ShortcutOverride makes Qt deliver the key to the box as a KeyPress
            // instead of triggering a window shortcut.
            e->accept(); // the key goes to the box, not to the window's actions
            return false;
        }
        // The box answers the keys the windows' actions answer to: Qt's line edit takes only
        // its platform's own (on X11 Ctrl+Shift+Z redoes, Ctrl+Y does nothing).
        if (e->type() == QEvent::KeyPress && m_edit) {
            const auto *key = static_cast<QKeyEvent *>(e);
            if (!isUndoKey(key))
                return false;
            const QKeySequence pressed(key->keyCombination());
            // The platform's undo or Ctrl+Z undoes; every other undo key (the redo sequences)
            // redoes.
            if (key->matches(QKeySequence::Undo) || kUndoKeys.contains(pressed))
                m_edit->undo();
            else
                m_edit->redo();
            // Swallowed so the line edit does not also act on the same key and undo twice.
            return true;
        }
        return false;
    }

private:
    QPointer<QLineEdit> m_edit;
};

// The history's words, in the program's language.
QString say(const char *text) { return QCoreApplication::translate("HistoryStep", text); }

// With an empty step the text is the bare translated verb; otherwise the verb, a colon and the
// step's name.
void showStep(QAction *a, const char *verb, const QString &step)
{
    const QString v = QCoreApplication::translate("UndoActions", verb);
    a->setText(step.isEmpty() ? v : v + QStringLiteral(": ") + step);
}
} // namespace

QString stepName(const char *verb, const QString &what) { return say(verb) + QStringLiteral(": ") + what; }

// The element must be a valid index into elementTable(); nothing here checks the bound.
QString elementName(int element)
{
    const ElementSpec &s = elementTable()[std::size_t(element)];
    if (s.caption)
        return QCoreApplication::translate("ElementTable", s.caption);
    // The four free lines stand captionless in the frame "Дополнительно", top to bottom.
    return say(QT_TRANSLATE_NOOP("HistoryStep", "Дополнительно %1")).arg(element - index(ElementId::Extra1) + 1);
}

// Row 0 is the single box named "TO RADIO"; any other field is its column caption followed by its
// row, so column 1 in row 2 gives "UTC" and the translated QSO suffix with 2.
QString logFieldName(int logIndex)
{
    // The column captions above the boxes; the row is the QSO it belongs to.
    static const char *const kColumns[kLogColumnCount] = {"DATE", "UTC", "MHz", "2-WAY", "RST"};
    const LogFieldSpec &f = logFieldTable()[std::size_t(logIndex)];
    if (f.row == 0)
        return QStringLiteral("TO RADIO");
    return QString::fromLatin1(kColumns[int(f.column)]) + say(QT_TRANSLATE_NOOP("HistoryStep", ", %1-й QSO")).arg(f.row);
}

// An unlisted value names nothing and returns an empty string.
QString switchName(Switch s)
{
    switch (s) {
    case Switch::LogOn: return QStringLiteral("LOG");
    case Switch::SecondRowOn: return say(QT_TRANSLATE_NOOP("HistoryStep", "2-й QSO"));
    case Switch::LogWhite: return say(QT_TRANSLATE_NOOP("HistoryStep", "цвет LOG (Ч/Б)"));
    }
    return {};
}

// Both actions are owned by `parent`; the history must outlive them, since the lambda below holds
// it by reference.
UndoActions makeUndoActions(CardHistory &history, QObject *parent)
{
    UndoActions a{new QAction(parent), new QAction(parent)};
    a.undo->setObjectName(QStringLiteral("undo"));
    a.redo->setObjectName(QStringLiteral("redo"));
    a.undo->setShortcuts(kUndoKeys);
    a.redo->setShortcuts(kRedoKeys);
    // Captures the two action pointers by value; every connection uses a.undo as context, so all
    // of them end when the undo action is destroyed.
    const auto show = [a, &history] {
        showStep(a.undo, QT_TRANSLATE_NOOP("UndoActions", "Отменить"), history.undoText());
        showStep(a.redo, QT_TRANSLATE_NOOP("UndoActions", "Повторить"), history.redoText());
        a.undo->setEnabled(history.canUndo());
        a.redo->setEnabled(history.canRedo());
    };
    // Sets texts and enabled states once before any history signal arrives.
    show();
    for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        QObject::connect(&history, signal, a.undo, show);
    for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        QObject::connect(&history, signal, a.undo, show);
    QObject::connect(a.undo, &QAction::triggered, &history, &QUndoStack::undo);
    QObject::connect(a.redo, &QAction::triggered, &history, &QUndoStack::redo);
    return a;
}

void keepUndoKeysInBox(QWidget *box)
{
    auto *edit = qobject_cast<QLineEdit *>(box);
    if (auto *combo = qobject_cast<QComboBox *>(box))
        edit = combo->lineEdit();
    // The filter is a child of the box and goes with it; for a box that is neither kind, `edit`
    // stays null.
    box->installEventFilter(new OwnUndoBox(box, edit));
}

void routeUndoToHistory(QWidget *box, CardHistory &history)
{
    // The filter is parented to the box, so it lives exactly as long as the box.
    box->installEventFilter(new HistoryBox(box, history));
}

} // namespace veltrano
