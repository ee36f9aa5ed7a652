#pragma once
// Background pictures: any format Qt reads, refused (never decoded) past a size limit, so a huge
// or hostile file gives an error text instead of exhausting memory.
#include <QImage>
#include <QString>

namespace veltrano {

QImage readPicture(const QString &path, QString *error = nullptr);
// The same for a picture already in memory.
QImage readPictureData(const QByteArray &bytes, QString *error = nullptr);

} // namespace veltrano
