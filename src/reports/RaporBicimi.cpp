/*
 * Turns report values into display text through TurkishDate and TurkishNumber; each function is a
 * stateless wrapper that only picks the decimals, a leading blank or a suffix.
 */
#include "RaporBicimi.h"

#include "core/TurkishDate.h"
#include "core/TurkishNumber.h"

#include <QDate>

namespace RaporBicimi {

QString tarih(const QVariant& v)
{
    return v.isNull() ? QString() : TurkishDate::toText(v.toDate());
}

QString tutar(const QVariant& v)
{
    return TurkishNumber::amount(v.toDouble());
}

QString altToplam(double v)
{
    return QLatin1Char(' ') + TurkishNumber::amount(v);
}

QString kurusla(const QVariant& v, int kurus)
{
    // Decimals are held to 0–7: a request for 9 gives 7, and -1 gives 0.
    return TurkishNumber::fixed(v.toDouble(), qBound(0, kurus, 7));
}

QString miktar3(const QVariant& v)
{
    return TurkishNumber::fixed(v.toDouble(), 3);
}

QString miktarKisa(const QVariant& v)
{
    QString s = TurkishNumber::fixed(v.toDouble(), 2);
    // At most two zeros and then the comma are dropped: "12,00" becomes "12,0", then "12,", then
    // "12"; "1.234,50" stops at "1.234,5".
    if (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char(','))) s.chop(1);
    return s;
}

QString para(double v)
{
    return TurkishNumber::amount(v) + QStringLiteral(" TL");
}

} // namespace RaporBicimi
