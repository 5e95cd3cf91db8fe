/*
 * Provides helpers for the stock tests that bypass the program's own write paths. sheet turns rows
 * of QVariants into an in-memory SheetData, laid out the way a read file would arrive. urunEkle
 * inserts a product through the connection and gives it its starting stock with a movement, and
 * mevcut and idOf read values back with plain queries.
 */
#pragma once

#include "data/FbConnection.h"
#include "sheet/SheetData.h"
#include "sheet/SheetReader.h"

#include <QDate>
#include <QVariant>

// Small helpers of the stock tests: sheets built in memory, products and
// movements written and read straight through the connection.
namespace StockTest {

// Texts become text cells, numbers number cells, invalid values empty cells.
inline SheetData sheet(const QList<QVariantList>& rows)
{
    // Row and column positions in the list become sheet coordinates. Skipped values leave no cell
    // at that position.
    SheetData s;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            if (!v.isValid()) continue;
            SheetCell cell;
            if (v.typeId() == QMetaType::QString) {
                cell.text = v.toString();
            } else {
                cell.isNumber = true;
                cell.number = v.toDouble();
                // The number's text is made by SheetReader::numberText, so it matches what reading
                // a file would give.
                cell.text = SheetReader::numberText(cell.number);
            }
            s.set(r, c, cell);
        }
    return s;
}

inline qint64 urunEkle(db::Connection& c, const QString& barkod, const QString& ad, double mevcut = 0,
                       double alis = 1, double satis = 2, const QVariant& kdv = 18,
                       const QString& birim = QStringLiteral("ADET"))
{
    // MEVCUT starts at 0, and RETURNING hands back the id that the generator drew.
    const auto id =
        c.execute(QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, "
                                 "KDV, BIRIM, MEVCUT, YERLI, TERAZI_PLU) VALUES (NEXT VALUE FOR "
                                 "GEN_STOK_ID, ?, ?, ?, ?, ?, ?, 0, 'E', 77) RETURNING STOK_ID"),
                  {barkod, ad, alis, satis, kdv, birim})
            .value(0)
            .toLongLong();
    // The stock comes from a movement, as the database keeps it.
    if (mevcut != 0)
        c.execute(
            QStringLiteral("INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, "
                           "SATIS_ID, TARIH) VALUES (NEXT VALUE FOR GEN_STOK_HAREKET_ID, ?, ?, ?, ?, 0, ?)"),
            {id, ad, mevcut > 0 ? QStringLiteral("G") : QStringLiteral("C"), std::abs(mevcut),
             QDate::currentDate()});
    return id;
}

inline double mevcut(db::Connection& c, qint64 id)
{
    return c.query(QStringLiteral("SELECT MEVCUT FROM STOK WHERE STOK_ID=?"), {id})
        .first(QStringLiteral("MEVCUT"))
        .toDouble();
}

inline qint64 idOf(db::Connection& c, const QString& barkod)
{
    // FIRST 1 with ORDER BY picks the lowest STOK_ID when several products share the barcode.
    return c
        .query(QStringLiteral("SELECT FIRST 1 STOK_ID FROM STOK WHERE BARKOD=? ORDER BY STOK_ID"), {barkod})
        .first(QStringLiteral("STOK_ID"))
        .toLongLong();
}

} // namespace StockTest
