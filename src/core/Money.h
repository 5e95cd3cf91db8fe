#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QVariant>
#include <QtGlobal>
#include <compare>

// The one home of rounding and of money. Amounts are kept by the database as
// NUMERIC(18,4): a whole count of ten-thousandths of a lira. Money holds that
// count, so sums and comparisons are exact; the data layer binds and reads it
// as the scaled 64-bit integer the column holds, never through a double.

// What happens to a value exactly halfway between its two neighbours.
enum class Ties {
    // The shop's rule, and the rule of every figure shown: 0,125 gives 0,13
    // and -0,125 gives -0,13.
    AwayFromZero,
    // Only where the shop's own rules ask for it: a discounted price and the
    // window's run of the balance maintenance (0,125 gives 0,12).
    ToEven,
};

namespace Rounding {

// A double taken to `decimals` decimals as decimal digits: first to the
// fifteen significant digits the till has always shown (so 1,005 counts as
// the tie it is typed as, although its binary value lies just below), then
// the halves by `ties`. `digits` holds every digit, the first `point` of them
// before the decimal point (at least one), then exactly `decimals` more.
struct Digits
{
    QByteArray digits;
    qsizetype point = 1;
    bool negative = false; // set only when some digit is not zero
};
Digits digits(double value, int decimals, Ties ties = Ties::AwayFromZero);

// The same as a double (the nearest one to the rounded decimal): prices with
// the price-decimals setting, quantities with three decimals.
double toDecimals(double value, int decimals, Ties ties = Ties::AwayFromZero);

// A whole count divided by `step` (a positive power of ten), rounded by `ties`.
qint64 divide(qint64 count, qint64 step, Ties ties = Ties::AwayFromZero);

} // namespace Rounding

class Money
{
public:
    static constexpr qint64 kPerLira = 10000; // ten-thousandths, as NUMERIC(18,4)
    static constexpr qint64 kPerKurus = 100;

    constexpr Money() = default;
    static constexpr Money fromTenThousandths(qint64 count)
    {
        Money m;
        m.m_count = count;
        return m;
    }
    static constexpr Money fromKurus(qint64 kurus) { return fromTenThousandths(kurus * kPerKurus); }
    // A double to the nearest ten-thousandth (halves away from zero), as the
    // database stores it.
    static Money fromDouble(double value);
    // A double straight to the kuruş, as the till shows it ("649,82" for
    // 649,8245): rounded once, never first to four decimals and then again.
    static Money kurusOf(double value, Ties ties = Ties::AwayFromZero);
    // Whatever a row or a caller holds: Money, a number, a numeric text read
    // back from a cell; NULL and anything else are zero.
    static Money fromVariant(const QVariant& value);

    constexpr qint64 tenThousandths() const { return m_count; }
    double toDouble() const { return static_cast<double>(m_count) / static_cast<double>(kPerLira); }
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    // To the kuruş by the shop's rule unless the caller's rule says otherwise.
    Money roundedToKurus(Ties ties = Ties::AwayFromZero) const;
    // Whole kuruş, rounded by the shop's rule.
    qint64 kurus() const { return Rounding::divide(m_count, kPerKurus); }

    constexpr bool isZero() const { return m_count == 0; }
    constexpr Money abs() const { return fromTenThousandths(m_count < 0 ? -m_count : m_count); }

    // The one equality: the same count of ten-thousandths.
    constexpr auto operator<=>(const Money&) const = default;
    constexpr Money operator-() const { return fromTenThousandths(-m_count); }
    constexpr Money operator+(Money o) const { return fromTenThousandths(m_count + o.m_count); }
    constexpr Money operator-(Money o) const { return fromTenThousandths(m_count - o.m_count); }
    constexpr Money& operator+=(Money o)
    {
        m_count += o.m_count;
        return *this;
    }
    constexpr Money& operator-=(Money o)
    {
        m_count -= o.m_count;
        return *this;
    }

private:
    qint64 m_count = 0;
};

Q_DECLARE_METATYPE(Money)
