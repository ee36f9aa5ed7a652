#pragma once
// The settings file "opt.opt": one item, the OS style, written as a bare number and CR LF.
#include <QByteArray>
#include <QString>

#include <optional>

namespace veltrano {

constexpr const char *kSettingsFileName = "opt.opt";

// The OS style text from the file's bytes: its first item ("1" for 1 or "1" quoted). Nothing
// for a file without any item.
std::optional<QString> readOsStyle(const QByteArray &bytes);
QByteArray writeOsStyle(int style);

} // namespace veltrano
