#include "core/model/number_text.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace veltrano {

namespace {
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
} // namespace

// Read for every number of every project file: a scan by hand, then the standard library's
// correctly rounded conversion, several times faster than a regular expression and toDouble.
std::optional<double> readNumber(const QString &s, NumberRules rules)
{
    const char16_t point = rules.point.unicode();
    const char16_t *p = reinterpret_cast<const char16_t *>(s.constData());
    qsizetype n = s.size();
    // A final line feed ends the text as its end would.
    if (n > 0 && p[n - 1] == u'\n')
        --n;
    qsizetype i = 0;
    while (i < n && isBlank(p[i]))
        ++i;
    qsizetype end = n;
    while (!rules.leading && end > i && isBlank(p[end - 1]))
        --end;
    // sign? (digits+ (. digits*)? | . digits+) ([eE] sign? digits+)?
    qsizetype k = i;
    if (k < end && (p[k] == u'+' || p[k] == u'-'))
        ++k;
    const qsizetype mantissa = k;
    qsizetype intDigits = 0, fracDigits = 0;
    while (k < end && isDigit(p[k]))
        ++k, ++intDigits;
    if (k < end && p[k] == point) {
        ++k;
        while (k < end && isDigit(p[k]))
            ++k, ++fracDigits;
    }
    if (intDigits == 0 && fracDigits == 0)
        return std::nullopt;
    if (rules.exponent && k < end && (p[k] == u'e' || p[k] == u'E')) {
        ++k;
        if (k < end && (p[k] == u'+' || p[k] == u'-'))
            ++k;
        qsizetype expDigits = 0;
        while (k < end && isDigit(p[k]))
            ++k, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    if (rules.leading)
        end = k;
    else if (k != end)
        return std::nullopt;

    // All ASCII from here; from_chars takes no leading plus.
    std::string ascii;
    ascii.reserve(std::size_t(end - i));
    if (p[i] == u'-')
        ascii += '-';
    for (qsizetype j = mantissa; j < end; ++j)
        ascii += p[j] == point ? '.' : char(p[j]);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> readTypedNumber(const QString &text)
{
    const QString point = QLocale().decimalPoint();
    return readNumber(text, {point.size() == 1 ? point[0] : QChar(u'.'), true, false});
}

double leadingNumber(const QString &text) { return readNumber(text, {u'.', false, true}).value_or(0.0); }

} // namespace veltrano
