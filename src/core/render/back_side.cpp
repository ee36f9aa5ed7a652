#include "core/render/back_side.h"

#include "core/render/card_painter.h"

#include <QPainter>
#include <QRegularExpression>

namespace veltrano {

namespace {
// Designer pixels to millimetres: the card area is the standard card.
constexpr double kMmPerPixelX = 140.0 / kCardArea.width();
constexpr double kMmPerPixelY = 90.0 / kCardArea.height();

QRectF mmRect(const QRect &px)
{
    const QPointF a = backSideMm(px.topLeft());
    const QPointF b = backSideMm(QPointF(px.x() + px.width(), px.y() + px.height()));
    return QRectF(a, b);
}

bool outside(const QRectF &mm, QSizeF pageMm)
{
    constexpr double kSlack = 0.01;
    return mm.left() < -kSlack || mm.top() < -kSlack || mm.right() > pageMm.width() + kSlack
           || mm.bottom() > pageMm.height() + kSlack;
}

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
    return QString::number(mm.width(), 'g', 6) + u'x' + QString::number(mm.height(), 'g', 6);
}

QPointF backSideMm(QPointF cardPixel)
{
    return {(cardPixel.x() - kCardArea.x()) * kMmPerPixelX, (cardPixel.y() - kCardArea.y()) * kMmPerPixelY};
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
    if (pageMm.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / pageMm.width(), target.height() / pageMm.height());
    painter.translate(offsetMm);
    painter.scale(kMmPerPixelX, kMmPerPixelY);
    painter.translate(-kCardArea.topLeft());
    paintCardTexts(painter, backSideOf(card, parts));
    painter.restore();
}

OffPage backSideOffPage(const CardComposition &card, const BackSideParts &parts, QSizeF pageMm)
{
    const CardComposition b = backSideOf(card, parts);
    OffPage off;
    for (int i = 0; i < kElementCount; ++i) {
        const CardText &t = b.elements[std::size_t(i)];
        if (shows(t) && outside(mmRect(t.rect), pageMm))
            off.elements.push_back(ElementId(i));
    }
    for (const CardText &t : b.cells)
        off.log = off.log || (shows(t) && outside(mmRect(t.rect), pageMm));
    for (const CardText &t : b.headers)
        off.log = off.log || (shows(t) && outside(mmRect(t.rect), pageMm));
    for (const CardLine &l : b.grid)
        off.log = off.log || (l.visible && outside(mmRect(l.pixelRect()), pageMm));
    return off;
}

} // namespace veltrano
