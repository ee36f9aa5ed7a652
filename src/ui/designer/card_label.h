#pragma once
// An element's text on the card. Any mouse button pressed on it starts a drag; the label keeps
// the mouse until the button is released (Qt's implicit grab).
#include <QLabel>

namespace veltrano {

class CardLabel : public QLabel {
    Q_OBJECT
public:
    CardLabel(int element, QWidget *parent) : QLabel(parent), m_element(element) {}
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

} // namespace veltrano
