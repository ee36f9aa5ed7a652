#pragma once
// A failed write in the user's words: the reason the core found, in Russian, for every window
// that writes a file (project, exported card or sheet, saved card or sheet image).
#include "core/files/save_file.h"

#include <QString>

namespace veltrano {

QString writeFailureReason(const WriteResult &result);

} // namespace veltrano
