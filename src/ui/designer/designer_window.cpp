#include "ui/designer/designer_window.h"

#include "core/render/card_painter.h"
#include "core/render/card_stock.h"
#include "ui/common/history_keys.h"
#include "ui/common/window_helpers.h"
#include "ui/designer/card_label.h"
#include "ui/designer/line_widget.h"
#include "ui/output/card_output.h"

#include <QAction>
#include <QCloseEvent>

#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace veltrano {

namespace {
constexpr std::array<const char *, kBorderLineCount> kBorderNames = {"Line3", "Line2", "Line1", "Line4"};
} // namespace

DesignerWindow::DesignerWindow(CardProject &project, CardHistory &history, AppContext ctx, QWidget *parent)
    : QWidget(parent), m_p(project), m_history(history), m_ctx(std::move(ctx)), m_card(CardComposition::initial())
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Конструктор"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(535, 366);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, cardGround());
    setPalette(pal);
    setAutoFillBackground(true);
    buildCard();
    buildControls();
    // The editor's undo and redo work here too, on the same history: as keys, and as the
    // card's context menu so that a user can find them. The cards-per-sheet box is no part
    // of the card: its keys and its own menu undo what was typed in it.
    const UndoActions undo = makeUndoActions(m_history, this);
    addActions({undo.undo, undo.redo});
    // The safe area: what a print shop's cut may take lies outside it. Shown until switched off.
    m_safeGuide = new QAction(tr("Поле обреза"), this);
    m_safeGuide->setObjectName(QStringLiteral("safe_area_guide"));
    m_safeGuide->setCheckable(true);
    m_safeGuide->setChecked(true);
    m_safeGuide->setToolTip(tr("Пунктирная рамка в 3 мм от края: текст за ней типография может срезать"));
    connect(m_safeGuide, &QAction::toggled, this, qOverload<>(&QWidget::update));
    addAction(m_safeGuide);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    keepUndoKeysInBox(m_combo1);
    // The card itself holds the keys when the designer opens and once a text is dragged, so
    // Ctrl+Z there is the card's; only a click or Tab into the box gives them to the box.
    setFocusPolicy(Qt::ClickFocus);
    connect(&m_history, &CardHistory::cardChanged, this, &DesignerWindow::showCardChange);
    m_output = std::make_unique<CardOutput>(
        this, m_picture1,
        [this] { return CardShot{composition(), m_p.winver, m_combo1->currentText()}; }, m_ctx);
    centreOnScreen(this);
}

DesignerWindow::~DesignerWindow() = default;

// The stand-ins are made back to front in the card's paint order, so the window's children
// stack as the card is drawn.
void DesignerWindow::buildCard()
{
    m_image1 = new StandInLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(kCardArea);
    m_image1->setScaledContents(true);
    for (int i = 0; i < kBorderLineCount; ++i)
        new LineWidget(QString::fromLatin1(kBorderNames[std::size_t(i)]), m_card.border[std::size_t(i)], this);

    const auto makeText = [this](QLabel *l, const QString &name, const CardText &t) {
        l->setObjectName(name);
        l->setAlignment(t.align);
        showCardText(l, t);
        return l;
    };
    for (const CardLayer &layer : paintOrder()) {
        const auto i = std::size_t(layer.index);
        switch (layer.part) {
        case CardPart::Element: {
            auto *l = new CardLabel(layer.index, this);
            makeText(l, QString::fromLatin1(elementTable()[i].label), m_card.elements[i]);
            connect(l, &CardLabel::pressed, this, &DesignerWindow::onPressed);
            connect(l, &CardLabel::moved, this, &DesignerWindow::onMoved);
            connect(l, &CardLabel::released, this, &DesignerWindow::onReleased);
            m_labels[i] = l;
            break;
        }
        case CardPart::Header:
            m_headers[i] = makeText(new StandInLabel(this), QStringLiteral("Label8(%1)").arg(layer.index), m_card.headers[i]);
            break;
        case CardPart::Cell:
            m_cells[i] = makeText(new StandInLabel(this), QString::fromLatin1(logFieldTable()[i].cardCell), m_card.cells[i]);
            break;
        case CardPart::Grid:
            m_grid[i] = new LineWidget(QStringLiteral("Line5(%1)").arg(layer.index), m_card.grid[i], this);
            break;
        }
    }
}

