#include "core/batch/card_batch.h"

#include "core/files/save_file.h"
#include "core/render/card_painter.h"
#include "core/render/sheet.h"

#include <QSaveFile>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <deque>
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

QStringList existingCardFiles(const QsoList &log, const QVector<CardContacts> &cards, ExportFormat format,
                              const QString &folder)
{
    const QDir dir(folder);
    CardNames names;
    QStringList existing;
    for (const CardContacts &c : cards) {
        const QString name = names.take(cardFileBase(log, c), exportSuffix(format));
        if (QFileInfo::exists(dir.filePath(name)))
            existing.append(name);
    }
    return existing;
}

BatchResult writeCardImages(const BatchPlan &plan, const QString &folder, ExportFormat format, int dpi,
                            const BatchProgress &progress)
{
    BatchResult r;
    const QDir dir(folder);
    CardNames names;
    const int total = int(plan.cards.size());
    // Encoding takes longer than drawing: while helper threads encode the cards before it, the
    // next card is composed and drawn here, where the fonts and the scaled background stay
    // warm. The files are written here too, in card order, so a stop is exact: the cards
    // reported are the cards written, and a card encoded after the stop is dropped.
    constexpr std::size_t kEncoding = 2;
    struct Encoding {
        int card;
        QString name;
        std::future<ExportedFile> file;
    };
    std::deque<Encoding> encoding;
    int done = 0;
    bool stopped = false;
    const auto writeOldest = [&] {
        Encoding oldest = std::move(encoding.front());
        encoding.pop_front();
        const ExportedFile file = oldest.file.get();
        const QString error =
            file.error.isEmpty() ? saveFileAtomicallyUnsynced(dir.filePath(oldest.name), file.bytes) : file.error;
        if (error.isEmpty())
            noteCarded(r, plan.cards[oldest.card]);
        else
            r.failed.append(QStringLiteral("%1: %2").arg(oldest.name, error));
        ++done;
        stopped = !goOn(progress, done, total) && done < total;
    };
    for (int k = 0; k < total && !stopped; ++k) {
        const CardComposition card = composeBatchCard(plan.design, plan.previous, plan.log, plan.cards[k], plan.dateForm);
        QString name = names.take(cardFileBase(plan.log, plan.cards[k]), exportSuffix(format));
        if (format == ExportFormat::Pdf) {
            std::promise<ExportedFile> ready;
            ready.set_value(exportCard(card, format, kPdfResolution));
            encoding.push_back({k, std::move(name), ready.get_future()});
        } else {
            encoding.push_back({k, std::move(name), std::async(std::launch::async, [image = renderCard(card, dpi), format] {
                                    return encodeImage(image, format);
                                })});
        }
        while (!stopped && encoding.size() >= kEncoding)
            writeOldest();
    }
    while (!stopped && !encoding.empty())
        writeOldest();
    // Cards encoded after a stop are waited for and dropped.
    for (Encoding &e : encoding)
        e.file.wait();
    r.cancelled = stopped;
    if (done > 0)
        syncFolder(folder);
    return r;
}

BatchResult writeCardPdf(const BatchPlan &plan, const QString &path, const BatchProgress &progress)
{
    BatchResult r;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        r.error = file.errorString();
        return r;
    }
    {
        QPdfWriter pdf(&file);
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
            drawCard(painter, composeBatchCard(plan.design, plan.previous, plan.log, plan.cards[k], plan.dateForm),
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
        file.cancelWriting();
        r.made = 0;
        r.carded.clear();
        return r;
    }
    if (!file.flush() || !file.commit()) {
        r.error = file.errorString();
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
        page.append(composeBatchCard(plan.design, plan.previous, plan.log, plan.cards[k], plan.dateForm));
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
