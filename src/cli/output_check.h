#pragma once
// Whether a command can write where it is told to, found out before its first card: a target
// that cannot take its file is named at once, not after every card is made.
#include <QString>

namespace veltrano {

// `option` (as "--out") names a file `path` to write: its folder must be there and take files,
// and the path must not be a folder. The reason, in the command line's words, or empty.
QString outputFileProblem(const QString &option, const QString &path);
// `option` names a folder to write files into, made where it is missing.
QString outputFolderProblem(const QString &option, const QString &folder);

} // namespace veltrano
