/*
 * Keeps the card's undo history on a QUndoStack. change applies an edit to a copy of the card,
 * finds the fields that differ and pushes a CardStep holding both copies; redo and undo copy just
 * those fields into the shared card and emit cardChanged. Keyed steps of one session merge into
 * one. Each step keeps whole card copies, pictures included, so a background change trims the
 * oldest steps once the pictures held only by the history pass a byte budget; dropOldest rebuilds
 * the stack from copies while m_replaying is set, so those pushes leave the card alone.
 */
#include "core/model/card_history.h"

#include <algorithm>
#include <map>
#include <utility>

namespace veltrano {

namespace {
constexpr int kElementTextCount = kElementCount;
constexpr int kLogTextCount = kLogFieldCount;
constexpr int kSwitchCount = 3;
constexpr Switch kSwitches[kSwitchCount] = {Switch::LogOn, Switch::SecondRowOn, Switch::LogWhite};

// Texts are indexed elements first, then the log texts in the log table's order.
const QString &textField(const CardProject &p, int i)
{
    // With n elements, index n - 1 is the last element's text and index n is log field 0.
    return i < kElementTextCount ? p.elements[std::size_t(i)].text : p.logField(i - kElementTextCount);
}

QString &textField(CardProject &p, int i)
{
    return i < kElementTextCount ? p.elements[std::size_t(i)].text : p.logField(i - kElementTextCount);
}

int fieldCount(CardChange part)
{
    switch (part) {
    case CardChange::Texts: return kElementTextCount + kLogTextCount;
    case CardChange::Switches: return kSwitchCount;
    case CardChange::Background:
    case CardChange::Style: return 1;
    // Sizes, Fonts, Colours and Positions have one field per element.
    default: return kElementCount;
    }
}

bool same(const CardProject &a, const CardProject &b, CardField f)
{
    const auto e = [f](const CardProject &p) -> const CardElement & { return p.elements[std::size_t(f.index)]; };
    switch (f.part) {
    case CardChange::Texts: return textField(a, f.index) == textField(b, f.index);
    case CardChange::Sizes: return e(a).size_text == e(b).size_text;
    case CardChange::Fonts:
        // Face, bold and italic form one field, so undoing a font change restores all three
        // together.
        return e(a).font_name == e(b).font_name && e(a).bold == e(b).bold && e(a).italic == e(b).italic;
    case CardChange::Colours: return e(a).color == e(b).color;
    case CardChange::Switches: return a.switchValue(kSwitches[f.index]) == b.switchValue(kSwitches[f.index]);
    case CardChange::Positions: return e(a).top == e(b).top && e(a).left == e(b).left;
    case CardChange::Background:
        // Pixels are compared only when the two are not one shared picture (a picture just read).
        return a.pictpath == b.pictpath && a.picture_fit == b.picture_fit && a.background == b.background;
    case CardChange::Style: return a.winver == b.winver;
    }
    return true;
}

void copy(CardProject &to, const CardProject &from, CardField f)
{
    const auto element = [&]() -> CardElement & { return to.elements[std::size_t(f.index)]; };
    const auto source = [&]() -> const CardElement & { return from.elements[std::size_t(f.index)]; };
    switch (f.part) {
    case CardChange::Texts: textField(to, f.index) = textField(from, f.index); break;
    case CardChange::Sizes: element().size_text = source().size_text; break;
    case CardChange::Fonts:
        element().font_name = source().font_name;
        element().bold = source().bold;
        element().italic = source().italic;
        break;
    case CardChange::Colours: element().color = source().color; break;
    case CardChange::Switches: to.switchValue(kSwitches[f.index]) = from.switchValue(kSwitches[f.index]); break;
    case CardChange::Positions:
        element().top = source().top;
        element().left = source().left;
        break;
    case CardChange::Background:
        to.pictpath = from.pictpath;
        to.background = from.background;
        to.picture_fit = from.picture_fit;
        break;
    case CardChange::Style: to.winver = from.winver; break;
    }
}

// The order in which changedFields lists parts, and so the order of a step's fields.
constexpr CardChange kParts[] = {CardChange::Texts,    CardChange::Sizes,     CardChange::Fonts,     CardChange::Colours,
                               CardChange::Switches, CardChange::Positions, CardChange::Background,
                               CardChange::Style};
} // namespace

std::vector<CardField> changedFields(const CardProject &a, const CardProject &b)
{
    std::vector<CardField> out;
    // Every field of every part is compared, so each differing field appears once: part by part,
    // then by index.
    for (CardChange part : kParts)
        for (int i = 0; i < fieldCount(part); ++i)
            if (!same(a, b, {part, i}))
                out.push_back({part, i});
    return out;
}

// One step: the card before and after, and the fields that differ between them.
class CardStep final : public QUndoCommand {
public:
    CardStep(CardHistory *history, const QString &text, CardProject before, CardProject after,
             std::vector<CardField> fields, QString mergeKey, quint64 session)
        : QUndoCommand(text), m_history(history), m_before(std::move(before)), m_after(std::move(after)),
          m_fields(std::move(fields)), m_key(std::move(mergeKey)), m_session(session)
    {
    }

