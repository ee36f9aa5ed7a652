#pragma once
// The card's one history. Every change to the card is made through it as a step that can be
// taken back and done again; the windows only ask for changes and show the card when it says
// the card changed (whoever changed it: a typed key, a drag, an undo from either window).
//
// A step keeps the card as it was before and after, and writes back only the fields that
// differ between the two. Fields the history does not own (the OS style, pending positions,
// s_form) are never rolled back by an undo.
#include "core/model/card_project.h"

#include <QFlags>
#include <QUndoStack>

#include <functional>
#include <vector>

namespace veltrano {

// The parts of the card a step can touch, so a window refreshes only what changed.
enum class CardChange : unsigned {
    Texts = 1,      // element texts and the log texts
    Sizes = 2,      // size_text
    Fonts = 4,      // font_name, bold, italic
    Colours = 8,    // color
    Switches = 16,  // log_on, second_row_on, log_white
    Positions = 32, // top, left
    Background = 64, // pictpath, the picture loaded from it and how it covers the card
    Style = 128      // winver: the OS style the card's frame follows
};
Q_DECLARE_FLAGS(CardChanges, CardChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(CardChanges)

// One field of the card as the history sees it: a part and, where the part has several, which
// element, log text or switch.
struct CardField {
    CardChange part;
    int index;
    bool operator==(const CardField &) const = default;
};

// The fields that differ between two cards.
std::vector<CardField> changedFields(const CardProject &a, const CardProject &b);

class CardHistory : public QUndoStack {
    Q_OBJECT
public:
    explicit CardHistory(CardProject &card, QObject *parent = nullptr);

    const CardProject &card() const { return m_card; }

    using Edit = std::function<void(CardProject &)>;
    // Runs `edit` on a copy of the card and records what it changed as one step named `text`;
    // recording the step applies it to the card. A change that leaves the card as it was
    // records nothing. Changes with the same non-empty merge key that follow each other with
    // no closeStep() between grow one step (the keys typed into one box, the moves of one
    // drag); one that brings the card back to where the step began removes the step.
    // Returns whether the card changed.
    bool change(const QString &text, const Edit &edit, const QString &mergeKey = {});

    // The step being grown is complete: the next change starts a new one, whatever its key.
    // An undo or redo does the same.
    void closeStep() { ++m_session; }

    // A new card (a project was opened): the steps so far are forgotten, the card stays.
    void restart();

    // The memory the steps may hold in pictures that only they hold (not the card as it is
    // now); the oldest steps beyond it are forgotten. Texts cost bytes and are not counted.
    static constexpr qint64 kDefaultPictureBudget = 256ll * 1024 * 1024;
    void setPictureBudget(qint64 bytes) { m_pictureBudget = bytes; }
    // Bytes of the pictures only the steps hold, each shared picture counted once.
    qint64 pictureBytes() const;

signals:
    // The card was changed by a step done, undone or redone; `parts` says where.
    void cardChanged(veltrano::CardChanges parts);

private:
    friend class CardStep;
    void write(const CardProject &from, const std::vector<CardField> &fields);
    void keepWithinBudget();
    // Forgets the `n` oldest steps, keeping the others, the step the card is at and where it
    // was saved.
    void dropOldest(int n);

    CardProject &m_card;
    quint64 m_session = 0;
    qint64 m_pictureBudget = kDefaultPictureBudget;
    // Steps are being put back after the oldest were dropped: the card is already where they
    // lead, so they write nothing and never merge.
    bool m_replaying = false;
};

} // namespace veltrano
