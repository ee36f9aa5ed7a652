#include "core/files/picture_file.h"

#include "core/files/input_file.h"

#include <QFile>

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace veltrano {

namespace {
constexpr int kAllocationLimitMb = 256;

QImage readLimited(QImageReader &reader, QString *error)
{
    reader.setAllocationLimit(kAllocationLimitMb);
    QImage img = reader.read();
    if (img.isNull() && error)
        *error = reader.errorString();
    return img;
}
} // namespace

QImage readPicture(const QString &path, QString *error)
{
    QFile file;
    const InputCheck check = openInputFile(file, path, kMaxPictureBytes);
    if (!check.ok()) {
        if (error)
            *error = inputProblemText(check);
        return {};
    }
    QImageReader reader(&file);
    return readLimited(reader, error);
}

QImage readPictureData(const QByteArray &bytes, QString *error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readLimited(reader, error);
}

QImage PictureCache::read(const QString &path, QString *error)
{
    std::erase_if(m_entries, [](const Entry &e) { return e.image.isDetached(); });
    const QFileInfo info(path);
    if (!info.isFile())
        return readPicture(path, error);
    const QString absolute = info.absoluteFilePath();
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    for (const Entry &e : m_entries)
        if (e.path == absolute && e.size == size && e.modified == modified)
            return e.image;
    QImage img = readPicture(path, error);
    if (!img.isNull())
        m_entries.push_back({absolute, size, modified, img});
    return img;
}

} // namespace veltrano
