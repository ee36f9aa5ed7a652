/*
 * Turns a batch plan's cards into image files, one PDF of card pages, PDF or printer pages of back
 * sides, or sheets of up to four cards. Each path composes a card with composeBatchCard and draws
 * it. It adds the card's contacts to the BatchResult through noteCarded. After each card it asks
 * the progress callback, and stops when the callback returns false with cards still to go. Image
 * export draws on this thread while helper threads encode, yet writes the files in card order. PDF
 * export goes through part files, so the target is replaced only when the pages are kept.
 */
#include "core/batch/card_batch.h"

#include "core/files/part_file.h"
#include "core/files/save_file.h"
#include "core/render/card_painter.h"
#include "core/render/page.h"
#include "core/render/sheet.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <deque>
#include <future>

namespace veltrano {

namespace {
// A negative second index means the card carries only one contact.
void noteCarded(BatchResult &r, const CardContacts &card)
{
    ++r.made;
    r.carded.append(card.first);
    if (card.second >= 0)
        r.carded.append(card.second);
}

// With no callback the batch always goes on.
bool goOn(const BatchProgress &progress, int done, int total) { return !progress || progress(done, total); }
} // namespace

QString FailedCards::join(QChar separator) const
{
    QStringList lines;
    for (const FailedCard &f : *this)
        lines << (f.reason.isEmpty() ? f.name : f.name + QStringLiteral(": ") + f.reason);
    return lines.join(separator);
}

// One CardNames per run, taken for every card in order, gives the same names that writeCardImages
// and existingCardFiles give.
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
    const int cards = int(plan.cards.size());
    const auto isKept = [&plan](int k) { return k < plan.kept.size() && plan.kept[k]; };
    // Cards marked kept are neither drawn nor counted. For example, 10 cards with 3 kept gives a
    // total of 7. Entries of kept beyond the card count are ignored.
    const int total = cards - int(std::count(plan.kept.cbegin(), plan.kept.cbegin() + qMin(plan.kept.size(), qsizetype(cards)), true));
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
    // Blocks on the oldest card's encoding and saves it unsynced. A failed encoding or save is
    // listed with its name, error and reason. Failures count toward done like written cards. A no
    // from the callback on the last card is not a stop.
    const auto writeOldest = [&] {
        Encoding oldest = std::move(encoding.front());
        encoding.pop_front();
        const ExportedFile file = oldest.file.get();
        const QString error = file.ok() ? saveFileAtomicallyUnsynced(dir.filePath(oldest.name), file.bytes) : file.detail;
        if (file.ok() && error.isEmpty())
            noteCarded(r, plan.cards[oldest.card]);
        else
            r.failed.append({oldest.name, file.error, error});
        ++done;
        stopped = !goOn(progress, done, total) && done < total;
    };
    for (int k = 0; k < cards && !stopped; ++k) {
        // The name is taken even for a kept card, so later cards get the same names as
        // cardFileNames gives.
        QString name = names.take(cardFileBase(plan.log, plan.cards[k]), exportSuffix(format));
        if (isKept(k))
            continue;
        const CardComposition card = composeBatchCard(plan.design, plan.previous, plan.log, plan.cards[k], plan.dateForm);
        // A PDF is made here at once. The ready promise lets it go through the same queue as
        // images.
        if (format == ExportFormat::Pdf) {
            std::promise<ExportedFile> ready;
            ready.set_value(exportCard(card, format, kPdfResolution, plan.output));
            encoding.push_back({k, std::move(name), ready.get_future()});
        } else {
            // renderCardImage runs here, in the lambda's capture; only encodeImage runs on the
            // helper thread.
            encoding.push_back({k, std::move(name),
                                std::async(std::launch::async, [image = renderCardImage(card, dpi, plan.output), format,
                                                                quality = plan.output.jpegQuality] {
                                    return encodeImage(image, format, quality);
                                })});
        }
        // With kEncoding at 2, at most one card waits to encode while the next is drawn.
        while (!stopped && encoding.size() >= kEncoding)
            writeOldest();
    }
    while (!stopped && !encoding.empty())
        writeOldest();
    // Cards encoded after a stop are waited for and dropped.
    for (Encoding &e : encoding)
        e.file.wait();
    r.cancelled = stopped;
    // The saves skip syncing, so the folder is synced once, only when at least one card was
    // handled.
    if (done > 0)
        syncFolder(folder);
    return r;
}

