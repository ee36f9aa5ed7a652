#pragma once
// Pages: where the print sheet goes on paper, and the one writer of pages that every output draws
// through (a card's PDF, a sheet's PDF, a log's PDF, the printer). A new kind of paper (label
// sheets, pre-printed cards) is one more placement here; the outputs above it do not change.
#include <QByteArray>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

namespace veltrano {

// The print sheet on paper, in device units at `dpi`: its top-left 200 twips right and 400 twips
// down from the printable area's corner, one sheet pixel per 1/96 inch.
QRectF sheetOnPaper(double dpi);

// What went wrong with a page; the caller says it in the user's words.
enum class PageError {
    None,
    NotStarted,     // the device did not take the first page (a PDF not started, a printer busy)
    PageRefused,    // the device refused a further page
    NotFinished,    // the device failed on finishing the last page
};

// Pages drawn one after another with one painter. Each page's drawing goes into target().
class PageWriter {
public:
    // A PDF written to `out` (a buffer or a file the caller opened), every page `sizePx` designer
    // pixels (1/96 inch) with no margins, at `dpi`: texts stay text, lines stay vectors.
    PageWriter(QIODevice &out, QSizeF sizePx, int dpi);
    // Pages on a device set up by the caller (a printer): landscape, each page's drawing on the
    // print sheet placed as sheetOnPaper says at the device's `dpi`.
    PageWriter(QPagedPaintDevice &device, double dpi);
    ~PageWriter();
    PageWriter(const PageWriter &) = delete;
    PageWriter &operator=(const PageWriter &) = delete;

    // Starts the first page.
    PageError begin();
    // Ends the page drawn and starts the next.
    PageError newPage();
    QPainter &painter();
    // Where a page's drawing goes, in the painter's units.
    QRectF target() const { return m_target; }
    // Ends the last page (and the PDF).
    PageError finish();

private:
    struct Pdf;
    std::unique_ptr<Pdf> m_pdf;
    QPagedPaintDevice *m_device;
    std::unique_ptr<QPainter> m_painter;
    QRectF m_target;
};

// A one-page PDF of `sizePx` designer pixels at `dpi`, drawn by `draw(painter, target)`: the bytes,
// or empty with `error` set.
QByteArray onePagePdf(QSizeF sizePx, int dpi, const std::function<void(QPainter &, const QRectF &)> &draw,
                     PageError *error);

} // namespace veltrano
