/*
 * Writes each file atomically. The bytes go into a fresh ".NAME.XXXXXXXX.part" beside the target
 * (for a symlink, the file it points to), and the part then replaces the target. A failed replace
 * removes the part, and the system error number is mapped to a WriteError kind. The synced write
 * also flushes the folder, and the string wrappers keep only the system text.
 */
#include "core/files/save_file.h"

#include "core/platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>

namespace veltrano {

namespace {
#if defined(NAME_MAX)
constexpr int kNameMax = NAME_MAX;
#else
constexpr int kNameMax = 255;
#endif
} // namespace

WriteError writeErrorKind(int systemError)
{
    switch (systemError) {
    case 0: return WriteError::None;
    case ENOSPC:
#if defined(EDQUOT)
    case EDQUOT:
#endif
    // A file over the size limit counts as no space, together with a full disk or an exhausted
    // quota.
    case EFBIG: return WriteError::NoSpace;
    case EACCES:
    case EPERM: return WriteError::NoPermission;
    case EROFS: return WriteError::ReadOnly;
    case ENOENT:
    case ENOTDIR: return WriteError::NoFolder;
    case ENAMETOOLONG: return WriteError::NameTooLong;
    default: return WriteError::Other;
    }
}

namespace {
WriteResult failed(const platform::SystemError &e)
{
    // A code of 0 still gives Other, so a failure never reads as ok.
    return {writeErrorKind(e.code) == WriteError::None ? WriteError::Other : writeErrorKind(e.code), e.text};
}
} // namespace

PartNames partNamesFor(const QString &path)
{
    QFileInfo target(path);
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    // The name is cut to 40 characters and the random 32-bit number padded to 8 hex digits, so
    // "card.qso" gives a name like ".card.qso.0000beef.part".
    return {target.absoluteFilePath(),
            target.absoluteDir().filePath(QStringLiteral(".%1.%2.part")
                                              .arg(target.fileName().left(40))
                                              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')))};
}

WriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, bool synced)
{
    const auto [finalName, partName] = partNamesFor(path);
    const QFileInfo target(finalName);
    // A name the file system cannot hold is refused as such.
    if (target.fileName().toUtf8().size() > kNameMax)
        return failed({ENAMETOOLONG, qt_error_string(ENAMETOOLONG)});
    // A file replaced keeps its permissions; a file system that allocates late reports a full
    // disk in the synced write, not before.
    if (const platform::SystemError e = platform::writeNewFile(partName, bytes, synced, finalName))
        return failed(e);
    if (const platform::SystemError e = platform::replaceFile(partName, finalName)) {
        // Without this, a failed replace would leave the part beside the target.
        QFile::remove(partName);
        return failed(e);
    }
    if (synced)
        platform::flushFolder(target.absolutePath());
    return {};
}

QString saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    // A default WriteResult carries an empty systemText, so success returns an empty string.
    return writeFileAtomically(path, bytes, true).systemText;
}

QString saveFileAtomicallyUnsynced(const QString &path, const QByteArray &bytes)
{
    return writeFileAtomically(path, bytes, false).systemText;
}

void syncFolder(const QString &folder) { platform::flushFileSystem(folder); }

} // namespace veltrano
