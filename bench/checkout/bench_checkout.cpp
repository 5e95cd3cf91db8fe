// Posting sales:
//  - one 30-line cash sale through SatisKaydi (embedded), beside the same
//    statements run bare through the data layer; the fbclient floor of the
//    same sale is BM_SaleBare in bench_data;
//  - several tills (threads, each with its own connection) posting 5-line
//    sales on a few shared products against the Firebird server on loopback
//    (MELTANA_TEST_FBSERVER, see scripts/fbserver.sh): sales per second and
//    conflicts retried.
#include "BenchHome.h"
#include "checkout/SatisKaydi.h"
#include "data/DatabaseSetup.h"
#include "data/Schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 10000;

BenchHome& home()
{
    static BenchHome h(kProducts);
    return h;
}

SatisKaydi::Satis sale(int n, int lines, int products)
{
    SatisKaydi::Satis s;
    s.tur = SatisKaydi::Tur::Nakit;
    for (int i = 0; i < lines; ++i) {
        SaleBasket::Line l;
        l.STOK_ID = 1 + (n * 31 + i * 37) % products;
        l.URUN_ADI = QStringLiteral("ÜRÜN");
        l.BARKOD = QString::number(8690000000000LL + l.STOK_ID);
        l.MIKTAR = 1;
        l.FIYAT = 9.75;
        l.TUTAR = 9.75;
        l.ALIS_FIYAT = 7.5;
        l.KDV = 8;
        s.satirlar << l;
        s.genelToplam += l.TUTAR;
    }
    return s;
}

void BM_CashSale30(benchmark::State& state)
{
    db::Connection c;
    c.open(home().params);
    SatisKaydi k(c);
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(k.kaydet(sale(n++, 30, kProducts)));
}
BENCHMARK(BM_CashSale30)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The same rows and number through the data layer without the posting
// class: what the class itself adds.
void BM_CashSale30DataLayer(benchmark::State& state)
{
    db::Connection c;
    c.open(home().params);
    const QString header = QStringLiteral(
        "INSERT INTO SATIS (SATIS_ID, TARIH, ACIKLAMA, GENEL_TOPLAM, CARI_KODU, CARI_ADI, CARI_ID, TIPI, "
        "SATIS_ACIKLAMA) VALUES (GEN_ID(GEN_SATIS_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?) RETURNING SATIS_ID");
    const QString line = QStringLiteral("INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ID, STOK_ADI, "
                                        "BARKOD, TARIH, HAREKET_TIPI, ACIKLAMA, "
                                        "MIKTAR, SAT_FIYAT, AL_FIYAT, KDV, GENEL_TOPLAM) VALUES "
                                        "(GEN_ID(GEN_STOK_HAREKET_ID, 1), ?, ?, ?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?)");
    const QString account = QStringLiteral(
        "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, SATIS_ID, TARIH, TIPI, ACIKLAMA, BORC, ALACAK, TURU, "
        "SATIS_ACIKLAMA) VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int n = 0;
    for (auto _ : state) {
        const SatisKaydi::Satis s = sale(n++, 30, kProducts);
        const QDate d = QDate::currentDate();
        const QString text = QStringLiteral("NAKİT SATIŞ");
        c.write([&](db::Transaction& tx) {
            const qlonglong id = c.prepare(header)
                                     ->execute(tx, {d, text, s.genelToplam, s.cariKodu, s.cariAdi, 0,
                                                    QStringLiteral("N"), QString()})
                                     .value(0)
                                     .toLongLong();
            auto st = c.prepare(line);
            for (const auto& l : s.satirlar)
                st->execute(tx, {id, l.STOK_ID, l.URUN_ADI, l.BARKOD, d, QStringLiteral("C"), text, l.MIKTAR,
                                 l.FIYAT, l.ALIS_FIYAT, l.KDV, l.TUTAR});
            auto a = c.prepare(account);
            a->execute(tx, {0, id, d, QStringLiteral("BORÇ"), text, s.genelToplam, 0, QStringLiteral("N"),
                            QString()});
            a->execute(tx, {0, id, d, QStringLiteral("ALACAK"), QStringLiteral("NAKİT TAHSİLAT"), 0,
                            s.genelToplam, QStringLiteral("N"), QVariant()});
            c.prepare(Schema::takeSaleNumberSql())->execute(tx, {d});
        });
    }
}
BENCHMARK(BM_CashSale30DataLayer)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The shared database of the several-tills runs, made once on the server.
struct ServerHome
{
    QTemporaryDir dir;
    db::ConnectParams params;
    bool ok = false;
    static constexpr int products = 8;

    ServerHome()
    {
        const QString server = qEnvironmentVariable("MELTANA_TEST_FBSERVER");
        if (server.isEmpty()) return;
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        params.database = server + QLatin1Char(':') + dir.path() + QStringLiteral("/tills.fdb");
        params.user = qEnvironmentVariable("MELTANA_TEST_FBUSER", QStringLiteral("SYSDBA"));
        params.password = qEnvironmentVariable("MELTANA_TEST_FBPASSWORD");
        DatabaseSetup::create(params, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        db::Connection c;
        c.open(params);
        c.write([&](db::Transaction& tx) {
            auto st = c.prepare(QStringLiteral(
                "INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, BIRIM, MEVCUT) "
                "VALUES (GEN_ID(GEN_STOK_ID, 1), ?, 'ÜRÜN', 7.5, 9.75, 8, 'ADET', 1000000)"));
            for (int i = 0; i < products; ++i)
                st->execute(tx, {QString::number(8690000000000LL + i)});
        });
        ok = true;
    }
};

ServerHome& serverHome()
{
    static ServerHome h;
    return h;
}

void BM_Tills(benchmark::State& state)
{
    if (!serverHome().ok) {
        state.SkipWithError("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        return;
    }
    db::Connection c;
    c.open(serverHome().params);
    SatisKaydi k(c);
    int n = state.thread_index() * 100000;
    QElapsedTimer t;
    qint64 slowest = 0, over50 = 0;
    for (auto _ : state) {
        t.start();
        k.kaydet(sale(n++, 5, ServerHome::products));
        const qint64 ms = t.elapsed();
        slowest = std::max(slowest, ms);
        if (ms > 50) ++over50;
    }
    state.counters["slowest_ms"] = benchmark::Counter(double(slowest), benchmark::Counter::kAvgThreads);
    state.counters["over50ms"] = benchmark::Counter(double(over50));
    state.SetItemsProcessed(state.iterations());
    state.counters["retries"] = benchmark::Counter(double(c.totalRetries()), benchmark::Counter::kDefaults);
    state.counters["retries/sale"] = benchmark::Counter(
        double(c.totalRetries()) / double(std::max<benchmark::IterationCount>(1, state.iterations())),
        benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_Tills)->Threads(1)->Threads(2)->Threads(4)->UseRealTime()->MinTime(3.0)->Unit(
    benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