BatchResult writeCardPdf(const BatchPlan &plan, const QString &path, const BatchProgress &progress,
                         StoppedPdf stopped)
{
    // Without a stock, pages are card-sized and the card is drawn as it is.
    if (!plan.output.stock)
        return writeCardPagesPdf(plan, path, QSizeF(kCardImageSize),
                                 [](QPainter &painter, const CardComposition &card, const QRectF &target) {
                                     drawCard(painter, card, target);
                                 },
                                 progress, {}, stopped);
    const CardStock stock = *plan.output.stock;
    const StockPdfPage page = stockPdfPage(stock);
    // Every card has the design's picture: smoothed once, for the first card, and kept.
    qint64 pictureKey = 0;
    QImage smoothPicture;
    const CardPageDraw draw = [&](QPainter &painter, const CardComposition &card, const QRectF &target) {
        CardComposition smooth = card;
        if (card.background.isNull() || card.background.cacheKey() != pictureKey) {
            smooth = withStockPicture(card, stock);
            pictureKey = card.background.cacheKey();
            smoothPicture = smooth.background;
        } else {
            smooth.background = smoothPicture;
            smooth.pictureFit = PictureFit::Stretch;
        }
        drawStockPdfPage(painter, smooth, stock, target);
    };
    return writeCardPagesPdf(plan, path, page.pagePx, draw, progress, {}, stopped, page.boxes);
}

BatchResult writeCardPagesPdf(const BatchPlan &plan, const QString &path, QSizeF pagePx, const CardPageDraw &draw,
                              const BatchProgress &progress, const CardPageCheck &prints, StoppedPdf stopped,
                              const std::optional<PdfBoxes> &boxes)
{
    BatchResult r;
    // The pages as Qt writes them go into one part; the file the library then writes with the
    // colour space (and boxes) stated, into another, which takes the target's place.
    PartFile pages(path), file(path);
    // Clears made and carded, so a result never reports cards that are not in a file in the
    // target's place.
    const auto notWritten = [&r](const WriteResult &w) {
        r.error = BatchError::NotWritten;
        r.errorReason = w.systemText;
        r.made = 0;
        r.carded.clear();
    };
    if (!pages.open()) {
        notWritten(pages.error());
        return r;
    }
    {
        // The writer lives in its own scope so it is finished before the part is checked and used.
        PageWriter writer(pages.device(), pagePx, kPdfResolution);
        if (writer.begin() != PageError::None) {
            r.error = BatchError::PdfNotStarted;
            return r;
        }
        r = paintCardPages(writer, plan, draw, progress, prints);
        writer.finish();
    }
    // A stopped batch keeps its pages only with StoppedPdf::KeptWithCardsMade.
    const bool keep = !r.cancelled || stopped == StoppedPdf::KeptWithCardsMade;
    if (!keep || r.made == 0 || r.error != BatchError::None) {
        // Nothing is written for a batch stopped half-way (unless asked), failed, or without a page.
        r.made = 0;
        r.carded.clear();
        return r;
    }
    // The part file is read back by path below, so unflushed or failed writes must show here
    // first.
    if (!pages.device().flush() || pages.device().error() != QFileDevice::NoError) {
        notWritten({WriteError::Other, pages.device().errorString()});
        return r;
    }
    if (!boxes) {
        // Only the colour space to state: appended to the pages as written, a log of any length
        // costs no memory for it.
        QString why;
        if (!appendSrgbIntent(pages.partPath(), &why)) {
            notWritten({WriteError::Other, why});
            return r;
        }
        if (!pages.commit())
            notWritten(pages.error());
        return r;
    }
    // The boxes on every page: the library reads the pages and writes them again.
    if (!file.open()) {
        notWritten(file.error());
        return r;
    }
    QString why;
    if (!statePdfFileColourAndBoxes(pages.partPath(), file.device(), boxes, &why)) {
        // The device's own error, a full disk, is named by the commit below; the library's words otherwise.
        if (file.device().error() == QFileDevice::NoError) {
            notWritten({WriteError::Other, why});
            return r;
        }
    }
    // Only the rewritten file takes the target's place; the pages part is dropped.
    pages.cancel();
    if (!file.commit())
        notWritten(file.error());
    return r;
}

