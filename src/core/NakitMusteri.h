#pragma once

#include <QString>

// The cash customer: the anonymous customer of every sale for which no
// account was chosen. The sales window shows it, posting stores it, the
// account checks refuse it, the receipt prints it as "Muhtelif Müşteri".
namespace NakitMusteri {

inline constexpr qint64 id = 0;
// " Cari Kodu" and " Cari Ünvanı" of the cash customer.
inline QString kod()
{
    return QStringLiteral("NAKİT");
}
inline QString adi()
{
    return QStringLiteral("NAKİT SATIŞ");
}
// Whether a customer code box names the cash customer.
inline bool kodMu(const QString& cariKodu)
{
    return cariKodu == kod();
}
// Whether a customer name box names the cash customer.
inline bool adiMi(const QString& cariAdi)
{
    return cariAdi == adi();
}

} // namespace NakitMusteri
