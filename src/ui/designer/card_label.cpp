#include "ui/designer/card_label.h"

#include <QMouseEvent>

namespace veltrano {

void CardLabel::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    emit pressed(m_element);
}

void CardLabel::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
    emit moved(m_element, e->globalPosition().toPoint());
}

void CardLabel::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    emit released(m_element);
}

} // namespace veltrano
