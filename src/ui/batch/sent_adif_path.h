#pragma once
// Where the sent-ADIF of a log's window goes. The log itself is never written: a user who picks
// it is told so and asked again, so a slip of the mouse does not throw the whole run away.
#include <QString>

class QWidget;

namespace veltrano {

class Prompts;

// The file chosen for the sent-ADIF, never `logPath`; empty when the user cancelled.
// `windowTitle` is the window's name for the message.
QString askSentAdifPath(QWidget *parent, Prompts &prompts, const QString &logPath, const QString &windowTitle);

} // namespace veltrano
