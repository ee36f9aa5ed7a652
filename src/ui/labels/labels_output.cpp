// The labels going out: to a printer through the print dialog (the sheets it prints stated and
// chosen there), or one PDF; then the sent-ADIF and the summary.
#include "ui/labels/labels_window.h"

#include "core/adif/adif_writer.h"
#include "core/files/save_file.h"
#include "core/render/label_pages.h"
#include "ui/batch/batch_contacts.h"
#include "ui/batch/print_sheets.h"
#include "ui/batch/sent_adif_path.h"
#include "ui/common/prompts.h"
#include "ui/common/write_errors.h"
#include "ui/output/printer_offsets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>

namespace veltrano {

namespace {
QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// The sheet's paper for a printer: a known size (A4, Letter) goes by its name, which the printer
// knows as its own media.
QPageSize paperOf(const LabelSheet &sheet) { return QPageSize(sheet.paper, QPageSize::Point, QString(), QPageSize::FuzzyMatch); }
} // namespace

bool LabelsWindow::askSentPath()
{
    m_sentPath.clear();
    if (!m_writeSent->isChecked())
        return true;
    const QString sent = askSentAdifPath(this, *m_ctx.prompts, m_logPath, tr("Наклейки по логу"));
    if (sent.isEmpty())
        return false;
    m_sentPath = sent;
    return true;
}

void LabelsWindow::saveAsPdf()
{
    std::optional<Job> job = prepare();
    if (!job)
        return;
    const QString path = m_ctx.prompts->saveFile(this, {tr("Наклейки в PDF"), tr("Файл PDF (*.pdf)|*.pdf"), QStringLiteral("pdf"), {}, 0, FileKind::Exports});
    if (path.isEmpty() || !askSentPath())
        return;
    // A PDF is the sheet itself: no printer's offsets.
    PageError error = PageError::None;
    const QByteArray pdf = labelPdf(job->sheet, job->labels, job->start, job->face, &error);
    if (error != PageError::None)
        return fail(tr("Не удалось составить PDF наклеек."));
    if (const WriteResult w = writeFileAtomically(path, pdf); !w.ok())
        return fail(tr("Не удалось записать %1: %2").arg(native(path), writeFailureReason(w)));
    done(*job, tr("в файле %1").arg(native(QFileInfo(path).absoluteFilePath())));
}

void LabelsWindow::printWithDialog()
{
    std::optional<Job> job = prepare();
    if (!job)
        return;
    // The dialog states the sheets and opens on the default printer and the sheet's paper.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(paperOf(job->sheet));
    const std::optional<SheetRange> range =
        askPrintSheets(this, *m_ctx.prompts, printer, job->pages, tr("наклеек: %1").arg(job->labels.size()));
    if (!range) {
        m_summary->setStyleSheet(QString());
        m_summary->setText(tr("Печать отменена: наклейки не напечатаны, ничего не отмечено отправленным."));
        return;
    }
    keepSheets(*job, *range);
    if (!askSentPath())
        return;
    const QString where = printer.outputFormat() == QPrinter::PdfFormat
                              ? tr("в файле %1").arg(native(printer.outputFileName()))
                              : tr("на принтере %1").arg(printer.printerName());
    print(printer, *job, where);
}

void LabelsWindow::keepSheets(Job &job, SheetRange range)
{
    if (range.first == 1 && range.last >= job.pages)
        return;
    const QVector<LabelPlacement> places = placeLabels(job.sheet, job.labels.size(), job.start);
    Job kept = job;
    kept.labels.clear();
    kept.contacts.clear();
    kept.perLabel.clear();
    for (qsizetype i = 0; i < job.labels.size(); ++i) {
        const int sheet = places[i].page + 1;
        if (sheet < range.first || sheet > range.last)
            continue;
        kept.labels.append(job.labels[i]);
        kept.perLabel.append(job.perLabel[i]);
        kept.contacts += job.perLabel[i];
    }
    // A later sheet is a whole one; only the first keeps the partly used sheet's start.
    kept.start = range.first == 1 ? job.start : 1;
    kept.pages = range.count();
    job = kept;
}

void LabelsWindow::print(QPrinter &printer, const Job &job, const QString &where)
{
    printer.setDocName(tr("Наклейки QSL"));
    PageWriter pages(printer, paperOf(job.sheet), printer.resolution());
    // Where this printer really puts the page, as the user measured it; a PDF file has no feed.
    const QPointF offset = printer.outputFormat() == QPrinter::PdfFormat ? QPointF() : printerOffsetMm(printer.printerName());
    PageError e = pages.begin();
    if (e == PageError::None)
        e = paintLabelPages(pages, job.sheet, job.labels, job.start, job.face, offset);
    if (e != PageError::None) {
        printer.abort(); // nothing half printed, so nothing went out
        pages.finish();
    } else {
        e = pages.finish();
    }
    if (e == PageError::NotStarted)
        return fail(tr("Не удалось начать печать %1: принтер не принял задание.").arg(where));
    if (e != PageError::None)
        return fail(tr("Печать %1 прервана: принтер отказался от страницы.").arg(where));
    done(job, where);
}

void LabelsWindow::done(const Job &job, const QString &where)
{
    QStringList lines;
    lines << tr("Наклеек: %1 на листах: %2 (%3) %4.").arg(job.labels.size()).arg(job.pages).arg(job.sheet.name(), where);
    const int next = placeLabels(job.sheet, job.labels.size() + 1, job.start).constLast().slot + 1;
    if (next > 1)
        lines << tr("На последнем листе первая свободная наклейка — №%1.").arg(next);
    if (job.bureau && m_countries) {
        // The labels that went out (a print may take only some sheets), still in the bureau's order.
        QVector<qsizetype> firsts;
        for (const QVector<qsizetype> &l : job.perLabel)
            firsts.append(l.first());
        lines << tr("Пачки для бюро:") << packetLines(bureauOrder(*m_countries, m_model->log(), firsts));
    }
    if (m_skippedInLog > 0)
        lines << tr("Пропущено записей лога (без позывного или с ошибкой): %1.").arg(m_skippedInLog);
    if (!m_sentPath.isEmpty()) {
        SentAdifOptions sent;
        sent.created = QDateTime::currentDateTimeUtc();
        sent.via = m_via->currentData().toString();
        sent.programVersion = QCoreApplication::applicationVersion();
        const WriteResult w = writeSentAdifFile(m_sentPath, m_logPath, m_model->log(), job.contacts, sent, m_logHeader);
        lines << (w.ok() ? tr("Отправленные QSL записаны в %1.").arg(native(m_sentPath))
                         : tr("Файл отправленных QSL %1 не записан: %2").arg(native(m_sentPath), writeFailureReason(w)));
    }
    m_model->markMade(job.contacts);
    m_summary->setStyleSheet(QString());
    m_summary->setText(lines.join(u'\n'));
}

void LabelsWindow::fail(const QString &text)
{
    m_summary->setStyleSheet(QStringLiteral("color: #c00000"));
    m_summary->setText(text);
    m_ctx.prompts->message(this, tr("Наклейки по логу"), text, MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace veltrano
