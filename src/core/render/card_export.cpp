/*
 * Turns a composition into file bytes. Bitmaps are drawn by renderCardImage or renderSheet and
 * passed to encodeImage; PDFs are drawn through a callback by onePagePdf or onePaperPdf, and
 * stated then adds the colour space and any stock boxes to Qt's PDF. Before vector output,
 * withSmoothPicture scales the background up, so a viewer is not left to stretch a small bitmap. A
 * stock PDF page is sized in whole points, and its drawing is scaled from the target rectangle
 * back to the stock's exact millimetres.
 */
#include "core/render/card_export.h"

#include "core/render/card_painter.h"
#include "core/render/page.h"
#include "core/render/pdf_boxes.h"
#include "core/render/sheet.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace veltrano {

namespace {
// A PDF Qt wrote, with its colour space (and a stock's boxes) stated.
ExportedFile stated(QByteArray pdf, PageError error, const std::optional<PdfBoxes> &boxes = std::nullopt)
{
    ExportedFile out;
    // A page error means the PDF never started, so no bytes are returned.
    if (error != PageError::None) {
        out.error = ExportError::PdfNotStarted;
        return out;
    }
    // An empty result counts as an encoder failure, with any detail the rewrite gave.
    out.bytes = statePdfColourAndBoxes(pdf, boxes, &out.detail);
    if (out.bytes.isEmpty())
        out.error = ExportError::EncoderFailed;
    return out;
}

// One page of `sizePx` designer pixels (1/96 inch each), drawn as vectors and text.
ExportedFile encodePdf(QSizeF sizePx, int dpi, const std::function<void(QPainter &, const QRectF &)> &draw,
                       const std::optional<PdfBoxes> &boxes = std::nullopt)
{
    PageError error = PageError::None;
    QByteArray pdf = onePagePdf(sizePx, dpi, draw, &error);
    return stated(std::move(pdf), error, boxes);
}

} // namespace

QByteArray encodeBmp(const QImage &image)
{
    // Qt's own conversion lays the pixels out in the file's byte order, a vector loop.
    const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
    const int w = rgb.width(), h = rgb.height();
    // Each row is padded to a multiple of four bytes: a 5-pixel row of 15 bytes takes 16.
    const qint64 rowBytes = (qint64(w) * 3 + 3) & ~qint64(3);
    const qint64 pixelBytes = rowBytes * h;
    // 54 bytes of headers: the 14-byte file header and the 40-byte information header.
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
    // The pixels start right after the two headers.
    put32(o + 10, 54);
    put32(o + 14, 40);
    put32(o + 18, quint32(w));
    // A positive height means the rows are stored bottom up.
    put32(o + 22, quint32(h));
    // One plane, 24 bits a pixel, no compression.
    put16(o + 26, 1);
    put16(o + 28, 24);
    put32(o + 30, 0);
    put32(o + 34, quint32(pixelBytes));
    // 2834 dots per metre is 72 dpi.
    put32(o + 38, quint32(rgb.dotsPerMeterX() ? rgb.dotsPerMeterX() : 2834));
    put32(o + 42, quint32(rgb.dotsPerMeterY() ? rgb.dotsPerMeterY() : 2834));
    // No palette colours, and none marked important.
    put32(o + 46, 0);
    put32(o + 50, 0);
    // Rows bottom up, blue-green-red, each padded with zeros to four bytes.
    for (int y = 0; y < h; ++y) {
        uchar *d = o + 54 + rowBytes * y;
        // File row y holds image row h-1-y, which gives the bottom-up order.
        std::memcpy(d, rgb.constScanLine(h - 1 - y), std::size_t(w) * 3);
        std::memset(d + qint64(w) * 3, 0, std::size_t(rowBytes - qint64(w) * 3));
    }
    return out;
}

ExportedFile encodeImage(const QImage &image, ExportFormat format, int jpegQuality)
{
    if (format == ExportFormat::Bmp)
        return {encodeBmp(image), ExportError::None, {}};
    const QByteArray name = format == ExportFormat::Png ? "png" : format == ExportFormat::Jpeg ? "jpeg" : "bmp";
    ExportedFile out;
    // When Qt has no plugin for the format, the result is NoEncoder with the upper-cased name,
    // such as PNG, as the detail.
    if (!QImageWriter::supportedImageFormats().contains(name)) {
        out.error = ExportError::NoEncoder;
        out.detail = QString::fromLatin1(name.toUpper());
        return out;
    }
    // The writer fills out.bytes directly through the buffer.
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    if (format == ExportFormat::Jpeg)
        writer.setQuality(qBound(kMinJpegQuality, jpegQuality, kMaxJpegQuality));
    // JPEG keeps no alpha channel, and a white card needs none. The card is drawn in sRGB (its
    // picture converted on reading), and the file says so.
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    rgb.setColorSpace(QColorSpace(QColorSpace::SRgb));
    if (!writer.write(rgb)) {
        out.error = ExportError::EncoderFailed;
        out.detail = writer.errorString();
        // On failure, no partly written bytes are returned.
        out.bytes.clear();
    }
    return out;
}

