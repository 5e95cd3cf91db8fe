#include "core/TurkishNumber.h"

#include "core/Money.h"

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

} // namespace

QString fixed(double value, int decimals)
{
    const QLocale locale;
    if (!std::isfinite(value)) return locale.toString(value);
    const Rounding::Digits r = Rounding::digits(value, std::clamp(decimals, 0, 20));
    QByteArray whole = r.digits.left(r.point);
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove(0, 1);
    QString out = grouped(QString::fromLatin1(whole), locale.groupSeparator());
    if (r.digits.size() > r.point) out += locale.decimalPoint() + QString::fromLatin1(r.digits.mid(r.point));
    if (r.negative) out.prepend(locale.negativeSign());
    return out;
}

double rounded(double value, int decimals)
{
    return Rounding::toDecimals(value, decimals);
}

double kurusa(double value)
{
    // The digits of Money::kurusOf, by the same rounding, as a double for
    // the callers that hold the amount as one.
    return Rounding::toDecimals(value, 2);
}

QString amount(double value)
{
    return fixed(value, 2);
}

QString amount(const Money& value)
{
    const QLocale locale;
    const qint64 kurus = value.kurus();
    const qint64 mutlak = kurus < 0 ? -kurus : kurus;
    QString out = grouped(QString::number(mutlak / 100), locale.groupSeparator()) + locale.decimalPoint() +
                  QStringLiteral("%1").arg(mutlak % 100, 2, 10, QLatin1Char('0'));
    if (kurus < 0) out.prepend(locale.negativeSign());
    return out;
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
