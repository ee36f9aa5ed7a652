/*
 * Handles a --cards run whose --out names one PDF. onePdfTargetsProblem refuses bad targets before
 * the log is read. runCardsCommand then builds the plan and passes it to writeOnePdf, which writes
 * the cards as pages, then the sent-ADIF for the cards that got in, then the summary. The
 * StopSignals object is shared with the caller, so a signal during writing ends the PDF on the
 * cards already made.
 */
#include "cli/cards_pdf.h"

#include "cli/command_line_text.h"
#include "cli/console.h"
#include "cli/output_check.h"
#include "cli/stop_signals.h"

#include <QFileInfo>

#include <cstdio>

namespace veltrano {

bool namesOnePdf(const QString &out) { return out.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive); }

// Checks in order, and the first problem wins. --out must not be the log, must be writable, and
// must be new unless --overwrite or --continue is given. --sent-adif gets the same checks and also
// may not name the PDF.
QString onePdfTargetsProblem(const CardsRequest &r)
{
    const QFileInfo pdf(r.out), logInfo(r.log);
    if (pdf.exists() && pdf.canonicalFilePath() == logInfo.canonicalFilePath())
        return CommandLineText::tr("--out указывает на сам лог (%1); укажите новый файл.").arg(native(r.out));
    if (const QString problem = outputFileProblem(QStringLiteral("--out"), r.out); !problem.isEmpty())
        return problem;
    // --continue makes the whole file again: the one there goes, as with --overwrite.
    const bool replaces = r.overwrite || r.continueRun;
    if (pdf.exists() && !replaces)
        return CommandLineText::tr("%1 уже существует; --overwrite заменит его.").arg(native(r.out));
    if (!r.sentAdif.isEmpty()) {
        const QFileInfo sent(r.sentAdif);
        if (sent.exists() && sent.canonicalFilePath() == logInfo.canonicalFilePath())
            return CommandLineText::tr("--sent-adif указывает на сам лог (%1); укажите новый файл.").arg(native(r.sentAdif));
        // Compared by absolute path, which also works for files not made yet, where
        // canonicalFilePath would be empty.
        if (sent.absoluteFilePath() == pdf.absoluteFilePath())
            return CommandLineText::tr("--sent-adif и --out называют один файл (%1).").arg(native(r.out));
        if (const QString problem = outputFileProblem(QStringLiteral("--sent-adif"), r.sentAdif); !problem.isEmpty())
            return problem;
        if (sent.exists() && !replaces)
            return CommandLineText::tr("%1 уже существует; --overwrite заменит его.").arg(native(r.sentAdif));
    }
    return {};
}

int writeOnePdf(const CardsRequest &r, StopSignals &stop, const BatchPlan &plan, const AdifResult &log, qsizetype chosen)
{
    // An empty plan writes no file and returns 1, while the folder run with no cards reports zero
    // made and returns 0.
    if (plan.cards.isEmpty()) {
        say(stderr, CommandLineText::tr("veltrano: фильтры не оставили ни одного QSO из %1 в логе; %2 не записан.\n")
                        .arg(log.records.size()).arg(native(r.out)));
        return 1;
    }
    if (r.continueRun)
        say(stderr, CommandLineText::tr("veltrano: PDF нельзя дописать с места остановки: %1 делается заново целиком.\n")
                        .arg(native(r.out)));
    // Here the sent-ADIF's folder is an empty string when there is none, where the folder run
    // repeats the card folder instead.
    stop.setFolders({QFileInfo(r.out).absolutePath(), r.sentAdif.isEmpty() ? QString() : QFileInfo(r.sentAdif).absolutePath()});

    Progress making(QT_TRANSLATE_NOOP("CommandLine", "карточка"));
    BatchResult made;
    if (!stop.stopRequested())
        made = writeCardPdf(
            plan, r.out,
            [&](int done, int total) {
                making(done, total);
                return !stop.stopRequested();
            },
            StoppedPdf::KeptWithCardsMade);
    making.endLine();
    // Only a stop before any card counts as nothing written. One card made before the stop still
    // leads to the summary and the sent-ADIF below.
    if (made.made == 0 && stop.stopRequested()) {
        say(stdout, CommandLineText::tr("остановлено по %1 до первой карточки: ничего не записано.\n").arg(stop.signalName()));
        return stop.exitStatus();
    }
    QStringList failed;
    // A failed PDF ends the run before the sent-ADIF, so no contacts are recorded as sent for it.
    if (made.error != BatchError::None) {
        const QString why = made.errorReason.isEmpty() ? CommandLineText::tr("PDF не удалось сделать") : made.errorReason;
        return fail(CommandLineText::tr("не удалось записать %1: %2").arg(native(r.out), why));
    }
    // The sent-ADIF names the cards in the PDF, in its page order.
    const bool sentWritten = !r.sentAdif.isEmpty() && writeSentAdifFile(r, log, made.carded, failed);
    for (const QString &f : failed)
        say(stderr, CommandLineText::tr("veltrano: не записано: %1\n").arg(f));

    QString summary = CommandLineText::tr("создано карточек: %1 в %2").arg(made.made).arg(native(QFileInfo(r.out).absoluteFilePath()));
    QStringList notes;
    // made.cancelled means the writer stopped early. A signal that came after the last page only
    // adds a note that the PDF was written.
    if (made.cancelled)
        notes << CommandLineText::tr("остановлено по %1: PDF закончен на сделанных карточках, не сделано: %2 "
                                     "(--continue сделает PDF заново целиком)")
                     .arg(stop.signalName())
                     .arg(plan.cards.size() - made.made);
    else if (stop.stopRequested())
        notes << CommandLineText::tr("сигнал %1 пришёл, когда PDF был готов: он записан").arg(stop.signalName());
    notes += logNotes(log, chosen);
    if (sentWritten)
        notes << CommandLineText::tr("отправленные QSO записаны в %1").arg(native(r.sentAdif));
    else if (!r.sentAdif.isEmpty())
        notes << CommandLineText::tr("отправленные QSO не удалось записать в %1").arg(native(r.sentAdif));
    // The separator is always added, and chop(2) takes the "; " off again when there are no notes.
    summary += QStringLiteral("; ") + notes.join(QStringLiteral("; "));
    if (notes.isEmpty())
        summary.chop(2);
    say(stdout, summary + QStringLiteral(".\n"));
    if (stop.stopRequested())
        return stop.exitStatus();
    return failed.isEmpty() ? 0 : 1;
}

} // namespace veltrano
