#include "ui/designer/line_widget.h"

#include <QPainter>

namespace veltrano {

LineWidget::LineWidget(const QString &name, QLine line, int width, QWidget *parent)
    : QWidget(parent), m_line(line), m_width(width)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setLine(line);
}

// The pixels a horizontal or vertical line of this width covers: a 2-wide line at x takes
// columns x-1 and x, a 1-wide line column x.
QRect LineWidget::pixelRect() const
{
    const int before = m_width / 2;
    const int x1 = qMin(m_line.x1(), m_line.x2()), x2 = qMax(m_line.x1(), m_line.x2());
    const int y1 = qMin(m_line.y1(), m_line.y2()), y2 = qMax(m_line.y1(), m_line.y2());
    if (x1 == x2)
        return QRect(x1 - before, y1, m_width, y2 - y1 + 1);
    return QRect(x1, y1 - before, x2 - x1 + 1, m_width);
}

void LineWidget::setLine(QLine line)
{
    m_line = line;
    setGeometry(pixelRect());
    update();
}

void LineWidget::setColour(const QColor &c)
{
    m_colour = c;
    update();
}

void LineWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_colour);
}

} // namespace veltrano
