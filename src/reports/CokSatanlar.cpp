#include "CokSatanlar.h"

#include "data/DataSet.h"

QString CokSatanlar::sql()
{
    return QStringLiteral("SELECT FIRST ? STOK_ID, STOK_ADI, SUM(MIKTAR) AS SATILAN FROM STOK_HAREKET "
                          "WHERE HAREKET_TIPI=? AND TARIH>=? AND TARIH<=? "
                          "GROUP BY STOK_ID, STOK_ADI ORDER BY SATILAN DESC, STOK_ADI");
}

QVariantList CokSatanlar::params(int sayi, const QDate& bas, const QDate& bit)
{
    return {qMax(sayi, 0), QStringLiteral("C"), bas, bit};
}

void CokSatanlar::ac(DataSet& ds, int sayi, const QDate& bas, const QDate& bit)
{
    ds.reopen(sql(), params(sayi, bas, bit));
}

QPair<QDate, QDate> CokSatanlar::aralik(Aralik a, const QDate& bugun)
{
    switch (a) {
    case Aralik::Bugun:
        return {bugun, bugun};
    case Aralik::YediGun:
        return {bugun.addDays(-7), bugun};
    case Aralik::OtuzGun:
        return {bugun.addDays(-30), bugun};
    }
    return {bugun, bugun};
}
