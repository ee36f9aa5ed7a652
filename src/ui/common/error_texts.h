#pragma once
// The core's errors in the user's words. The core returns what went wrong as values; every
// window says them through here, so a message never mixes in another language's sentence.
#include "core/batch/card_batch.h"
#include "core/render/card_export.h"

#include <QString>

namespace veltrano {

QString exportErrorText(ExportError error, const QString &detail);
// "name: reason" for a card of a log that was not made or not written.
QString failedCardText(const FailedCard &card);
// The batch's output as a whole; empty for BatchError::None.
QString batchErrorText(const BatchResult &result);

} // namespace veltrano
