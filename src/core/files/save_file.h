#pragma once
// Every file the program writes goes through here: written in full to a temporary file and then
// put in place, so a failed save leaves the old file whole.
#include <QByteArray>
#include <QString>

namespace veltrano {

// The system's error text, or empty on success.
QString saveFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace veltrano
