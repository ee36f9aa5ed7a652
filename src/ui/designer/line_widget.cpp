/*
 * Holds a card line's segment, width and colour so it can be looked up by name, and covers the
 * line's pixel rectangle while mouse clicks pass through it.
 */
#include "ui/designer/line_widget.h"

#include "core/render/card_composition.h"

namespace veltrano {

LineWidget::LineWidget(const QString &name, const CardLine &line, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    display(line);
}

void LineWidget::display(const CardLine &line)
{
    m_line = line.line;
    m_width = line.width;
    m_colour = line.colour;
    setGeometry(line.pixelRect());
    setVisible(line.visible);
}

} // namespace veltrano
