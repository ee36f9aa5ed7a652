/*
 * Reads and writes a comma-separated item text and converts to and from windows-1251. In the item
 * text, quoted items are texts, and bare ones are #TRUE#/#FALSE#, numbers or other words.
 * ItemTextReader::next walks m_text from m_pos one item per call, with m_afterComma remembering
 * that a comma came last. ItemTextWriter appends to m_out: separate() puts a comma before each
 * item but a line's first, and endLine ends the line with CR LF. Texts are written with doubled
 * quotes, which the reader turns back into single ones.
 */
#include "core/files/item_text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <charconv>
#include <cmath>

namespace veltrano {

namespace {
constexpr char16_t kQuote = u'"';

bool isLineEndChar(QChar c) { return c == u'\r' || c == u'\n'; }
} // namespace

QString decode1251(const QByteArray &bytes)
{
    QStringDecoder dec("windows-1251");
    // Without the codec, each byte becomes the Latin-1 character of the same value.
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

// Gives each character the codec cannot encode, once, in the order it first appears; empty where
// the whole text encodes.
QString unencodable1251(const QString &text)
{
    QStringEncoder enc("windows-1251");
    QByteArray all = enc.encode(text);
    if (!enc.hasError())
        return {};
    QString bad;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tried as one character, so a character outside the BMP is reported
        // or replaced whole, not as two halves.
        qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QStringEncoder one("windows-1251");
        QByteArray b = one.encode(QStringView(text).mid(i, len));
        if (one.hasError() && !bad.contains(text.mid(i, len)))
            bad += text.mid(i, len);
        // Together with the loop's ++i, this steps past both halves of a pair.
        i += len - 1;
    }
    return bad;
}

QByteArray encode1251(const QString &text)
{
    QStringEncoder enc("windows-1251");
    QByteArray all = enc.encode(text);
    if (!enc.hasError())
        return all;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QStringEncoder one("windows-1251");
        QByteArray b = one.encode(QStringView(text).mid(i, len));
        // Each unencodable character, a pair counting as one, becomes a single "?".
        out += one.hasError() ? QByteArray("?") : b;
        i += len - 1;
    }
    return out;
}

void ItemTextReader::skipLineEnd()
{
    if (m_pos < m_text.size() && m_text[m_pos] == u'\r')
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == u'\n')
        ++m_pos;
}

std::optional<Item> ItemTextReader::next()
{
    const qsizetype n = m_text.size();
    while (m_pos < n && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t'))
        ++m_pos;
    if (m_pos >= n) {
        // A comma at the very end still leaves one empty item behind it.
        if (m_afterComma) {
            m_afterComma = false;
            return Item{};
        }
        return std::nullopt;
    }
    Item item;
    if (m_text[m_pos] == kQuote) {
        item.quoted = true;
        ++m_pos;
        // Line ends inside quotes belong to the text: a quoted item runs to its closing quote,
        // so whatever a text held is read back whole. Taken a run at a time up to each quote.
        while (m_pos < n) {
            // Whole runs up to each quote are copied instead of single characters.
            qsizetype q = m_text.indexOf(kQuote, m_pos);
            if (q < 0)
                q = n;
            item.text += QStringView(m_text).mid(m_pos, q - m_pos);
            m_pos = q;
            if (m_pos >= n)
                break;
            // A doubled quote inside a quoted item is one quote of the text.
            if (m_pos + 1 < n && m_text[m_pos + 1] == kQuote) {
                item.text += kQuote;
                m_pos += 2;
                continue;
            }
            ++m_pos;
            break;
        }
        // Whatever stands between the closing quote and the next separator is dropped.
        while (m_pos < n && m_text[m_pos] != u',' && !isLineEndChar(m_text[m_pos]))
            ++m_pos;
    } else {
        // A bare item runs to the next comma or line end, with trailing blanks trimmed; an empty
        // line gives one empty item.
        const qsizetype start = m_pos;
        while (m_pos < n && m_text[m_pos] != u',' && !isLineEndChar(m_text[m_pos]))
            ++m_pos;
        qsizetype end = m_pos;
        while (end > start && m_text[end - 1] == u' ')
            --end;
        item.text = m_text.mid(start, end - start);
        // Only these exact capitals are yes/no; a bare item that is neither yes/no nor a number
        // keeps the default kind.
        if (item.text == u"#TRUE#" || item.text == u"#FALSE#")
            item.kind = ItemKind::YesNo;
        else if (parseItemNumber(item.text))
            item.kind = ItemKind::Number;
    }
    // A comma is consumed and remembered for the end-of-text case; a line end (CR, LF or CR LF) is
    // consumed once, so the next call starts on the next line.
    m_afterComma = false;
    if (m_pos < n) {
        if (m_text[m_pos] == u',') {
            ++m_pos;
            m_afterComma = true;
        } else {
            skipLineEnd();
        }
    }
    return item;
}

QString formatDecimal(float value)
{
    char buf[64];
    // Fixed notation with no precision gives the shortest text that reads back as the same float:
    // 0.1f gives "0.1".
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    // Negative zero would be written "-0".
    if (s == u"-0")
        s = QStringLiteral("0");
    return s;
}

QString itemToText(const Item &item)
{
    // The value is taken without a check, so ItemKind::Number must be set only where
    // parseItemNumber succeeded, as next does.
    if (item.kind == ItemKind::Number) {
        const double v = *parseItemNumber(item.text);
        // A whole value below 1e15 is written without a point, so 3.0 gives "3"; others get 15
        // significant digits.
        if (std::floor(v) == v && std::fabs(v) < 1e15)
            return QString::number(qint64(v));
        return QString::number(v, 'g', 15);
    }
    return item.text;
}

std::optional<bool> itemToYesNo(const Item &item)
{
    if (item.kind != ItemKind::YesNo)
        return std::nullopt;
    return item.text == u"#TRUE#";
}

std::optional<qint64> itemToWhole(const Item &item)
{
    if (item.kind != ItemKind::Number)
        return std::nullopt;
    const double v = *parseItemNumber(item.text);
    // Only whole values within ±9.2e18, inside qint64's range, convert; 2.5 gives none.
    if (std::floor(v) != v || std::fabs(v) > 9.2e18)
        return std::nullopt;
    return qint64(v);
}

std::optional<double> itemToDecimal(const Item &item)
{
    if (item.kind != ItemKind::Number)
        return std::nullopt;
    return parseItemNumber(item.text);
}

void ItemTextWriter::separate()
{
    if (m_lineStarted)
        m_out += u',';
    m_lineStarted = true;
}

void ItemTextWriter::text(const QString &value)
{
    separate();
    QString v = value;
    // Doubled quotes are what next reads back as one: He said "hi" is written "He said ""hi""".
    v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    m_out += kQuote + v + kQuote;
}

void ItemTextWriter::yesNo(bool value)
{
    separate();
    m_out += value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}

void ItemTextWriter::whole(qint64 value)
{
    separate();
    m_out += QString::number(value);
}

void ItemTextWriter::decimal(float value)
{
    separate();
    m_out += formatDecimal(value);
}

void ItemTextWriter::endLine()
{
    // CR LF, which the reader takes as a single line end.
    m_out += QStringLiteral("\r\n");
    m_lineStarted = false;
}

} // namespace veltrano
