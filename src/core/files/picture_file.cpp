#include "core/files/picture_file.h"

#include "core/files/input_file.h"

#include <QFile>

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>

namespace veltrano {

namespace {
constexpr int kAllocationLimitMb = 256;

QImage readLimited(QImageReader &reader, QString *error)
{
    reader.setAllocationLimit(kAllocationLimitMb);
    // A camera that stored the picture on its side or upside down says so in EXIF; every viewer
    // turns it upright, and so does every drawing of the card.
    reader.setAutoTransform(true);
    QImage img = reader.read();
    if (img.isNull()) {
        if (error)
            *error = reader.errorString();
        return img;
    }
    return inSrgb(std::move(img));
}
} // namespace

QImage inSrgb(QImage img)
{
    // Every output states sRGB: numbers of another space (Adobe RGB, Display P3) copied as they
    // stand would shift the colours, so they are converted once, here.
    const QColorSpace space = img.colorSpace();
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb))
        return img;
    if (img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono
        || img.format() == QImage::Format_MonoLSB)
        img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    return img;
}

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
