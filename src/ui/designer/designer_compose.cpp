// Composition: the card built from the model, step by step; a step that cannot apply a value
// leaves that property as it was and the next step runs.
#include "ui/designer/designer_window.h"

#include "ui/designer/card_label.h"
#include "ui/designer/line_widget.h"

#include <QLabel>
#include <QLocale>

namespace veltrano {

namespace {
using E = ElementId;
constexpr std::array<E, kElementCount> kComposeOrder = {
    E::Extra1, E::Callsign, E::Region, E::Operator, E::Qth, E::Waz, E::Rda, E::Itu,
    E::Kda, E::QthLoc, E::Rig, E::Ant, E::Extra2, E::Extra3, E::Extra4,
};

void setForeground(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}
} // namespace

void DesignerWindow::setLogLayout(bool twoRows)
{
    const int bottom = twoRows ? 304 : 280;
    for (int i = 0; i <= 6; ++i) {
        QLine l = m_grid[std::size_t(i)]->line();
        m_grid[std::size_t(i)]->setLine(QLine(l.x1(), l.y1(), l.x2(), bottom));
    }
    QLine l8 = m_grid[8]->line();
    m_grid[8]->setLine(QLine(l8.x1(), bottom, l8.x2(), bottom));
    m_cells[0]->move(m_cells[0]->x(), twoRows ? 264 : 256);
    for (int k = 6; k < 11; ++k)
        m_cells[std::size_t(k)]->setVisible(twoRows);
}

void DesignerWindow::composeElement(ElementId id)
{
    const CardElement &e = m_p.element(id);
    CardLabel *label = m_labels[std::size_t(index(id))];
    QFont f = label->font();
    bool ok = false;
    const double size = QLocale().toDouble(e.size_text.trimmed(), &ok);
    if (ok && size > 0 && size < 2048)
        f.setPointSizeF(size);
    f.setFamily(e.font_name);
    f.setBold(e.bold);
    f.setItalic(e.italic);
    label->setFont(f);
    setForeground(label, resolveColour(e.color));
    label->setVisible(!e.text.isEmpty());
    label->setText(QString::fromUtf8(elementSpec(id).prefix) + e.text);
    label->adjustSize();
}

void DesignerWindow::compose()
{
    ++m_compositions;
    update();

    // The log on or off; 2 leaves it as it was.
    if (m_p.log_on == 0 || m_p.log_on == 1) {
        const bool on = m_p.log_on == 1;
        for (QLabel *c : m_cells)
            c->setVisible(on);
        for (QLabel *h : m_headers)
            h->setVisible(on);
        for (LineWidget *g : m_grid)
            g->setVisible(on);
    }
    // One row or two.
    if (m_p.second_row_on == 0)
        setLogLayout(false);
    else if (m_p.second_row_on == 1 && m_p.log_on == 1)
        setLogLayout(true);

    for (E id : kComposeOrder)
        composeElement(id);

    const QColor cellColour = m_p.log_white == 1 ? Qt::white : Qt::black;
    for (int k = 0; k < 11; ++k) {
        setForeground(m_cells[std::size_t(k)], cellColour);
        m_cells[std::size_t(k)]->setText(m_p.logField(k));
    }

    if (m_p.background.isNull())
        m_image1->clear();
    else
        m_image1->setPixmap(QPixmap::fromImage(m_p.background));

    if (m_p.log_white == 0 || m_p.log_white == 1) {
        const QColor c = m_p.log_white == 1 ? Qt::white : Qt::black;
        for (QLabel *h : m_headers)
            setForeground(h, c);
        for (LineWidget *g : m_grid)
            g->setColour(c);
    }

    if (m_p.s_form == 2) {
        positions(m_p);
        for (int i = 0; i < kElementCount; ++i)
            placeLabel(i);
    }
    update();
}

} // namespace veltrano