void DesignerWindow::buildControls()
{
    auto *label11 = new QLabel(tr("Количество карточек на листе:"), this);
    label11->setObjectName(QStringLiteral("Label11"));
    label11->setGeometry(16, 336, 113, 25);
    label11->setWordWrap(true);
    QFont small = label11->font();
    small.setPointSizeF(7);
    label11->setFont(small);

    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(true);
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    // A completion replaces the box's text as a whole and so forgets what was typed: Ctrl+Z
    // would have nothing of its own to take back. The four counts need none.
    m_combo1->setCompleter(nullptr);
    m_combo1->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    m_combo1->setEditText(QStringLiteral("1"));
    m_combo1->setGeometry(128, 336, 41, 25);

    const auto addButton = [this](const char *name, const char *text, int left, const char *tip) {
        auto *b = new QPushButton(tr(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 336, 81, 25);
        b->setToolTip(tr(tip));
        return b;
    };
    connect(addButton("Command4", QT_TR_NOOP("Сброс"), 176, QT_TR_NOOP("Восстановить первоначальные положения надписей")),
            &QPushButton::clicked, this, [this] {
                if (m_ctx.prompts->message(this, QStringLiteral("Veltrano"),
                                           tr("Уверены, что хотите восстановить исходный вид карточки?"),
                                           MessageIcon::None, MessageButtons::OkCancel))
                    emit resetRequested();
            });
    connect(addButton("Command1", QT_TR_NOOP("Просмотр"), 264, QT_TR_NOOP("Предварительный просмотр и печать")), &QPushButton::clicked,
            this, [this] { m_output->preview(); });
    connect(addButton("Command3", QT_TR_NOOP("Сохранить"), 352, QT_TR_NOOP("Сохранить изображение одной карточки в BMP файл")),
            &QPushButton::clicked, this, [this] { m_output->saveCard(); });
    connect(addButton("Command2", QT_TR_NOOP("Закрыть"), 440, QT_TR_NOOP("Закрыть с сохранением изменений")), &QPushButton::clicked, this,
            [this] { emit closeRequested(); });

    m_picture1 = new QLabel(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(8, 376, 525, 332);
    m_picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool DesignerWindow::event(QEvent *e)
{
    if (e->type() == QEvent::Show)
        setFocus(Qt::OtherFocusReason);
    if (e->type() == QEvent::WindowActivate)
        compose();
    return QWidget::event(e);
}

void DesignerWindow::paintEvent(QPaintEvent *)
{
    // The one drawing of the card; the stand-ins above it paint nothing.
    QPainter p(this);
    const CardComposition card = composition();
    paintCard(p, card);
    // A thin dashed outline, light under dark, round a text the card's edge cuts: the
    // designer's own mark, which no output draws.
    for (ElementId id : elementsOffCard(card)) {
        const QRect r = card.element(id).rect.adjusted(-1, -1, 0, 0);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(r);
        p.setPen(QPen(QColor(200, 0, 120), 1, Qt::DashLine));
        p.drawRect(r);
    }
    if (m_safeGuide->isChecked()) {
        // Dotted, light under dark, so it shows on any photo; the designer's alone, like the outline.
        const QRectF safe = safeArea();
        const QRect r(QPoint(qRound(safe.left()), qRound(safe.top())), QPoint(qRound(safe.right()), qRound(safe.bottom())));
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(r);
        p.setPen(QPen(QColor::fromRgb(kSafeGuideColour), 1, Qt::DotLine));
        p.drawRect(r);
    }
}

void DesignerWindow::showOffCard()
{
    const CardComposition card = composition();
    const std::vector<ElementId> off = elementsOffCard(card);
    const std::vector<ElementId> near = elementsInSafeMargin(card);
    for (int i = 0; i < kElementCount; ++i) {
        const bool cut = std::find(off.begin(), off.end(), ElementId(i)) != off.end();
        const bool close = std::find(near.begin(), near.end(), ElementId(i)) != near.end();
        m_labels[std::size_t(i)]->setToolTip(
            cut     ? tr("Текст выходит за край карточки и будет обрезан. Перетащите его на карточку или уменьшите шрифт.")
            : close ? tr("Текст ближе 3 мм к краю обреза: типография может его срезать. Перетащите его внутрь пунктирной рамки.")
                    : QString());
    }
}

void DesignerWindow::closeEvent(QCloseEvent *e)
{
    // The title bar has no close button, but the system can still ask: leave the way "Закрыть"
    // does, so the designer keeps its layout and the main window comes back.
    e->ignore();
    emit closeRequested();
}

// One drag is one step, however many moves it makes.
void DesignerWindow::onPressed(int)
{
    setFocus(Qt::MouseFocusReason);
    m_dr = 1;
    m_history.closeStep();
}

void DesignerWindow::onMoved(int element, QPoint globalPos)
{
    if (m_dr != 1)
        return;
    // Measured from the window's outer corner: the client-relative pointer plus the frame.
    const QPoint client = mapFromGlobal(globalPos);
    const QPoint frame = geometry().topLeft() - frameGeometry().topLeft();
    const ElementSpec &s = elementTable()[std::size_t(element)];
    const float left = float(client.x() + frame.x() - s.grabX);
    const float top = float(client.y() + frame.y() - s.grabY);
    const QString label = QString::fromLatin1(s.label);
    // The history moves the label (showCardChange) as it records the move.
    if (m_history.change(stepName(QT_TRANSLATE_NOOP("HistoryStep", "перемещение"), elementName(element)),
                         [element, left, top](CardProject &p) {
                             p.elements[std::size_t(element)].left = left;
                             p.elements[std::size_t(element)].top = top;
                         },
                         label))
        emit elementMoved(element);
}

void DesignerWindow::onReleased(int)
{
    m_dr = 0;
    m_history.closeStep();
    repaint();
}

void DesignerWindow::showCardChange(CardChanges parts)
{
    // Hidden, the designer shows the card when it next becomes active.
    if (!isVisible())
        return;
    if (parts == CardChange::Positions) {
        placeElements(m_card, m_p);
        for (int i = 0; i < kElementCount; ++i)
            m_labels[std::size_t(i)]->move(m_card.elements[std::size_t(i)].rect.topLeft());
        showOffCard();
    } else {
        m_card = composeCard(m_p, m_card);
        showComposition();
    }
    update();
}

} // namespace veltrano
