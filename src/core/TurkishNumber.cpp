#include "core/TurkishNumber.h"

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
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

namespace {

// The decimal digits of |value| rounded to `decimals` places the way the
// till shows figures: first to fifteen significant digits
// ("d.dddddddddddddde±x"), the precision in which the till has always shown
// them, then half away from zero. `point` is the number of digits before the
// decimal point.
struct Rounded
{
    QByteArray digits;
    qsizetype point = 0;
};

Rounded roundDigits(double value, int decimals)
{
    const QByteArray sci = QByteArray::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = sci.indexOf('e');
    Rounded r;
    r.digits = sci.left(1) + sci.mid(2, ePos - 2);
    r.point = sci.mid(ePos + 1).toInt() + 1;
    if (r.point < 1) {
        r.digits.prepend(QByteArray(1 - r.point, '0'));
        r.point = 1;
    }
    const qsizetype keep = r.point + decimals;
    if (r.digits.size() < keep + 1) r.digits.append(QByteArray(keep + 1 - r.digits.size(), '0'));

    const bool roundUp = r.digits.at(keep) >= '5';
    r.digits.truncate(keep);
    if (roundUp && !incrementDigits(r.digits)) {
        r.digits.prepend('1');
        ++r.point;
    }
    return r;
}

} // namespace

QString fixed(double value, int decimals)
{
    const QLocale locale;
    if (!std::isfinite(value)) return locale.toString(value);
    decimals = std::clamp(decimals, 0, 20);
    const Rounded r = roundDigits(value, decimals);
    const QByteArray& digits = r.digits;
    const qsizetype point = r.point;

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

double rounded(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    decimals = std::clamp(decimals, 0, 20);
    const Rounded r = roundDigits(value, decimals);
    const QByteArray text = r.digits.left(r.point) + '.' + r.digits.mid(r.point);
    const double v = text.toDouble();
    return value < 0 && v != 0 ? -v : v;
}

double kurusa(double value)
{
    return rounded(value, 2);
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

namespace {

// True when `whole` is thousands grouped by `mark`: a first group of one to
// three digits, then groups of exactly three.
bool wellGrouped(const QString& whole, QChar mark)
{
    const QStringList groups = whole.split(mark);
    if (groups.front().isEmpty() || groups.front().size() > 3) return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups.at(i).size() != 3) return false;
    return true;
}

QString unclear(const QString& t)
{
    return QStringLiteral("\"%1\" anlaşılamadı. Ondalık için tek bir virgül ya da nokta yazınız "
                          "(ör. 1234,56 - 1.234,56 - 1,234.56)..")
        .arg(t);
}

} // namespace

Reading read(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty()) return {std::nullopt, QStringLiteral("Bir sayı yazınız..")};

    static const QRegularExpression allowed(QStringLiteral("^[-+]?[0-9.,]+$"));
    if (!allowed.match(t).hasMatch())
        return {std::nullopt,
                QStringLiteral("\"%1\" bir sayı değil. Yalnız rakam, virgül ve nokta yazılabilir..").arg(t)};

    const bool negative = t.front() == u'-';
    QString body = (t.front() == u'-' || t.front() == u'+') ? t.mid(1) : t;
    if (!body.contains(QRegularExpression(QStringLiteral("[0-9]")))) return {std::nullopt, unclear(t)};

    const qsizetype commas = body.count(u',');
    const qsizetype points = body.count(u'.');
    QString whole = body;
    QString fraction;
    if (commas > 0 && points > 0) {
        // Both kinds: the last mark typed is the decimal one and occurs once;
        // the other only groups the whole part.
        const QChar decimal = body.lastIndexOf(u',') > body.lastIndexOf(u'.') ? u',' : u'.';
        const QChar group = decimal == u',' ? u'.' : u',';
        if (body.count(decimal) != 1) return {std::nullopt, unclear(t)};
        const qsizetype at = body.indexOf(decimal);
        whole = body.left(at);
        fraction = body.mid(at + 1);
        if (!wellGrouped(whole, group)) return {std::nullopt, unclear(t)};
        whole.remove(group);
    } else if (commas + points == 1) {
        // One mark typed once: the decimal mark, whichever it is.
        const qsizetype at = body.indexOf(QRegularExpression(QStringLiteral("[.,]")));
        whole = body.left(at);
        fraction = body.mid(at + 1);
    } else if (commas + points > 1) {
        // One kind typed several times: thousands only.
        const QChar group = commas > 0 ? u',' : u'.';
        if (!wellGrouped(body, group)) return {std::nullopt, unclear(t)};
        whole = body;
        whole.remove(group);
    }

    const QString plain = (negative ? QStringLiteral("-") : QString()) +
                          (whole.isEmpty() ? QStringLiteral("0") : whole) +
                          (fraction.isEmpty() ? QString() : u'.' + fraction);
    bool ok = false;
    const double value = plain.toDouble(&ok); // C locale: "." is the decimal point
    if (!ok || !std::isfinite(value)) return {std::nullopt, unclear(t)};
    return {value == 0 ? 0.0 : value, QString()};
}

std::optional<double> parse(const QString& text)
{
    return read(text).value;
}

} // namespace TurkishNumber
