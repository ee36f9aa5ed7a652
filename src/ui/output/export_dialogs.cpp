#include "ui/output/export_dialogs.h"

#include "ui/common/error_texts.h"
#include "ui/output/sheet_printer.h"

#include "core/files/save_file.h"
#include "ui/common/write_errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace veltrano {

namespace {
// In the order of the dialog's filters.
constexpr std::array<ExportFormat, 4> kFilterFormats = {ExportFormat::Png, ExportFormat::Jpeg, ExportFormat::Pdf,
                                                        ExportFormat::Bmp};
constexpr const char *kFilters = QT_TRANSLATE_NOOP("ExportDialogs", "PNG-рисунок (*.png)|*.png|JPEG-рисунок (*.jpg)|*.jpg|"
                                 "PDF-документ (*.pdf)|*.pdf|Точечный рисунок (*.bmp)|*.bmp");

int filterOf(ExportFormat format)
{
    for (int i = 0; i < int(kFilterFormats.size()); ++i)
        if (kFilterFormats[std::size_t(i)] == format)
            return i;
    return 0;
}

QString dpiText(int dpi) { return QStringLiteral("%1 dpi").arg(dpi); }
} // namespace

QString ExportDialogs::exportCardFile(QWidget *parent, const CardComposition &card)
{
    return exportFile(parent, card, false, QString());
}

QString ExportDialogs::exportSheetFile(QWidget *parent, const CardComposition &card, const QString &cardsPerSheet)
{
    return exportFile(parent, card, true, cardsPerSheet);
}

QString ExportDialogs::exportFile(QWidget *parent, const CardComposition &card, bool sheet,
                                  const QString &cardsPerSheet)
{
    const QString title = sheet ? QCoreApplication::translate("ExportDialogs", "Экспорт листа")
                                : QCoreApplication::translate("ExportDialogs", "Экспорт карточки");
    const SavedFile chosen = m_ctx.prompts->saveFileAs(
        parent, {title, QCoreApplication::translate("ExportDialogs", kFilters), exportSuffix(m_format), m_folder, filterOf(m_format), FileKind::Exports});
    if (chosen.path.isEmpty())
        return {};
    QString path = chosen.path;
    // The selected filter decides, unless the name's own suffix names another of the formats.
    const ExportFormat byFilter = kFilterFormats[std::size_t(qBound(0, chosen.filter, int(kFilterFormats.size()) - 1))];
    // A name ending in one of the formats' suffixes is written in that format; any other name
    // ("UA3ABC 12.03.2024", "card.gif") gets the filter's suffix, so the bytes always match it.
    const std::optional<ExportFormat> bySuffix = exportFormatFor(QFileInfo(path).suffix());
    const ExportFormat format = bySuffix.value_or(byFilter);
    if (!bySuffix) {
        path += u'.' + exportSuffix(format);
        // The dialog asked about the name without the suffix only.
        if (QFileInfo::exists(path)
            && !m_ctx.prompts->message(parent, title,
                                       QCoreApplication::translate("ExportDialogs", "Файл %1 уже существует.\nЗаменить его?")
                                           .arg(QDir::toNativeSeparators(path)),
                                       MessageIcon::Question, MessageButtons::OkCancel))
            return {};
    }
    m_folder = QFileInfo(path).absolutePath();
    m_format = format;

    int dpi = kPdfResolution;
    if (format == ExportFormat::Pdf && sheet) {
        const QStringList papers = {QStringLiteral("A4"), QStringLiteral("Letter")};
        const std::optional<QString> item = m_ctx.prompts->chooseItem(
            parent, QCoreApplication::translate("ExportDialogs", "Бумага"),
            QCoreApplication::translate("ExportDialogs", "Бумага листа:"), papers, m_paper == Paper::Letter ? 1 : 0);
        if (!item)
            return {};
        m_paper = *item == papers[1] ? Paper::Letter : Paper::A4;
    }
    if (format != ExportFormat::Pdf) {
        QStringList items;
        int current = 0;
        for (int r : kExportResolutions) {
            if (r == m_dpi)
                current = int(items.size());
            items << dpiText(r);
        }
        const std::optional<QString> item = m_ctx.prompts->chooseItem(
            parent, QCoreApplication::translate("ExportDialogs", "Разрешение"), QCoreApplication::translate("ExportDialogs", "Разрешение рисунка:"), items, current);
        if (!item)
            return {};
        dpi = item->section(u' ', 0, 0).toInt();
        if (dpi <= 0)
            return {};
        m_dpi = dpi;
    }

    // A sheet's PDF is a page of paper: cards it cannot hold whole are asked about first.
    QString cards = cardsPerSheet;
    int percent = 100;
    if (format == ExportFormat::Pdf && sheet) {
        const SheetFit fit = fitSheet(printableSizePt(m_paper), cards.toInt());
        if (fit.asked > 0 && !fit.fits()) {
            const std::optional<SheetChoice> choice =
                askSheetFit(parent, *m_ctx.prompts)(fit, m_paper == Paper::Letter ? QStringLiteral("Letter") : QStringLiteral("A4"));
            if (!choice)
                return {};
            cards = QString::number(choice->cards);
            percent = choice->percent;
        }
    }
    const ExportedFile file = sheet ? exportSheet(card, cards, format, dpi, m_paper, percent) : exportCard(card, format, dpi);
    const QString error =
        file.ok() ? writeFailureReason(writeFileAtomically(path, file.bytes)) : exportErrorText(file.error, file.detail);
    if (!error.isEmpty()) {
        m_ctx.prompts->message(parent, QStringLiteral("Veltrano"),
                               QCoreApplication::translate("ExportDialogs", "Не удалось экспортировать в файл %1: %2")
                                   .arg(QDir::toNativeSeparators(path), error),
                               MessageIcon::Warning, MessageButtons::Ok);
        return {};
    }
    return path;
}

} // namespace veltrano
