#include "ui/app/export_command.h"

#include "core/files/picture_file.h"
#include "core/files/project_file.h"
#include "core/files/save_file.h"
#include "core/render/card_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veltrano {

namespace {
QString named(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

QString runExport(const ExportRequest &r, QStringList *warnings)
{
    const std::optional<ExportFormat> format = exportFormatFor(QFileInfo(r.file).suffix());
    if (!format)
        return named(r.file, QStringLiteral("unknown format; the name must end in .png, .jpg, .pdf or .bmp"));
    QFile file(r.project);
    if (!file.open(QIODevice::ReadOnly))
        return named(r.project, file.errorString());
    std::optional<CardProject> project = readProject(file.readAll());
    if (!project)
        return named(r.project, QStringLiteral("not a card project, or a damaged one"));
    if (!project->pictpath.isEmpty()) {
        QString error;
        project->background = readPicture(project->pictpath, &error);
        if (project->background.isNull() && warnings)
            *warnings << named(project->pictpath, QStringLiteral("background picture left out: ") + error);
    }
    const CardComposition card = composeCard(*project, CardComposition::initial());
    const int dpi = *format == ExportFormat::Pdf ? kPdfResolution : r.dpi;
    const ExportedFile out = r.cardsPerSheet.isEmpty() ? exportCard(card, *format, dpi)
                                                       : exportSheet(card, r.cardsPerSheet, *format, dpi);
    if (!out.error.isEmpty())
        return named(r.file, out.error);
    const QString error = saveFileAtomically(r.file, out.bytes);
    return error.isEmpty() ? QString() : named(r.file, error);
}

} // namespace veltrano
