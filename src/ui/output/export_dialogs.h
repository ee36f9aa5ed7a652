#pragma once
// "Экспорт карточки…" and "Экспорт листа…": which file, which format and resolution, for a card
// its stock size and the print shop's bleed, for JPEG its quality, then the file drawn from the
// composed card through the card painter. The folder, format and resolution last chosen are
// offered again for the rest of the run; the stock, bleed and quality are kept per user.
#include "core/render/card_export.h"
#include "ui/common/prompts.h"

class QWidget;

namespace veltrano {

// The resolutions offered for bitmaps, and the first choice.
inline constexpr int kExportResolutions[] = {96, 150, 300, 600};
constexpr int kDefaultExportDpi = 300;

class ExportDialogs {
public:
    explicit ExportDialogs(AppContext ctx) : m_ctx(std::move(ctx)) {}

    // The card alone, or the sheet with it at every slot of `cardsPerSheet`. Returns the path
    // written; empty when the user cancelled or the file could not be written (they were told).
    QString exportCardFile(QWidget *parent, const CardComposition &card);
    QString exportSheetFile(QWidget *parent, const CardComposition &card, const QString &cardsPerSheet);

private:
    QString exportFile(QWidget *parent, const CardComposition &card, bool sheet, const QString &cardsPerSheet);
    // The card's stock and bleed, and the JPEG's quality; false when the user cancelled.
    bool askStock(QWidget *parent, CardOutputOptions &options);
    bool askQuality(QWidget *parent, CardOutputOptions &options);
    void readChoices();
    void keepChoices() const;

    AppContext m_ctx;
    QString m_folder;
    ExportFormat m_format = ExportFormat::Png;
    int m_dpi = kDefaultExportDpi;
    // The sheet's PDF: the paper of the user's country until they choose.
    Paper m_paper = m_ctx.paper;
    bool m_choicesRead = false;
    std::optional<CardStock> m_stock; // none: the card as the designer shows it
    double m_bleedMm = kDefaultBleedMm; // offered for the print shop
    bool m_printShop = true;
    QSizeF m_customMm;                // the other size last typed
    int m_quality = kJpegQuality;
};

} // namespace veltrano
