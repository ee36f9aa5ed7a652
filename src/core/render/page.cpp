/*
 * Chooses paper from the locale's country, places the print sheet and its cards on it, and writes
 * pages through PageWriter. fitSheet measures each card slot against a printable area, such as the
 * one printableSizePt gives for a PDF, to find how many cards fit whole and at what scale all of
 * them do. A PageWriter owns its painter, and for PDFs its QPdfWriter. It is used in order: begin,
 * drawing into target(), newPage as needed, then finish. onePdf runs that order for one page held
 * in memory.
 */
#include "core/render/page.h"

#include "core/render/sheet.h"

#include <algorithm>
#include <cmath>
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
    // Twips are 1/1440 inch and sheet pixels 1/96 inch, so both become device units by multiplying
    // by dpi. At 72 dpi the sheet starts 10 points right of the corner and 20 points down.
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

Paper paperForLocale(const QString &lcAll, const QString &lcPaper, const QString &lang)
{
    // The first non-empty variable decides alone: an LC_ALL of "C" gives A4 without LC_PAPER or
    // LANG being looked at.
    for (const QString &name : {lcAll, lcPaper, lang}) {
        if (name.isEmpty())
            continue;
        // "en_US.UTF-8@euro": the language and country are all that tells the paper.
        const QString bare = name.section(u'.', 0, 0).section(u'@', 0, 0);
        const QLocale locale(bare);
        // Only a name with a country part, whose language Qt recognises, reaches defaultPaper;
        // "C", "POSIX", "en" or an unknown language give A4.
        return bare.contains(u'_') && locale.language() != QLocale::C ? defaultPaper(locale.territory()) : Paper::A4;
    }
    return Paper::A4;
}

QString defaultLabelSheetName(Paper paper)
{
    return paper == Paper::Letter ? QStringLiteral("Avery 5160") : QStringLiteral("Avery L7160");
}

SheetFit fitSheet(QSizeF printablePt, int cards)
{
    SheetFit fit;
    // Each slot is a card's top-left in sheet pixels, as room uses it; no slots leave every field
    // 0.
    const QVector<QPoint> places = cardSlots(QString::number(cards));
    fit.asked = int(places.size());
    if (places.isEmpty())
        return fit;
    // At 72 dpi the offset is in points, (10, 20); only the card sizes, not this offset, shrink
    // with the scale.
    const QPointF at = sheetOnPaper(72).topLeft();
    constexpr double kPtPerPx = 72.0 / 96.0;
    // A hundredth of a point of slack lets a card that ends exactly on the edge, after rounding,
    // count as fitting.
    constexpr double kSlackPt = 0.01;
    // The scale at which the card in a slot reaches the printable area's edge.
    const auto room = [&](QPoint slot) {
        const double right = (slot.x() + kCardImageSize.width()) * kPtPerPx;
        const double bottom = (slot.y() + kCardImageSize.height()) * kPtPerPx;
        // For example, a printable width of 800 pt and a card ending 1000 pt right of the sheet's
        // corner give (800.01 − 10) / 1000 = 0.79, so 79 per cent.
        return std::min((printablePt.width() + kSlackPt - at.x()) / right, (printablePt.height() + kSlackPt - at.y()) / bottom);
    };
    double scale = 1;
    for (const QPoint &slot : places)
        scale = std::min(scale, room(slot));
    // Fewer cards take other slots (two stand one above the other): the most whose slots all fit.
    for (int n = fit.asked; n > 0 && fit.whole == 0; --n) {
        const QVector<QPoint> fewer = cardSlots(QString::number(n));
        if (std::all_of(fewer.begin(), fewer.end(), [&](QPoint slot) { return room(slot) >= 1; }))
            fit.whole = n;
    }
    // The tiny addition keeps a product such as 0.29 × 100 = 28.999… from flooring to 28; a
    // printable area smaller than the offset gives a negative scale, clamped to 0.
    fit.scalePercent = std::max(0, int(std::floor(scale * 100 + 1e-9)));
    return fit;
}

QSizeF printableSizePt(Paper paper)
{
    const double m = kPrintableMarginPt;
    return QPageLayout(pageSizeOf(paper), QPageLayout::Landscape, QMarginsF(m, m, m, m), QPageLayout::Point)
        .paintRect(QPageLayout::Point)
        .size();
}

QPageSize pageSizeOf(Paper paper) { return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4); }

struct PageWriter::Pdf {
    explicit Pdf(QIODevice &out) : writer(&out) {}
    QPdfWriter writer;
};

// m_pdf is declared before m_device, so the writer exists when m_device takes its address;
// reordering the members breaks this.
PageWriter::PageWriter(QIODevice &out, QSizeF sizePx, int dpi)
    : m_pdf(std::make_unique<Pdf>(out)), m_device(&m_pdf->writer), m_painter(std::make_unique<QPainter>())
{
    QPdfWriter &pdf = m_pdf->writer;
    pdf.setCreator(QStringLiteral("Veltrano"));
    pdf.setResolution(dpi);
    // ExactMatch keeps the drawing's own size rather than letting Qt round it to a nearby standard
    // size; 96 sheet pixels make an inch.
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
    // Example: a printer keeping 12 pt margins at 600 dpi paints from (12, 12) on the paper, so
    // the target starts at (−100, −100) device units and spans the whole paper.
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

// Only the size changes, from the same top-left: 87 per cent turns 1000 × 700 into 870 × 609.
void PageWriter::scaleSheet(int percent) { m_target.setSize(m_target.size() * (percent / 100.0)); }

QSizeF PageWriter::printablePt() const { return m_device->pageLayout().paintRect(QPageLayout::Point).size(); }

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
QByteArray onePdf(const MakeWriter &make, const std::function<void(QPainter &, const QRectF &)> &draw, PageError *error,
                  int sheetPercent = 100)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    PageError e;
    {
        // PageWriter can be neither copied nor moved; the returned temporary initialises `pages`
        // directly, as C++17 guarantees.
        PageWriter pages = make(buffer);
        // Applied before begin: a paper writer keeps it, while begin replaces the target of a
        // fill-page writer (onePagePdf passes 100).
        pages.scaleSheet(sheetPercent);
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
                       PageError *error, int sheetPercent)
{
    return onePdf([&](QIODevice &out) { return PageWriter(out, pageSizeOf(paper), dpi); }, draw, error, sheetPercent);
}

} // namespace veltrano
