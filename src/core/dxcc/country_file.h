#pragma once
// The country file loggers share (cty.csv of country-files.com, installed by Debian's
// hamradio-files): a row per DXCC entity with its main prefix, name, ADIF entity code, continent,
// zones, place, and its prefixes and exact calls ("=CALL"), a prefix or call possibly followed by
// the zones, place or continent it differs in: "AA0(4)[7]". Rows whose prefix starts with "*"
// are CQ's WAE areas, not DXCC entities, and are left out. The table is built once; a lookup is
// a few hash probes, so a log of any length is looked up in time linear in its size.
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

namespace veltrano {

struct DxccEntity {
    QString prefix; // the main prefix as the file writes it ("EA8", "3D2/c")
    QString name;   // as the file writes it ("Canary Islands")
    int code = 0;   // the ADIF entity code
    QString continent;
    // "EA8 Canary Islands": what names the entity's packet.
    QString title() const { return prefix + u' ' + name; }
};

class CountryTable {
public:
    // The rows of a cty.csv text; `badRows` counts the non-blank rows that are no entity.
    static CountryTable fromCsv(QByteArrayView csv, int *badRows = nullptr);

    bool isEmpty() const { return m_entities.isEmpty(); }
    qsizetype size() const { return m_entities.size(); }
    const QVector<DxccEntity> &entities() const { return m_entities; }

    // The entity of a call (capitals, no "/" parts): its exact entry first, then its longest
    // matching prefix; none where nothing matches.
    const DxccEntity *findCall(QStringView call) const;
    // The entity of an ADIF entity code; none for a code the file does not hold.
    const DxccEntity *findCode(int code) const;

private:
    QVector<DxccEntity> m_entities;
    QHash<QString, int> m_exact;
    QHash<QString, int> m_prefixes;
    QHash<int, int> m_codes;
    qsizetype m_longestPrefix = 0;
};

// Where Debian's hamradio-files puts the file.
inline constexpr const char *kDebianCountryFile = "/usr/share/hamradio-files/cty.csv";

struct CountryFile {
    std::shared_ptr<const CountryTable> table; // none where the file could not be used
    QString error; // why, in the program's language
};
// Reads the country file at `path`: a regular file of a sane size with at least one entity.
CountryFile readCountryFile(const QString &path);

} // namespace veltrano
