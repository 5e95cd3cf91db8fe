// The day close of a till whose open period holds 5,000 postings (sales of
// every payment mode with two lines each, collections, payments, cash in and
// out), beside as many on a second till:
//  - X: GunSonu::x, every figure of the period;
//  - Z: GunSonu::z, marking, summing and storing the close in one
//    transaction (the period is filled again, untimed, before each run);
//  - Yalin: the bare sums of the same rows (sales total and count, line
//    total) in one statement each, the floor of any report over them.
#include "BenchHome.h"
#include "reports/GunSonu.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kKayit = 5000;

// Writes n postings on the till of the connection in one transaction.
void doldur(db::Connection& c, int n)
{
    c.write(
        [&](db::Transaction& tx) {
            auto satis = c.prepare(QStringLiteral(
                "INSERT INTO SATIS (SATIS_ID, TARIH, ACIKLAMA, GENEL_TOPLAM, CARI_KODU, CARI_ADI, CARI_ID, "
                "TIPI) "
                "VALUES (GEN_ID(GEN_SATIS_ID, 1), CURRENT_DATE, ?, ?, 'NAKİT', 'NAKİT SATIŞ', 0, ?) "
                "RETURNING SATIS_ID"));
            auto satir =
                c.prepare(QStringLiteral("INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ID, STOK_ADI, "
                                         "TARIH, HAREKET_TIPI, MIKTAR, "
                                         "SAT_FIYAT, KDV, GENEL_TOPLAM) VALUES (GEN_ID(GEN_STOK_HAREKET_ID, "
                                         "1), ?, 1, 'ÜRÜN', CURRENT_DATE, "
                                         "'C', 1, ?, ?, ?)"));
            auto cari = c.prepare(
                QStringLiteral("INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, SATIS_ID, TARIH, TIPI, "
                               "ACIKLAMA, BORC, ALACAK, TURU) "
                               "VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), 0, ?, CURRENT_DATE, ?, ?, ?, ?, ?)"));
            auto kasa = c.prepare(
                QStringLiteral("INSERT INTO KASA_HAREKET (KASA_HAREKET_ID, KASA, YON, TUTAR, ACIKLAMA) "
                               "VALUES (GEN_ID(GEN_KASA_HAREKET_ID, 1), ?, ?, 10, 'BENCH')"));
            const QStringList tipler{QStringLiteral("N"), QStringLiteral("K"), QStringLiteral("V"),
                                     QStringLiteral("P")};
            for (int i = 0; i < n; ++i) {
                switch (i % 10) {
                case 8: // a collection or a payment
                    cari->execute(tx, {QVariant(),
                                       i % 20 == 8 ? QStringLiteral("ALACAK") : QStringLiteral("BORÇ"),
                                       QStringLiteral("TAHSİLAT"), 5, 5, QStringLiteral("N")});
                    continue;
                case 9: // cash in or out
                    kasa->execute(tx,
                                  {c.params().kasa, i % 20 == 9 ? QStringLiteral("G") : QStringLiteral("C")});
                    continue;
                default:
                    break;
                }
                const QString tip = tipler[i % 4];
                const qint64 id =
                    satis->execute(tx, {QStringLiteral("SATIŞ"), 25.5, tip}).value(0).toLongLong();
                satir->execute(tx, {id, 10, 10, 10});
                satir->execute(tx, {id, 15.5, 20, 15.5});
                cari->execute(
                    tx, {id, QStringLiteral("BORÇ"), QStringLiteral("SATIŞ"), 25.5, 0, QStringLiteral("N")});
                if (tip != QLatin1String("V"))
                    cari->execute(tx,
                                  {id, QStringLiteral("ALACAK"), QStringLiteral("NAKİT TAHSİLAT"), 0,
                                   tip == QLatin1String("P") ? 10.0 : 25.5,
                                   tip == QLatin1String("K") ? QStringLiteral("K") : QStringLiteral("N")});
            }
        },
        1);
}

struct Ortam
{
    BenchHome home{10};
    db::Connection k1, k2;
    Ortam()
    {
        db::ConnectParams p = home.params;
        p.kasa = QStringLiteral("KASA 1");
        k1.open(p);
        p.kasa = QStringLiteral("KASA 2");
        k2.open(p);
        doldur(k2, kKayit);
        doldur(k1, kKayit);
    }
};

Ortam& ortam()
{
    static Ortam* o = new Ortam;
    return *o;
}

void BM_X(benchmark::State& state)
{
    GunSonu g(ortam().k1, QStringLiteral("KASA 1"));
    for (auto _ : state) {
        const GunSonu::Rapor r = g.x();
        benchmark::DoNotOptimize(r.satisSayisi);
    }
}
BENCHMARK(BM_X)->Unit(benchmark::kMillisecond);

void BM_Yalin(benchmark::State& state)
{
    db::Connection& c = ortam().k1;
    const QVariantList p{QStringLiteral("KASA 1")};
    for (auto _ : state) {
        db::Transaction tx(c, db::Transaction::Kind::Read);
        const db::ResultSet a =
            c.prepare(QStringLiteral("SELECT COUNT(*), SUM(GENEL_TOPLAM) FROM SATIS S "
                                     "WHERE S.Z_ID IS NULL AND (S.KASA = ? OR S.KASA IS NULL)"))
                ->query(tx, p);
        const db::ResultSet b =
            c
                .prepare(QStringLiteral(
                    "SELECT COUNT(*), SUM(H.GENEL_TOPLAM) FROM STOK_HAREKET H JOIN SATIS S "
                    "ON S.SATIS_ID = H.SATIS_ID WHERE S.Z_ID IS NULL AND (S.KASA = ? OR S.KASA IS NULL)"))
                ->query(tx, p);
        tx.commit();
        benchmark::DoNotOptimize(a.rows.size() + b.rows.size());
    }
}
BENCHMARK(BM_Yalin)->Unit(benchmark::kMillisecond);

void BM_Z(benchmark::State& state)
{
    db::Connection& c = ortam().k1;
    GunSonu g(c, QStringLiteral("KASA 1"));
    for (auto _ : state) {
        state.PauseTiming();
        if (g.x().satisSayisi == 0) doldur(c, kKayit);
        GunSonu::ZGirdisi zg;
        zg.oncekiZNo = g.sonZNo();
        state.ResumeTiming();
        const GunSonu::ZSonucu z = g.z(zg);
        benchmark::DoNotOptimize(z.rapor.zNo);
    }
}
BENCHMARK(BM_Z)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
