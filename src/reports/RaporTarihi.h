#pragma once

#include <QDate>
#include <QString>

// The two date fields of a report (dd.MM.yyyy, a time after the date is
// allowed and ignored). Both ends of a range are included; a range whose
// start lies after its end is valid and simply matches nothing.
namespace RaporTarihi {

enum class Durum { Tamam, Bos, Gecersiz };

struct Aralik
{
    Durum durum = Durum::Bos;
    QDate bas;
    QDate bit;
};

// Bos when either text is empty (blanks trimmed), Gecersiz when either is
// not a date by the date check, otherwise the two days.
Aralik oku(const QString& basMetni, const QString& bitMetni);

} // namespace RaporTarihi
