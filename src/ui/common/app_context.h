#pragma once
// What every window needs from start-up: where the program keeps its files, and the prompts.
// Start-up chooses it once (app/app_start.h) and hands it down by value, so a test can point it at
// any folder.
#include "core/adif/contact.h"
#include "core/dxcc/country_file.h"
#include "core/render/page.h"

#include <QString>

#include <functional>

namespace veltrano {

class Prompts;

// The country file of the user's choice in "Настройка", else Debian's, read now.
CountryFile usersCountryFile();

struct AppContext {
    QString programDir; // the folder that holds the executable
    Prompts *prompts = nullptr;
    // Where the settings file and the temporary sheet live. Empty: beside the program, which is
    // where a copy in a folder the user owns keeps them.
    QString settingsDir = {};
    QString cacheDir = {};
    // Where file dialogs start until the user has chosen a file; empty: the program's own
    // choices (its folder for saving a project, the dialog's last folder otherwise).
    QString documentsDir = {};
    // The per-user settings file that keeps the recent projects and the dialogs' folders
    // between runs; empty: they are kept for the run only.
    QString userSettingsFile = {};
    // What the user's country expects until the user chooses (countryDefaults): the date form
    // of the program's language, the paper of the locale.
    DateForm dateForm = DateForm::DdMmYy;
    Paper paper = Paper::A4;
    // The country table the bureau's order reads, asked for when that order is chosen (the
    // choice may change in the settings meanwhile); or why there is none.
    std::function<CountryFile()> countries = usersCountryFile;

    QString settingsFolder() const { return settingsDir.isEmpty() ? programDir : settingsDir; }
    QString sheetFolder() const { return cacheDir.isEmpty() ? programDir : cacheDir; }
};

// `ctx` with the defaults of the user's country: the date form of `language` (the program's),
// the paper from the environment's locale (LC_ALL, LC_PAPER, LANG).
AppContext withCountryDefaults(AppContext ctx, QLocale::Language language);

} // namespace veltrano
