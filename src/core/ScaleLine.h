#pragma once

#include <QString>
#include <optional>

// Reading the text a shop scale sends by itself on its serial port. The scale
// repeats lines such as "S   1.234kg"; a line that begins with "S" is a stable
// weight, any other letter an unsettled one.
namespace ScaleLine {

// The line before the last one of the received text; nothing while it holds
// fewer than two lines, since the last line may still be arriving. Lines end
// with CR LF, LF or CR; a final line break does not start a new line.
std::optional<QString> secondToLast(const QString& received);
// secondToLast() when it begins with "S", else nothing.
std::optional<QString> stableLine(const QString& received);
// The weight in kilograms of a stable line: blanks trimmed, a trailing "kg"
// dropped, the leading "S" dropped, the rest read as a decimal number with "."
// (or ",") before the decimals. Nothing when that is not a number.
std::optional<double> weight(const QString& line);

// The heaviest weight a shop scale at a till reports; above it a reading is
// taken for a fault of the line, not a weight.
inline constexpr double maxKg = 1000.0;
// Whether a weight read from the scale can be sold: above 0 and below maxKg.
// A negative weight (a tare left on the pan) would sell goods back into stock.
bool saleable(double kg);

} // namespace ScaleLine
