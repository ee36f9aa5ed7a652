#pragma once
// The card leaving the designer: `GetShot` renders the designer's card rectangle once and fills
// the card picture and every sheet slot from it, then writes the temporary sheet file.
#include "ui/common/prompts.h"
#include "core/model/card_project.h"
#include "ui/output/preview_window.h"

#include <QImage>
#include <QPointer>

namespace veltrano {

class DesignerWindow;

constexpr const char *kSheetFileName = "veltrano.bmp";

class CardOutput {
public:
    CardOutput(DesignerWindow *designer, CardProject &project, AppContext ctx);
    ~CardOutput();

    // Returns false when the temporary sheet file could not be written (the user was told).
    bool GetShot();
    void preview();   // "Просмотр"
    void saveCard();  // "Сохранить"

    const QImage &cardPicture() const { return m_card; }
    const QImage &sheet() const { return m_sheet; }
    PreviewWindow *previewWindow() const { return m_preview; }
    QString sheetFilePath() const;

private:
    DesignerWindow *m_designer;
    CardProject &m_p;
    AppContext m_ctx;
    QImage m_card;
    QImage m_sheet;
    QPointer<PreviewWindow> m_preview;
};

// Writes an image as a BMP file, all or nothing; the error text on failure.
QString saveBmp(const QImage &image, const QString &path);

} // namespace veltrano
