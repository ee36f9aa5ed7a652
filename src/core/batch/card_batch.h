#pragma once
// Cards for many contacts, made in turn: memory holds at most three cards (one being drawn, two
// being encoded) whatever the length of the log. Every file goes through
// the atomic writer: a card stopped or failed half-way leaves no file.
#include "core/batch/card_selection.h"
#include "core/render/card_export.h"

#include <QStringList>

#include <functional>

class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace veltrano {

// The design (a copy: the card being edited never changes) and the cards to make.
struct BatchPlan {
    CardProject design;
    CardComposition previous = CardComposition::initial();
    QsoList log;
    QVector<CardContacts> cards;
    DateForm dateForm = DateForm::DdMmYy;
};

// Called after each card with the cards done so far; false stops the batch there.
using BatchProgress = std::function<bool(int done, int total)>;

struct BatchResult {
    int made = 0;
    QVector<qsizetype> carded; // the contacts on the cards made, card by card
    QStringList failed;        // "name: reason", one a card
    bool cancelled = false;
    QString error;             // the output as a whole failed (a PDF not written, a printer)
};

// The file name of every card, in card order, numbered where two would be the same.
QStringList cardFileNames(const QsoList &log, const QVector<CardContacts> &cards, ExportFormat format);
// The names of those already in `folder`: what a batch would replace. Only these are kept, so
// the check costs no memory for a long log.
QStringList existingCardFiles(const QsoList &log, const QVector<CardContacts> &cards, ExportFormat format,
                              const QString &folder);

// One image (or one-page PDF) file a card in `folder`, named as cardFileNames names it; each
// name is made when its card is.
BatchResult writeCardImages(const BatchPlan &plan, const QString &folder, ExportFormat format, int dpi,
                            const BatchProgress &progress = {});

// One PDF file, a page of the card's real size a card. The pages go into a temporary file beside
// the target as they are drawn, so memory stays flat however long the log; the file takes the
// target's place only when all pages are done (a stopped or failed run leaves the old file).
BatchResult writeCardPdf(const BatchPlan &plan, const QString &path, const BatchProgress &progress = {});

// Sheets on a paged device that `painter` has begun: `perPage` (1 to 4) cards a page at the
// sheet's card slots, the sheet drawn into `sheet` (device units). The caller ends the painter.
BatchResult paintCardSheets(QPainter &painter, QPagedPaintDevice &device, const BatchPlan &plan, int perPage,
                            const QRectF &sheet, const BatchProgress &progress = {});

} // namespace veltrano
