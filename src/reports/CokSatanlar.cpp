/*
 * Builds and runs the best-seller list: sql gives a query with seven placeholders, params fills
 * them in that order, ac reopens a data set with both, and aralik turns a quick range into its
 * first and last dates.
 */
#include "CokSatanlar.h"

#include "checkout/IadeKaydi.h"
#include "data/DataSet.h"

QString CokSatanlar::sql()
{
    // Sold lines go out ("C"); a return's lines come back in ("G" under a
    // return's header, unlike goods received) and count against them.
    return QStringLiteral(
        "SELECT FIRST ? STOK_ID, STOK_ADI, SUM(IIF(HAREKET_TIPI=?, -MIKTAR, MIKTAR)) AS SATILAN FROM "
        "STOK_HAREKET WHERE (HAREKET_TIPI=? OR (HAREKET_TIPI=? AND EXISTS (SELECT 1 FROM SATIS S WHERE "
        "S.SATIS_ID = STOK_HAREKET.SATIS_ID AND S.TIPI=?))) AND TARIH>=? AND TARIH<=? "
        "GROUP BY STOK_ID, STOK_ADI ORDER BY SATILAN DESC, STOK_ADI");
}

QVariantList CokSatanlar::params(int sayi, const QDate& bas, const QDate& bit)
{
    // A negative count becomes 0 for FIRST; then come the type whose quantities are negated, the
    // sold type, the return type, the return's sale kind and the two dates.
    return {qMax(sayi, 0),
            QStringLiteral("G"),
            QStringLiteral("C"),
            QStringLiteral("G"),
            IadeKaydi::tipi(),
            bas,
            bit};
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
        // Seven days back gives eight dates, e.g. the 15th gives the 8th to the 15th.
        return {bugun.addDays(-7), bugun};
    case Aralik::OtuzGun:
        return {bugun.addDays(-30), bugun};
    }
    return {bugun, bugun};
}
