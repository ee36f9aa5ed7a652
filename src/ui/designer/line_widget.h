#pragma once
// A named stand-in for a straight line of the card (border and log grid): it covers the line's
// pixels and carries its colour; the card painter draws it.
#include <QColor>
#include <QLine>
#include <QWidget>

namespace veltrano {

struct CardLine;

class LineWidget : public QWidget {
    Q_OBJECT
public:
    LineWidget(const QString &name, const CardLine &line, QWidget *parent);
    void display(const CardLine &line);
    QLine line() const { return m_line; }
    int lineWidth() const { return m_width; }
    QColor colour() const { return m_colour; }

private:
    QLine m_line;
    int m_width = 1;
    QColor m_colour = Qt::black;
};

} // namespace veltrano
