#pragma once
// The small pictures of "Настройка": the designer window in each OS style, its frame drawn as
// that system draws it, with the card inside drawn by the card painter. They show a user who
// never saw Windows what each name means and that the card keeps its whole frame either way.
#include "core/render/card_composition.h"

#include <QImage>
#include <QLabel>

namespace veltrano {

// The style preselected where none is in force: "2" (Windows 98), the frame the designer window
// was laid out for, so that the capture rectangle of that style lies exactly on the card.
constexpr int kRecommendedOsStyle = 2;

// The card the pictures show: the sample card, log on.
CardComposition styleSampleCard();

// The designer window (client area 535 x 366 designer pixels) in OS style 1 (Windows XP: a
// 29-pixel blue title bar with rounded corners) or 2 (Windows 98: a 22-pixel navy title bar in a
// grey bevelled frame), scaled to fit `size` and centred on the dialog's ground.
QImage drawStylePicture(int style, const CardComposition &card, QSize size);

// One picture; a click on it chooses its style, as a click on its option button does.
class StylePicture : public QLabel {
    Q_OBJECT
public:
    StylePicture(int style, const CardComposition &card, QSize size, QWidget *parent);
    void setChosen(bool chosen);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    QImage m_picture;
};

} // namespace veltrano
