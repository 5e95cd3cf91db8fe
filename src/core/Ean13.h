#pragma once

#include <QString>

// EAN-13 codes: the shop's own packaged goods get "869" codes with a check
// digit.
namespace Ean13 {

// The check digit of twelve digits (weights 1, 3, 1, 3, ... from the left):
// 869123456780 gives 7. -1 when the text is not exactly twelve digits.
int checkDigit(const QString& twelveDigits);
// The twelve digits followed by their check digit; empty when they are not
// twelve digits.
QString withCheckDigit(const QString& twelveDigits);
// True for thirteen digits whose last one is the check digit of the others.
bool isValid(const QString& code);

} // namespace Ean13
