#include "core/render/card_export.h"

#include "core/render/card_painter.h"
#include "core/render/sheet.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace veltrano {

namespace {
using Draw = std::function<void(QPainter &, const QRectF &)>;

// One page of `sizePx` designer pixels (1/96 inch each), drawn as vectors and text.
ExportedFile encodePdf(QSizeF sizePx, int dpi, const Draw &draw)
{
    ExportedFile out;
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Veltrano"));
    pdf.setResolution(dpi);
    pdf.setPageSize(QPageSize(QSizeF(sizePx.width() / 96.0, sizePx.height() / 96.0), QPageSize::Inch,
                              QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        out.error = QStringLiteral("the PDF could not be started");
        out.bytes.clear();
        return out;
    }
    draw(painter, QRectF(0, 0, pdf.width(), pdf.height()));
    painter.end();
    return out;
}
} // namespace

ExportedFile encodeImage(const QImage &image, ExportFormat format)
{
    const QByteArray name = format == ExportFormat::Png ? "png" : format == ExportFormat::Jpeg ? "jpeg" : "bmp";
    ExportedFile out;
    if (!QImageWriter::supportedImageFormats().contains(name)) {
        out.error = QStringLiteral("no %1 encoder").arg(QString::fromLatin1(name.toUpper()));
        return out;
    }
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    if (format == ExportFormat::Jpeg)
        writer.setQuality(kJpegQuality);
    // JPEG keeps no alpha channel, and a white card needs none.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        out.error = writer.errorString();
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

ExportedFile exportCard(const CardComposition &card, ExportFormat format, int dpi)
{
    if (format == ExportFormat::Pdf)
        return encodePdf(QSizeF(kCardImageSize), dpi,
                         [&card](QPainter &p, const QRectF &target) { drawCard(p, card, target); });
    return encodeImage(renderCard(card, dpi), format);
}

ExportedFile exportSheet(const CardComposition &card, const QString &cardsPerSheet, ExportFormat format, int dpi)
{
    if (format == ExportFormat::Pdf)
        return encodePdf(QSizeF(kSheetSize), dpi, [&](QPainter &p, const QRectF &target) {
            drawSheet(p, card, cardsPerSheet, target);
        });
    return encodeImage(renderSheet(card, cardsPerSheet, dpi), format);
}

} // namespace veltrano
