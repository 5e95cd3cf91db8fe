/*
 * Computes and checks EAN-13 check digits: checkDigit validates and weights twelve digits,
 * withCheckDigit appends its result, and isValid recomputes it from the first twelve of thirteen
 * digits and compares.
 */
#include "core/Ean13.h"

namespace Ean13 {

namespace {

bool allDigits(const QString& text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

} // namespace

int checkDigit(const QString& twelveDigits)
{
    if (twelveDigits.size() != 12 || !allDigits(twelveDigits)) return -1;
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelveDigits.at(i).unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    // The outer modulo turns a sum already ending in 0 into check digit 0 rather than 10.
    return (10 - sum % 10) % 10;
}

QString withCheckDigit(const QString& twelveDigits)
{
    const int check = checkDigit(twelveDigits);
    if (check < 0) return {};
    return twelveDigits + QChar(char16_t(u'0' + check));
}

bool isValid(const QString& code)
{
    if (code.size() != 13 || !allDigits(code)) return false;
    return checkDigit(code.left(12)) == code.at(12).unicode() - u'0';
}

} // namespace Ean13
