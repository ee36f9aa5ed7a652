#include "core/platform/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>

namespace veltrano {

namespace {
Language g_current = Language::Russian;
QList<QPointer<QTranslator>> g_installed;

constexpr const char *kLanguageKey = "language";

// Per user, beside the per-user settings file of an installed copy (~/.config/Veltrano).
QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("Veltrano"));
}
} // namespace

std::optional<Language> languageFromCode(const QString &code)
{
    const QString c = code.trimmed().toLower();
    if (c == u"ru")
        return Language::Russian;
    if (c == u"en")
        return Language::English;
    return std::nullopt;
}

QString languageCode(Language language) { return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru"); }

QString languageName(Language language)
{
    return language == Language::English ? QStringLiteral("English") : QString::fromUtf8("Русский");
}

Language languageForLocale(const QString &localeName)
{
    // "ll_CC.codeset@modifier": the language is what comes before the first of _ . @
    const qsizetype end = localeName.indexOf(QRegularExpression(QStringLiteral("[_.@]")));
    const QString lang = localeName.left(end < 0 ? localeName.size() : end).toLower();
    if (lang.isEmpty() || lang == u"c" || lang == u"posix" || lang == u"ru")
        return Language::Russian;
    return Language::English;
}

QString messageLocaleName()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

std::optional<Language> storedLanguage()
{
    return languageFromCode(userSettings().value(QString::fromLatin1(kLanguageKey)).toString());
}

bool storeLanguage(Language language)
{
    QSettings s = userSettings();
    s.setValue(QString::fromLatin1(kLanguageKey), languageCode(language));
    s.sync();
    return s.status() == QSettings::NoError;
}

Language chooseLanguage(std::optional<Language> commandLine)
{
    if (commandLine)
        return *commandLine;
    if (const std::optional<Language> stored = storedLanguage())
        return *stored;
    return languageForLocale(messageLocaleName());
}

Language installTranslations(Language language)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return g_current;
    // A second call (a test trying both languages) replaces what the first one loaded.
    for (QPointer<QTranslator> &t : g_installed)
        if (t) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    g_installed.clear();
    const QLocale locale(language == Language::English ? QLocale::English : QLocale::Russian);
    const auto load = [&](const QString &name, const QString &folder) {
        auto *t = new QTranslator(app);
        if (t->load(locale, name, QStringLiteral("_"), folder) && QCoreApplication::installTranslator(t))
            g_installed.push_back(t);
        else
            delete t;
    };
    // Qt's own texts: file dialogs, the font and colour dialogs, standard buttons, context menus.
    load(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The program's own texts; Russian needs none, being the language they are written in.
    if (language != Language::Russian)
        load(QStringLiteral("veltrano"), QStringLiteral(":/i18n"));
    g_current = language;
    return language;
}

Language currentLanguage() { return g_current; }

} // namespace veltrano
