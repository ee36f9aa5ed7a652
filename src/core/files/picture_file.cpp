#include "core/files/picture_file.h"

#include <QImageReader>

namespace veltrano {

namespace {
constexpr int kAllocationLimitMb = 256;
}

QImage readPicture(const QString &path, QString *error)
{
    QImageReader reader(path);
    reader.setAllocationLimit(kAllocationLimitMb);
    QImage img = reader.read();
    if (img.isNull() && error)
        *error = reader.errorString();
    return img;
}

} // namespace veltrano
