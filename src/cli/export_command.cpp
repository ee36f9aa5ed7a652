#include "cli/export_command.h"

#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "core/render/card_export.h"

#include <QDir>
#include <QFileInfo>

namespace veltrano {

namespace {
QString named(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

QString exportErrorLine(ExportError error, const QString &detail)
{
    switch (error) {
    case ExportError::None: return {};
    case ExportError::PdfNotStarted: return QStringLiteral("the PDF could not be started");
    case ExportError::NoEncoder: return QStringLiteral("no %1 encoder").arg(detail);
    case ExportError::EncoderFailed: return detail;
    }
    return detail;
}

QString writeFailureLine(const WriteResult &r)
{
    switch (r.error) {
    case WriteError::None: return {};
    case WriteError::NoSpace: return QStringLiteral("no space left on the disk");
    case WriteError::NoPermission: return QStringLiteral("no permission to write there");
    case WriteError::ReadOnly: return QStringLiteral("the disk or medium is read-only");
    case WriteError::NoFolder: return QStringLiteral("no such folder");
    case WriteError::NameTooLong: return QStringLiteral("the file name is too long");
    case WriteError::Other: break;
    }
    return r.systemText;
}

QString runExport(const ExportRequest &r, QStringList *warnings)
{
    const std::optional<ExportFormat> format = exportFormatFor(QFileInfo(r.file).suffix());
    if (!format)
        return named(r.file, QStringLiteral("unknown format; the name must end in .png, .jpg, .pdf or .bmp"));
    const OpenedProject read = openProjectAt(r.project);
    if (read.error == ProjectOpenError::Unreadable)
        return named(r.project, read.reason);
    if (read.error == ProjectOpenError::NotAProject)
        return named(r.project, QStringLiteral("not a card project, or a damaged one"));
    if (!read.pictureError.isEmpty() && warnings)
        *warnings << named(read.project->pictpath, QStringLiteral("background picture left out: ") + read.pictureError);
    const CardComposition card = composeCard(*read.project, CardComposition::initial());
    if (warnings)
        *warnings << offCardWarnings(card);
    const int dpi = *format == ExportFormat::Pdf ? kPdfResolution : r.dpi;
    const ExportedFile out = r.cardsPerSheet.isEmpty() ? exportCard(card, *format, dpi)
                                                       : exportSheet(card, r.cardsPerSheet, *format, dpi);
    if (!out.ok())
        return named(r.file, exportErrorLine(out.error, out.detail));
    const WriteResult written = writeFileAtomically(r.file, out.bytes);
    return written.ok() ? QString() : named(r.file, writeFailureLine(written));
}

} // namespace veltrano
