#pragma once
// "Конструктор": the card as it will be printed. Composes from the model each time it becomes
// the active window (never on a mere repaint); the texts are dragged into place here.
#include "ui/common/prompts.h"
#include "core/model/card_project.h"

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLabel;

namespace veltrano {

class CardLabel;
class LineWidget;
class MainWindow;
class CardOutput;

class DesignerWindow : public QWidget {
    Q_OBJECT
public:
    DesignerWindow(CardProject &project, AppContext ctx, MainWindow *host);
    ~DesignerWindow() override;

    void compose();
    int dr() const { return m_dr; }
    CardLabel *elementLabel(ElementId id) const { return m_labels[std::size_t(index(id))]; }
    QComboBox *cardsPerSheet() const { return m_combo1; }
    CardOutput &output() { return *m_output; }
    int compositions() const { return m_compositions; }

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildCard();
    void buildControls();
    void placeLabel(int element);
    void composeElement(ElementId id);
    void setLogLayout(bool twoRows);
    void onPressed(int element);
    void onMoved(int element, QPoint globalPos);
    void onReleased(int element);

    CardProject &m_p;
    AppContext m_ctx;
    MainWindow *m_host;
    std::unique_ptr<CardOutput> m_output;

    QLabel *m_image1 = nullptr;
    std::array<CardLabel *, kElementCount> m_labels{};
    std::array<QLabel *, 6> m_headers{};
    std::array<QLabel *, 11> m_cells{};   // in the log field table's order
    std::array<LineWidget *, 11> m_grid{};
    QComboBox *m_combo1 = nullptr;
    int m_dr = 0;
    int m_compositions = 0;
};

} // namespace veltrano
