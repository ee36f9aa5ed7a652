#include "ui/common/window_helpers.h"

#include <QScreen>
#include <QWidget>

namespace veltrano {

void centreOnScreen(QWidget *w)
{
    if (const QScreen *s = w->screen())
        w->move(s->availableGeometry().center() - w->rect().center());
}

QSize sizeWithinScreen(const QWidget *w, QSize wanted)
{
    const QScreen *s = w->screen();
    if (!s)
        return wanted;
    // The frame is not known before the window is shown; a title bar and borders of this much
    // are what desktops draw.
    const QSize room = s->availableGeometry().size() - QSize(16, 48);
    return wanted.boundedTo(room);
}

void setRoleColour(QWidget *w, std::initializer_list<QPalette::ColorRole> roles, const QColor &c)
{
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : roles)
            pal.setColor(group, role, c);
    w->setPalette(pal);
}

} // namespace veltrano
