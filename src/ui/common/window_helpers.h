#pragma once
// Helpers every window uses: the twips of the layouts, centring on the screen, palette roles.
#include <QColor>
#include <QPalette>
#include <QSize>
#include <QString>

#include <initializer_list>

class QWidget;

namespace veltrano {

// Twips to pixels at 96 dpi.
constexpr int twips(int t) { return (t + 7) / 15; }

// Puts a window in the middle of its screen's available area.
void centreOnScreen(QWidget *w);

// `wanted`, but no larger than the window's screen leaves for it with its title bar and frame:
// 800 x 600 logical pixels at 200 % on a 1600 x 1200 screen, say.
QSize sizeWithinScreen(const QWidget *w, QSize wanted);

// A widget given the objectName tests and tools find it by.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Sets colour roles of a widget in every colour group (enabled, inactive, disabled alike).
void setRoleColour(QWidget *w, std::initializer_list<QPalette::ColorRole> roles, const QColor &c);

} // namespace veltrano
