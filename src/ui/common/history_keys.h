#pragma once
// The windows' side of the card's history: the undo and redo actions ("Отменить",
// "Повторить") that name the step they take back or do again, and the text boxes that leave
// the undo keys to them. A box's own undo would keep a second history that disagrees with the
// card's, so a box never runs it: its keys and its context menu's entries go to the card's.
#include <QKeySequence>
#include <QLineEdit>

class QAction;
class QObject;
class QWidget;

namespace veltrano {

class CardHistory;
enum class Switch;

// Steps are named as the user knows the card: a verb and the element as the main window names
// it ("ввод: QTH", "перемещение: Позывной", "переключатель: 2-й QSO"), never a control's name.
QString stepName(const char *verb, const QString &what);
QString elementName(int element);   // by the element table's order
QString logFieldName(int logIndex); // by the log field table's order
QString switchName(Switch s);

struct UndoActions {
    QAction *undo;
    QAction *redo;
};

// `undo` (Ctrl+Z) and `redo` (Ctrl+Shift+Z, Ctrl+Y), enabled only while there is a step to
// take back or do again.
UndoActions makeUndoActions(CardHistory &history, QObject *parent);

// The box's undo keys reach the window's actions; a line edit's context menu undoes and
// redoes through the history; the focus leaving the box ends the step its typing grows. An
// editable combo box hands its keys to its line edit without passing them by the line edit's
// filters, so it is routed itself (and its line edit for the menu).
void routeUndoToHistory(QWidget *box, CardHistory &history);

// A box that is no part of the card (the designer's cards-per-sheet box, the preview's zoom)
// keeps the undo keys for its own typing, so they never take back a change to the card made
// elsewhere; they are the windows' keys (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z), whatever the
// platform's line edit knows.
void keepUndoKeysInBox(QWidget *box);

} // namespace veltrano
