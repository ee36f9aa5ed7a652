#pragma once
// Every file the program writes goes through here: written in full to a temporary file and then
// put in place, so a failed save leaves the old file whole.
#include <QByteArray>
#include <QString>

namespace veltrano {

// The system's error text, or empty on success. The file is on the disk when this returns.
QString saveFileAtomically(const QString &path, const QByteArray &bytes);

// The same, but left for the system to put on the disk in its own time: the file still appears
// whole or not at all. For scratch files (the temporary sheet) and for many files in a row (the
// cards of a log, put on the disk together by `syncFolder`), where flushing each on its own
// would cost more than making it.
QString saveFileAtomicallyUnsynced(const QString &path, const QByteArray &bytes);
// Puts on the disk everything written into the folder's file system so far.
void syncFolder(const QString &folder);

} // namespace veltrano
