#pragma once
// Background pictures: any format Qt reads, refused (never decoded) past a size limit, so a huge
// or hostile file gives an error text instead of exhausting memory.
#include <QDateTime>
#include <QImage>
#include <QString>

#include <vector>

namespace veltrano {

QImage readPicture(const QString &path, QString *error = nullptr);
// The same for a picture already in memory.
QImage readPictureData(const QByteArray &bytes, QString *error = nullptr);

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
