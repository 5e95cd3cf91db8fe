#pragma once

// A busy shop's sales history for benchmarks: products, customers and, for
// every day of a year, the sales of three tills in every payment mode (cash,
// card, on account, split), goods received, and collections and payments
// entered by hand. Sales and goods received go through the program's own
// posting code (SatisKaydi), so the rows, the daily numbers, the stock and
// the balances are what the program itself would have written.
//
// The full size is about 1,000,000 stock movements and 500,000 account
// movements over 100,000 products. Making it takes minutes, so the database
// is kept in a cache folder (default /tmp/meltana-bench-gecmis, or
// MELTANA_BENCH_GECMIS) under a name made of its size, and made again only
// when missing. The size can be scaled down with MELTANA_BENCH_OLCEK (for
// example 0.1): fewer products and fewer lines a day over the same year.
//
//     const SatisGecmisi::Bilgi g = SatisGecmisi::hazirla(SatisGecmisi::Olcu::ortamdan());
//     db::Connection c; c.open(g.params);
#include "data/FbConnection.h"

#include <QDate>
#include <QString>
#include <functional>

namespace SatisGecmisi {

struct Olcu
{
    int urunSayisi = 100000;
    int cariSayisi = 500;
    int gunSayisi = 365;
    int gunlukSatir = 2740; // sold lines a day: about 1,000,000 a year
    int kasaSayisi = 3;     // tills posting side by side, each on its own connection
    QDate ilkGun = QDate(2025, 1, 1);
    quint32 tohum = 20250101; // the same size always makes the same history

    // The full size scaled by `oran` (products and lines a day; days,
    // customers and tills stay).
    static Olcu olcekli(double oran);
    // The full size, scaled by MELTANA_BENCH_OLCEK when it is set.
    static Olcu ortamdan();
    QDate sonGun() const { return ilkGun.addDays(gunSayisi - 1); }
    // The cache file name for this size.
    QString dosyaAdi() const;
};

struct Bilgi
{
    db::ConnectParams params;
    bool onbellekten = false;  // found in the cache, not made now
    double uretimSaniyesi = 0; // how long making it took (0 from the cache)
    qint64 stokHareket = 0;
    qint64 cariHareket = 0;
    qint64 satis = 0;
    qint64 urun = 0;
    QDate ilkGun, sonGun;
};

// Progress while making: a line of text now and then.
using Ilerleme = std::function<void(const QString&)>;

// The history of this size: from the cache, or made now (into a temporary
// file renamed when complete, so a broken run never leaves a cache behind).
// Throws db::DbError.
Bilgi hazirla(const Olcu& olcu, const Ilerleme& ilerleme = {}, const QString& klasor = {});

} // namespace SatisGecmisi
