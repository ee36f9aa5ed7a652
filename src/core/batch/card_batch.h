#pragma once
// Cards for many contacts, made in turn: memory holds at most three cards (one being drawn, two
// being encoded) whatever the length of the log. Every file goes through
// the atomic writer: a card stopped or failed half-way leaves no file.
#include "core/batch/card_selection.h"
#include "core/render/back_side.h"
#include "core/render/card_export.h"

#include <QStringList>

#include <functional>

class QPainter;

namespace veltrano {

class PageWriter;

// The design (a copy: the card being edited never changes) and the cards to make.
struct BatchPlan {
    CardProject design;
    CardComposition previous = CardComposition::initial();
    QsoList log;
    QVector<CardContacts> cards;
    DateForm dateForm = DateForm::DdMmYy;
    // writeCardImages: per card, true where its file is already there and stays (a stopped run
    // continued). It is not made again, but its name is still taken, so the others keep theirs.
    QVector<bool> kept;
    // How each card's file is made (writeCardImages, writeCardPdf): at a stock's size, with the
    // print shop's bleed, a JPEG's quality.
    CardOutputOptions output;
};

// Called after each card with the cards done so far; false stops the batch there.
using BatchProgress = std::function<bool(int done, int total)>;

// A card that was not made or not written.
struct FailedCard {
    QString name;
    ExportError error = ExportError::None; // None: made but not written
    QString reason; // the export's detail, or the system's words on the write
};

// The cards that failed, in card order.
struct FailedCards : QVector<FailedCard> {
    // "name: reason" for each, for logs and test messages; the user is told through the
    // windows' and the command line's own words.
    QString join(QChar separator) const;
};

// What made the output as a whole fail.
enum class BatchError {
    None,
    PdfNotStarted, // the log's PDF did not start
    JobRefused,    // the printer did not take the job
    PageRefused,   // the printer refused a new page
    NotWritten,    // the log's PDF was made but not written (errorReason: the system's words)
};

struct BatchResult {
    int made = 0;
    QVector<qsizetype> carded; // the contacts on the cards made, card by card
    FailedCards failed;
    bool cancelled = false;
    BatchError error = BatchError::None;
    QString errorReason;
};

// The file name of every card, in card order, numbered where two would be the same.
QStringList cardFileNames(const QsoList &log, const QVector<CardContacts> &cards, ExportFormat format);
// The names of those already in `folder`: what a batch would replace. Only these are kept, so
// the check costs no memory for a long log.
QStringList existingCardFiles(const QsoList &log, const QVector<CardContacts> &cards, ExportFormat format,
                              const QString &folder);

// One image (or one-page PDF) file a card in `folder`, named as cardFileNames names it; each
// name is made when its card is. The cards the plan keeps are passed over: progress counts the
// others.
BatchResult writeCardImages(const BatchPlan &plan, const QString &folder, ExportFormat format, int dpi,
                            const BatchProgress &progress = {});

// What a log's one PDF becomes when its run is stopped half-way: dropped (the old file stays), or
// finished with the cards made so far, which then take the target's place (the command line,
// whose stopped run keeps its record).
enum class StoppedPdf { Dropped, KeptWithCardsMade };

// One PDF file, a page of the card's real size a card (of its stock's, with the print shop's bleed,
// crop marks and boxes, when the plan's output names one). The pages go into a temporary file beside
// the target as they are drawn (PartFile), so memory stays flat however long the log; the file
// takes the target's place only when its pages are done (a failed run leaves the old file).
BatchResult writeCardPdf(const BatchPlan &plan, const QString &path, const BatchProgress &progress = {},
                         StoppedPdf stopped = StoppedPdf::Dropped);

// A card's own drawing on a page: the composed card into the page's target.
using CardPageDraw = std::function<void(QPainter &, const CardComposition &, const QRectF &target)>;
// Whether a composed card puts anything on its page; a card that does not gets no page and is
// listed as failed (ExportError::NothingOnCard), never counted as made.
using CardPageCheck = std::function<bool(const CardComposition &)>;
// As writeCardPdf, with pages of `pagePx` designer pixels (1/96 inch), each card drawn by `draw`,
// every page given `boxes` if set. The file states sRGB as its output intent.
BatchResult writeCardPagesPdf(const BatchPlan &plan, const QString &path, QSizeF pagePx, const CardPageDraw &draw,
                              const BatchProgress &progress = {}, const CardPageCheck &prints = {},
                              StoppedPdf stopped = StoppedPdf::Dropped, const std::optional<PdfBoxes> &boxes = std::nullopt);
// A page a card on pages the caller has begun (a printer), each drawn by `draw`. The caller
// finishes the pages.
BatchResult paintCardPages(PageWriter &pages, const BatchPlan &plan, const CardPageDraw &draw,
                           const BatchProgress &progress = {}, const CardPageCheck &prints = {});

// Pre-printed cards: a page of the card's size (`cardMm`) a card, holding the ticked parts. The
// PDF file applies no offset; on a printer's pages `offsetMm` (its calibration) moves every card.
// A card whose ticked parts put no text on it gets no page and is listed as failed.
BatchResult writeBackSidePdf(const BatchPlan &plan, const BackSideParts &parts, QSizeF cardMm, const QString &path,
                             const BatchProgress &progress = {});
BatchResult paintBackSides(PageWriter &pages, const BatchPlan &plan, const BackSideParts &parts, QSizeF cardMm,
                           QPointF offsetMm, const BatchProgress &progress = {});

// The ticked texts of the cards the plan makes that run off a card of `cardMm`: checked on each
// contact's own card, since the log's texts differ from card to card.
OffPage backSidesOffPage(const BatchPlan &plan, const BackSideParts &parts, QSizeF cardMm);

// Sheets on pages the caller has begun: `perPage` (1 to 4) cards a page at the sheet's card
// slots, the sheet drawn into each page's target. The caller finishes the pages.
BatchResult paintCardSheets(PageWriter &pages, const BatchPlan &plan, int perPage, const BatchProgress &progress = {});

} // namespace veltrano
