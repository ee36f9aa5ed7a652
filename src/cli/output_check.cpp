/*
 * Checks, before a command writes anything, whether the file or folder an option names can take
 * its output, and returns a translated reason or empty. Both checks end by writing an empty probe
 * through the same atomic writer the run uses, then removing it; the folder check first creates
 * the folder where it is missing.
 */
#include "cli/output_check.h"

#include "cli/command_line_text.h"
#include "cli/console.h"
#include "cli/export_command.h"

#include "core/files/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace veltrano {

namespace {
// Whether a file can be put in `folder` the way the run will put its files there: the only sure
// test (permissions, a read-only medium, access lists) is to write one. The reason, or empty.
QString cannotWriteIn(const QString &folder)
{
    // A leading dot and eight zero-padded random hex digits, as ".veltrano-check.0000002a".
    const QString probe = QDir(folder).filePath(
        QStringLiteral(".veltrano-check.%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    const WriteResult w = writeFileAtomically(probe, QByteArray(), false);
    // Removed whether or not the write succeeded.
    QFile::remove(probe);
    return writeFailureLine(w);
}
} // namespace

QString outputFileProblem(const QString &option, const QString &path)
{
    const QFileInfo file(path);
    if (file.isDir())
        return CommandLineText::tr("%1 %2: это папка, а не файл.").arg(option, native(path));
    // A bare name such as "out.pdf" gives the current folder here.
    const QString folder = file.absolutePath();
    const QFileInfo dir(folder);
    if (!dir.exists())
        return CommandLineText::tr("%1 %2: папки %3 нет.").arg(option, native(path), native(folder));
    if (!dir.isDir())
        return CommandLineText::tr("%1 %2: %3 не папка.").arg(option, native(path), native(folder));
    if (const QString why = cannotWriteIn(folder); !why.isEmpty())
        return CommandLineText::tr("%1 %2: в папку %3 нельзя записать (%4).").arg(option, native(path), native(folder), why);
    return {};
}

QString outputFolderProblem(const QString &option, const QString &folder)
{
    const QFileInfo dir(folder);
    if (dir.exists() && !dir.isDir())
        return CommandLineText::tr("%1 %2: это файл, а не папка.").arg(option, native(folder));
    // mkpath also succeeds on an existing folder, so one call covers both cases.
    if (!QDir().mkpath(folder))
        return CommandLineText::tr("%1 %2: не удалось создать папку.").arg(option, native(folder));
    if (const QString why = cannotWriteIn(folder); !why.isEmpty())
        return CommandLineText::tr("%1 %2: в папку нельзя записать (%3).").arg(option, native(folder), why);
    return {};
}

} // namespace veltrano
