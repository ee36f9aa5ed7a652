#include "ui/designer/card_label.h"

#include "core/render/card_composition.h"

#include <QMouseEvent>

namespace veltrano {

void showCardText(QLabel *label, const CardText &t)
{
    label->setFont(t.font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, t.colour);
    label->setPalette(pal);
    label->setText(t.text);
    label->setGeometry(t.rect);
    label->setVisible(t.visible);
}

void CardLabel::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    emit pressed(m_element);
}

void CardLabel::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
    // Screen coordinates are sent because the label itself moves while it is dragged, so its own
    // coordinates would shift under the pointer.
    emit moved(m_element, e->globalPosition().toPoint());
}

void CardLabel::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    emit released(m_element);
}

} // namespace veltrano
