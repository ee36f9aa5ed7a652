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

// Writes `bytes` into a new file at `path` (refused when it exists), without waiting for the disk.
// The system's error text, or empty; a failed write leaves no file.
QString writeNewFile(const QString &path, const QByteArray &bytes);
// Puts `from` in place of `to` in one step (an existing `to` is replaced). Error text or empty.
QString replaceFile(const QString &from, const QString &to);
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
