#pragma once

#include <QString>
#include <QVariant>

// How the report lists write their figures, in the program's number format.
namespace RaporBicimi {

// dd.MM.yyyy
QString tarih(const QVariant& v);
// Two decimals, grouped: "1.234,50".
QString tutar(const QVariant& v);
// A footer sum: a blank, then the amount (" 1.234,50").
QString altToplam(double v);
// A unit price or line figure with `kurus` decimals, grouped.
QString kurusla(const QVariant& v, int kurus);
// Three decimals, grouped: "1.234,500".
QString miktar3(const QVariant& v);
// Grouped with at most two decimals, no trailing zeros: "1.234,5", "12".
QString miktarKisa(const QVariant& v);
// A currency amount of the period summary: "1.234,50 TL".
QString para(double v);

} // namespace RaporBicimi
