/*
 * Reads a whole text as one plain number, with the point always '.', and allows spaces or tabs
 * around it but nothing else.
 */
#include "core/model/item_number.h"

#include <QRegularExpression>

#include <cmath>

namespace veltrano {

std::optional<double> parseItemNumber(const QString &s)
{
    static const QRegularExpression re(
        QStringLiteral("^[ \\t]*([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)[ \\t]*$"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok); // C locale: QString::toDouble ignores the locale
    // A text that overflows a double gives none, never infinity.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace veltrano
