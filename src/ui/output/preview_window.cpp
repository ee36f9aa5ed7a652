#include "ui/output/preview_window.h"

#include "core/model/colour_value.h"
#include "ui/common/history_keys.h"
#include "ui/common/window_helpers.h"
#include "ui/output/card_output.h"
#include "core/render/sheet.h"
#include "ui/output/sheet_printer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace veltrano {

namespace {
struct ZoomEntry {
    const char *text;
    double percent;
    bool stretch; // false: stretching stays as it is
};
constexpr std::array<ZoomEntry, 4> kZoom = {{{"50 %", 50, true}, {"80 %", 80, true}, {"100 %", 100, false}, {"150 %", 150, true}}};

// Scroll values run from the minimum down to a maximum below it; Qt's bars run upwards, so
// the bar's position p stands for the value (minimum - p).
constexpr int kVMin = 2, kVMax = -15, kHMin = 1, kHMax = -26;

double pxToCm(int px) { return px * 2.54 / 96.0; }

QFrame *shape(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, resolveColour(kActiveBorder));
    f->setPalette(pal);
    return f;
}
} // namespace

PreviewWindow::PreviewWindow(QImage sheet, PrintedSheet printed, QString sheetFilePath, AppContext ctx)
    : QWidget(nullptr), m_sheet(std::move(sheet)), m_printed(std::move(printed)),
      m_sheetFile(std::move(sheetFilePath)), m_ctx(std::move(ctx))
{
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Печать"));
    resize(twips(11055), twips(7575));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, resolveColour(kAppWorkspace));
    setPalette(pal);
    setAutoFillBackground(true);

    // Made first, so the bar, the scroll bars and the strip lie over a scrolled image.
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(twips(570), twips(855), twips(5415), twips(3240));
    m_image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(0, 0, twips(11055), twips(735));
    m_frame1->setAutoFillBackground(true);
    QPalette fp = m_frame1->palette();
    fp.setColor(QPalette::Window, resolveColour(kSystemColourBase + 15));
    m_frame1->setPalette(fp);
    auto *print = new QPushButton(tr("Печать"), m_frame1);
    print->setObjectName(QStringLiteral("Command1"));
    print->setGeometry(twips(480), twips(240), twips(1095), twips(375));
    auto *save = new QPushButton(tr("Сохранить"), m_frame1);
    save->setObjectName(QStringLiteral("Command3"));
    save->setGeometry(twips(1800), twips(240), twips(1095), twips(375));
    save->setToolTip(tr("Сохранить лист в BMP файл"));
    m_combo1 = new QComboBox(m_frame1);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(true);
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->setGeometry(twips(3120), twips(240), twips(1095), twips(375));
    for (const ZoomEntry &z : kZoom)
        m_combo1->addItem(QString::fromLatin1(z.text));
    m_combo1->setEditText(QStringLiteral("100 %"));
    // A keyboard's keys reach the combo box, which hands them to its line edit directly; the
    // line edit is watched too for keys sent to it on their own.
    m_combo1->installEventFilter(this);
    // The sheet has no history: the undo keys take back what was typed in the box.
    keepUndoKeysInBox(m_combo1);
    // What the last print did, in the strip beside the zoom.
    m_status = new QLabel(m_frame1);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setGeometry(twips(4440), twips(240), twips(6375), twips(375));
    m_combo1->lineEdit()->installEventFilter(this);

    m_hscroll = new QScrollBar(Qt::Horizontal, this);
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));
    m_hscroll->setGeometry(twips(240), twips(7320), twips(10575), twips(255));
    m_vscroll = new QScrollBar(Qt::Vertical, this);
    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    m_vscroll->setGeometry(twips(10800), twips(720), twips(255), twips(6615));
    m_shape1 = shape(this, "Shape1");
    m_shape1->setGeometry(0, twips(720), twips(255), twips(6855));
    m_shape2 = shape(this, "Shape2");
    m_shape2->setGeometry(twips(10800), twips(7320), twips(255), twips(255));

    for (QScrollBar *b : {m_hscroll, m_vscroll}) {
        b->setSingleStep(1);
        b->setPageStep(1);
    }
    m_vscroll->setRange(0, kVMin - kVMax);
    m_hscroll->setRange(0, kHMin - kHMax);
    connect(m_vscroll, &QScrollBar::valueChanged, this, [this] { m_image1->move(m_image1->x(), cmToPixels(verticalValue())); });
    connect(m_hscroll, &QScrollBar::valueChanged, this, [this] { m_image1->move(cmToPixels(horizontalValue()), m_image1->y()); });

    connect(m_combo1, &QComboBox::textActivated, this, [this] { chooseZoomEntry(m_combo1->currentText()); });
    connect(print, &QPushButton::clicked, this, &PreviewWindow::printSheet);
    connect(save, &QPushButton::clicked, this, &PreviewWindow::saveSheet);

    layoutControls(false);
    m_count1 = 0;
    setVerticalValue(kVMin);
    setHorizontalValue(kHMin);
    m_image1->move(cmToPixels(kHMin), cmToPixels(kVMin));
}

int PreviewWindow::verticalValue() const { return kVMin - m_vscroll->value(); }
int PreviewWindow::horizontalValue() const { return kHMin - m_hscroll->value(); }
void PreviewWindow::setVerticalValue(int v) { m_vscroll->setValue(kVMin - v); }
void PreviewWindow::setHorizontalValue(int v) { m_hscroll->setValue(kHMin - v); }

