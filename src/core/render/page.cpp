#include "core/render/page.h"

#include "core/render/sheet.h"

#include <algorithm>
#include <iterator>

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace veltrano {

QRectF sheetOnPaper(double dpi)
{
    return QRectF(200.0 / 1440.0 * dpi, 400.0 / 1440.0 * dpi, kSheetSize.width() / 96.0 * dpi,
                  kSheetSize.height() / 96.0 * dpi);
}

Paper defaultPaper(QLocale::Territory territory)
{
    using T = QLocale;
    static constexpr QLocale::Territory letter[] = {
        T::UnitedStates, T::Canada,     T::Mexico,      T::Belize,  T::Chile,       T::Colombia,
        T::CostaRica,    T::DominicanRepublic, T::ElSalvador, T::Guatemala, T::Nicaragua, T::Panama,
        T::PuertoRico,   T::Venezuela,  T::Philippines};
    return std::find(std::begin(letter), std::end(letter), territory) != std::end(letter) ? Paper::Letter : Paper::A4;
}

QPageSize pageSizeOf(Paper paper) { return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4); }

struct PageWriter::Pdf {
    explicit Pdf(QIODevice &out) : writer(&out) {}
    QPdfWriter writer;
};

PageWriter::PageWriter(QIODevice &out, QSizeF sizePx, int dpi)
    : m_pdf(std::make_unique<Pdf>(out)), m_device(&m_pdf->writer), m_painter(std::make_unique<QPainter>())
{
    QPdfWriter &pdf = m_pdf->writer;
    pdf.setCreator(QStringLiteral("Veltrano"));
    pdf.setResolution(dpi);
    pdf.setPageSize(QPageSize(QSizeF(sizePx.width() / 96.0, sizePx.height() / 96.0), QPageSize::Inch, QString(),
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    m_fillPage = true;
}

PageWriter::PageWriter(QIODevice &out, const QPageSize &paper, int dpi)
    : m_pdf(std::make_unique<Pdf>(out)), m_device(&m_pdf->writer), m_painter(std::make_unique<QPainter>()),
      m_target(sheetOnPaper(dpi))
{
    QPdfWriter &pdf = m_pdf->writer;
    pdf.setCreator(QStringLiteral("Veltrano"));
    pdf.setResolution(dpi);
    const double m = kPrintableMarginPt;
    // The painter's origin is the printable area's corner, as on a printer.
    pdf.setPageLayout(QPageLayout(paper, QPageLayout::Landscape, QMarginsF(m, m, m, m), QPageLayout::Point));
}

PageWriter::PageWriter(QPagedPaintDevice &device, double dpi, bool landscape)
    : m_device(&device), m_painter(std::make_unique<QPainter>()), m_target(sheetOnPaper(dpi))
{
    if (landscape)
        device.setPageOrientation(QPageLayout::Landscape);
}

PageWriter::PageWriter(QPagedPaintDevice &device, const QPageSize &paper, double dpi)
    : m_device(&device), m_painter(std::make_unique<QPainter>())
{
    device.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // A printer may keep margins it cannot print into: the painter's origin is then the
    // printable area's corner, and the paper starts that far up and left of it.
    const QPageLayout layout = device.pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    const double k = dpi / 72.0;
    m_target = QRectF((full.topLeft() - paint.topLeft()) * k, full.size() * k);
}

PageWriter::~PageWriter()
{
    if (m_painter->isActive())
        m_painter->end();
}

PageError PageWriter::begin()
{
    if (!m_painter->begin(m_device))
        return PageError::NotStarted;
    // A PDF page is the drawing's own size: it fills the whole page.
    if (m_fillPage)
        m_target = QRectF(0, 0, m_pdf->writer.width(), m_pdf->writer.height());
    return PageError::None;
}

PageError PageWriter::newPage() { return m_device->newPage() ? PageError::None : PageError::PageRefused; }

QPainter &PageWriter::painter() { return *m_painter; }

PageError PageWriter::finish()
{
    if (m_painter->isActive() && !m_painter->end())
        return PageError::NotFinished;
    return PageError::None;
}

namespace {
template <typename MakeWriter>
QByteArray onePdf(const MakeWriter &make, const std::function<void(QPainter &, const QRectF &)> &draw, PageError *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    PageError e;
    {
        PageWriter pages = make(buffer);
        e = pages.begin();
        if (e == PageError::None) {
            draw(pages.painter(), pages.target());
            e = pages.finish();
        }
    }
    if (error)
        *error = e;
    if (e != PageError::None)
        bytes.clear();
    return bytes;
}
} // namespace

QByteArray onePagePdf(QSizeF sizePx, int dpi, const std::function<void(QPainter &, const QRectF &)> &draw,
                      PageError *error)
{
    return onePdf([&](QIODevice &out) { return PageWriter(out, sizePx, dpi); }, draw, error);
}

QByteArray onePaperPdf(Paper paper, int dpi, const std::function<void(QPainter &, const QRectF &)> &draw,
                       PageError *error)
{
    return onePdf([&](QIODevice &out) { return PageWriter(out, pageSizeOf(paper), dpi); }, draw, error);
}

} // namespace veltrano
