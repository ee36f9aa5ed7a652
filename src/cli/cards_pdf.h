#pragma once
// --cards LOG --out CARDS.pdf: every card of the log in one PDF, a page a card, as the cards
// window's one-PDF output makes it (the same writer). The pages stream into a part file beside
// the target, which takes its place at the end. A stopped run finishes the PDF with the cards
// made so far and writes the sent-ADIF for exactly those; a PDF cannot be continued page by page,
// so --continue makes the whole file again (and its sent-ADIF names every card).
#include "cli/cards_command.h"

#include "core/batch/card_batch.h"

namespace veltrano {

class StopSignals;

// Whether --out names one PDF rather than a folder of cards: a name ending ".pdf".
bool namesOnePdf(const QString &out);
// The one PDF and the sent-ADIF checked before the log is read: the reason, or empty.
QString onePdfTargetsProblem(const CardsRequest &request);
// Makes the PDF of `plan`, writes the sent-ADIF, prints the summary; the exit status.
int writeOnePdf(const CardsRequest &request, StopSignals &stop, const BatchPlan &plan, const AdifResult &log,
                qsizetype chosen);

} // namespace veltrano
