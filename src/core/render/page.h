#pragma once
// Pages: where the print sheet goes on paper, and the one writer of pages that every output draws
// through (a card's PDF, a sheet's PDF, a log's PDF, the printer). A new kind of paper (label
// sheets, pre-printed cards) is one more placement here; the outputs above it do not change.
#include <QByteArray>
#include <QLocale>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPageSize;
class QPainter;
class QPageSize;

namespace veltrano {

// The print sheet on paper, in device units at `dpi`: its top-left 200 twips right and 400 twips
// down from the printable area's corner, one sheet pixel per 1/96 inch.
QRectF sheetOnPaper(double dpi);

// Real paper for the sheet as a PDF.
enum class Paper { A4, Letter };
// Letter where the country's paper is Letter (the United States, Canada, Mexico, and the other
// countries of the Americas that use it, and the Philippines); A4 everywhere else.
Paper defaultPaper(QLocale::Territory territory);
// The user's paper from the locale variables as the C library weighs them for paper: LC_ALL,
// else LC_PAPER, else LANG ("ru_RU.UTF-8" with LC_PAPER "en_US.UTF-8" is Letter). The caller
// reads the environment; a locale that names no country (C, POSIX, empty) is A4.
Paper paperForLocale(const QString &lcAll, const QString &lcPaper, const QString &lang);
// The label sheet of that paper most used for QSL labels: Avery 5160 on Letter, L7160 on A4.
QString defaultLabelSheetName(Paper paper);
QPageSize pageSizeOf(Paper paper);
// Where a printer's printable area starts on the paper when nothing else is known: 10 points
// from each edge, the margin Qt gives a printer that names none. A sheet PDF places its sheet
// from there, as printing it directly would.
constexpr double kPrintableMarginPt = 10;

// How the print sheet's cards lie on a printable area of `printablePt` (its size in points, from
// the corner the sheet is placed from) when the sheet holds `cards` of them (1 to 4).
struct SheetFit {
    int asked = 0;         // the cards on the sheet
    int whole = 0;         // the most cards a sheet can hold whole there at real size (at most `asked`)
    int scalePercent = 0;  // the largest whole per cent (at most 100) at which all of them do; 0: none
    bool fits() const { return asked > 0 && whole >= asked; }
};
SheetFit fitSheet(QSizeF printablePt, int cards);
// A landscape page of `paper` less the sheet PDF's margins, in points.
QSizeF printableSizePt(Paper paper);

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
    // A PDF of landscape `paper` pages with the printable margin, each page's drawing on the
    // print sheet placed as a printer places it: the page printing it gives is the printer's.
    PageWriter(QIODevice &out, const QPageSize &paper, int dpi);
    // Pages on a device set up by the caller (a printer): landscape unless `landscape` is false
    // (the orientation the print dialog set stays), each page's drawing on the print sheet placed
    // as sheetOnPaper says at the device's `dpi`.
    PageWriter(QPagedPaintDevice &device, double dpi, bool landscape = true);
    // Pages of `paper` on a device set up by the caller (a printer), portrait, no margins asked
    // for: the target is the whole paper at the device's `dpi`, wherever the device's printable
    // area begins (label sheets, whose labels are placed from the paper's corner).
    PageWriter(QPagedPaintDevice &device, const QPageSize &paper, double dpi);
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
    // The print sheet drawn at `percent` of its size from the same corner, so that the cards a
    // paper cannot hold at real size lie whole on it.
    void scaleSheet(int percent);
    // The printable area of the device's page, in points.
    QSizeF printablePt() const;
    // Ends the last page (and the PDF).
    PageError finish();

private:
    struct Pdf;
    std::unique_ptr<Pdf> m_pdf;
    QPagedPaintDevice *m_device;
    std::unique_ptr<QPainter> m_painter;
    QRectF m_target;
    bool m_fillPage = false; // a PDF page of the drawing's own size
};

// A one-page PDF of `sizePx` designer pixels at `dpi`, drawn by `draw(painter, target)`: the bytes,
// or empty with `error` set.
QByteArray onePagePdf(QSizeF sizePx, int dpi, const std::function<void(QPainter &, const QRectF &)> &draw,
                     PageError *error);
// The same on one landscape page of `paper`, the drawing placed as the print sheet.
QByteArray onePaperPdf(Paper paper, int dpi, const std::function<void(QPainter &, const QRectF &)> &draw,
                       PageError *error, int sheetPercent = 100);

} // namespace veltrano
