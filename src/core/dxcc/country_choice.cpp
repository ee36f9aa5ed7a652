/*
 * Resolves which country file to read and loads it. A name given by the caller wins, then the path
 * kept under one key in the per-user INI settings, then Debian's path. storeCountryFile writes or
 * removes that key. loadCountryFile wraps the reader's error in a longer message that says where
 * the file comes from.
 */
#include "core/dxcc/country_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace veltrano {

namespace {
constexpr const char *kCountryFileKey = "country_file";

// Each call builds a fresh QSettings on the user-scope INI file, so what one call syncs, the next
// one reads.
QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"), QStringLiteral("Veltrano"));
}
} // namespace

QString storedCountryFile() { return userSettings().value(QString::fromLatin1(kCountryFileKey)).toString(); }

bool storeCountryFile(const QString &path)
{
    QSettings s = userSettings();
    // A blank path removes the key, so storedCountryFile then gives empty and countryFilePath
    // falls back to Debian's path.
    if (path.trimmed().isEmpty())
        s.remove(QString::fromLatin1(kCountryFileKey));
    else
        s.setValue(QString::fromLatin1(kCountryFileKey), path.trimmed());
    // Written now, so that status() reports whether the write succeeded.
    s.sync();
    return s.status() == QSettings::NoError;
}

QString countryFilePath(const QString &named)
{
    if (!named.trimmed().isEmpty())
        return named.trimmed();
    const QString chosen = storedCountryFile();
    return chosen.isEmpty() ? QString::fromLatin1(kDebianCountryFile) : chosen;
}

CountryFile loadCountryFile(const QString &named)
{
    const QString path = countryFilePath(named);
    CountryFile f = readCountryFile(path);
    // The message is replaced only on failure: the reader's reason becomes %1, and Debian's path
    // in native separators becomes %2.
    if (!f.table)
        f.error = QCoreApplication::translate("CountryFile",
                                              "Для порядка бюро нужен файл стран cty.csv: %1. Его устанавливает пакет Debian "
                                              "hamradio-files (%2); более новый файл с country-files.com можно выбрать в "
                                              "«Настройка» или указать с --cty FILE.")
                      .arg(f.error, QDir::toNativeSeparators(QString::fromLatin1(kDebianCountryFile)));
    return f;
}

} // namespace veltrano
