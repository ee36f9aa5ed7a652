/*
 * Shows the label pages as they will be laid out: LabelsPreview holds a zoom box, a page count and
 * a scroll area around the inner Pages widget. setLabels hands Pages the sheet, its label
 * rectangles, the placement of each label and the labels, and Pages sizes itself to hold every
 * page stacked vertically. On screen only the pages in the exposed area are painted; paintPage is
 * shared with pageImage, which renders one page into an image at any zoom. clear replaces the
 * pages with a note.
 */
#include "ui/labels/labels_preview.h"

#include "core/render/label_pages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace veltrano {

namespace {
constexpr int kGap = 12;             // pixels between pages and around them
// Paper sizes are in points, 72 to the inch; the screen is taken as 96 pixels to the inch, so zoom
// 1 draws the sheet at its real size.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
const int kZooms[] = {25, 50, 75, 100, 150, 200};
} // namespace

// The pages, drawn at the zoom; its size is that of every page with the gaps.
class LabelsPreview::Pages : public QWidget {
public:
    LabelSheet sheet;
    QVector<LabelData> labels;
    QVector<LabelPlacement> places;
    QVector<QRectF> rects;
    QString face;
    QString note;
    double zoom = 0.5;
    int pages = 0;

    // For example a 595 × 842 point page at zoom 0.5 is about 396.7 × 561.3 pixels.
    QSizeF pagePx(double z) const { return sheet.paper * kPixelsPerPoint * z; }
    void relayout()
    {
        const QSizeF p = pagePx(zoom);
        // With that page and three pages the widget is 396 + 24 = 420 pixels wide and 3 × (561 +
        // 12) + 12 = 1731 tall; with no pages it is a 200 × 100 box for the note.
        setFixedSize(pages > 0 ? QSize(int(p.width()) + 2 * kGap, pages * (int(p.height()) + kGap) + kGap) : QSize(200, 100));
        update();
    }
    // One page's paper, label outlines and labels, the painter's origin at the paper's corner.
    void paintPage(QPainter &painter, int page, double z) const
    {
        const QSizeF size = pagePx(z);
        painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
        painter.save();
        // From here the painter works in points, so label rectangles are drawn as the sheet gives
        // them; a pen width of 0 stays one pixel at any scale.
        painter.scale(kPixelsPerPoint * z, kPixelsPerPoint * z);
        painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        for (const QRectF &r : rects)
            painter.drawRoundedRect(r, 4, 4);
        // The labels go onto the pages in order: only this page's are looked at.
        const auto first = std::lower_bound(places.cbegin(), places.cend(), page,
                                            [](const LabelPlacement &p, int pg) { return p.page < pg; });
        for (auto it = first; it != places.cend() && it->page == page; ++it)
            paintLabel(painter, rects[it->slot], labels[it - places.cbegin()], face);
        painter.restore();
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (pages == 0) {
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, note);
            return;
        }
        const QSizeF size = pagePx(zoom);
        const int step = int(size.height()) + kGap;
        // Only the pages in the exposed area are drawn; e.g. with a step of 573 and an exposed top
        // of 600, drawing starts at page index (600 − 12) / 573 = 1.
        const int first = std::max(0, (e->rect().top() - kGap) / step);
        const int last = std::min(pages - 1, e->rect().bottom() / step);
        for (int page = first; page <= last; ++page) {
            painter.save();
            painter.translate(kGap, kGap + page * step);
            painter.fillRect(QRectF(QPointF(3, 3), size), QColor(0, 0, 0, 60)); // the paper's shadow
            paintPage(painter, page, zoom);
            painter.setPen(Qt::gray);
            painter.drawRect(QRectF(QPointF(0, 0), size));
            painter.restore();
        }
    }
};

LabelsPreview::LabelsPreview(QWidget *parent) : QWidget(parent)
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    m_zoom = new QComboBox;
    m_zoom->setObjectName(QStringLiteral("zoom"));
    for (int z : kZooms)
        m_zoom->addItem(QStringLiteral("%1 %").arg(z), z / 100.0);
    // Index 1 is 50 %, the same as Pages' starting zoom.
    m_zoom->setCurrentIndex(1);
    m_zoom->setToolTip(tr("Масштаб: 100 % — настоящий размер листа"));
    m_pages = new QLabel;
    m_pages->setObjectName(QStringLiteral("preview_pages"));
    bar->addWidget(new QLabel(tr("Масштаб")));
    bar->addWidget(m_zoom);
    bar->addWidget(m_pages, 1);
    top->addLayout(bar);
    m_canvas = new Pages;
    m_canvas->setObjectName(QStringLiteral("preview_pages_view"));
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("preview"));
    m_scroll->setWidget(m_canvas);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    top->addWidget(m_scroll, 1);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] {
        m_canvas->zoom = zoom();
        m_canvas->relayout();
    });
    // Starts empty: no pages, no count and an empty note.
    clear(QString());
}

void LabelsPreview::setLabels(const LabelSheet &sheet, QVector<LabelData> labels, int start, const QString &face)
{
    Pages &c = *m_canvas;
    c.sheet = sheet;
    c.rects = sheet.labelRects();
    // placeLabels starts filling at the start label, so a partly used first sheet still counts as
    // a page.
    c.places = placeLabels(sheet, labels.size(), start);
    c.labels = std::move(labels);
    c.face = face;
    // An empty selection still shows the sheet, so the start label can be seen.
    c.pages = c.places.isEmpty() ? 1 : c.places.constLast().page + 1;
    // Taken from the box so a zoom chosen before any labels is kept.
    c.zoom = zoom();
    m_pages->setText(tr("Листов: %1").arg(c.pages));
    c.relayout();
}

void LabelsPreview::clear(const QString &note)
{
    // With no pages paintEvent draws the note instead; the sheet and its rectangles stay but are
    // not drawn.
    m_canvas->pages = 0;
    m_canvas->labels.clear();
    m_canvas->places.clear();
    m_canvas->note = note;
    m_pages->clear();
    m_canvas->relayout();
}

int LabelsPreview::pageCount() const { return m_canvas->pages; }

double LabelsPreview::zoom() const { return m_zoom->currentData().toDouble(); }

QImage LabelsPreview::pageImage(int page, double z) const
{
    // A page outside the current pages gives a null image.
    if (page < 0 || page >= m_canvas->pages)
        return {};
    QImage image(m_canvas->pagePx(z).toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The page is filled white first, so the new image's contents do not matter; unlike the
    // screen, no shadow or border is drawn.
    m_canvas->paintPage(painter, page, z);
    return image;
}

} // namespace veltrano
