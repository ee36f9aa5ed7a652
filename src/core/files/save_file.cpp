#include "core/files/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrano {

WriteError writeErrorKind(int systemError)
{
    switch (systemError) {
    case 0: return WriteError::None;
    case ENOSPC:
    case EDQUOT:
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
WriteResult failed(int systemError)
{
    return {writeErrorKind(systemError) == WriteError::None ? WriteError::Other : writeErrorKind(systemError),
            qt_error_string(systemError)};
}
} // namespace

WriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, bool synced)
{
    QFileInfo target(path);
    // A link is followed, so the file it names is replaced and the link stays.
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    const QByteArray partName = QFile::encodeName(
        // Short whatever the name's length, so a name the system takes is never refused for
        // the temporary one.
        target.absoluteDir().filePath(QStringLiteral(".%1.%2.part")
                                          .arg(target.fileName().left(40))
                                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
    // A name the file system cannot hold is refused as such.
    if (target.fileName().toUtf8().size() > NAME_MAX)
        return failed(ENAMETOOLONG);
    // Created as any new file is (the umask applies), never over an existing one.
    const int fd = ::open(partName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(errno);
    const auto fail = [&](int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(partName.constData());
        return failed(error);
    };
    // A file replaced keeps its permissions.
    struct stat old {};
    if (::stat(finalName.constData(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC, true);
        data += n;
        left -= n;
    }
    // A file system that allocates late reports a full disk here, not in the write.
    if (synced && ::fsync(fd) != 0)
        return fail(errno, true);
    if (::close(fd) != 0)
        return fail(errno, false);
    if (::rename(partName.constData(), finalName.constData()) != 0)
        return fail(errno, false);
    if (synced) {
        const int dir = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return {};
}

QString saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    return writeFileAtomically(path, bytes, true).systemText;
}

QString saveFileAtomicallyUnsynced(const QString &path, const QByteArray &bytes)
{
    return writeFileAtomically(path, bytes, false).systemText;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        ::sync();
        return;
    }
    ::syncfs(fd);
    ::close(fd);
}

} // namespace veltrano
