#include "ui/app/app_start.h"

#include "ui/app/main_window.h"
#include "ui/common/prompts.h"

#include <QApplication>

namespace veltrano {

int runVeltrano(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QtPrompts prompts;
    MainWindow window({QCoreApplication::applicationDirPath(), &prompts});
    window.startUp();
    return app.exec();
}

} // namespace veltrano
