#pragma once
// Cards and sheets as files: drawn by the card painter at the resolution asked for, never scaled
// from the 96-dpi image. Bitmaps carry their resolution in their header; a PDF page has the
// card's (or sheet's) real size and keeps its texts as text. The bytes are returned for the
// caller to write through the atomic writer.
#include "core/render/card_composition.h"
#include "core/render/card_stock.h"
#include "core/render/page.h"
#include "core/render/pdf_boxes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace veltrano {

enum class ExportFormat { Png, Jpeg, Pdf, Bmp };

// The format a file name or suffix names ("card.PNG", "jpg", "jpeg", "pdf", "bmp"); none for
// any other.
std::optional<ExportFormat> exportFormatFor(const QString &fileNameOrSuffix);
// The suffix written for a format, without the point ("png", "jpg", "pdf", "bmp").
QString exportSuffix(ExportFormat format);

// JPEG's quality, where the user names none: at 95 a card's fine lines and small texts keep clean.
constexpr int kJpegQuality = 95;
constexpr int kMinJpegQuality = 1;
constexpr int kMaxJpegQuality = 100;

// How a card file is made beyond its format and resolution.
struct CardOutputOptions {
    // None: the card image as the designer shows it (523 x 329 pixels at 96 dpi, with its frame).
    std::optional<CardStock> stock;
    int jpegQuality = kJpegQuality;
};
// A PDF page is real size whatever the resolution; this one places texts and lines finely.
constexpr int kPdfResolution = 1200;

// What kept a file from being made; the caller says it in the user's language.
enum class ExportError {
    None,
    PdfNotStarted, // the PDF writer did not start
    NoEncoder,     // this Qt has no encoder for the format (detail: its name, "PNG")
    EncoderFailed, // the encoder refused the picture (detail: the encoder's own words)
    NothingOnCard, // a pre-printed card on which no ticked text would be printed
};

struct ExportedFile {
    QByteArray bytes;
    ExportError error = ExportError::None;
    QString detail;
    bool ok() const { return error == ExportError::None; }
};

// A drawn card or sheet as a PNG, JPEG or BMP file, its numbers stated as sRGB (the PNG's sRGB
// chunk, the JPEG's ICC profile).
ExportedFile encodeImage(const QImage &image, ExportFormat format, int jpegQuality = kJpegQuality);

// The 24-bit BMP file of an image, byte for byte what Qt's BMP writer makes of it, several times
// faster: every capture writes the sheet as one.
QByteArray encodeBmp(const QImage &image);

// Vector output (PDF, a printer) hands the picture to the viewer or printer to stretch, and
// they stretch a small one without smoothing, in bands. The card is given a picture already
// stretched smoothly to the card area at this resolution, as the bitmaps draw it (a picture that
// fills the card is cut to the area's proportions first). `areaPx` is the area it covers in card
// pixels: the card area, or a stock's area with its bleed.
constexpr int kVectorPictureDpi = 300;
CardComposition withSmoothPicture(const CardComposition &card, QSizeF areaPx = QSizeF(kCardArea.size()));

// One card: 523 x 329 pixels at 96 dpi, in proportion at any other; or at its stock's size, with
// the bleed, crop marks and boxes of the print shop's file when the stock says so. Every PDF
// states sRGB as its output intent.
ExportedFile exportCard(const CardComposition &card, ExportFormat format, int dpi, const CardOutputOptions &options = {});
// The card as a bitmap: the card image, or its stock with the bleed when the options name one.
QImage renderCardImage(const CardComposition &card, int dpi, const CardOutputOptions &options);

// A stock's PDF page. Qt's writer makes pages of whole points: the page is drawn on the next whole
// point from its top left (`pagePx`, designer pixels), and its boxes, MediaBox too, then say its
// exact size.
struct StockPdfPage {
    QSizeF pagePx;
    PdfBoxes boxes;
};
StockPdfPage stockPdfPage(const CardStock &stock);
// The card with its picture smoothed to the stock and its bleed (see withSmoothPicture).
CardComposition withStockPicture(const CardComposition &card, const CardStock &stock);
// The card (its picture already smoothed) on a stock's PDF page whose drawing goes into `target`.
void drawStockPdfPage(QPainter &painter, const CardComposition &smooth, const CardStock &stock, const QRectF &target);

// The print sheet with the card at every slot of `cardsPerSheet`; a PDF is a landscape page of
// `paper` with the sheet where a printer puts it, drawn at `sheetPercent` of its size (see
// fitSheet: the caller decides, with the user, what a paper that cannot hold it gets).
ExportedFile exportSheet(const CardComposition &card, const QString &cardsPerSheet, ExportFormat format, int dpi,
                         Paper paper = Paper::A4, int sheetPercent = 100, int jpegQuality = kJpegQuality);

} // namespace veltrano
