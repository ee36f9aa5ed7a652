#pragma once
// The designer's named stand-ins for what the card shows: each carries the text, font, colour,
// visibility and geometry of its part of the composed card, so that it can be found by name,
// hit by the mouse and dragged; the pixels come from the card painter alone.
#include <QLabel>

namespace veltrano {

struct CardText;

class StandInLabel : public QLabel {
    Q_OBJECT
public:
    explicit StandInLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

protected:
    void paintEvent(QPaintEvent *) override {}
};

// An element's text on the card. Any mouse button pressed on it starts a drag; the label keeps
// the mouse until the button is released (Qt's implicit grab).
class CardLabel : public StandInLabel {
    Q_OBJECT
public:
    // A right button drags too, so no menu opens over a text.
    CardLabel(int element, QWidget *parent) : StandInLabel(parent), m_element(element)
    {
        setContextMenuPolicy(Qt::PreventContextMenu);
    }
    int element() const { return m_element; }

signals:
    void pressed(int element);
    void moved(int element, QPoint globalPos);
    void released(int element);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    int m_element;
};

// A stand-in takes the text, font, colour, geometry and visibility of its part of the card.
void showCardText(QLabel *label, const CardText &t);

} // namespace veltrano
