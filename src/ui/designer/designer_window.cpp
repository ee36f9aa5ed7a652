#include "ui/designer/designer_window.h"

#include "ui/app/main_window.h"
#include "ui/designer/card_label.h"
#include "ui/designer/line_widget.h"
#include "ui/output/card_output.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace veltrano {

namespace {
using E = ElementId;

QString u8(const char *s) { return QString::fromUtf8(s); }

QFont cardFont(const char *family, double points, bool bold, bool italic)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

struct HeaderSpec {
    const char *text;
    int left;
    int width;
};
constexpr std::array<HeaderSpec, 6> kHeaders = {{
    {"To Radio", 64, 89}, {"Date", 168, 73}, {"UTC", 240, 65}, {"MHz", 304, 65}, {"2-Way", 368, 65}, {"RST", 432, 65},
}};

struct GridSpec {
    QLine line;
    int width;
};
// The two-row layout; the one-row layout moves some ends up to y 280.
constexpr std::array<GridSpec, 11> kGrid = {{
    {QLine(40, 232, 40, 304), 2}, {QLine(168, 232, 168, 304), 1}, {QLine(240, 232, 240, 304), 1},
    {QLine(304, 232, 304, 304), 1}, {QLine(368, 232, 368, 304), 1}, {QLine(432, 232, 432, 304), 1},
    {QLine(496, 232, 496, 304), 2}, {QLine(40, 232, 496, 232), 2}, {QLine(40, 304, 496, 304), 2},
    {QLine(496, 256, 40, 256), 2}, {QLine(496, 280, 168, 280), 1},
}};

// Cell columns: left and width by log column.
constexpr std::array<std::pair<int, int>, kLogColumnCount> kCellColumns = {{{168, 73}, {240, 65}, {304, 65}, {368, 65}, {432, 65}}};

// Back to front: the later a widget is made, the nearer the front it stands. Labels by element,
// cells by their number (Label17..Label26), the headers from Label8(1).
constexpr std::array<E, 3> kBackElements = {E::Callsign, E::Qth, E::Operator};
constexpr std::array<E, 2> kAfterHeader0 = {E::Rig, E::Ant};
constexpr std::array<E, 9> kFrontElements = {E::QthLoc, E::Itu, E::Rda, E::Waz, E::Region,
                                             E::Kda, E::Extra2, E::Extra3, E::Extra4};
} // namespace

DesignerWindow::DesignerWindow(CardProject &project, AppContext ctx, MainWindow *host)
    : QWidget(nullptr), m_p(project), m_ctx(std::move(ctx)), m_host(host)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(u8("Конструктор"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(535, 366);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, resolveColour(kActiveBorder));
    setPalette(pal);
    setAutoFillBackground(true);
    buildCard();
    buildControls();
    m_output = std::make_unique<CardOutput>(this, m_p, m_ctx);
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

DesignerWindow::~DesignerWindow() = default;

void DesignerWindow::buildCard()
{
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(8, 0, 521, 329);
    m_image1->setScaledContents(true);

    const std::array<std::pair<const char *, QLine>, 4> border = {{
        {"Line3", QLine(8, 0, 528, 0)}, {"Line2", QLine(8, 328, 528, 328)},
        {"Line1", QLine(8, 0, 8, 328)}, {"Line4", QLine(528, 0, 528, 328)},
    }};
    for (const auto &[name, line] : border)
        new LineWidget(QString::fromLatin1(name), line, 2, this);

    const auto makeLabel = [this](E id) {
        const ElementSpec &s = elementSpec(id);
        auto *l = new CardLabel(index(id), this);
        l->setObjectName(QString::fromLatin1(s.label));
        l->setFont(cardFont(kLabelFontName, s.labelPointSize, s.labelBold, s.labelItalic));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, resolveColour(s.labelColour));
        l->setPalette(pal);
        l->setAlignment(s.align == LabelAlign::Centre ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        l->setText(QString::fromLatin1(s.labelCaption));
        l->adjustSize();
        connect(l, &CardLabel::pressed, this, &DesignerWindow::onPressed);
        connect(l, &CardLabel::moved, this, &DesignerWindow::onMoved);
        connect(l, &CardLabel::released, this, &DesignerWindow::onReleased);
        m_labels[std::size_t(index(id))] = l;
        placeLabel(index(id));
    };
    const auto makeFixed = [this](const QString &name, const QString &text, QRect geom, const QFont &font) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(geom);
        l->setFont(font);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return l;
    };
    const QFont logFont = cardFont(kLabelFontName, 12, true, true);
    const QFont cellFont = cardFont(kInitialFontName, 12, true, false);
    const auto makeHeader = [&](int i) {
        const HeaderSpec &h = kHeaders[std::size_t(i)];
        m_headers[std::size_t(i)] = makeFixed(QStringLiteral("Label8(%1)").arg(i), QString::fromLatin1(h.text),
                                              QRect(h.left, 232, h.width, 25), logFont);
    };
    const auto makeCell = [&](int number) {
        const auto &table = logFieldTable();
        for (int k = 0; k < 11; ++k) {
            const LogFieldSpec &f = table[std::size_t(k)];
            if (QString::fromLatin1(f.cardCell) != QStringLiteral("Label%1").arg(number))
                continue;
            QRect geom;
            if (f.row == 0)
                geom = QRect(40, 264, 129, 25);
            else
                geom = QRect(kCellColumns[std::size_t(f.column)].first, f.row == 1 ? 256 : 280,
                             kCellColumns[std::size_t(f.column)].second, 25);
            m_cells[std::size_t(k)] = makeFixed(QString::fromLatin1(f.cardCell), QString(), geom,
                                                f.row == 0 ? logFont : cellFont);
        }
    };

    for (E id : kBackElements)
        makeLabel(id);
    makeHeader(0);
    for (E id : kAfterHeader0)
        makeLabel(id);
    for (int n = 17; n <= 26; ++n)
        makeCell(n);
    makeLabel(E::Extra1);
    makeCell(16);
    for (int i = 1; i <= 5; ++i)
        makeHeader(i);
    for (int i = 0; i < 11; ++i)
        m_grid[std::size_t(i)] = new LineWidget(QStringLiteral("Line5(%1)").arg(i), kGrid[std::size_t(i)].line,
                                                kGrid[std::size_t(i)].width, this);
    for (E id : kFrontElements)
        makeLabel(id);
}

