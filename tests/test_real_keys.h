#pragma once
// Real key presses and clicks for the widget tests that run on a real X display: xdotool puts
// them into the X server, and they reach the program by the way a user's do (the keymap, the
// window manager's focus, Qt's platform input and shortcut map), which QTest's events skip.
#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace veltrano::test {

class RealInput : public QObject {
public:
    RealInput() { qApp->installEventFilter(this); }

    // xdotool key names, one press each: "ctrl+z", "3", "ctrl+shift+z". True when every key
    // has reached the program.
    bool keys(const QStringList &names)
    {
        return send(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + names,
                    int(names.size()));
    }
    bool key(const QString &name) { return keys({name}); }
    // Typed character by character, as the keymap produces them.
    bool type(const QString &text)
    {
        return send({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}, int(text.size()));
    }
    // A left click at the middle of the widget (or at `at`, in its own coordinates).
    bool click(QWidget *w, QPoint at = {-1, -1})
    {
        if (at.x() < 0)
            at = w->rect().center();
        const QPoint p = w->mapToGlobal(at);
        return send({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                     QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")},
                    1);
    }
    // The active window as the window manager sees it, by its title.
    static QString activeWindowTitle()
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 5000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

protected:
    // Each key and button the program receives, counted once as its window gets the release:
    // the sign that what was sent has been handled (the press before it, and any shortcut).
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWindowType())
            return false;
        if (e->type() == QEvent::KeyRelease) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k != Qt::Key_Control && k != Qt::Key_Shift && k != Qt::Key_Alt && k != Qt::Key_Meta
                && k != Qt::Key_AltGr && !static_cast<QKeyEvent *>(e)->isAutoRepeat())
                ++m_received;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            ++m_received;
        }
        return false;
    }

private:
    bool send(const QStringList &args, int inputs)
    {
        const int until = m_received + inputs;
        QProcess p;
        p.start(QStringLiteral("xdotool"), args);
        // The program goes on handling its events while xdotool runs.
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000) || p.exitCode() != 0) {
            qWarning("xdotool %s failed: %s", qPrintable(args.join(u' ')), p.readAllStandardError().constData());
            return false;
        }
        if (!QTest::qWaitFor([&] { return m_received >= until; }, 5000)) {
            qWarning("xdotool %s: %d of %d inputs arrived", qPrintable(args.join(u' ')), m_received - (until - inputs),
                     inputs);
            return false;
        }
        // What the last key started (a repaint, a queued signal) has run.
        QCoreApplication::processEvents();
        return true;
    }

    int m_received = 0;
};

} // namespace veltrano::test
