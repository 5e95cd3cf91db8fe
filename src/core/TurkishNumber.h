#pragma once

#include <QString>

class Money;
#include <optional>

// Figures in the program's number format (the Turkish locale, which the
// program makes the default at start): "," before the decimals, "." between
// thousands.
namespace TurkishNumber {

// Grouped thousands and exactly `decimals` decimals ("1.234,50" for 2). The
// value is rounded by the shop's rule (Rounding::digits): 1,005 shows as 1,01
// although its binary value lies just below.
QString fixed(double value, int decimals);

// An amount: two decimals, grouped ("1.234,50", "-3,00").
QString amount(double value);
// An amount of money, exactly, to the kuruş by the shop's rule.
QString amount(const Money& value);

// The value that fixed() shows, as a number: rounded to `decimals` places by
// the same rule, so that what is stored is what was shown and checked.
double rounded(double value, int decimals);
// An amount of money to the kuruş, as amount() shows it: 10,005 gives 10,01
// and 0,004 gives 0.
double kurusa(double value);

// A unit price with `kurus` decimals (the price-decimals setting, taken as 0
// to 7): 12.5 with 3 gives "12,500".
QString price(double value, int kurus);

// A quantity as the basket shows it: the plain number with up to 15
// significant digits, no grouping, no trailing zeros ("1,25", "2", "1000").
QString quantity(double value);

// Reading a number a person typed. A cashier's keypad may give "," or ".",
// so both are decimal marks when only one of them is typed once:
//   "0,750" and "0.750" are 0,75; "24.90" is 24,9; "1.5" is 1,5.
// When both kinds are typed, the last one is the decimal mark and the other
// groups thousands in threes: "1.234,56" and "1,234.56" are both 1234,56.
// The same mark typed several times groups thousands only when every group
// after the first has three digits: "1.234.567" is 1234567.
// Anything else is unclear and refused rather than guessed: "1.234.5",
// "1,2,3", "12.34,5", "1,234.567,8", letters, exponents, inner blanks.
// A leading "-" or "+" is taken; blanks around the number are ignored.
struct Reading
{
    std::optional<double> value; // set when the text is a number
    QString error;               // the Turkish reason when it is not
};
Reading read(const QString& text);

// The value of read(), nothing when the text is not a number.
std::optional<double> parse(const QString& text);

} // namespace TurkishNumber
