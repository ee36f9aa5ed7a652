/*
 * Renders a card project to one image or PDF file from the command line. The format comes from the
 * output file's suffix; the project is then read, composed, and exported either as a single card
 * or as a sheet, and the bytes are saved. Each failure returns a message prefixed with the file it
 * concerns, and an empty string means success. A background picture that could not be read becomes
 * a warning only when the caller passes a list.
 */
#include "ui/app/export_command.h"

#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "core/render/card_export.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace veltrano {

namespace {
// The command line's texts share one translation context.
struct CommandLineText {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};
} // namespace

namespace {
QString named(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

QString runExport(const ExportRequest &r, QStringList *warnings)
{
    // The suffix is checked first, so a bad output name is refused before the project is read.
    const std::optional<ExportFormat> format = exportFormatFor(QFileInfo(r.file).suffix());
    if (!format)
        return named(r.file, CommandLineText::tr("неизвестный формат; имя должно оканчиваться на .png, .jpg, .pdf или .bmp"));
    const ProjectFileRead read = readProjectFile(r.project);
    if (!read.openError.isEmpty())
        return named(r.project, read.openError);
    if (!read.project)
        return named(r.project, CommandLineText::tr("не проект карточки или повреждённый файл"));
    if (!read.pictureError.isEmpty() && warnings)
        *warnings << named(read.project->pictpath, CommandLineText::tr("фоновый рисунок пропущен: ") + read.pictureError);
    const CardComposition card = composeCard(*read.project, CardComposition::initial());
    // PDF ignores the requested resolution and always uses kPdfResolution.
    const int dpi = *format == ExportFormat::Pdf ? kPdfResolution : r.dpi;
    // An empty cardsPerSheet selects a single card; otherwise the same composed card is laid out
    // on a sheet.
    const ExportedFile out = r.cardsPerSheet.isEmpty() ? exportCard(card, *format, dpi)
                                                       : exportSheet(card, r.cardsPerSheet, *format, dpi);
    if (!out.error.isEmpty())
        return named(r.file, out.error);
    const QString error = saveFileAtomically(r.file, out.bytes);
    return error.isEmpty() ? QString() : named(r.file, error);
}

} // namespace veltrano
