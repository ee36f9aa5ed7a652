/*
 * Turns a card design into its back side: backSideOf hides the picture, the border and every
 * unticked part, and the other functions work on that copy. Positions go from designer pixels to
 * page millimetres by a separate scale per axis, while texts take the smaller one. paintBackSide
 * draws through those transforms, and backSideOffPage and backSidePrintsText test the same
 * millimetre rectangles against the page. BackSideParts holds the ticks and reads and writes them
 * by model names; parseCardSize and cardSizeText read and write page sizes.
 */
#include "core/render/back_side.h"

#include "core/render/card_painter.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace veltrano {

namespace {
// Millimetres per designer pixel on a page of `pageMm`: the card area is the page.
QSizeF mmPerPixel(QSizeF pageMm) { return {pageMm.width() / kCardArea.width(), pageMm.height() / kCardArea.height()}; }

// Where a text is drawn on the page, in millimetres: its rectangle at the smaller scale, held at
// the point its alignment holds (as paintCardTexts draws it).
QRectF textMm(const CardText &t, QSizeF pageMm)
{
    // For a 140 x 90 mm page, k is about 0.2687 x 0.2736 mm per pixel, so s is 0.2687 and the
    // text's box shrinks by that on both axes.
    const QSizeF k = mmPerPixel(pageMm);
    const double s = qMin(k.width(), k.height());
    const bool centred = t.align & Qt::AlignHCenter;
    // A centred text keeps the middle of its top edge in place and any other its top-left corner;
    // the scaled box is laid out from that point.
    const QPointF anchor = centred ? QPointF(t.rect.x() + t.rect.width() / 2.0, t.rect.y()) : QPointF(t.rect.topLeft());
    const QPointF at = backSideMm(anchor, pageMm);
    const QSizeF size(t.rect.width() * s, t.rect.height() * s);
    return QRectF(centred ? at - QPointF(size.width() / 2, 0) : at, size);
}

QRectF lineMm(const CardLine &l, QSizeF pageMm)
{
    // Both corners go through backSideMm, so a line takes the per-axis scale, not the text scale.
    const QRect px = l.pixelRect();
    return QRectF(backSideMm(px.topLeft(), pageMm), backSideMm(QPointF(px.x() + px.width(), px.y() + px.height()), pageMm));
}

bool outside(const QRectF &mm, QSizeF pageMm)
{
    // A hundredth of a millimetre of tolerance, so a text that touches an edge only through
    // rounding still counts as on the page.
    constexpr double kSlack = 0.01;
    return mm.left() < -kSlack || mm.top() < -kSlack || mm.right() > pageMm.width() + kSlack
           || mm.bottom() > pageMm.height() + kSlack;
}

// A hidden or empty text draws nothing, so it neither runs off the page nor counts as printed.
bool shows(const CardText &t) { return t.visible && !t.text.isEmpty(); }
} // namespace

BackSideParts BackSideParts::contactData()
{
    BackSideParts p;
    p.cells.fill(true);
    return p;
}

bool BackSideParts::any() const
{
    return table || std::find(elements.begin(), elements.end(), true) != elements.end()
           || std::find(cells.begin(), cells.end(), true) != cells.end();
}

QStringList BackSideParts::names() const
{
    QStringList out;
    for (int i = 0; i < kElementCount; ++i)
        if (elements[std::size_t(i)])
            out << QString::fromLatin1(elementTable()[std::size_t(i)].name);
    for (int i = 0; i < kLogCellCount; ++i)
        if (cells[std::size_t(i)])
            out << QString::fromLatin1(logFieldTable()[std::size_t(i)].name);
    if (table)
        out << QString::fromLatin1(kLogTablePartName);
    return out;
}

std::optional<BackSideParts> BackSideParts::fromNames(const QStringList &names, QString *unknown)
{
    BackSideParts p;
    for (const QString &raw : names) {
        // Names compare trimmed and lower-cased; blank entries are skipped, and a name given twice
        // just ticks the same part again.
        const QString name = raw.trimmed().toLower();
        if (name.isEmpty())
            continue;
        bool known = false;
        for (int i = 0; i < kElementCount && !known; ++i)
            if (name == QLatin1String(elementTable()[std::size_t(i)].name))
                known = p.elements[std::size_t(i)] = true;
        for (int i = 0; i < kLogCellCount && !known; ++i)
            if (name == QLatin1String(logFieldTable()[std::size_t(i)].name))
                known = p.cells[std::size_t(i)] = true;
        if (!known && name == QLatin1String(kLogTablePartName))
            known = p.table = true;
        if (!known) {
            // The name comes back trimmed but in the case it was typed, and no parts are returned
            // even when earlier names were good.
            if (unknown)
                *unknown = raw.trimmed();
            return std::nullopt;
        }
    }
    return p;
}

