#pragma once
// The command line's texts share one translation context, "CommandLine", whichever file says them.
#include <QCoreApplication>

namespace veltrano {

struct CommandLineText {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

} // namespace veltrano
