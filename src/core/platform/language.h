#pragma once
// The language of the program's own texts. Russian is the language the texts are written in;
// English comes from translations/veltrano_en.ts, built into the program. Qt's own dialogs,
// buttons and context menus follow through Qt's translations (qtbase_xx.qm).
//
// The choice, strongest first: --lang on the command line, the user's choice in "Настройка"
// (kept per user, outside opt.opt, whose format is fixed), the system's message locale. A locale
// that names no language (C, POSIX, unset) keeps the program's own Russian.
#include <QString>

#include <optional>

namespace veltrano {

enum class Language { Russian, English };

// "ru" / "en" (as --lang and the stored choice spell them); nullopt for anything else.
std::optional<Language> languageFromCode(const QString &code);
QString languageCode(Language language);
// The language's own name, as the choice in "Настройка" shows it: "Русский", "English".
QString languageName(Language language);

// A POSIX locale name ("ru_RU.UTF-8", "en_GB", "C.UTF-8", "") to the program's language.
Language languageForLocale(const QString &localeName);
// The system's message locale: LC_ALL, else LC_MESSAGES, else LANG, as the C library reads it.
QString messageLocaleName();

// The user's remembered choice; nullopt when there is none (or it is not one we know).
std::optional<Language> storedLanguage();
// Remembers the choice; false when it could not be written.
bool storeLanguage(Language language);

Language chooseLanguage(std::optional<Language> commandLine);

// Loads the program's and Qt's translations for the language into the running application;
// returns the language now in use. Called once at start-up, after the application object exists.
Language installTranslations(Language language);
// The language installTranslations put in place (Russian before it runs).
Language currentLanguage();

} // namespace veltrano
