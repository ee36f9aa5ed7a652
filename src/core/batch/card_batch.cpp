#include "core/batch/card_batch.h"

#include "core/files/save_file.h"
#include "core/render/card_painter.h"
#include "core/render/sheet.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <future>

namespace veltrano {

namespace {
void noteCarded(BatchResult &r, const CardContacts &card)
{
    ++r.made;
    r.carded.append(card.first);
    if (card.second >= 0)
        r.carded.append(card.second);
}

bool goOn(const BatchProgress &progress, int done, int total) { return !progress || progress(done, total); }
} // namespace

QStringList cardFileNames(const QsoList &log, const QVector<CardContacts> &cards, ExportFormat format)
{
    CardNames names;
    QStringList out;
    out.reserve(cards.size());
    for (const CardContacts &c : cards)
        out.append(names.take(cardFileBase(log, c), exportSuffix(format)));
    return out;
}

BatchResult writeCardImages(const BatchPlan &plan, const QString &folder, const QStringList &names,
                            ExportFormat format, int dpi, const BatchProgress &progress)
{
    BatchResult r;
    const QDir dir(folder);
    const int total = int(plan.cards.size());
    // Two cards in flight: while one is encoded and written on a helper thread, the next is
    // composed and drawn here, where the fonts and the scaled background stay warm.
    std::future<QString> writing;
    int inFlight = -1;
    const auto finishWrite = [&] {
        if (inFlight < 0)
            return;
        const QString error = writing.get();
        if (error.isEmpty())
            noteCarded(r, plan.cards[inFlight]);
        else
            r.failed.append(QStringLiteral("%1: %2").arg(names[inFlight], error));
        inFlight = -1;
    };
    for (int k = 0; k < total; ++k) {
        const CardComposition card = composeBatchCard(plan.design, plan.previous, plan.log, plan.cards[k]);
        QImage image;
        ExportedFile pdf;
        if (format == ExportFormat::Pdf)
            pdf = exportCard(card, format, kPdfResolution);
        else
            image = renderCard(card, dpi);
        finishWrite();
        // Stopping drops the card just drawn: the cards reported are the cards written.
        if (k > 0 && !goOn(progress, k, total)) {
            r.cancelled = true;
            return r;
        }
        const QString path = dir.filePath(names[k]);
        writing = std::async(std::launch::async, [image = std::move(image), pdf = std::move(pdf), path, format] {
            const ExportedFile file = format == ExportFormat::Pdf ? pdf : encodeImage(image, format);
            return file.error.isEmpty() ? saveFileAtomically(path, file.bytes) : file.error;
        });
        inFlight = k;
    }
    finishWrite();
    if (total > 0)
        goOn(progress, total, total);
    return r;
}

BatchResult writeCardPdf(const BatchPlan &plan, const QString &path, const BatchProgress &progress)
{
    BatchResult r;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Veltrano"));
        pdf.setResolution(kPdfResolution);
        pdf.setPageSize(QPageSize(QSizeF(kCardImageSize.width() / 96.0, kCardImageSize.height() / 96.0),
                                  QPageSize::Inch, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            r.error = QStringLiteral("the PDF could not be started");
            return r;
        }
        const int total = int(plan.cards.size());
        for (int k = 0; k < total; ++k) {
            if (k > 0)
                pdf.newPage();
            drawCard(painter, composeBatchCard(plan.design, plan.previous, plan.log, plan.cards[k]),
                     QRectF(0, 0, pdf.width(), pdf.height()));
            noteCarded(r, plan.cards[k]);
            if (!goOn(progress, k + 1, total) && k + 1 < total) {
                r.cancelled = true;
                break;
            }
        }
        painter.end();
    }
    if (r.cancelled || r.made == 0) {
        // Nothing is written for a batch stopped half-way.
        r.made = 0;
        r.carded.clear();
        return r;
    }
    r.error = saveFileAtomically(path, bytes);
    if (!r.error.isEmpty()) {
        r.made = 0;
        r.carded.clear();
    }
    return r;
}

BatchResult paintCardSheets(QPainter &painter, QPagedPaintDevice &device, const BatchPlan &plan, int perPage,
                            const QRectF &sheet, const BatchProgress &progress)
{
    BatchResult r;
    perPage = qBound(1, perPage, 4);
    const int total = int(plan.cards.size());
    QVector<CardComposition> page;
    bool first = true;
    for (int k = 0; k < total; ++k) {
        page.append(composeBatchCard(plan.design, plan.previous, plan.log, plan.cards[k]));
        const bool stop = !goOn(progress, k + 1, total) && k + 1 < total;
        if (page.size() == perPage || k + 1 == total || stop) {
            if (!first && !device.newPage()) {
                r.error = QStringLiteral("the printer refused a new page");
                return r;
            }
            first = false;
            drawSheet(painter, page, QString::number(perPage), sheet);
            for (qsizetype j = k + 1 - page.size(); j <= k; ++j)
                noteCarded(r, plan.cards[j]);
            page.clear();
        }
        if (stop) {
            r.cancelled = true;
            break;
        }
    }
    return r;
}

} // namespace veltrano
