#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Reading the results grid's texts back into values, in the process settings
// that wrote them (short date, date and time separators, decimal separator).
namespace graph {

// A date in the short date's order (day, month, four-digit year for
// "dd/MM/yyyy"), optionally followed by a blank and hours and minutes, with or
// without seconds. Blanks around the text are ignored.
std::optional<QDateTime> readDateTime(const QString& text);

// A decimal number with an optional exponent ("12", "-0.5", "1e308"); no
// thousands separators. Infinities, NaN and numbers too large for a double do
// not read.
std::optional<double> readFloat(const QString& text);

// Optional sign and decimal digits only.
std::optional<qint64> readInteger(const QString& text);

// Up to 15 significant digits with the process's decimal separator; reads back with readFloat.
QString formatFloat(double value);

} // namespace graph
