#pragma once

#include <QString>
#include <optional>

// Figures in the program's number format (the Turkish locale, which the
// program makes the default at start): "," before the decimals, "." between
// thousands.
namespace TurkishNumber {

// Grouped thousands and exactly `decimals` decimals ("1.234,50" for 2). The
// value is first taken to 15 significant digits and then rounded half away
// from zero, so 1,005 shows as 1,01 although its binary value lies just below.
QString fixed(double value, int decimals);

// An amount: two decimals, grouped ("1.234,50", "-3,00").
QString amount(double value);

// A unit price with `kurus` decimals (the price-decimals setting, taken as 0
// to 7): 12.5 with 3 gives "12,500".
QString price(double value, int kurus);

// A quantity as the basket shows it: the plain number with up to 15
// significant digits, no grouping, no trailing zeros ("1,25", "2", "1000").
QString quantity(double value);

// Reads a number typed the Turkish way: "1,25", "1.234,5", "-3". Blanks around
// it are ignored. Nothing when the text is not a number.
std::optional<double> parse(const QString& text);

} // namespace TurkishNumber
