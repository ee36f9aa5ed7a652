#pragma once
// A file too big to hold in memory first (a log's one PDF, its sent-ADIF), written piece by piece
// as the atomic writer writes a small one: into ".NAME.XXXXXXXX.part" beside the target, put in
// the target's place only when whole. A run stopped or failed half-way removes its part; one
// ended at once (a second Ctrl+C) leaves a part under that name, which the stop's clean-up knows.
#include "core/files/save_file.h"

#include <QFile>
#include <QString>

namespace veltrano {

class PartFile {
public:
    explicit PartFile(const QString &path);
    ~PartFile(); // a part not committed is removed
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    // Creates the part (with the permissions of the file it will replace); false: error() says why.
    bool open();
    // Where the pieces go while the part is open.
    QFile &device() { return m_file; }
    // Puts the part, on the disk, in the target's place; false (a write to the device failed, or
    // this): error() says why and the part is gone.
    bool commit();
    // Drops the part; the target stays as it was.
    void cancel();
    WriteResult error() const { return m_error; }
    QString partPath() const { return m_part; }

private:
    bool failed(int systemError, const QString &text);
    QString m_target;
    QString m_part;
    QFile m_file;
    bool m_created = false; // the part is ours to remove
    WriteResult m_error;
};

} // namespace veltrano