    void redo() override
    {
        // dropOldest re-pushes copies, and push calls redo. Marking the step done without writing
        // leaves the card as it is.
        if (m_history->m_replaying) {
            m_done = true;
            return;
        }
        // The first redo is the change itself, made while the step may still grow.
        if (m_done)
            m_history->closeStep();
        // m_done separates the redo made by push from a later redo by the user; only a later one
        // calls closeStep.
        m_done = true;
        m_history->write(m_after, m_fields);
    }

    void undo() override
    {
        if (m_history->m_replaying)
            return;
        // Every undo calls closeStep before it writes the card back.
        m_history->closeStep();
        m_history->write(m_before, m_fields);
    }

    // Keyed steps all share id 1, so QUndoStack offers each keyed step to the one before it, and
    // the key and session decide. Unkeyed steps return -1 and never merge.
    int id() const override { return m_key.isEmpty() ? -1 : 1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const CardStep *>(other);
        if (m_history->m_replaying || next->m_key != m_key || next->m_session != m_session)
            return false;
        // The merged step keeps its first before and takes the newer after, so typing "a" and then
        // "b" gives one step from "" to "ab".
        m_after = next->m_after;
        std::vector<CardField> fields;
        for (const std::vector<CardField> *list : {&std::as_const(m_fields), &next->m_fields})
            for (CardField f : *list)
                if (!same(m_before, m_after, f) && std::find(fields.begin(), fields.end(), f) == fields.end())
                    fields.push_back(f);
        m_fields = std::move(fields);
        // Typed and rubbed out again: the step is no step.
        setObsolete(m_fields.empty());
        return true;
    }

    // The same step, for the history put back after its oldest steps were dropped.
    CardStep *copy() const
    {
        // The copy starts with m_done false; the replaying push marks it done.
        return new CardStep(m_history, text(), m_before, m_after, m_fields, m_key, m_session);
    }

