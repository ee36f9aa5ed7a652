#pragma once
// Which country file (cty.csv) the bureau's order reads: the one named on the command line
// (--cty), else the one the user chose in "Настройка" (kept per user, as the language is), else
// the one Debian's hamradio-files installs. The lists change several times a year, so a user may
// take a newer file from country-files.com.
#include "core/dxcc/country_file.h"

#include <QString>

namespace veltrano {

// The user's choice, or empty for Debian's file.
QString storedCountryFile();
// Keeps `path` as the user's choice; empty goes back to Debian's file. False where it could not
// be kept.
bool storeCountryFile(const QString &path);
// The file to read: `named`, else the user's choice, else Debian's.
QString countryFilePath(const QString &named = {});

// The table of that file, or why there is none, saying where the file comes from.
CountryFile loadCountryFile(const QString &named = {});

} // namespace veltrano
