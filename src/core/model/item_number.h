#pragma once
// How a number is written in the program's texts (project items, pending positions): the model
// and the file formats read numbers the same way, so the rule lives with the model.
#include <QString>

#include <optional>

namespace veltrano {

// A bare item read as a number: optional sign, digits with an optional point, optional
// exponent; blanks around it allowed. Never the locale's form.
std::optional<double> parseItemNumber(const QString &s);

} // namespace veltrano
