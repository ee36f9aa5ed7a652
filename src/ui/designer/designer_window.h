#pragma once
// "Конструктор": the card as it will be printed. Composes the card from the model each time it
// becomes the active window (never on a mere repaint) and shows it through the card painter;
// the texts are dragged into place here, each drag one step of the card's history. Closing and
// resetting are asked of the main window.
#include "core/model/card_history.h"
#include "core/model/card_project.h"
#include "core/render/card_composition.h"
#include "ui/common/prompts.h"

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;

namespace veltrano {

class CardLabel;
class LineWidget;
class CardOutput;

class DesignerWindow : public QWidget {
    Q_OBJECT
public:
    DesignerWindow(CardProject &project, CardHistory &history, AppContext ctx, QWidget *parent = nullptr);
    ~DesignerWindow() override;

    void compose();
    // The card as shown: the last composition with the elements where the model puts them.
    CardComposition composition() const;
    int dr() const { return m_dr; }
    CardLabel *elementLabel(ElementId id) const { return m_labels[std::size_t(index(id))]; }
    QComboBox *cardsPerSheet() const { return m_combo1; }
    CardOutput &output() { return *m_output; }
    int compositions() const { return m_compositions; }
    // The colour of the safe area's dotted guide (3 mm inside the trim), drawn in the designer alone.
    static constexpr QRgb kSafeGuideColour = 0xff0090d0;

signals:
    void closeRequested();
    void resetRequested();
    // A drag moved an element (its position in the model changed).
    void elementMoved(int element);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildCard();
    void buildControls();
    void showComposition();
    // A text running off the card gets a tool tip saying so (and an outline, see paintEvent); one
    // within 3 mm of the trim gets a remark.
    void showOffCard();
    // A step done, undone or redone while the card is shown: show it at once.
    void showCardChange(CardChanges parts);
    void onPressed(int element);
    void onMoved(int element, QPoint globalPos);
    void onReleased(int element);

    CardProject &m_p;
    CardHistory &m_history;
    AppContext m_ctx;
    CardComposition m_card;
    std::unique_ptr<CardOutput> m_output;

    QLabel *m_image1 = nullptr;
    QLabel *m_picture1 = nullptr;
    std::array<CardLabel *, kElementCount> m_labels{};
    std::array<QLabel *, kHeaderCount> m_headers{};
    std::array<QLabel *, kLogCellCount> m_cells{}; // in the log field table's order
    std::array<LineWidget *, kGridLineCount> m_grid{};
    QComboBox *m_combo1 = nullptr;
    QAction *m_safeGuide = nullptr;
    int m_dr = 0;
    int m_compositions = 0;
};

} // namespace veltrano