void PreviewWindow::layoutControls(bool onResize)
{
    const double sw = pxToCm(width()), sh = pxToCm(height());
    // An assignment that would give a negative size is skipped; the next one runs.
    const auto setWidth = [](QWidget *w, double cm) { if (cm >= 0) w->resize(cmToPixels(cm), w->height()); };
    const auto setHeight = [](QWidget *w, double cm) { if (cm >= 0) w->resize(w->width(), cmToPixels(cm)); };
    m_hscroll->move(m_hscroll->x(), cmToPixels(sh - 0.45));
    setWidth(m_hscroll, sw - 0.88);
    m_vscroll->move(cmToPixels(sw - 0.45), m_vscroll->y());
    setHeight(m_vscroll, sh - 1.7);
    m_shape2->move(cmToPixels(sw - 0.45), cmToPixels(sh - 0.45));
    setHeight(m_shape1, sh - 1.28);
    if (onResize)
        setWidth(m_frame1, sw);
}

void PreviewWindow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutControls(true);
}

void PreviewWindow::paintEvent(QPaintEvent *e)
{
    // The preview shows what the temporary sheet file holds at this repaint. The picture is
    // decoded again only when the file changed: setting it repaints this window, so doing it
    // on every repaint would never stop repainting.
    const QFileInfo file(m_sheetFile);
    const SheetStamp stamp{file.lastModified(), file.size()};
    if (!m_shownSheet || *m_shownSheet != stamp) {
        const QImage img(file.filePath());
        if (!img.isNull()) {
            m_image1->setPixmap(sheetPixmap(img));
            m_shownSheet = stamp;
        }
    }
    // Without stretching the box takes the picture's own size again (in the window's units).
    const QSize own = m_image1->pixmap().deviceIndependentSize().toSize();
    if (!m_stretch && !m_image1->pixmap().isNull() && m_image1->size() != own)
        m_image1->resize(own);
    QWidget::paintEvent(e);
}

QPixmap PreviewWindow::sheetPixmap(const QImage &file) const
{
    // A screen of more pixels than 96 dpi (200 % scale) would show the file's pixels enlarged and
    // soft beside the sharp designer: the same sheet is drawn again at the screen's resolution,
    // from the composition the file was made of.
    const qreal dpr = devicePixelRatioF();
    if (dpr <= 1.0 || cardSlots(m_printed.cardsPerSheet).isEmpty())
        return QPixmap::fromImage(file);
    QImage sharp = renderSheet(m_printed.card, m_printed.cardsPerSheet, 96.0 * dpr);
    sharp.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(sharp);
}

void PreviewWindow::sheetRewritten(const QImage &sheet, const PrintedSheet &printed)
{
    m_sheet = sheet;
    m_printed = printed;
    m_shownSheet.reset();
    update();
}

void PreviewWindow::setImageSize(double widthCm, double heightCm)
{
    m_image1->setScaledContents(m_stretch);
    m_image1->resize(cmToPixels(qMax(0.0, widthCm)), cmToPixels(qMax(0.0, heightCm)));
}

void PreviewWindow::chooseZoomEntry(const QString &text)
{
    for (int i = 0; i < int(kZoom.size()); ++i) {
        const ZoomEntry &z = kZoom[std::size_t(i)];
        if (text != QString::fromLatin1(z.text) || m_count1 == i + 1)
            continue;
        if (z.stretch)
            m_stretch = true;
        setImageSize(kSheetWidthCm * z.percent / 100, kSheetHeightCm * z.percent / 100);
        m_count1 = i + 1;
    }
}

void PreviewWindow::applyTypedZoom()
{
    m_stretch = true;
    const double p = leadingNumber(m_combo1->currentText());
    setImageSize(kSheetWidthCm * p / 100, kSheetHeightCm * p / 100);
}

bool PreviewWindow::eventFilter(QObject *watched, QEvent *e)
{
    if ((watched == m_combo1 || watched == m_combo1->lineEdit()) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            applyTypedZoom();
            return true; // Enter zooms; it is not a list choice
        }
    }
    return QWidget::eventFilter(watched, e);
}

void PreviewWindow::printSheet()
{
    QString printer;
    bool cancelled = false;
    const QString error = printOnDefaultPrinter(m_printed, &printer, askSheetFit(this, *m_ctx.prompts), &cancelled);
    if (cancelled) {
        m_status->setText(tr("Лист не напечатан."));
        return;
    }
    if (!error.isEmpty()) {
        m_status->setText(tr("Лист не напечатан."));
        m_ctx.prompts->message(this, tr("Печать"), error, MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    m_status->setText(tr("Лист отправлен на принтер «%1».").arg(printer));
}

QString PreviewWindow::status() const { return m_status->text(); }

void PreviewWindow::saveSheet()
{
    const QString path = m_ctx.prompts->saveFile(
        this, {QString(), tr("Точечный рисунок (*.bmp)|*.bmp"), QStringLiteral("bmp"), {}, 0, FileKind::Exports});
    if (path.isEmpty())
        return;
    const QString error = saveBmp(m_sheet, path);
    if (!error.isEmpty())
        m_ctx.prompts->message(this, QStringLiteral("Veltrano"),
                               tr("Не удалось сохранить лист: ") + error, MessageIcon::Warning,
                               MessageButtons::Ok);
}

} // namespace veltrano
