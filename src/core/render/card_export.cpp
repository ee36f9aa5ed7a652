#include "core/render/card_export.h"

#include "core/render/card_painter.h"
#include "core/render/page.h"
#include "core/render/sheet.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <cstring>
#include <functional>

namespace veltrano {

namespace {
// One page of `sizePx` designer pixels (1/96 inch each), drawn as vectors and text.
ExportedFile encodePdf(QSizeF sizePx, int dpi, const std::function<void(QPainter &, const QRectF &)> &draw)
{
    ExportedFile out;
    PageError error = PageError::None;
    out.bytes = onePagePdf(sizePx, dpi, draw, &error);
    if (error != PageError::None)
        out.error = ExportError::PdfNotStarted;
    return out;
}
} // namespace

QByteArray encodeBmp(const QImage &image)
{
    // Qt's own conversion lays the pixels out in the file's byte order, a vector loop.
    const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
    const int w = rgb.width(), h = rgb.height();
    const qint64 rowBytes = (qint64(w) * 3 + 3) & ~qint64(3);
    const qint64 pixelBytes = rowBytes * h;
    QByteArray out(54 + pixelBytes, Qt::Uninitialized);
    auto *o = reinterpret_cast<uchar *>(out.data());
    const auto put16 = [](uchar *at, quint16 v) { at[0] = uchar(v); at[1] = uchar(v >> 8); };
    const auto put32 = [](uchar *at, quint32 v) {
        for (int k = 0; k < 4; ++k)
            at[k] = uchar(v >> (8 * k));
    };
    // File header, then the 40-byte information header, as Qt writes them (72 dpi when the
    // image names no resolution).
    o[0] = 'B';
    o[1] = 'M';
    put32(o + 2, quint32(54 + pixelBytes));
    put32(o + 6, 0);
    put32(o + 10, 54);
    put32(o + 14, 40);
    put32(o + 18, quint32(w));
    put32(o + 22, quint32(h));
    put16(o + 26, 1);
    put16(o + 28, 24);
    put32(o + 30, 0);
    put32(o + 34, quint32(pixelBytes));
    put32(o + 38, quint32(rgb.dotsPerMeterX() ? rgb.dotsPerMeterX() : 2834));
    put32(o + 42, quint32(rgb.dotsPerMeterY() ? rgb.dotsPerMeterY() : 2834));
    put32(o + 46, 0);
    put32(o + 50, 0);
    // Rows bottom up, blue-green-red, each padded with zeros to four bytes.
    for (int y = 0; y < h; ++y) {
        uchar *d = o + 54 + rowBytes * y;
        std::memcpy(d, rgb.constScanLine(h - 1 - y), std::size_t(w) * 3);
        std::memset(d + qint64(w) * 3, 0, std::size_t(rowBytes - qint64(w) * 3));
    }
    return out;
}

ExportedFile encodeImage(const QImage &image, ExportFormat format)
{
    if (format == ExportFormat::Bmp)
        return {encodeBmp(image), ExportError::None, {}};
    const QByteArray name = format == ExportFormat::Png ? "png" : format == ExportFormat::Jpeg ? "jpeg" : "bmp";
    ExportedFile out;
    if (!QImageWriter::supportedImageFormats().contains(name)) {
        out.error = ExportError::NoEncoder;
        out.detail = QString::fromLatin1(name.toUpper());
        return out;
    }
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    if (format == ExportFormat::Jpeg)
        writer.setQuality(kJpegQuality);
    // JPEG keeps no alpha channel, and a white card needs none.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        out.error = ExportError::EncoderFailed;
        out.detail = writer.errorString();
        out.bytes.clear();
    }
    return out;
}

std::optional<ExportFormat> exportFormatFor(const QString &fileNameOrSuffix)
{
    const QString s = fileNameOrSuffix.contains(u'.') ? QFileInfo(fileNameOrSuffix).suffix().toLower()
                                                      : fileNameOrSuffix.toLower();
    if (s == u"png")
        return ExportFormat::Png;
    if (s == u"jpg" || s == u"jpeg")
        return ExportFormat::Jpeg;
    if (s == u"pdf")
        return ExportFormat::Pdf;
    if (s == u"bmp")
        return ExportFormat::Bmp;
    return std::nullopt;
}

QString exportSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Png: return QStringLiteral("png");
    case ExportFormat::Jpeg: return QStringLiteral("jpg");
    case ExportFormat::Pdf: return QStringLiteral("pdf");
    case ExportFormat::Bmp: return QStringLiteral("bmp");
    }
    return {};
}

CardComposition withSmoothPicture(const CardComposition &card)
{
    const QSize area(qRound(kCardArea.width() * kVectorPictureDpi / 96.0),
                     qRound(kCardArea.height() * kVectorPictureDpi / 96.0));
    if (card.background.isNull()
        || (card.background.width() >= area.width() && card.background.height() >= area.height()))
        return card;
    CardComposition out = card;
    out.background = card.background.scaled(area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return out;
}

ExportedFile exportCard(const CardComposition &card, ExportFormat format, int dpi)
{
    if (format == ExportFormat::Pdf)
        return encodePdf(QSizeF(kCardImageSize), dpi, [smooth = withSmoothPicture(card)](QPainter &p, const QRectF &target) {
            drawCard(p, smooth, target);
        });
    return encodeImage(renderCard(card, dpi), format);
}

ExportedFile exportSheet(const CardComposition &card, const QString &cardsPerSheet, ExportFormat format, int dpi,
                         Paper paper, int sheetPercent)
{
    if (format == ExportFormat::Pdf) {
        ExportedFile out;
        PageError error = PageError::None;
        out.bytes = onePaperPdf(paper, dpi, [&, smooth = withSmoothPicture(card)](QPainter &p, const QRectF &target) {
            drawSheet(p, smooth, cardsPerSheet, target);
        }, &error, sheetPercent);
        if (error != PageError::None)
            out.error = ExportError::PdfNotStarted;
        return out;
    }
    return encodeImage(renderSheet(card, cardsPerSheet, dpi), format);
}

} // namespace veltrano
