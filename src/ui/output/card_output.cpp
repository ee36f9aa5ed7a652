#include "ui/output/card_output.h"

#include "ui/designer/designer_window.h"
#include "core/files/save_file.h"
#include "core/render/sheet.h"
#include "ui/output/preview_window.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QBuffer>
#include <QScreen>

namespace veltrano {

namespace {
constexpr const char *kBmpFilter = "Точечный рисунок (*.bmp)|*.bmp";
// The card area plus one column each side, in designer client pixels.
const QRect kCaptureRect(7, 0, 523, 329);
} // namespace

QString saveBmp(const QImage &image, const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return QStringLiteral("BMP");
    return saveFileAtomically(path, bytes);
}

CardOutput::CardOutput(DesignerWindow *designer, CardProject &project, AppContext ctx)
    : m_designer(designer), m_p(project), m_ctx(std::move(ctx))
{
    m_card = QImage(kCardImageSize, QImage::Format_RGB32);
    m_card.fill(Qt::white);
    m_sheet = composeSheet(QImage(), QString());
}

CardOutput::~CardOutput() { delete m_preview; }

QString CardOutput::sheetFilePath() const
{
    return QDir(m_ctx.sheetFolder()).filePath(QString::fromLatin1(kSheetFileName));
}

bool CardOutput::GetShot()
{
    // Only the two known OS styles give a capture rectangle; anything else copies nothing.
    const bool known = m_p.winver == u"1" || m_p.winver == u"2";
    if (known) {
        const QImage shot = m_designer->grab(kCaptureRect).toImage().convertToFormat(QImage::Format_RGB32);
        m_card = shot;
        m_sheet = composeSheet(shot, m_designer->cardsPerSheet()->currentText());
        if (auto *picture1 = m_designer->findChild<QLabel *>(QStringLiteral("Picture1")))
            picture1->setPixmap(QPixmap::fromImage(m_card));
    } else {
        m_sheet = composeSheet(QImage(), QString());
    }
    QDir().mkpath(m_ctx.sheetFolder()); // a per-user cache folder may not exist yet
    const QString error = saveBmp(m_sheet, sheetFilePath());
    if (m_preview)
        m_preview->sheetRewritten();
    if (!error.isEmpty()) {
        m_ctx.prompts->message(m_designer, QStringLiteral("Veltrano"),
                               QString::fromUtf8("Не удалось записать временный файл листа ")
                                   + QDir::toNativeSeparators(sheetFilePath()) + QStringLiteral(": ") + error,
                               MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    return true;
}

void CardOutput::preview()
{
    m_designer->repaint();
    GetShot();
    if (!m_preview) {
        m_preview = new PreviewWindow(this, m_ctx);
        if (const QScreen *s = m_designer->screen())
            m_preview->setGeometry(s->availableGeometry()); // where no window manager maximises
    }
    m_preview->showMaximized();
    m_preview->raise();
    m_preview->activateWindow();
    m_preview->update();
}

void CardOutput::saveCard()
{
    m_designer->repaint();
    GetShot();
    const QString path =
        m_ctx.prompts->saveFile(m_designer, {QString(), QString::fromUtf8(kBmpFilter), QStringLiteral("bmp"), {}});
    if (path.isEmpty())
        return;
    const QString error = saveBmp(m_card, path);
    if (!error.isEmpty())
        m_ctx.prompts->message(m_designer, QStringLiteral("Veltrano"),
                               QString::fromUtf8("Не удалось сохранить изображение карточки: ") + error,
                               MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace veltrano
