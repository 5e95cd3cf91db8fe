#pragma once

#include <QDate>
#include <QPair>
#include <QString>
#include <QVariantList>

class DataSet;

// The best sellers: products ranked by the quantity sold over a date range
// (both days included), largest first, equal quantities by name as the
// database orders names, at most N rows. Lines are grouped by product id and
// the name stored on the line, so a product renamed between sales is listed
// once per name. Kilograms and pieces are summed as sold; what returns took
// back within the range is taken off (net quantities).
class CokSatanlar
{
public:
    static constexpr int enAzSayi = 10;

    static QString sql();
    static QVariantList params(int sayi, const QDate& bas, const QDate& bit);
    // Reopens the data set (StokHarQr) with the list. Throws db::DbError.
    static void ac(DataSet& ds, int sayi, const QDate& bas, const QDate& bit);

    // The quick ranges, each ending today: "Bugün" (today only), "7 Gün"
    // (today and the seven days before it) and "30 Gün".
    enum class Aralik { Bugun, YediGun, OtuzGun };
    static QPair<QDate, QDate> aralik(Aralik a, const QDate& bugun);
};
