#pragma once
// Every file the program writes goes through here: written in full to a temporary file and then
// put in place, so a failed save leaves the old file whole.
#include <QByteArray>
#include <QString>

namespace veltrano {

// The system's error text, or empty on success. The file is on the disk when this returns.
QString saveFileAtomically(const QString &path, const QByteArray &bytes);

// The same for one file of many written in a row (the cards of a log): it appears whole or not
// at all, but reaches the disk with the others at `syncFolder`, not on its own, which would
// cost as much as encoding it.
QString saveFileAtomicallyDeferred(const QString &path, const QByteArray &bytes);
// Puts on the disk everything written into the folder's file system so far.
void syncFolder(const QString &folder);

} // namespace veltrano
