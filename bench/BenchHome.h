/*
 * Creates a new database in a temporary directory, then inserts the requested number of stock rows
 * in one write transaction through one prepared statement. The directory and its database are
 * removed when the object is destroyed.
 */
#pragma once

#include "data/DatabaseSetup.h"
#include "data/FbConnection.h"

#include <QTemporaryDir>

// A temporary database for a benchmark run, filled with n products whose
// barcodes are 8690000000000 + i.
struct BenchHome
{
    QTemporaryDir dir;
    db::ConnectParams params;

    explicit BenchHome(int products)
    {
        params.database = dir.path() + QStringLiteral("/Dovrak/MELTANADB.FDB");
        DatabaseSetup::create(params, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        db::Connection c;
        c.open(params);
        c.write([&](db::Transaction& tx) {
            auto st = c.prepare(QStringLiteral(
                "INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, BIRIM, MEVCUT) "
                "VALUES (GEN_ID(GEN_STOK_ID, 1), ?, ?, ?, ?, 8, 'ADET', 100)"));
            // Every row gets VAT 8, stock 100, cost 7.5 and price 9.75, and is named ÜRÜN 0, ÜRÜN
            // 1 and so on.
            for (int i = 0; i < products; ++i)
                st->execute(tx, {QString::number(8690000000000LL + i), QStringLiteral("ÜRÜN %1").arg(i), 7.5, 9.75});
        });
    }
};
