/*
 * Turns the card from the card source into a card image and a sheet image, writes the sheet as a
 * BMP scratch file, and keeps one preview window in step with them. preview and saveCard both
 * repaint the owner and call GetShot first, so each works from a fresh capture. The preview is
 * held through a QPointer: the destructor deletes it, releasePreview hands it to a caller,
 * adoptPreview replaces it.
 */
#include "ui/output/card_output.h"

#include "core/files/save_file.h"
#include "core/render/card_export.h"
#include "core/render/card_painter.h"
#include "core/render/sheet.h"
#include "ui/common/write_errors.h"
#include "ui/output/preview_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>

namespace veltrano {

namespace {
// Marked for translation only; saveCard translates it when it opens the save dialog.
constexpr const char *kBmpFilter = QT_TRANSLATE_NOOP("CardOutput", "Точечный рисунок (*.bmp)|*.bmp");
} // namespace

// An empty result means the file was written; otherwise the reason.
QString saveBmp(const QImage &image, const QString &path)
{
    return writeFailureReason(writeFileAtomically(path, encodeBmp(image)));
}

CardOutput::CardOutput(QWidget *owner, QLabel *cardPicture, CardSource source, AppContext ctx)
    : m_owner(owner), m_cardPicture(cardPicture), m_source(std::move(source)), m_ctx(std::move(ctx))
{
    // A white card and a sheet composed from no card until the first GetShot.
    m_card = QImage(kCardImageSize, QImage::Format_RGB32);
    m_card.fill(Qt::white);
    m_sheet = composeSheet(QImage(), QString());
}

// The QPointer is null once the preview was destroyed elsewhere, and deleting null does nothing.
CardOutput::~CardOutput() { delete m_preview; }

// After this the caller owns the preview; this object's destructor no longer deletes it.
PreviewWindow *CardOutput::releasePreview()
{
    PreviewWindow *p = m_preview;
    m_preview = nullptr;
    return p;
}

void CardOutput::adoptPreview(PreviewWindow *preview)
{
    // The preview held so far is deleted before the new one is taken.
    delete m_preview;
    m_preview = preview;
}

QString CardOutput::sheetFilePath() const
{
    return QDir(m_ctx.sheetFolder()).filePath(QString::fromLatin1(kSheetFileName));
}

bool CardOutput::GetShot()
{
    // Only the two known OS styles give a capture rectangle; anything else copies nothing.
    const CardShot shot = m_source();
    const bool known = shot.winver == u"1" || shot.winver == u"2";
    if (known) {
        m_card = renderCard(shot.card);
        m_sheet = composeSheet(m_card, shot.cardsPerSheet);
        m_printed = {shot.card, shot.cardsPerSheet};
        if (m_cardPicture)
            m_cardPicture->setPixmap(QPixmap::fromImage(m_card));
    } else {
        // An unknown style keeps the last card image but gives an empty sheet and no printed
        // sheet, so preview and printer get nothing.
        m_sheet = composeSheet(QImage(), QString());
        m_printed = {};
    }
    QDir().mkpath(m_ctx.sheetFolder()); // a per-user cache folder may not exist yet
    // A scratch file the preview reads back: it must appear whole, but need not reach the disk.
    const QString error = writeFailureReason(writeFileAtomically(sheetFilePath(), encodeBmp(m_sheet), false));
    // The open preview gets the new sheet even when the scratch file failed.
    if (m_preview)
        m_preview->sheetRewritten(m_sheet, m_printed);
    if (!error.isEmpty()) {
        m_ctx.prompts->message(m_owner, QStringLiteral("Veltrano"),
                               QCoreApplication::translate("CardOutput", "Не удалось записать временный файл листа ")
                                   + QDir::toNativeSeparators(sheetFilePath()) + QStringLiteral(": ") + error,
                               MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    return true;
}

void CardOutput::preview()
{
    m_owner->repaint();
    GetShot();
    // Made once and reused; later calls only refresh and show it.
    if (!m_preview) {
        m_preview = new PreviewWindow(m_sheet, m_printed, sheetFilePath(), m_ctx);
        if (const QScreen *s = m_owner->screen())
            m_preview->setGeometry(s->availableGeometry()); // where no window manager maximises
    }
    m_preview->showMaximized();
    m_preview->raise();
    m_preview->activateWindow();
    m_preview->update();
}

void CardOutput::saveCard()
{
    m_owner->repaint();
    GetShot();
    const QString path =
        m_ctx.prompts->saveFile(m_owner, {QString(), QCoreApplication::translate("CardOutput", kBmpFilter), QStringLiteral("bmp"), {}, 0, FileKind::Exports});
    if (path.isEmpty())
        return;
    // Saves the single card image, not the sheet of cards.
    const QString error = saveBmp(m_card, path);
    if (!error.isEmpty())
        m_ctx.prompts->message(m_owner, QStringLiteral("Veltrano"),
                               QCoreApplication::translate("CardOutput", "Не удалось сохранить изображение карточки: ") + error,
                               MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace veltrano
