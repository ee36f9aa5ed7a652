#pragma once
#include <QString>

namespace veltrano {
// Runs the program: the main window from start-up to the last window closed.
int runVeltrano(int argc, char **argv);
} // namespace veltrano
