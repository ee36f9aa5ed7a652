#pragma once
// Item text: comma-separated Windows-1251 lines, the format of the project file, the settings
// file and the fixed-layout ADIF lines. Pure functions over bytes and strings.
#include "core/model/number_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace veltrano {

enum class ItemKind { Text, YesNo, Number };

struct Item {
    ItemKind kind = ItemKind::Text;
    QString text;      // the item's characters (without quotes)
    bool quoted = false;
};

// Windows-1251 both ways. `encode1251` writes '?' for characters the code page cannot hold.
QString decode1251(const QByteArray &bytes);
QByteArray encode1251(const QString &text);
// The characters of `text` that Windows-1251 cannot hold (empty when it holds them all).
QString unencodable1251(const QString &text);

class ItemTextReader {
public:
    explicit ItemTextReader(QString text) : m_text(std::move(text)) {}
    static ItemTextReader fromBytes(const QByteArray &bytes) { return ItemTextReader(decode1251(bytes)); }

    // The next item, or nothing past the last item.
    std::optional<Item> next();

private:
    void skipLineEnd();
    QString m_text;
    qsizetype m_pos = 0;
    bool m_afterComma = false;
};

// Conversions of an item to the type of the field that receives it.
QString itemToText(const Item &item);                 // a number gives its plain decimal form
std::optional<bool> itemToYesNo(const Item &item);
std::optional<qint64> itemToWhole(const Item &item);  // numbers with a fraction do not convert
std::optional<double> itemToDecimal(const Item &item);

// Formats a decimal number as the writer does: a whole value without a point, others with the
// shortest point form that reads back to the same single-precision value.
QString formatDecimal(float value);

class ItemTextWriter {
public:
    void text(const QString &value);   // quoted; an inner double quote is doubled
    void yesNo(bool value);
    void whole(qint64 value);
    void decimal(float value);
    void endLine();
    const QString &content() const { return m_out; }
    QByteArray bytes() const { return encode1251(m_out); }

private:
    void separate();
    QString m_out;
    bool m_lineStarted = false;
};

} // namespace veltrano
