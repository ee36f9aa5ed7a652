#pragma once
// Every file the program writes goes through here: written in full to a temporary file beside
// it and then put in place, so a failed save leaves the old file whole and no partial file.
#include <QByteArray>
#include <QString>

namespace veltrano {

// Why a write failed, as far as the user can act on it. The one place where the system's error
// numbers become reasons; the windows and the command line word them.
enum class WriteError { None, NoSpace, NoPermission, ReadOnly, NoFolder, NameTooLong, Other };
WriteError writeErrorKind(int systemError);

struct WriteResult {
    WriteError error = WriteError::None;
    QString systemText; // the system's own words, for a reason none of the kinds names
    bool ok() const { return error == WriteError::None; }
};

// `synced`: the file is on the disk when this returns. Unsynced it is left for the system to put
// on the disk in its own time and still appears whole or not at all: for scratch files (the
// temporary sheet) and for many files in a row (the cards of a log, put on the disk together by
// `syncFolder`), where flushing each on its own would cost more than making it.
WriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, bool synced = true);

// Where a write to `path` lands: the file a link names (the link stays), and a fresh part name
// beside it, ".NAME.XXXXXXXX.part", short whatever the name's length so a name the system takes
// is never refused for the part's.
struct PartNames {
    QString target;
    QString part;
};
PartNames partNamesFor(const QString &path);

// The same, giving the system's error text, or empty on success.
QString saveFileAtomically(const QString &path, const QByteArray &bytes);
QString saveFileAtomicallyUnsynced(const QString &path, const QByteArray &bytes);
// Puts on the disk everything written into the folder's file system so far.
void syncFolder(const QString &folder);

} // namespace veltrano
