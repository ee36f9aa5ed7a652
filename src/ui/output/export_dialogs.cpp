/*
 * Runs the export flow. A save dialog picks the path and filter, and the format comes from the
 * name's suffix or else the filter. Then the user is asked in turn for the resolution (bitmaps) or
 * the paper (sheet PDFs), the card stock and bleed (single card only), and the JPEG quality. Any
 * cancel returns an empty path before anything is written. Stock, bleed, custom size and quality
 * are read from the per-user INI file once and written back after the last prompt is accepted;
 * folder, format, dpi and paper live only in the object. The composed bytes are written
 * atomically, and any failure is shown to the user.
 */
#include "ui/output/export_dialogs.h"

#include "ui/common/error_texts.h"
#include "ui/output/sheet_printer.h"

#include "core/files/save_file.h"
#include "ui/common/write_errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <array>

namespace veltrano {

namespace {
// In the order of the dialog's filters.
constexpr std::array<ExportFormat, 4> kFilterFormats = {ExportFormat::Png, ExportFormat::Jpeg, ExportFormat::Pdf,
                                                        ExportFormat::Bmp};
// Each filter is a "label|pattern" pair, and the pairs must stay in the order of kFilterFormats,
// because the dialog's returned filter index is used to pick the format from that array.
constexpr const char *kFilters = QT_TRANSLATE_NOOP("ExportDialogs", "PNG-рисунок (*.png)|*.png|JPEG-рисунок (*.jpg)|*.jpg|"
                                 "PDF-документ (*.pdf)|*.pdf|Точечный рисунок (*.bmp)|*.bmp");

// Gives the index used to preselect the dialog's filter for the last format; a format missing from
// kFilterFormats falls back to 0, the PNG filter.
int filterOf(ExportFormat format)
{
    for (int i = 0; i < int(kFilterFormats.size()); ++i)
        if (kFilterFormats[std::size_t(i)] == format)
            return i;
    return 0;
}

QString dpiText(int dpi) { return QStringLiteral("%1 dpi").arg(dpi); }

// Translates in the "ExportDialogs" context, the same context the QT_TRANSLATE_NOOP markers use,
// so the marked strings are looked up where they were registered.
QString say(const char *text) { return QCoreApplication::translate("ExportDialogs", text); }

// "140 × 90 мм" in the user's numbers.
QString sizeText(QSizeF mm)
{
    // The default QLocale formats the numbers, so the user's decimal separator is used.
    const QLocale l;
    return say(QT_TRANSLATE_NOOP("ExportDialogs", "%1 × %2 мм")).arg(l.toString(mm.width()), l.toString(mm.height()));
}

// Bleed presets in millimetres; askStock lists them after the "no bleed" entry, so list index b
// maps to kBleedChoices[b - 1].
constexpr double kBleedChoices[] = {2, 3, 5};
const char *const kStockKey = "export/stock";
const char *const kBleedKey = "export/bleed";
const char *const kQualityKey = "export/jpegQuality";
const char *const kCustomKey = "export/customStock";
// The offered JPEG qualities, best first; askQuality preselects the entry equal to m_quality, or
// the first one.
constexpr int kQualityChoices[] = {100, 95, 90, 85, 75};
} // namespace

// Loads only once per object. The flag is set before the empty-path check, so a missing settings
// file is not probed again. Each stored value replaces the member's default only when it parses
// and lies in range.
void ExportDialogs::readChoices()
{
    if (m_choicesRead)
        return;
    m_choicesRead = true;
    if (m_ctx.userSettingsFile.isEmpty())
        return;
    const QSettings s(m_ctx.userSettingsFile, QSettings::IniFormat);
    if (const std::optional<QSizeF> size = parseStockSize(s.value(QLatin1String(kStockKey)).toString()))
        m_stock = CardStock{*size, std::nullopt};
    if (const std::optional<QSizeF> size = parseStockSize(s.value(QLatin1String(kCustomKey)).toString()))
        m_customMm = *size;
    bool ok = false;
    const double bleed = s.value(QLatin1String(kBleedKey)).toDouble(&ok);
    // A stored bleed of 0 turns print-shop mode off but keeps m_bleedMm, so the last preset is
    // still offered next time. For example, a stored 3 gives m_printShop true and m_bleedMm 3,
    // while a stored 0 gives m_printShop false and leaves m_bleedMm as it was.
    if (ok && bleed >= 0 && bleed <= kMaxBleedMm) {
        m_printShop = bleed > 0;
        if (bleed > 0)
            m_bleedMm = bleed;
    }
    const int quality = s.value(QLatin1String(kQualityKey)).toInt(&ok);
    if (ok && quality >= kMinJpegQuality && quality <= kMaxJpegQuality)
        m_quality = quality;
    // The stock read above was built without a bleed; it gets one only here, once the bleed has
    // been read.
    if (m_stock && m_printShop)
        m_stock->bleedMm = m_bleedMm;
}

// Writes in the form readChoices reads back: no stock is stored as "screen" and no print shop as
// bleed 0. The custom size is written only when one exists, so an earlier stored one is not
// erased.
void ExportDialogs::keepChoices() const
{
    if (m_ctx.userSettingsFile.isEmpty())
        return;
    QSettings s(m_ctx.userSettingsFile, QSettings::IniFormat);
    s.setValue(QLatin1String(kStockKey), m_stock ? stockSizeText(m_stock->sizeMm) : QStringLiteral("screen"));
    s.setValue(QLatin1String(kBleedKey), m_printShop ? m_bleedMm : 0.0);
    if (!m_customMm.isEmpty())
        s.setValue(QLatin1String(kCustomKey), stockSizeText(m_customMm));
    s.setValue(QLatin1String(kQualityKey), m_quality);
}

// The sizes and items lists are kept parallel index for index, with the "other size" entry last
// and having no size. The stock prompt comes first; the bleed prompt appears only for a real size.
bool ExportDialogs::askStock(QWidget *parent, CardOutputOptions &options)
{
    // The card as the designer shows it, the two stocks cards are printed on, the other size
    // last typed, or another.
    QList<std::optional<QSizeF>> sizes = {std::nullopt, kStockSizeMm, kIaruStockSizeMm};
    QStringList items = {say(QT_TRANSLATE_NOOP("ExportDialogs", "Как в конструкторе")), sizeText(kStockSizeMm),
                         say(QT_TRANSLATE_NOOP("ExportDialogs", "IARU %1")).arg(sizeText(kIaruStockSizeMm))};
    // The last typed size is listed only when it differs from both presets, so no size appears
    // twice.
    if (!m_customMm.isEmpty() && m_customMm != kStockSizeMm && m_customMm != kIaruStockSizeMm) {
        sizes << m_customMm;
        items << sizeText(m_customMm);
    }
    const QString other = say(QT_TRANSLATE_NOOP("ExportDialogs", "Другой размер…"));
    items << other;
    // indexOf gives -1 when the current stock matches no listed size; the clamp below then
    // preselects entry 0.
    const qsizetype current = sizes.indexOf(m_stock ? std::optional<QSizeF>(m_stock->sizeMm) : std::nullopt);
    const QString title = say(QT_TRANSLATE_NOOP("ExportDialogs", "Размер карточки"));
    const std::optional<QString> item = m_ctx.prompts->chooseItem(
        parent, title, say(QT_TRANSLATE_NOOP("ExportDialogs", "Размер карточки при печати:")), items, int(qMax<qsizetype>(0, current)));
    if (!item)
        return false;
    std::optional<QSizeF> size;
    if (*item == other) {
        // The text box starts with the last typed size, or the standard stock size when none was
        // typed yet.
        const std::optional<QString> typed = m_ctx.prompts->enterText(
            parent, title,
            say(QT_TRANSLATE_NOOP("ExportDialogs", "Ширина и высота в миллиметрах (например, 100x150):")),
            stockSizeText(m_customMm.isEmpty() ? kStockSizeMm : m_customMm));
        if (!typed)
            return false;
        size = parseStockSize(*typed);
        // An unparsable size gets a warning with the allowed range and ends the export like a
        // cancel; the user is not asked again.
        if (!size) {
            m_ctx.prompts->message(parent, title,
                                   say(QT_TRANSLATE_NOOP("ExportDialogs", "Размер «%1» не понят: нужны ширина и высота в "
                                                                          "миллиметрах, каждая от %2 до %3, например 100x150."))
                                       .arg(*typed)
                                       .arg(kMinStockMm)
                                       .arg(kMaxStockMm),
                                   MessageIcon::Warning, MessageButtons::Ok);
            return false;
        }
        // The typed size is remembered, so the next askStock lists it and keepChoices stores it.
        m_customMm = *size;
    } else {
        // The chosen text is mapped back to its index, and that index picks the size from the
        // parallel list; entry 0 is the designer's own size (nullopt).
        const qsizetype k = items.indexOf(*item);
        size = sizes.value(qMax<qsizetype>(0, k));
    }
    // The designer's size needs no bleed prompt; m_printShop and m_bleedMm are left untouched for
    // later.
    if (!size) {
        m_stock.reset();
        options.stock.reset();
        return true;
    }
    // The print shop's file: bleed preset at 3 mm; or the card alone at its size, with its frame.
    QStringList bleeds = {say(QT_TRANSLATE_NOOP("ExportDialogs", "Без выпуска, с рамкой"))};
    // The preselected entry stays 0 ("no bleed") unless print-shop mode is on and m_bleedMm equals
    // a preset. Each preset's index is the list size before it is appended; for example, 3 mm sits
    // at index 2.
    int bleedCurrent = 0;
    for (double b : kBleedChoices) {
        if (m_printShop && qFuzzyCompare(b, m_bleedMm))
            bleedCurrent = int(bleeds.size());
        bleeds << say(QT_TRANSLATE_NOOP("ExportDialogs", "Для типографии: выпуск %1 мм, метки обреза")).arg(QLocale().toString(b));
    }
    const std::optional<QString> bleed = m_ctx.prompts->chooseItem(
        parent, say(QT_TRANSLATE_NOOP("ExportDialogs", "Для типографии")),
        say(QT_TRANSLATE_NOOP("ExportDialogs", "Фон за линию обреза:")), bleeds, bleedCurrent);
    if (!bleed)
        return false;
    // b = 0 means no bleed; b = 2 selects kBleedChoices[1], which is 3 mm.
    const qsizetype b = bleeds.indexOf(*bleed);
    m_printShop = b > 0;
    if (m_printShop)
        m_bleedMm = kBleedChoices[b - 1];
    // The stock carries a bleed only in print-shop mode; m_bleedMm keeps its value either way for
    // the next prompt.
    m_stock = CardStock{*size, m_printShop ? std::optional<double>(m_bleedMm) : std::nullopt};
    options.stock = m_stock;
    return true;
}

bool ExportDialogs::askQuality(QWidget *parent, CardOutputOptions &options)
{
    QStringList items;
    int current = 0;
    for (int q : kQualityChoices) {
        if (q == m_quality)
            current = int(items.size());
        items << QString::number(q);
    }
    const std::optional<QString> item = m_ctx.prompts->chooseItem(
        parent, say(QT_TRANSLATE_NOOP("ExportDialogs", "Качество JPEG")),
        say(QT_TRANSLATE_NOOP("ExportDialogs", "Качество JPEG (100 — лучшее):")), items, current);
    if (!item)
        return false;
    bool ok = false;
    // The value is range-checked again, and a failure returns false just as a cancel does.
    const int q = item->toInt(&ok);
    if (!ok || q < kMinJpegQuality || q > kMaxJpegQuality)
        return false;
    m_quality = q;
    options.jpegQuality = q;
    return true;
}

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
        // For example, "card.gif" saved with the JPEG filter becomes "card.gif.jpg".
        path += u'.' + exportSuffix(format);
        // The dialog asked about the name without the suffix only.
        if (QFileInfo::exists(path)
            && !m_ctx.prompts->message(parent, title,
                                       QCoreApplication::translate("ExportDialogs", "Файл %1 уже существует.\nЗаменить его?")
                                           .arg(QDir::toNativeSeparators(path)),
                                       MessageIcon::Question, MessageButtons::OkCancel))
            return {};
    }
    // Folder and format are remembered as soon as the path is settled, even if a later prompt is
    // cancelled.
    m_folder = QFileInfo(path).absolutePath();
    m_format = format;

    // PDFs keep kPdfResolution; bitmaps replace it with the resolution chosen below.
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
        // Reads the number from the first word of an entry such as "300 dpi"; anything that gives
        // no positive number ends the export.
        dpi = item->section(u' ', 0, 0).toInt();
        if (dpi <= 0)
            return {};
        m_dpi = dpi;
    }
    // Stored choices are loaded before the options are seeded from them. A sheet is not asked
    // about its stock and uses whatever m_stock holds.
    readChoices();
    CardOutputOptions options;
    options.stock = m_stock;
    options.jpegQuality = m_quality;
    if (!sheet && !askStock(parent, options))
        return {};
    if (format == ExportFormat::Jpeg && !askQuality(parent, options))
        return {};
    // Runs only after every prompt was accepted, so cancelled choices are never stored.
    keepChoices();

    // A sheet's PDF is a page of paper: cards it cannot hold whole are asked about first.
    QString cards = cardsPerSheet;
    int percent = 100;
    if (format == ExportFormat::Pdf && sheet) {
        // The fit prompt appears only when a positive card count was asked for and it does not fit
        // the printable area. The user's answer replaces the count and sets the scale; otherwise
        // the scale stays at 100 percent.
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
    const ExportedFile file = sheet ? exportSheet(card, cards, format, dpi, m_paper, percent, options.jpegQuality)
                                    : exportCard(card, format, dpi, options);
    // Both an export error and a write failure produce one warning and an empty return.
    const QString error =
        file.ok() ? writeFailureReason(writeFileAtomically(path, file.bytes)) : exportErrorText(file.error, file.detail);
    if (!error.isEmpty()) {
        m_ctx.prompts->message(parent, QStringLiteral("Veltrano"),
                               QCoreApplication::translate("ExportDialogs", "Не удалось экспортировать в файл %1: %2")
                                   .arg(QDir::toNativeSeparators(path), error),
                               MessageIcon::Warning, MessageButtons::Ok);
        return {};
    }
    // The returned path can differ from the dialog's by the suffix appended above.
    return path;
}

} // namespace veltrano
