#pragma once
// Comparing drawings of the card made at different resolutions or by different routes.
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace veltrano::test {

inline bool isInk(QRgb c) { return qRed(c) < 235 || qGreen(c) < 235 || qBlue(c) < 235; }
inline bool isRedInk(QRgb c) { return qRed(c) > 180 && qGreen(c) < 100 && qBlue(c) < 100; }

// The smallest rectangle holding every pixel `pred` accepts.
template <typename Pred>
QRect boundsOf(const QImage &img, Pred pred)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(img.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

struct PixelDifference {
    double mean = 255; // of each pixel's largest channel difference
    int worst = 255;   // the largest difference left when each pixel may match a neighbour
};

// Two images of one size. Glyphs are hinted to the pixel grid at 96 dpi and not at other
// resolutions, which moves an edge by up to a pixel: `worst` allows for that, `mean` does not.
inline PixelDifference difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    PixelDifference d;
    if (x.size() != y.size())
        return d;
    const auto diff = [](QRgb p, QRgb q) {
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    };
    double sum = 0;
    d.worst = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            sum += diff(x.pixel(col, row), y.pixel(col, row));
            int nearest = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (y.valid(col + dx, row + dy))
                        nearest = std::min(nearest, diff(x.pixel(col, row), y.pixel(col + dx, row + dy)));
            d.worst = std::max(d.worst, nearest);
        }
    d.mean = sum / (double(x.width()) * x.height());
    return d;
}

// Down to `size` with smooth scaling, as a viewer would show a print-resolution image.
inline QImage scaledTo(const QImage &img, QSize size)
{
    return img.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace veltrano::test
