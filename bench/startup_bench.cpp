// Start-up to a first shown, idle window: `startup_bench veltrano DIR` starts the program's main
// window as the program does (settings file in DIR), `startup_bench minimal` a plain Qt window
// with one line edit and a menu. The process ends as soon as the window has been exposed and the
// event loop has nothing left to do, printing its peak resident size; scripts/bench times whole
// processes, so loading the libraries counts for both alike.
#include "ui/app/main_window.h"
#include "ui/common/prompts.h"

#include "peak_memory.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

// Ends the process once the watched window has been exposed and the event loop is idle.
class FirstExpose : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Expose && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::printf("peak_kb=%ld\n", peakKb());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const QByteArray mode = argv[1];
    QApplication app(argc, argv);
    FirstExpose watch;
    if (mode == "minimal") {
        QMainWindow w;
        w.menuBar()->addMenu(QStringLiteral("Файл"))->addAction(QStringLiteral("Выход"));
        w.setCentralWidget(new QLineEdit);
        w.winId();
        w.windowHandle()->installEventFilter(&watch);
        w.show();
        return app.exec();
    }
    if (mode != "veltrano" || argc < 3)
        return 2;
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    veltrano::QtPrompts prompts;
    veltrano::MainWindow window({QString::fromLocal8Bit(argv[2]), &prompts});
    window.winId();
    window.windowHandle()->installEventFilter(&watch);
    window.startUp();
    return app.exec();
}
