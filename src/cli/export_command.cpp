/*
 * Turns a parsed --export request into a written file. The file suffix picks the format, the
 * project is opened and composed, a sheet is checked against the paper, and the exporter's bytes
 * go through the atomic writer. The --size, --bleed and --quality options are registered, detected
 * and read here for both --export and --cards. The line builders put the core's export and write
 * errors into the command line's words. Each failure comes back as one line naming the file at
 * fault; warnings are gathered only when the caller passes a list.
 */
#include "cli/export_command.h"

#include "cli/command_line_text.h"

#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "core/render/card_export.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace veltrano {

namespace {
// Puts the path, in the system's separators, before the reason; every error line from runExport
// takes this form.
QString named(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

// EncoderFailed returns the core's detail as it is, and NoEncoder puts the detail into its
// message; any value the switch does not name also falls back to the detail.
QString exportErrorLine(ExportError error, const QString &detail)
{
    switch (error) {
    case ExportError::None: return {};
    case ExportError::PdfNotStarted: return QCoreApplication::translate("CommandLine", "файл PDF не удалось начать");
    case ExportError::NoEncoder: return QCoreApplication::translate("CommandLine", "нет кодировщика %1").arg(detail);
    case ExportError::EncoderFailed: return detail;
    case ExportError::NothingOnCard: return QCoreApplication::translate("CommandLine", "ни один отмеченный текст не попадает на карточку");
    }
    return detail;
}

// Other, and any value the switch does not name, falls back to the system's own text carried in
// the result.
QString writeFailureLine(const WriteResult &r)
{
    switch (r.error) {
    case WriteError::None: return {};
    case WriteError::NoSpace: return CommandLineText::tr("на диске нет свободного места");
    case WriteError::NoPermission: return CommandLineText::tr("нет прав на запись туда");
    case WriteError::ReadOnly: return CommandLineText::tr("диск или носитель доступен только для чтения");
    case WriteError::NoFolder: return CommandLineText::tr("такой папки нет");
    case WriteError::NameTooLong: return CommandLineText::tr("слишком длинное имя файла");
    case WriteError::Other: break;
    }
    return r.systemText;
}

QString runExport(const ExportRequest &r, QStringList *warnings)
{
    // The suffix is checked first, so an unknown extension is refused before the project is
    // opened.
    const std::optional<ExportFormat> format = exportFormatFor(QFileInfo(r.file).suffix());
    if (!format)
        return named(r.file, QCoreApplication::translate("CommandLine", "неизвестный формат; имя должно оканчиваться на .png, .jpg, .pdf или .bmp"));
    const OpenedProject read = openProjectAt(r.project);
    if (read.error == ProjectOpenError::Unreadable)
        return named(r.project, read.reason);
    if (read.error == ProjectOpenError::NotAProject)
        return named(r.project, QCoreApplication::translate("CommandLine", "не проект карточки или повреждённый файл"));
    // A background picture that could not be read gives only a warning; the export still goes on.
    if (!read.pictureError.isEmpty() && warnings)
        *warnings << named(read.project->pictpath, CommandLineText::tr("фоновый рисунок пропущен: ") + read.pictureError);
    const CardComposition card = composeCard(*read.project, CardComposition::initial());
    if (warnings)
        *warnings << offCardWarnings(card);
    // A PDF always uses kPdfResolution, so --dpi affects only bitmaps.
    const int dpi = *format == ExportFormat::Pdf ? kPdfResolution : r.dpi;
    const Paper paper = r.paper.value_or(usersPaper());
    // Stays at 100 unless a PDF sheet has to be made smaller under --fit.
    int percent = 100;
    // The fit check runs only for a PDF sheet; for a single card or a bitmap sheet, percent stays
    // 100.
    if (!r.cardsPerSheet.isEmpty() && *format == ExportFormat::Pdf) {
        // Paper that cannot hold every card whole is told before anything is written.
        const SheetFit fit = fitSheet(printableSizePt(paper), r.cardsPerSheet.toInt());
        const QString paperName = paper == Paper::Letter ? QStringLiteral("Letter") : QStringLiteral("A4");
        if (!fit.fits()) {
            // The run stops without --fit, or when the scale would fall below 1 %. The message
            // says how many cards fit whole at real size and, when some scale of at least 1 %
            // works, what --fit would use.
            if (!r.fit || fit.scalePercent < 1) {
                QString fits = fit.whole > 0
                                   ? QCoreApplication::translate("CommandLine", "в натуральную величину помещается карточек: %1 (--sheet %1)")
                                         .arg(fit.whole)
                                   : QCoreApplication::translate("CommandLine", "в натуральную величину не помещается ни одна карточка");
                if (fit.scalePercent >= 1)
                    fits += QCoreApplication::translate("CommandLine", ", весь лист — в масштабе %1 % (--fit)").arg(fit.scalePercent);
                return named(r.file, QCoreApplication::translate("CommandLine", "на бумаге %1 карточки листа целиком не помещаются: %2")
                                         .arg(paperName, fits));
            }
            // With --fit the whole sheet is drawn at the scale fitSheet found, and the shrink is
            // reported as a warning.
            percent = fit.scalePercent;
            if (warnings)
                *warnings << QCoreApplication::translate("CommandLine", "лист уменьшен до %1 %, чтобы карточки целиком поместились на бумаге %2")
                                 .arg(percent)
                                 .arg(paperName);
        }
    }
    // Safe-margin warnings are added only when --size or --bleed set a stock.
    if (warnings && r.output.stock)
        *warnings << safeMarginWarnings(card);
    // A single card gets all the output options; a sheet gets only the JPEG quality from them,
    // together with the paper and the scale.
    const ExportedFile out = r.cardsPerSheet.isEmpty()
                                 ? exportCard(card, *format, dpi, r.output)
                                 : exportSheet(card, r.cardsPerSheet, *format, dpi, paper, percent, r.output.jpegQuality);
    if (!out.ok())
        return named(r.file, exportErrorLine(out.error, out.detail));
    // Nothing reaches the disk until the export has succeeded, and then the bytes are written in
    // one atomic write.
    const WriteResult written = writeFileAtomically(r.file, out.bytes);
    return written.ok() ? QString() : named(r.file, writeFailureLine(written));
}

namespace {
// One set of names is shared by the functions that add, detect and read these options, so the
// three cannot disagree.
const QString kSize = QStringLiteral("size");
const QString kBleed = QStringLiteral("bleed");
const QString kQuality = QStringLiteral("quality");
} // namespace

void addStockOptions(QCommandLineParser &parser)
{
    parser.addOption({kSize,
                      CommandLineText::tr("Размер карточки в миллиметрах, ШxВ: 140x90 или 139.7x88.9 (IARU); рисунок "
                                          "вписывается равномерно, фон заполняет всю карточку."),
                      QStringLiteral("WxH")});
    parser.addOption({kBleed,
                      CommandLineText::tr("Файл для типографии: выпуск фона MM миллиметров за линию обреза с каждой "
                                          "стороны (обычно 3), без рамки; в PDF — метки обреза, TrimBox и BleedBox. "
                                          "Без --size — карточка 140x90."),
                      QStringLiteral("MM")});
    parser.addOption({kQuality,
                      CommandLineText::tr("Качество JPEG, от %1 до %2 (по умолчанию %3).")
                          .arg(kMinJpegQuality)
                          .arg(kMaxJpegQuality)
                          .arg(kJpegQuality),
                      QStringLiteral("N")});
}

bool stockOptionsSet(const QCommandLineParser &parser)
{
    return parser.isSet(kSize) || parser.isSet(kBleed) || parser.isSet(kQuality);
}

QString readStockOptions(const QCommandLineParser &parser, ExportRequest &r)
{
    // --size and --bleed describe one card, so they are refused with --sheet; --quality is still
    // read for a sheet.
    if ((parser.isSet(kSize) || parser.isSet(kBleed)) && !r.cardsPerSheet.isEmpty())
        return CommandLineText::tr("--size и --bleed задают размер карточки и не сочетаются с --sheet.");
    // The format comes from the output's suffix; an unknown suffix gives no format, and --quality
    // is then refused.
    return readStockOptions(parser, exportFormatFor(QFileInfo(r.file).suffix()), r.output);
}

// Only what was given is filled in. The stock is set whole once --size or --bleed appears, so
// --bleed alone keeps CardStock's default size.
QString readStockOptions(const QCommandLineParser &parser, std::optional<ExportFormat> format, CardOutputOptions &output)
{
    if (parser.isSet(kSize) || parser.isSet(kBleed)) {
        CardStock stock;
        if (parser.isSet(kSize)) {
            const std::optional<QSizeF> size = parseStockSize(parser.value(kSize));
            if (!size)
                return CommandLineText::tr("--size должно быть шириной и высотой в миллиметрах, например 140x90, каждая от %1 до %2.")
                    .arg(kMinStockMm)
                    .arg(kMaxStockMm);
            stock.sizeMm = *size;
        }
        if (parser.isSet(kBleed)) {
            bool ok = false;
            // A decimal comma is accepted, so "2,5" reads as 2.5. The negated range test refuses
            // every value outside 0 to kMaxBleedMm, NaN included.
            const double bleed = parser.value(kBleed).replace(u',', u'.').toDouble(&ok);
            if (!ok || !(bleed >= 0 && bleed <= kMaxBleedMm))
                return CommandLineText::tr("--bleed должно быть числом миллиметров от 0 до %1.").arg(kMaxBleedMm);
            stock.bleedMm = bleed;
        }
        output.stock = stock;
    }
    if (parser.isSet(kQuality)) {
        bool ok = false;
        output.jpegQuality = parser.value(kQuality).toInt(&ok);
        if (!ok || output.jpegQuality < kMinJpegQuality || output.jpegQuality > kMaxJpegQuality)
            return CommandLineText::tr("--quality должно быть целым числом от %1 до %2.").arg(kMinJpegQuality).arg(kMaxJpegQuality);
        // The range is checked first; then --quality is refused for any file that is not JPEG,
        // including one with an unknown suffix.
        if (format != ExportFormat::Jpeg)
            return CommandLineText::tr("--quality задаёт качество JPEG: нужен файл .jpg.");
    }
    return {};
}

Paper usersPaper()
{
    // The three variables are read from the environment on each call; paperForLocale decides which
    // one counts.
    return paperForLocale(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_PAPER"), qEnvironmentVariable("LANG"));
}

} // namespace veltrano
