#pragma once
// How the commands talk: lines on stdout and stderr in the system's encoding, failures with the
// program's name and exit status 2, paths as the system writes them.
#include <QString>

#include <cstdio>

namespace veltrano {

void say(std::FILE *to, const QString &text);
// "veltrano: text" on stderr; returns the exit status of a command that could not run.
int fail(const QString &text);
QString native(const QString &path);

} // namespace veltrano
