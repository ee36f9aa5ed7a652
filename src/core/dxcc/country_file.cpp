/*
 * Parses cty.csv text into a CountryTable and reads one from disk. fromCsv keeps each row that has
 * at least ten fields, a numeric code and a prefix. It indexes the row's exact calls and prefixes
 * in hash maps that point into the entity vector; the first row to claim a code, call or prefix
 * keeps it. findCall tries the exact map, then prefixes from the longest possible length down.
 * readCountryFile opens through openInputFile with a size cap, then reports a read error or a
 * table without entities.
 */
#include "core/dxcc/country_file.h"

#include "core/files/input_file.h"

#include <QCoreApplication>
#include <QFile>

namespace veltrano {

namespace {
// A country file is some hundred kilobytes; anything far larger is no such file.
constexpr qint64 kMaxCountryFileBytes = qint64(16) << 20;

// A prefix or call without what it overrides: "AA0(4)[7]" gives "AA0", "=N2NL/MM(7)" "N2NL/MM".
QString bareEntry(QStringView entry)
{
    // Cuts at the first character that opens an override; "3D2/c" holds none and stays whole.
    qsizetype end = 0;
    while (end < entry.size() && !QStringView(u"([<{~").contains(entry[end]))
        ++end;
    return entry.left(end).toString().toUpper();
}
} // namespace

CountryTable CountryTable::fromCsv(QByteArrayView csv, int *badRows)
{
    CountryTable t;
    int bad = 0;
    const QString text = QString::fromUtf8(csv);
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const QList<QStringView> f = line.split(u',');
        bool ok = false;
        // A row of fewer than ten fields leaves ok false and counts as bad, as does one whose code
        // is not a number or whose prefix is blank.
        const int code = f.size() >= 10 ? f[2].trimmed().toInt(&ok) : 0;
        if (!ok || f[0].trimmed().isEmpty()) {
            ++bad;
            continue;
        }
        // WAE rows are passed over without counting as bad and without taking an index.
        if (f[0].trimmed().startsWith(u'*')) // a WAE area: its calls stay with their entity
            continue;
        // Every map stores this position in m_entities, so entities must keep their order.
        const int index = int(t.m_entities.size());
        t.m_entities.append({f[0].trimmed().toString(), f[1].trimmed().toString(), code, f[3].trimmed().toString()});
        // Where two rows share a code, findCode gives the first.
        if (!t.m_codes.contains(code))
            t.m_codes.insert(code, index);
        // The prefixes and calls, apart by blanks, up to ";"; a file edited by hand may hold a
        // comma among them, which parts them as well.
        QString list;
        // Fields from the tenth on are joined with blanks, so a stray comma splits entries instead
        // of losing the ones after it.
        for (QStringView part : f.sliced(9)) {
            list += part;
            list += u' ';
        }
        list.replace(u';', u' ');
        for (QStringView entry : QStringView(list).split(u' ', Qt::SkipEmptyParts)) {
            if (entry.startsWith(u'=')) {
                const QString call = bareEntry(entry.sliced(1));
                if (!call.isEmpty() && !t.m_exact.contains(call))
                    t.m_exact.insert(call, index);
            } else {
                const QString prefix = bareEntry(entry);
                if (prefix.isEmpty() || t.m_prefixes.contains(prefix))
                    continue;
                t.m_prefixes.insert(prefix, index);
                // Bounds findCall's loop: with a longest prefix of 4, "DL1ABC" tries "DL1A",
                // "DL1", "DL", "D".
                t.m_longestPrefix = std::max(t.m_longestPrefix, prefix.size());
            }
        }
    }
    if (badRows)
        *badRows = bad;
    return t;
}

const DxccEntity *CountryTable::findCall(QStringView call) const
{
    if (call.isEmpty())
        return nullptr;
    // The exact map is asked with the whole call before any shortening.
    QString key = call.toString();
    if (const auto it = m_exact.constFind(key); it != m_exact.cend())
        return &m_entities[*it];
    // One string, shortened in place: no allocation per prefix tried.
    for (qsizetype n = std::min(call.size(), m_longestPrefix); n > 0; --n) {
        key.truncate(n);
        if (const auto it = m_prefixes.constFind(key); it != m_prefixes.cend())
            return &m_entities[*it];
    }
    return nullptr;
}

const DxccEntity *CountryTable::findCode(int code) const
{
    const auto it = m_codes.constFind(code);
    return it == m_codes.cend() ? nullptr : &m_entities[*it];
}

CountryFile readCountryFile(const QString &path)
{
    const auto say = [](const char *text) { return QCoreApplication::translate("CountryFile", text); };
    CountryFile out;
    QFile file;
    const InputCheck check = openInputFile(file, path, kMaxCountryFileBytes);
    if (!check.ok()) {
        out.error = say(QT_TRANSLATE_NOOP("CountryFile", "файл стран %1 не читается: %2")).arg(path, inputProblemText(check));
        return out;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.error = say(QT_TRANSLATE_NOOP("CountryFile", "файл стран %1 не читается: %2")).arg(path, file.errorString());
        return out;
    }
    // Rows that are no entity are not counted here; only a table with no entity at all is an
    // error.
    auto table = std::make_shared<CountryTable>(CountryTable::fromCsv(bytes));
    if (table->isEmpty()) {
        out.error = say(QT_TRANSLATE_NOOP("CountryFile", "в %1 нет ни одной страны в формате cty.csv")).arg(path);
        return out;
    }
    out.table = std::move(table);
    return out;
}

} // namespace veltrano
