#include "ui/common/window_helpers.h"

#include <QScreen>
#include <QWidget>

namespace veltrano {

void centreOnScreen(QWidget *w)
{
    if (const QScreen *s = w->screen())
        w->move(s->availableGeometry().center() - w->rect().center());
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
