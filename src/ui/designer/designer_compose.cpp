// Composition: the card value is built in the core; here the named stand-ins take on what it
// shows, and the window repaints through the card painter.
#include "ui/designer/designer_window.h"

#include "ui/designer/card_label.h"
#include "ui/designer/line_widget.h"

#include <QLabel>

namespace veltrano {

void DesignerWindow::compose()
{
    ++m_compositions;
    // Positions a project file left pending reach the model once, at this composition.
    if (m_p.s_form == 2)
        positions(m_p);
    m_card = composeCard(m_p, m_card);
    showComposition();
    update();
}

CardComposition DesignerWindow::composition() const
{
    CardComposition shown = m_card;
    placeElements(shown, m_p);
    return shown;
}

void DesignerWindow::showComposition()
{
    for (int i = 0; i < kElementCount; ++i)
        showCardText(m_labels[std::size_t(i)], m_card.elements[std::size_t(i)]);
    for (int i = 0; i < kHeaderCount; ++i)
        showCardText(m_headers[std::size_t(i)], m_card.headers[std::size_t(i)]);
    for (int k = 0; k < kLogCellCount; ++k)
        showCardText(m_cells[std::size_t(k)], m_card.cells[std::size_t(k)]);
    for (int i = 0; i < kGridLineCount; ++i)
        m_grid[std::size_t(i)]->display(m_card.grid[std::size_t(i)]);
    showOffCard();
    if (m_card.background.isNull())
        m_image1->clear();
    else
        m_image1->setPixmap(QPixmap::fromImage(m_card.background));
}

} // namespace veltrano
