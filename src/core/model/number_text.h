#pragma once
// The one reader of numbers in the program's texts: project items and pending positions, font
// sizes, the preview's zoom. Each reads by the same scan; the rules differ only where the
// texts do (the decimal point of the user's locale for a typed size, a leading number for the
// zoom), so a change to how numbers read is made here once.
#include <QChar>
#include <QString>

#include <optional>

namespace veltrano {

struct NumberRules {
    QChar point = u'.';    // the decimal point
    bool exponent = true;  // "1.5e3" allowed
    bool leading = false;  // the number the text begins with; what follows is ignored
};

// Optional sign, digits with an optional point, optional exponent (as the rules allow); blanks
// around it and a final line feed allowed. None when the text holds no such number, or it is
// out of range.
std::optional<double> readNumber(const QString &text, NumberRules rules = {});

// A bare item of a project file read as a number: the rules above, the point always '.', never
// the locale's form.
inline std::optional<double> parseItemNumber(const QString &s) { return readNumber(s); }

// A font size as typed: the number in the user's locale's decimal point, blanks around it.
std::optional<double> readTypedNumber(const QString &text);

// The number a text begins with, like a BASIC Val() ("150 %" gives 150, "abc" gives 0): leading
// blanks, sign, digits and one point.
double leadingNumber(const QString &text);

} // namespace veltrano
