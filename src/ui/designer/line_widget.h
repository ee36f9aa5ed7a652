#pragma once
// A straight line on the card (border and log grid), drawn in a widget that covers it.
#include <QColor>
#include <QLine>
#include <QWidget>

namespace veltrano {

class LineWidget : public QWidget {
    Q_OBJECT
public:
    LineWidget(const QString &name, QLine line, int width, QWidget *parent);
    void setLine(QLine line);
    QLine line() const { return m_line; }
    int lineWidth() const { return m_width; }
    void setColour(const QColor &c);
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QRect pixelRect() const;
    QLine m_line;
    int m_width;
    QColor m_colour = Qt::black;
};

} // namespace veltrano
