/*
 * Opens a file for reading only after checking what the path is. On Unix it opens the path
 * non-blocking, uses fstat on the handle to require a regular file within the size limit, then
 * clears O_NONBLOCK and hands the descriptor to QFile. On other systems QFileInfo checks the path
 * before QFile opens it. The InputCheck says which check failed, and inputProblemText words it in
 * the program's language.
 */
#include "core/files/input_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace veltrano {

namespace {
QString say(const char *text) { return QCoreApplication::translate("InputFile", text); }

#ifdef Q_OS_UNIX
// Gives untranslated source text in the "InputFile" context; inputProblemText translates it when
// said. A socket or anything else falls to the last text.
const char *kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QT_TRANSLATE_NOOP("InputFile", "папка");
    if (S_ISFIFO(mode))
        return QT_TRANSLATE_NOOP("InputFile", "канал FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QT_TRANSLATE_NOOP("InputFile", "устройство");
    return QT_TRANSLATE_NOOP("InputFile", "не обычный файл");
}
#endif
} // namespace

InputCheck openInputFile(QFile &file, const QString &path, qint64 maxBytes)
{
    InputCheck c;
#ifdef Q_OS_UNIX
    // Opened without waiting (a FIFO with no writer would block the open itself), then looked at
    // through the open handle, so what is checked is what is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as missing; every other errno is Unreadable with strerror's words.
        c.problem = errno == ENOENT ? InputProblem::Missing : InputProblem::Unreadable;
        c.reason = QString::fromLocal8Bit(std::strerror(errno));
        return c;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        c.problem = InputProblem::Unreadable;
        c.reason = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return c;
    }
    if (!S_ISREG(st.st_mode)) {
        c.problem = InputProblem::NotAFile;
        c.kind = kindOf(st.st_mode);
        ::close(fd);
        return c;
    }
    c.size = qint64(st.st_size);
    if (maxBytes >= 0 && c.size > maxBytes) {
        c.problem = InputProblem::TooLarge;
        ::close(fd);
        return c;
    }
    // Reads after this block wait as usual; if F_GETFL fails, the flag is left as it was.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // QFile owns the descriptor only once open succeeds, so on failure it is closed here and
    // `file` stays closed.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        c.problem = InputProblem::Unreadable;
        c.reason = file.errorString();
        ::close(fd);
    }
    return c;
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        c.problem = InputProblem::Missing;
        return c;
    }
    if (!info.isFile()) {
        c.problem = InputProblem::NotAFile;
        // Only a folder is named; any other non-file leaves kind null and gets the plain text.
        c.kind = info.isDir() ? QT_TRANSLATE_NOOP("InputFile", "папка") : nullptr;
        return c;
    }
    c.size = info.size();
    if (maxBytes >= 0 && c.size > maxBytes) {
        c.problem = InputProblem::TooLarge;
        return c;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        c.problem = InputProblem::Unreadable;
        c.reason = file.errorString();
    }
    return c;
#endif
}

InputCheck checkInputFile(const QString &path, qint64 maxBytes)
{
    QFile f;
    return openInputFile(f, path, maxBytes);
}

QString inputProblemText(const InputCheck &c)
{
    switch (c.problem) {
    case InputProblem::None: return {};
    case InputProblem::Missing: return say(QT_TRANSLATE_NOOP("InputFile", "файла нет"));
    case InputProblem::NotAFile:
        return !c.kind ? say(QT_TRANSLATE_NOOP("InputFile", "это не файл"))
                       : say(QT_TRANSLATE_NOOP("InputFile", "это не файл (%1)")).arg(say(c.kind));
    case InputProblem::TooLarge:
        // Rounded up to whole megabytes: 1 byte gives 1, exactly 2 MB gives 2, and 2 MB plus one
        // byte gives 3.
        return say(QT_TRANSLATE_NOOP("InputFile", "файл слишком велик (%1 МБ)")).arg((c.size + (1 << 20) - 1) >> 20);
    case InputProblem::Unreadable: return c.reason;
    }
    // Reached only by a value outside the enum.
    return c.reason;
}

} // namespace veltrano
