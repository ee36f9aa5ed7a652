#pragma once
// What the user names as an input is read only when it is a regular file of a size its kind can
// have. A FIFO or a device would block the reading or never end (/dev/zero), a folder has nothing
// to read, and a settings or project file of gigabytes is no such file: each is refused with its
// reason before a byte of it is read.
#include <QString>

class QFile;

namespace veltrano {

enum class InputProblem {
    None,
    Missing,    // nothing there
    NotAFile,   // a folder, a FIFO, a device or a socket
    TooLarge,   // larger than its kind can be
    Unreadable, // the system refused it (reason: its words)
};

struct InputCheck {
    InputProblem problem = InputProblem::None;
    QString reason;     // the system's words where it refused
    const char *kind = nullptr; // what a path that is no file is (translated when said)
    qint64 size = 0;    // the file's size, where it is a regular file
    bool ok() const { return problem == InputProblem::None; }
};

// The limits of the small files: a project holds a few kilobytes of texts, the settings less.
inline constexpr qint64 kMaxProjectBytes = qint64(4) << 20;
inline constexpr qint64 kMaxSettingsBytes = qint64(1) << 20;
// A label database file (the glabels templates run to a few hundred kilobytes).
inline constexpr qint64 kMaxTemplateBytes = qint64(32) << 20;
// A picture file: what Qt's image reader would ever decode is far smaller.
inline constexpr qint64 kMaxPictureBytes = qint64(512) << 20;

// Opens `path` for reading into `file` when it is a regular file of at most `maxBytes` (< 0: any
// size); never blocks on a FIFO or a device. On failure `file` stays closed.
InputCheck openInputFile(QFile &file, const QString &path, qint64 maxBytes = -1);
// Only the check, without keeping the file open.
InputCheck checkInputFile(const QString &path, qint64 maxBytes = -1);

// The problem in the user's words (in the program's language), naming nothing but the problem:
// "это не файл (папка)", "файл слишком велик (2048 МБ)".
QString inputProblemText(const InputCheck &check);

} // namespace veltrano
