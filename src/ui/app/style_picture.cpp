/*
 * Draws the previews of the two OS styles. A mock designer window frame, in XP or classic look, is
 * painted in designer pixels and scaled to fit the requested size, with the card painted into its
 * client area. StylePicture shows one such image, emits clicked on a left press, and marks the
 * chosen one by its frame colour.
 */
#include "ui/app/style_picture.h"

#include "core/model/card_project.h"
#include "core/render/card_painter.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace veltrano {

namespace {
// All these sizes are in designer pixels, before the picture is scaled.
constexpr QSize kClient(535, 366); // the designer's client area
constexpr int kSide = 3;           // frame width at the sides and the bottom
constexpr int kTopXp = 29;         // title bar and frame above the client area
constexpr int kTop98 = 22;

void drawCloseBox(QPainter &p, const QRectF &box, const QColor &face, const QColor &cross, qreal radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(box, radius, radius);
    p.setPen(QPen(cross, 2));
    const QRectF x = box.adjusted(box.width() * 0.3, box.height() * 0.3, -box.width() * 0.3, -box.height() * 0.3);
    p.drawLine(x.topLeft(), x.bottomRight());
    p.drawLine(x.topRight(), x.bottomLeft());
}

// Luna: blue frame, rounded top corners, a glossy blue title bar and a red close box.
void drawXpFrame(QPainter &p, const QSize outer)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), outer), 8, 8);
    // addRoundedRect rounds all four corners. The added rectangle over the bottom 10 pixels,
    // merged by simplified(), squares off the lower two.
    shape.addRect(QRectF(0, outer.height() - 10, outer.width(), 10)); // square bottom corners
    // The gradient spans only the title bar. Below it the default pad spread fills the rest of the
    // frame with the last blue.
    QLinearGradient title(0, 0, 0, kTopXp);
    title.setColorAt(0, QColor(61, 149, 255));
    title.setColorAt(0.15, QColor(0, 88, 238));
    title.setColorAt(1, QColor(0, 67, 207));
    p.setPen(Qt::NoPen);
    p.setBrush(title);
    p.drawPath(shape.simplified());
    drawCloseBox(p, QRectF(outer.width() - 27, 4, 21, 21), QColor(224, 67, 22), Qt::white, 3);
}

// Classic: a grey frame raised by light and dark edges, a navy-to-blue title bar, grey boxes.
void drawClassicFrame(QPainter &p, const QSize outer)
{
    // Light top and left lines, black bottom and right lines and an inner grey line give the
    // raised bevel. The title bar is kTop98 - kSide - 1 = 18 pixels high.
    const QRect r(QPoint(0, 0), outer);
    p.fillRect(r, QColor(192, 192, 192));
    p.setPen(QColor(223, 223, 223));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::black);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    QLinearGradient title(kSide, 0, outer.width() - kSide, 0);
    title.setColorAt(0, QColor(0, 0, 128));
    title.setColorAt(1, QColor(16, 132, 208));
    p.fillRect(QRect(kSide, kSide, outer.width() - 2 * kSide, kTop98 - kSide - 1), title);
    drawCloseBox(p, QRectF(outer.width() - kSide - 18, kSide + 2, 16, 14), QColor(192, 192, 192), Qt::black, 0);
}
} // namespace

CardComposition styleSampleCard()
{
    CardProject p = CardProject::initial();
    fillSample(p);
    // Switching the log on makes the preview show the log part of the card as well.
    p.log_on = 1;
    return composeCard(p, CardComposition::initial());
}

QImage drawStylePicture(int style, const CardComposition &card, QSize size)
{
    // Any style other than 1 gets the classic frame and its 22-pixel top.
    const int top = style == 1 ? kTopXp : kTop98;
    // The outer size is 541 × 398 for XP (366 + 29 + 3) and 541 × 391 for classic.
    const QSize outer(kClient.width() + 2 * kSide, kClient.height() + top + kSide);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The smaller ratio keeps the whole frame inside the picture. For 270 × 200 with XP, 270/541 ≈
    // 0.499 beats 200/398 ≈ 0.503, and the 1-pixel spare height is split above and below.
    const qreal scale = std::min(qreal(size.width()) / outer.width(), qreal(size.height()) / outer.height());
    p.translate((size.width() - outer.width() * scale) / 2, (size.height() - outer.height() * scale) / 2);
    p.scale(scale, scale);
    if (style == 1)
        drawXpFrame(p, outer);
    else
        drawClassicFrame(p, outer);
    // The client area then starts at the origin, and the clip keeps the card from painting over
    // the frame.
    p.translate(kSide, top);
    p.setClipRect(QRect(QPoint(0, 0), kClient));
    p.fillRect(QRect(QPoint(0, 0), kClient), cardGround());
    paintCard(p, card);
    return image;
}

StylePicture::StylePicture(int style, const CardComposition &card, QSize size, QWidget *parent)
    : QLabel(parent), m_picture(drawStylePicture(style, card, size))
{
    setObjectName(QStringLiteral("StylePicture%1").arg(style));
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setPixmap(QPixmap::fromImage(m_picture));
    setChosen(false);
}

void StylePicture::setChosen(bool chosen)
{
    // The chosen picture stands in a highlighted frame, the other in a plain one of the same width.
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, chosen ? palette().color(QPalette::Highlight) : palette().color(QPalette::Window));
    setPalette(pal);
}

void StylePicture::mousePressEvent(QMouseEvent *e)
{
    // Only the left button chooses, and the event still goes on to QLabel.
    if (e->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(e);
}

} // namespace veltrano
