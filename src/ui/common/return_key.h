#pragma once
// Return and Enter press the focused push button, as desktop users expect; Qt leaves that to
// dialogs' default buttons only. Text boxes and other controls keep their own Return.
class QCoreApplication;

namespace veltrano {

// Installs the behaviour once for the whole application.
void installReturnPressesButton(QCoreApplication *app);

} // namespace veltrano
