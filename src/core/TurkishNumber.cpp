#include "core/TurkishNumber.h"

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace TurkishNumber {

namespace {

QString grouped(const QString& digits, const QString& separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits.at(i);
    }
    return out;
}

// Adds one unit in the last place of a string of decimal digits; returns
// false when the carry runs out of the front ("999" becomes "000").
bool incrementDigits(QByteArray& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

} // namespace

QString fixed(double value, int decimals)
{
    const QLocale locale;
    if (!std::isfinite(value)) return locale.toString(value);
    decimals = std::clamp(decimals, 0, 20);

    // Fifteen significant digits "d.dddddddddddddde±x", the precision in
    // which the till has always shown its figures.
    const QByteArray sci = QByteArray::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = sci.indexOf('e');
    QByteArray digits = sci.left(1) + sci.mid(2, ePos - 2);
    qsizetype point = sci.mid(ePos + 1).toInt() + 1; // digits before the decimal point
    if (point < 1) {
        digits.prepend(QByteArray(1 - point, '0'));
        point = 1;
    }
    const qsizetype keep = point + decimals;
    if (digits.size() < keep + 1) digits.append(QByteArray(keep + 1 - digits.size(), '0'));

    const bool roundUp = digits.at(keep) >= '5';
    digits.truncate(keep);
    if (roundUp && !incrementDigits(digits)) {
        digits.prepend('1');
        ++point;
    }

    QByteArray whole = digits.left(point);
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove(0, 1);
    QString out = grouped(QString::fromLatin1(whole), locale.groupSeparator());
    if (decimals > 0) out += locale.decimalPoint() + QString::fromLatin1(digits.mid(point));
    // A value that rounds to zero shows without a sign.
    const bool nonZero = std::any_of(digits.cbegin(), digits.cend(), [](char c) { return c != '0'; });
    if (value < 0 && nonZero) out.prepend(locale.negativeSign());
    return out;
}

QString amount(double value)
{
    return fixed(value, 2);
}

QString price(double value, int kurus)
{
    // The price formats are cut from "0000000": never more than seven decimals.
    return fixed(value, std::clamp(kurus, 0, 7));
}

QString quantity(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

std::optional<double> parse(const QString& text)
{
    const QString t = text.trimmed();
    // Only ASCII digits with the locale's signs; the locale reader alone would
    // also take digits of other scripts and exponents.
    static const QRegularExpression allowed(QStringLiteral("^[-+]?[0-9.,]+$"));
    if (!allowed.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = QLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace TurkishNumber
