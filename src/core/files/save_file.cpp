#include "core/files/save_file.h"

#include <QSaveFile>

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

} // namespace veltrano
