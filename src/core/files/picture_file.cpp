#include "core/files/picture_file.h"

#include <QBuffer>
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
    QImageReader reader(path);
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

} // namespace veltrano