void DesignerWindow::buildControls()
{
    auto *label11 = new QLabel(u8("Количество карточек на листе:"), this);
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
    m_combo1->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    m_combo1->setEditText(QStringLiteral("1"));
    m_combo1->setGeometry(128, 336, 41, 25);

    const auto addButton = [this](const char *name, const char *text, int left, const char *tip) {
        auto *b = new QPushButton(u8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 336, 81, 25);
        b->setToolTip(u8(tip));
        return b;
    };
    connect(addButton("Command4", "Сброс", 176, "Восстановить первоначальные положения надписей"),
            &QPushButton::clicked, this, [this] {
                if (m_ctx.prompts->message(this, QStringLiteral("Veltrano"),
                                           u8("Уверены, что хотите восстановить исходный вид карточки?"),
                                           MessageIcon::None, MessageButtons::OkCancel))
                    m_host->resetDesigner();
            });
    connect(addButton("Command1", "Просмотр", 264, "Предварительный просмотр и печать"), &QPushButton::clicked,
            this, [this] { m_output->preview(); });
    connect(addButton("Command3", "Сохранить", 352, "Сохранить изображение одной карточки в BMP файл"),
            &QPushButton::clicked, this, [this] { m_output->saveCard(); });
    connect(addButton("Command2", "Закрыть", 440, "Закрыть с сохранением изменений"), &QPushButton::clicked, this,
            [this] { m_host->closeDesigner(); });

    auto *picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(8, 376, 525, 332);
    picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void DesignerWindow::placeLabel(int element)
{
    const CardElement &e = m_p.elements[std::size_t(element)];
    m_labels[std::size_t(element)]->move(qRound(e.left), qRound(e.top));
}

bool DesignerWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        compose();
    return QWidget::event(e);
}

void DesignerWindow::paintEvent(QPaintEvent *)
{
    // The white card ground under the picture.
    QPainter p(this);
    p.fillRect(QRect(8, 0, 521, 329), Qt::white);
}

void DesignerWindow::closeEvent(QCloseEvent *e)
{
    // The title bar has no close button, but the system can still ask: leave the way "Закрыть"
    // does, so the designer keeps its layout and the main window comes back.
    e->ignore();
    m_host->closeDesigner();
}

void DesignerWindow::onPressed(int) { m_dr = 1; }

void DesignerWindow::onMoved(int element, QPoint globalPos)
{
    if (m_dr != 1)
        return;
    // Measured from the window's outer corner: the client-relative pointer plus the frame.
    const QPoint client = mapFromGlobal(globalPos);
    const QPoint frame = geometry().topLeft() - frameGeometry().topLeft();
    const ElementSpec &s = elementTable()[std::size_t(element)];
    CardElement &el = m_p.elements[std::size_t(element)];
    el.left = float(client.x() + frame.x() - s.grabX);
    el.top = float(client.y() + frame.y() - s.grabY);
    placeLabel(element);
}

void DesignerWindow::onReleased(int)
{
    m_dr = 0;
    repaint();
}

} // namespace veltrano
