#pragma once
// The few calls the program makes past Qt into the operating system, each with a Qt or standard
// fallback, so the rest of the code builds wherever Qt does. On Linux they behave as the program
// always has; elsewhere the fallback is correct, only slower or plainer.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdio>

namespace veltrano::platform {

// True when the program runs as the superuser, who may write into any folder (POSIX: euid 0).
bool runsAsSuperuser();

// True when `stream` is a terminal, where progress may be rewritten in place.
bool isTerminal(std::FILE *stream);

// A failed call: the error number (errno's values, which <cerrno> names on every system) and the
// system's own words. Empty on success.
struct SystemError {
    int code = 0;
    QString text;
    explicit operator bool() const { return code != 0; }
};

// Writes `bytes` into a new file at `path` (refused when it exists), with the permissions of the
// file at `modeFrom` where there is one. `synced`: on the disk before this returns, so a full disk
// that allocates late is reported here. A failed write leaves no file.
SystemError writeNewFile(const QString &path, const QByteArray &bytes, bool synced = false,
                         const QString &modeFrom = {});
// Puts `from` in place of `to` in one step (an existing `to` is replaced).
SystemError replaceFile(const QString &from, const QString &to);
// Puts the folder's entries (a file just renamed into it) on the disk.
void flushFolder(const QString &folder);
// Puts everything written into the file system of `folder` so far on the disk (Linux: that file
// system alone; other POSIX systems: all of them; elsewhere: nothing to do beyond the writes).
void flushFileSystem(const QString &folder);

// Asks the allocator to keep blocks up to `heapBlockBytes` in the heap and up to `keepFreeBytes`
// freed memory there (glibc); nothing where the allocator has no such setting.
void keepBlocksInHeap(std::size_t heapBlockBytes, std::size_t keepFreeBytes);

// Fresh writable memory for `bytes`, asking for huge pages (Linux), or null where they are not
// to be had: the caller then uses ordinary memory. Given back with releaseHugeBuffer.
char *takeHugeBuffer(std::size_t bytes);
void releaseHugeBuffer(char *buffer, std::size_t bytes);

} // namespace veltrano::platform
