#include "core/files/save_file.h"

#include "core/platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

QString saveFileAtomicallyUnsynced(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    const QString part = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part").arg(target.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    if (const QString error = platform::writeNewFile(part, bytes); !error.isEmpty())
        return error;
    const QString error = platform::replaceFile(part, target.absoluteFilePath());
    if (!error.isEmpty())
        QFile::remove(part);
    return error;
}

void syncFolder(const QString &folder) { platform::flushFileSystem(folder); }

} // namespace veltrano