std::optional<QSizeF> parseCardSize(const QString &text, CardSizeCheck *check)
{
    const auto fail = [&](CardSizeProblem problem) -> std::optional<QSizeF> {
        if (check)
            *check = {problem, text.trimmed()};
        return std::nullopt;
    };
    if (check)
        *check = {};
    const QString t = text.trimmed().toLower();
    if (t == u"iaru")
        return kIaruCardMm;
    // Typed the way people write sizes: 148x105, 148 x 105, 148×105, 148*105, 139,7х88,9 (a
    // Cyrillic "х" from a Russian keyboard too), with an optional "mm"/"мм" after it.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d+(?:[.,]\d+)?)\s*[x×*х]\s*(\d+(?:[.,]\d+)?)\s*(?:mm|мм)?$)"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return fail(CardSizeProblem::NotUnderstood);
    const double w = m.captured(1).replace(u',', u'.').toDouble();
    const double h = m.captured(2).replace(u',', u'.').toDouble();
    for (double side : {w, h})
        if (!(side >= kMinCardSideMm && side <= kMaxCardSideMm))
            return fail(CardSizeProblem::OutOfRange);
    return QSizeF(w, h);
}

QString cardSizeText(QSizeF mm)
{
    // Up to six significant digits: 140 gives "140" and 139.7 gives "139.7", both forms the
    // pattern in parseCardSize accepts.
    return QString::number(mm.width(), 'g', 6) + u'x' + QString::number(mm.height(), 'g', 6);
}

QPointF backSideMm(QPointF cardPixel, QSizeF pageMm)
{
    const QSizeF k = mmPerPixel(pageMm);
    // Offsets from the card area's top-left corner scale on each axis separately, so the card
    // area's corners land on the page's corners.
    return {(cardPixel.x() - kCardArea.x()) * k.width(), (cardPixel.y() - kCardArea.y()) * k.height()};
}

CardComposition backSideOf(const CardComposition &card, const BackSideParts &parts)
{
    CardComposition b = card;
    b.background = QImage();
    for (CardLine &l : b.border)
        l.visible = false;
    for (int i = 0; i < kElementCount; ++i)
        b.elements[std::size_t(i)].visible &= parts.elements[std::size_t(i)];
    for (int i = 0; i < kLogCellCount; ++i)
        b.cells[std::size_t(i)].visible &= parts.cells[std::size_t(i)];
    for (CardText &t : b.headers)
        t.visible &= parts.table;
    for (CardLine &l : b.grid)
        l.visible &= parts.table;
    return b;
}

void paintBackSide(QPainter &painter, const CardComposition &card, const BackSideParts &parts, const QRectF &target,
                   QSizeF pageMm, QPointF offsetMm)
{
    // An empty page size would divide by zero in the scales below.
    if (pageMm.isEmpty())
        return;
    const QSizeF k = mmPerPixel(pageMm);
    const double s = qMin(k.width(), k.height());
    painter.save();
    // Read from the drawing outwards: pixels move so the card area's corner is the origin, scale
    // by s into millimetres, shift by the offset, then scale from page millimetres to target units
    // at the target's corner.
    painter.translate(target.topLeft());
    painter.scale(target.width() / pageMm.width(), target.height() / pageMm.height());
    painter.translate(offsetMm);
    painter.scale(s, s);
    painter.translate(-kCardArea.topLeft());
    // What remains of the per-axis scale after s is 1 on one axis and at least 1 on the other,
    // about 1 and 1.018 for 140 x 90 mm, so positions still spread over the whole page.
    paintCardTexts(painter, backSideOf(card, parts), QSizeF(k.width() / s, k.height() / s));
    painter.restore();
}

void OffPage::add(const OffPage &other)
{
    // An id already present is not added again, and the list is kept in the element table's order.
    for (ElementId id : other.elements)
        if (std::find(elements.begin(), elements.end(), id) == elements.end())
            elements.push_back(id);
    std::sort(elements.begin(), elements.end(), [](ElementId a, ElementId b) { return index(a) < index(b); });
    log = log || other.log;
}

OffPage backSideOffPage(const CardComposition &card, const BackSideParts &parts, QSizeF pageMm)
{
    const CardComposition b = backSideOf(card, parts);
    OffPage off;
    for (int i = 0; i < kElementCount; ++i) {
        const CardText &t = b.elements[std::size_t(i)];
        // Only what backSideOf leaves shown is checked, so unticked parts never count as off the
        // page.
        if (shows(t) && outside(textMm(t, pageMm), pageMm))
            off.elements.push_back(ElementId(i));
    }
    // Cells, headers and grid lines are reported together as the one log flag.
    for (const CardText &t : b.cells)
        off.log = off.log || (shows(t) && outside(textMm(t, pageMm), pageMm));
    for (const CardText &t : b.headers)
        off.log = off.log || (shows(t) && outside(textMm(t, pageMm), pageMm));
    for (const CardLine &l : b.grid)
        off.log = off.log || (l.visible && outside(lineMm(l, pageMm), pageMm));
    return off;
}

bool backSidePrintsText(const CardComposition &card, const BackSideParts &parts, QSizeF pageMm)
{
    const CardComposition b = backSideOf(card, parts);
    // Only texts count here, not grid lines, and a text must lie whole within the page and its
    // slack.
    const auto onPage = [&](const CardText &t) { return shows(t) && !outside(textMm(t, pageMm), pageMm); };
    return std::any_of(b.elements.begin(), b.elements.end(), onPage) || std::any_of(b.cells.begin(), b.cells.end(), onPage)
           || std::any_of(b.headers.begin(), b.headers.end(), onPage);
}

} // namespace veltrano
