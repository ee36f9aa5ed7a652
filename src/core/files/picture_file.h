#pragma once
// Background pictures: any format Qt reads, refused (never decoded) past a size limit, so a huge
// or hostile file gives an error text instead of exhausting memory.
#include <QDateTime>
#include <QImage>
#include <QString>

#include <vector>

namespace veltrano {

// A picture is read upright (its EXIF orientation applied) and in sRGB: one in another colour
// space (it carries its profile) is converted, a picture that names none is taken as sRGB.
QImage readPicture(const QString &path, QString *error = nullptr);
// The same for a picture already in memory.
QImage readPictureData(const QByteArray &bytes, QString *error = nullptr);
// The conversion to sRGB the readers apply.
QImage inSrgb(QImage img);

// Pictures read once while they are held: a file read again, unchanged (same path, size and
// modification time), while its picture is still held anywhere (the card, a step of its
// history) gives that same shared picture, not a second decoded copy. A picture no one else
// holds any more is let go.
class PictureCache {
public:
    QImage read(const QString &path, QString *error = nullptr);

private:
    struct Entry {
        QString path;
        qint64 size;
        QDateTime modified;
        QImage image;
    };
    std::vector<Entry> m_entries;
};

} // namespace veltrano
