/*
 * Thin wrappers over POSIX and Linux calls, each with a Qt, standard library or do-nothing branch
 * chosen by the preprocessor. writeNewFile, replaceFile and flushFolder are the steps of putting a
 * file in place of another. First a new file is written and optionally synced, then it is renamed
 * over the old one, and then its folder's entries are flushed. The memory functions tune glibc's
 * allocator and hand out huge-page buffers, which go back through releaseHugeBuffer with the same
 * size.
 */
#include "core/platform/platform.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(Q_OS_WIN)
#include <io.h>
#endif

namespace veltrano::platform {

bool runsAsSuperuser()
{
#if defined(Q_OS_UNIX)
    return ::geteuid() == 0;
#else
    return false;
#endif
}

bool isTerminal(std::FILE *stream)
{
#if defined(Q_OS_UNIX)
    return ::isatty(::fileno(stream));
#elif defined(Q_OS_WIN)
    return ::_isatty(::_fileno(stream));
#else
    (void)stream;
    return false;
#endif
}

SystemError writeNewFile(const QString &path, const QByteArray &bytes, bool synced, const QString &modeFrom)
{
#if defined(Q_OS_UNIX)
    const QByteArray name = QFile::encodeName(path);
    // Created as any new file is (the umask applies), never over an existing one.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return {errno, qt_error_string(errno)};
    // Every failure after the open removes the half-written file; `open` says whether the
    // descriptor still needs closing.
    const auto fail = [&](int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(name.constData());
        return SystemError{error, qt_error_string(error)};
    };
    struct stat old {};
    // Only the permission bits of modeFrom are copied; a failed stat or fchmod leaves the file at
    // its created mode.
    if (!modeFrom.isEmpty() && ::stat(QFile::encodeName(modeFrom).constData(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        // A write interrupted by a signal before writing anything is retried.
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is reported as a full disk; a short write just moves on to the
        // rest.
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC, true);
        data += n;
        left -= n;
    }
    if (synced && ::fsync(fd) != 0)
        return fail(errno, true);
    // A close error can carry a delayed write failure, so it fails the call too; the descriptor is
    // released either way, hence no second close.
    if (::close(fd) != 0)
        return fail(errno, false);
    return {};
#else
    QFile file(path);
    const auto fail = [&file] {
        const SystemError error{EIO, file.errorString()};
        file.remove();
        return error;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return {EIO, file.errorString()};
    if (!modeFrom.isEmpty() && QFileInfo::exists(modeFrom))
        file.setPermissions(QFile::permissions(modeFrom));
    if (file.write(bytes) != bytes.size())
        return fail();
    if (synced && !file.flush())
        return fail();
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail();
    return {};
#endif
}

SystemError replaceFile(const QString &from, const QString &to)
{
#if defined(Q_OS_UNIX)
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return {errno, qt_error_string(errno)};
    return {};
#else
    std::error_code error;
    std::filesystem::rename(from.toStdWString(), to.toStdWString(), error);
    // A reported error whose value is 0 still becomes EIO, so the result tests as a failure.
    return error ? SystemError{error.value() ? error.value() : EIO, QString::fromLocal8Bit(error.message())} : SystemError{};
#endif
}

void flushFolder(const QString &folder)
{
#if defined(Q_OS_UNIX)
    // Errors opening or syncing the folder are ignored.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#else
    (void)folder; // the system keeps a rename with the file's own data
#endif
}

void flushFileSystem(const QString &folder)
{
#if defined(Q_OS_LINUX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // When the folder cannot be opened, every file system is synced instead.
    if (fd < 0) {
        ::sync();
        return;
    }
    ::syncfs(fd);
    ::close(fd);
#elif defined(Q_OS_UNIX)
    (void)folder;
    ::sync();
#else
    (void)folder;
#endif
}

void keepBlocksInHeap(std::size_t heapBlockBytes, std::size_t keepFreeBytes)
{
#if defined(__GLIBC__)
    // Requests below the first size are served from the heap rather than a mapping of their own;
    // freed memory up to the second size is kept rather than given back to the system.
    mallopt(M_MMAP_THRESHOLD, int(heapBlockBytes));
    mallopt(M_TRIM_THRESHOLD, int(keepFreeBytes));
#else
    (void)heapBlockBytes;
    (void)keepFreeBytes;
#endif
}

char *takeHugeBuffer(std::size_t bytes)
{
#if defined(Q_OS_LINUX)
    // An anonymous mapping comes zero-filled; the huge-page advice is only a request whose result
    // is ignored, so ordinary pages may back the buffer.
    void *mem = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED)
        return nullptr;
    ::madvise(mem, bytes, MADV_HUGEPAGE);
    return static_cast<char *>(mem);
#else
    (void)bytes;
    return nullptr;
#endif
}

void releaseHugeBuffer(char *buffer, std::size_t bytes)
{
#if defined(Q_OS_LINUX)
    // A null buffer, as takeHugeBuffer returns on failure, is ignored; `bytes` must be the size
    // that was taken.
    if (buffer)
        ::munmap(buffer, bytes);
#else
    (void)buffer;
    (void)bytes;
#endif
}

} // namespace veltrano::platform