BatchResult paintCardPages(PageWriter &pages, const BatchPlan &plan, const CardPageDraw &draw,
                           const BatchProgress &progress, const CardPageCheck &prints)
{
    BatchResult r;
    const int total = int(plan.cards.size());
    bool drawn = false;
    // The first page comes from begin(), so newPage is called only before the second drawn card. A
    // card whose check fails takes no page.
    for (int k = 0; k < total; ++k) {
        const CardComposition card = composeBatchCard(plan.design, plan.previous, plan.log, plan.cards[k], plan.dateForm);
        if (prints && !prints(card)) {
            r.failed.append({cardFileBase(plan.log, plan.cards[k]), ExportError::NothingOnCard, {}});
        } else {
            if (drawn && pages.newPage() != PageError::None) {
                r.error = BatchError::PageRefused;
                return r;
            }
            draw(pages.painter(), card, pages.target());
            drawn = true;
            noteCarded(r, plan.cards[k]);
        }
        // A no on the last card is not counted as cancelled.
        if (!goOn(progress, k + 1, total) && k + 1 < total) {
            r.cancelled = true;
            break;
        }
    }
    return r;
}

BatchResult writeBackSidePdf(const BatchPlan &plan, const BackSideParts &parts, QSizeF cardMm, const QString &path,
                             const BatchProgress &progress)
{
    return writeCardPagesPdf(
        plan, path, cardMm * (96.0 / 25.4),
        [&](QPainter &painter, const CardComposition &card, const QRectF &target) {
            paintBackSide(painter, card, parts, target, cardMm);
        },
        progress, [&](const CardComposition &card) { return backSidePrintsText(card, parts, cardMm); });
}

BatchResult paintBackSides(PageWriter &pages, const BatchPlan &plan, const BackSideParts &parts, QSizeF cardMm,
                           QPointF offsetMm, const BatchProgress &progress)
{
    return paintCardPages(
        pages, plan,
        [&](QPainter &painter, const CardComposition &card, const QRectF &target) {
            paintBackSide(painter, card, parts, target, cardMm, offsetMm);
        },
        progress, [&](const CardComposition &card) { return backSidePrintsText(card, parts, cardMm); });
}

OffPage backSidesOffPage(const BatchPlan &plan, const BackSideParts &parts, QSizeF cardMm)
{
    OffPage off;
    // Each card is composed only to measure what its back side would place off the page; the
    // results are gathered in one OffPage.
    for (const CardContacts &c : plan.cards)
        off.add(backSideOffPage(composeBatchCard(plan.design, plan.previous, plan.log, c, plan.dateForm), parts, cardMm));
    return off;
}

BatchResult paintCardSheets(PageWriter &pages, const BatchPlan &plan, int perPage, const BatchProgress &progress)
{
    BatchResult r;
    // At most four cards go on a sheet, and at least one.
    perPage = qBound(1, perPage, 4);
    const int total = int(plan.cards.size());
    QVector<CardComposition> page;
    bool first = true;
    for (int k = 0; k < total; ++k) {
        page.append(composeBatchCard(plan.design, plan.previous, plan.log, plan.cards[k], plan.dateForm));
        const bool stop = !goOn(progress, k + 1, total) && k + 1 < total;
        // A page is drawn when full, at the last card, or on a stop, so cards already composed are
        // printed. With 4 per page and 10 cards, pages close after cards 4, 8 and 10.
        if (page.size() == perPage || k + 1 == total || stop) {
            if (!first && pages.newPage() != PageError::None) {
                r.error = BatchError::PageRefused;
                return r;
            }
            first = false;
            drawSheet(pages.painter(), page, QString::number(perPage), pages.target());
            // j runs over the plan indices of the cards on this page, from k + 1 - page.size() to
            // k.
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
