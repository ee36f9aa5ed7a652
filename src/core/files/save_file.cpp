#include "core/files/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace veltrano {

QString saveFileAtomically(const QString &path, const QByteArray &bytes)
{
    // Unbuffered, so a write that finds no room fails here with the system's reason instead of
    // in a buffer flush whose failure the commit would not see: the old file must survive.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString saveFileAtomicallyUnsynced(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    // ".NAME.12345678.part", the name cut so that the whole is no longer than the final name:
    // a name near the system's limit (long non-Latin calls) must not fail for its temporary.
    const QByteArray name = QFile::encodeName(target.fileName());
    const QByteArray tail = QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).toLatin1();
    qsizetype keep = qMax<qsizetype>(0, name.size() - tail.size() - 1);
    while (keep > 0 && keep < name.size() && (uchar(name[keep]) & 0xC0) == 0x80)
        --keep; // never half a character
    const QByteArray partName = QFile::encodeName(target.absolutePath()) + '/' + '.' + name.left(keep) + tail;
    // Created as any new file is (the umask applies), never over an existing one.
    const int fd = ::open(partName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return qt_error_string(errno);
    const auto fail = [&](int error) {
        ::unlink(partName.constData());
        return qt_error_string(error);
    };
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return fail(error);
        }
        data += n;
        left -= n;
    }
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(partName.constData(), finalName.constData()) != 0)
        return fail(errno);
    return {};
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