    const CardProject &before() const { return m_before; }
    const CardProject &after() const { return m_after; }
    bool touchesBackground() const
    {
        return std::any_of(m_fields.begin(), m_fields.end(),
                           [](CardField f) { return f.part == CardChange::Background; });
    }

private:
    CardHistory *m_history;
    CardProject m_before;
    CardProject m_after;
    std::vector<CardField> m_fields;
    QString m_key;
    quint64 m_session;
    bool m_done = false;
};

CardHistory::CardHistory(CardProject &card, QObject *parent) : QUndoStack(parent), m_card(card) {}

bool CardHistory::change(const QString &text, const Edit &edit, const QString &mergeKey)
{
    CardProject after = m_card;
    edit(after);
    std::vector<CardField> fields = changedFields(m_card, after);
    if (fields.empty())
        return false;
    const bool picture = std::any_of(fields.begin(), fields.end(),
                                     [](CardField f) { return f.part == CardChange::Background; });
    // push calls redo at once, which writes after into m_card (the owner's card, held by
    // reference) and emits cardChanged.
    push(new CardStep(this, text, m_card, std::move(after), std::move(fields), mergeKey, m_session));
    // Only a background change can add pictures held by steps, so only then is the budget checked.
    if (picture)
        keepWithinBudget();
    return true;
}

namespace {
// Each picture the steps hold and not the card, by its shared data, with the newest step that
// holds it.
std::map<qint64, std::pair<qint64, int>> picturesHeldBySteps(const CardHistory &h, const QImage &current)
{
    // Keyed by cacheKey, so a picture shared by several steps counts once. Steps are scanned
    // oldest to newest, so the last write leaves the newest holder.
    std::map<qint64, std::pair<qint64, int>> held; // cacheKey -> bytes, newest step
    for (int i = 0; i < h.count(); ++i) {
        const auto *step = static_cast<const CardStep *>(h.command(i));
        if (!step->touchesBackground())
            continue;
        for (const QImage *img : {&step->before().background, &step->after().background})
            if (!img->isNull() && img->cacheKey() != current.cacheKey())
                held[img->cacheKey()] = {img->sizeInBytes(), i};
    }
    return held;
}
} // namespace

qint64 CardHistory::pictureBytes() const
{
    qint64 sum = 0;
    for (const auto &[key, held] : picturesHeldBySteps(*this, m_card.background))
        sum += held.first;
    return sum;
}

void CardHistory::keepWithinBudget()
{
    const auto held = picturesHeldBySteps(*this, m_card.background);
    qint64 sum = 0;
    std::vector<std::pair<int, qint64>> byNewestStep; // newest step holding it, bytes
    for (const auto &[key, h] : held) {
        sum += h.first;
        byNewestStep.push_back({h.second, h.first});
    }
    if (sum <= m_pictureBudget)
        return;
    // The pictures whose newest holder is oldest go first, with every step up to that holder.
    std::sort(byNewestStep.begin(), byNewestStep.end());
    int drop = 0;
    for (const auto &[step, bytes] : byNewestStep) {
        if (sum <= m_pictureBudget)
            break;
        sum -= bytes;
        drop = step + 1;
    }
    // Capped at index(), so only steps already applied are dropped; steps waiting to be redone
    // stay, even over the budget.
    dropOldest(std::min(drop, index()));
}

void CardHistory::dropOldest(int n)
{
    if (n <= 0)
        return;
    std::vector<CardStep *> kept;
    // The copies are made before clear, which deletes the originals.
    for (int i = n; i < count(); ++i)
        kept.push_back(static_cast<const CardStep *>(command(i))->copy());
    const int at = index() - n;
    // A clean state among the dropped steps gives a negative value, and the stack is then marked
    // never clean.
    const int clean = cleanIndex() < 0 ? -1 : cleanIndex() - n;
    m_replaying = true;
    clear();
    for (CardStep *step : kept)
        push(step);
    if (clean >= 0) {
        // While replaying, the undo and redo that setIndex triggers do nothing, so these calls
        // only move the stack's position, first to mark clean, then back to where it was.
        setIndex(clean);
        setClean();
    } else {
        resetClean();
    }
    setIndex(at);
    m_replaying = false;
}

void CardHistory::restart()
{
    // clear empties the history without undoing anything, so the card keeps its current state.
    clear();
    closeStep();
}

void CardHistory::write(const CardProject &from, const std::vector<CardField> &fields)
{
    CardChanges parts;
    for (CardField f : fields) {
        // All fields are copied first and their parts collected, so cardChanged is emitted once,
        // with every part touched.
        copy(m_card, from, f);
        parts |= f.part;
    }
    emit cardChanged(parts);
}

} // namespace veltrano
