#include "core/Money.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Rounding {

namespace {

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

// Whether the dropped digits `rest` (the first of them right after the last
// kept one, `last`) carry the kept ones up by one.
bool carries(const QByteArray& rest, char last, Ties ties)
{
    if (rest.isEmpty() || rest.front() < '5') return false;
    if (rest.front() > '5' || ties == Ties::AwayFromZero) return true;
    const bool exactHalf = std::all_of(rest.cbegin() + 1, rest.cend(), [](char c) { return c == '0'; });
    return !exactHalf || (last - '0') % 2 == 1;
}

} // namespace

Digits digits(double value, int decimals, Ties ties)
{
    decimals = std::clamp(decimals, 0, 20);
    Digits out;
    // Fifteen significant digits "d.dddddddddddddde±x".
    const QByteArray sci = QByteArray::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = sci.indexOf('e');
    QByteArray d = sci.left(1) + sci.mid(2, ePos - 2);
    qsizetype point = sci.mid(ePos + 1).toInt() + 1; // digits before the decimal point
    if (point < 1) {
        d.prepend(QByteArray(1 - point, '0'));
        point = 1;
    }
    const qsizetype keep = point + decimals;
    if (d.size() < keep + 1) d.append(QByteArray(keep + 1 - d.size(), '0'));

    const bool up = carries(d.mid(keep), d.at(keep - 1), ties);
    d.truncate(keep);
    if (up && !incrementDigits(d)) {
        d.prepend('1');
        ++point;
    }
    // A value that rounds to zero has no sign.
    const bool nonZero = std::any_of(d.cbegin(), d.cend(), [](char c) { return c != '0'; });
    out.negative = value < 0 && nonZero;
    out.digits = d;
    out.point = point;
    return out;
}

double toDecimals(double value, int decimals, Ties ties)
{
    if (!std::isfinite(value)) return value;
    const Digits r = digits(value, decimals, ties);
    QByteArray text = r.negative ? QByteArray("-") : QByteArray();
    text += r.digits.left(r.point) + '.' + r.digits.mid(r.point);
    return std::strtod(text.constData(), nullptr);
}

qint64 divide(qint64 count, qint64 step, Ties ties)
{
    const qint64 magnitude = count < 0 ? -count : count;
    qint64 whole = magnitude / step;
    const qint64 rest = magnitude % step;
    const qint64 twice = rest * 2;
    if (twice > step || (twice == step && (ties == Ties::AwayFromZero || whole % 2 == 1))) ++whole;
    return count < 0 ? -whole : whole;
}

} // namespace Rounding

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value)) return {};
    const Rounding::Digits r = Rounding::digits(value, 4);
    const qint64 count = r.digits.toLongLong();
    return fromTenThousandths(r.negative ? -count : count);
}

Money Money::kurusOf(double value, Ties ties)
{
    if (!std::isfinite(value)) return {};
    const Rounding::Digits r = Rounding::digits(value, 2, ties);
    const qint64 kurus = r.digits.toLongLong();
    return fromKurus(r.negative ? -kurus : kurus);
}

Money Money::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return {};
    if (value.metaType() == QMetaType::fromType<Money>()) return value.value<Money>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return fromTenThousandths(value.toLongLong() * kPerLira);
    default:
        return fromDouble(value.toDouble());
    }
}

Money Money::roundedToKurus(Ties ties) const
{
    return fromKurus(Rounding::divide(m_count, kPerKurus, ties));
}

namespace {

// A Money in a QVariant still answers toDouble() for code that shows any number.
const bool kConverterRegistered = QMetaType::registerConverter<Money, double>(&Money::toDouble);

} // namespace