std::optional<ExportFormat> exportFormatFor(const QString &fileNameOrSuffix)
{
    // A string with a point is read as a file name and its last suffix is used; anything else is
    // read as a bare suffix. "card.PNG" gives png, "a.tar.jpg" gives jpg.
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

CardComposition withSmoothPicture(const CardComposition &card, QSizeF areaPx)
{
    // The area in pixels at kVectorPictureDpi: the card area's 521 x 329 becomes 1628 x 1028.
    const QSize area(qRound(areaPx.width() * kVectorPictureDpi / 96.0), qRound(areaPx.height() * kVectorPictureDpi / 96.0));
    if (card.background.isNull())
        return card;
    // The part of the picture the fit would show, rounded outwards and clipped to the picture.
    const QRect part = pictureSource(card.background.size(), QSizeF(area), card.pictureFit).toAlignedRect() & card.background.rect();
    // A part at least as large as the area needs no enlarging and is left as it is.
    if (part.width() >= area.width() && part.height() >= area.height())
        return card;
    CardComposition out = card;
    // When the whole picture is used, no copy is made before scaling.
    const QImage cut = part == card.background.rect() ? card.background : card.background.copy(part);
    out.background = cut.scaled(area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.pictureFit = PictureFit::Stretch; // already in the area's proportions
    return out;
}

QImage renderCardImage(const CardComposition &card, int dpi, const CardOutputOptions &options)
{
    return options.stock ? renderStockCard(card, *options.stock, dpi) : renderCard(card, dpi);
}

namespace {
constexpr double kPtPerMm = 72 / 25.4;
}

StockPdfPage stockPdfPage(const CardStock &stock)
{
    const StockPage page = stockPage(stock);
    // Rounded up to whole points; the epsilon keeps a size that is whole up to rounding error from
    // gaining a point. A4's 210 mm is 595.28 pt and becomes 596.
    const QSizeF wholePt(std::ceil(page.pageMm.width() * kPtPerMm - 1e-6), std::ceil(page.pageMm.height() * kPtPerMm - 1e-6));
    // Points to designer pixels: 96 pixels for every 72 points.
    return {wholePt * (96 / 72.0), PdfBoxes{page.pageMm, page.trimMm, page.bleedMm}};
}

CardComposition withStockPicture(const CardComposition &card, const CardStock &stock)
{
    // The picture covers the stock and its bleed: smoothed at that size in card pixels.
    const double scale = std::min(stock.sizeMm.width() / kCardArea.width(), stock.sizeMm.height() / kCardArea.height());
    return withSmoothPicture(card, (stock.sizeMm + QSizeF(2, 2) * stock.bleed()) / scale);
}

void drawStockPdfPage(QPainter &painter, const CardComposition &smooth, const CardStock &stock, const QRectF &target)
{
    const StockPdfPage page = stockPdfPage(stock);
    // Target units per millimetre, taking pagePx at 25.4/96 mm a pixel. The page is drawn at its
    // exact size in millimetres, so it can fall short of the whole-point target by under a point.
    const double perMm = target.width() / (page.pagePx.width() * (25.4 / 96));
    drawStockPage(painter, smooth, stock, QRectF(target.topLeft(), page.boxes.pageMm * perMm));
}

ExportedFile exportCard(const CardComposition &card, ExportFormat format, int dpi, const CardOutputOptions &options)
{
    if (format != ExportFormat::Pdf)
        return encodeImage(renderCardImage(card, dpi, options), format, options.jpegQuality);
    if (!options.stock)
        return encodePdf(QSizeF(kCardImageSize), dpi, [smooth = withSmoothPicture(card)](QPainter &p, const QRectF &target) {
            drawCard(p, smooth, target);
        });
    const CardStock &stock = *options.stock;
    const StockPdfPage page = stockPdfPage(stock);
    return encodePdf(page.pagePx, dpi,
                     [&stock, smooth = withStockPicture(card, stock)](QPainter &p, const QRectF &target) {
                         drawStockPdfPage(p, smooth, stock, target);
                     },
                     page.boxes);
}

ExportedFile exportSheet(const CardComposition &card, const QString &cardsPerSheet, ExportFormat format, int dpi,
                         Paper paper, int sheetPercent, int jpegQuality)
{
    if (format == ExportFormat::Pdf) {
        PageError error = PageError::None;
        // Only a PDF uses the paper and sheetPercent; a bitmap sheet below ignores both.
        QByteArray pdf = onePaperPdf(paper, dpi, [&, smooth = withSmoothPicture(card)](QPainter &p, const QRectF &target) {
            drawSheet(p, smooth, cardsPerSheet, target);
        }, &error, sheetPercent);
        return stated(std::move(pdf), error);
    }
    return encodeImage(renderSheet(card, cardsPerSheet, dpi), format, jpegQuality);
}

} // namespace veltrano
