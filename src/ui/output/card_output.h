#pragma once
// The card leaving the designer: `GetShot` renders the card the designer shows, through the
// card painter at 96 dpi, fills the card picture and every sheet slot from that one image, then
// writes the temporary sheet file. It knows the designer only through the card source.
#include "core/render/card_composition.h"
#include "ui/common/prompts.h"
#include "ui/output/preview_window.h"

#include <QImage>
#include <QPointer>

#include <functional>

class QLabel;

namespace veltrano {

// What a capture takes: the card as shown, the OS style text and the cards-per-sheet text.
struct CardShot {
    CardComposition card;
    QString winver;
    QString cardsPerSheet;
};
using CardSource = std::function<CardShot()>;

constexpr const char *kSheetFileName = "veltrano.bmp";

class CardOutput {
public:
    // `owner` is the window the output belongs to (dialogs, repaint, screen); `cardPicture`
    // shows the last card image.
    CardOutput(QWidget *owner, QLabel *cardPicture, CardSource source, AppContext ctx);
    ~CardOutput();

    // Returns false when the temporary sheet file could not be written (the user was told).
    bool GetShot();
    void preview();   // "Просмотр"
    void saveCard();  // "Сохранить"

    const QImage &cardPicture() const { return m_card; }
    const QImage &sheet() const { return m_sheet; }
    PreviewWindow *previewWindow() const { return m_preview; }
    // The preview outlives the designer it came from (a reset makes a new one): the old
    // output lets it go and the new one takes it over.
    PreviewWindow *releasePreview();
    void adoptPreview(PreviewWindow *preview);
    QString sheetFilePath() const;

private:
    QWidget *m_owner;
    QLabel *m_cardPicture;
    CardSource m_source;
    AppContext m_ctx;
    QImage m_card;
    QImage m_sheet;
    PrintedSheet m_printed; // the sheet again, for the printer
    QPointer<PreviewWindow> m_preview;
};

// Writes an image as a BMP file, all or nothing; the reason in the user's words on failure.
QString saveBmp(const QImage &image, const QString &path);

} // namespace veltrano
