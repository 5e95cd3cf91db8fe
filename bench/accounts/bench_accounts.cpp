// The customer side with 20,000 customers and a year of history (about
// 500,000 account movements, a tenth of them sales with three lines each,
// and the cash customer's own 40,000): opening the customer list, a
// keystroke in its search box, opening one customer's movements, the
// statement, and a maintenance run over all customers. Each screen figure
// is measured until the window is painted (grab), beside the same database
// work done bare through the same connection.
#include "BenchHome.h"
#include "accounts/CRHarUnit.h"
#include "accounts/CariBakim.h"
#include "accounts/CariIslemleri.h"
#include "accounts/CariRaporlari.h"
#include "accounts/CariUnit.h"
#include "checkout/SatisKaydi.h"
#include "data/DmUnit.h"
#include "data/SayfaliModel.h"
#include "print/Rapor.h"
#include "print/RaporCikti.h"
#include "ui/Yetki.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

// Customer ids 1 to 20,000 are the bulk-loaded ones; customer 0, the cash customer, gets its own
// movements separately, so the printed total is kCariler + 1.
constexpr int kCariler = 20000;
// Movement ids 1 to 500,000 are loaded in five blocks of 100,000; the cash customer's rows are
// numbered after them.
constexpr int kHareketler = 500000;
// Cash movement ids follow the general ones, so they run from 500,001 to 540,000.
constexpr int kNakitHareketleri = 40000;

// The customer whose movements and statement are measured: a typical one.
constexpr qint64 kOrnekCari = 4321;

// Builds and fills the database only on the first call, through function-local statics. main calls
// it before any benchmark so the load is never timed. The till threads in BM_BakimKasalarla call
// it again only to read params.
BenchHome& home()
{
    // No products: these benchmarks touch only customers, sales and movements.
    static BenchHome h(0);
    static const bool dolu = [] {
        db::Connection c;
        c.open(h.params);
        QElapsedTimer t;
        t.start();
        // Bulk load without the balance trigger; the totals are set from the
        // movements in one statement afterwards.
        c.execute(QStringLiteral("ALTER TRIGGER CARI_HAREKET_CARI_FARKI INACTIVE"));
        // Customer codes are 'C' and the id padded to six digits, so 42 becomes C000042. Names
        // cycle through seven first names by MOD 7 and end with the id.
        c.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                                 "WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, TELEFON_1, KARA_LISTE, "
                                 "BORC, ALACAK, BAKIYE) VALUES "
                                 "(:I, 'C' || LPAD(:I, 6, '0'), "
                                 "TRIM(CASE MOD(:I, 7) WHEN 0 THEN 'AHMET' WHEN 1 THEN 'İSMAİL' WHEN 2 THEN "
                                 "'ŞÜKRÜ' WHEN 3 THEN 'ÇİĞDEM' "
                                 "WHEN 4 THEN 'IŞIL' WHEN 5 THEN 'ÖZLEM' ELSE 'BURAK' END) || ' ' || :I, "
                                 "'0555 000 00 00', 'H', 0, 0, 0); "
                                 "I = I + 1; END END")
                      .arg(kCariler));
        // Starts the generator after the bulk ids (20,001) so customers the application creates
        // later do not collide with them.
        c.execute(QStringLiteral("ALTER SEQUENCE GEN_CARI_ID RESTART WITH %1").arg(kCariler + 1));
        // A year of movements: every tenth a sale with three lines.
        for (int parca = 0; parca < 5; ++parca) {
            // Block 0 covers ids 1 to 100,000 and block 4 covers 400,001 to 500,000.
            const int bas = parca * (kHareketler / 5) + 1, son = (parca + 1) * (kHareketler / 5);
            c.execute(
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE C INTEGER; DECLARE T DATE; DECLARE S "
                    "INTEGER; "
                    "BEGIN WHILE (I <= %2) DO BEGIN "
                    "C = MOD(I * 7919, %3) + 1; T = DATEADD(-MOD(I, 365) DAY TO CURRENT_DATE); S = NULL; "
                    "IF (MOD(I, 10) = 0) THEN BEGIN S = I; "
                    "INSERT INTO SATIS (SATIS_ID, CARI_ID, TARIH, GENEL_TOPLAM, TIPI) VALUES (:S, :C, :T, "
                    "36, 'V'); "
                    "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, "
                    "SAT_FIYAT, "
                    "GENEL_TOPLAM, BARKOD, TARIH) VALUES (3*:I, :S, 'ÇAY 1 KG', 'C', 1, 12, 12, "
                    "'8690000000017', :T); "
                    "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, "
                    "SAT_FIYAT, "
                    "GENEL_TOPLAM, BARKOD, TARIH) VALUES (3*:I+1, :S, 'ŞEKER 5 KG', 'C', 1, 12, 12, "
                    "'8690000000024', :T); "
                    "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, "
                    "SAT_FIYAT, "
                    "GENEL_TOPLAM, BARKOD, TARIH) VALUES (3*:I+2, :S, 'PEYNİR', 'C', 0.5, 24, 12, "
                    "'8690000000031', :T); "
                    "END "
                    "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, ACIKLAMA, BORC, ALACAK, TARIH, "
                    "SATIS_ID, TURU) "
                    "VALUES (:I, :C, IIF(MOD(:I, 3) = 1, 'ALACAK', 'BORÇ'), IIF(:S IS NULL, 'TAHSİLAT', "
                    "'VERESİYE SATIŞ'), "
                    "IIF(MOD(:I, 3) = 1, 0, 36), IIF(MOD(:I, 3) = 1, 20.125, 0), :T, :S, 'N'); "
                    "I = I + 1; END END")
                    .arg(bas)
                    .arg(son)
                    .arg(kCariler));
        }
        // The cash customer's book: every cash sale's two rows.
        c.execute(QStringLiteral(
                      "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                      "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, ACIKLAMA, BORC, ALACAK, TARIH, "
                      "TURU) VALUES (%2 + :I, 0, IIF(MOD(:I, 2) = 0, 'BORÇ', 'ALACAK'), 'NAKİT SATIŞ', "
                      "IIF(MOD(:I, 2) = 0, 25, 0), IIF(MOD(:I, 2) = 0, 0, 25), "
                      "DATEADD(-MOD(:I, 365) DAY TO CURRENT_DATE), 'N'); I = I + 1; END END")
                      .arg(kNakitHareketleri)
                      .arg(kHareketler));
        // 500,000 + 40,000 + 1, the first id after both loads.
        c.execute(QStringLiteral("ALTER SEQUENCE GEN_CARI_HAREKET_ID RESTART WITH %1")
                      .arg(kHareketler + kNakitHareketleri + 1));
        // The highest stock movement id used is 3 × 500,000 + 2, because I = 500,000 is a multiple
        // of ten, so the generator restarts one past it.
        c.execute(
            QStringLiteral("ALTER SEQUENCE GEN_STOK_HAREKET_ID RESTART WITH %1").arg(3 * kHareketler + 3));
        // Sale ids equal the movement id I, whose highest value is 500,000.
        c.execute(QStringLiteral("ALTER SEQUENCE GEN_SATIS_ID RESTART WITH %1").arg(kHareketler + 1));
        // Turned back on before any benchmark runs, so postings made by the benchmarks go through
        // it.
        c.execute(QStringLiteral("ALTER TRIGGER CARI_HAREKET_CARI_FARKI ACTIVE"));
        // BORC sums only BORÇ rows and ALACAK sums only ALACAK rows for each customer. COALESCE
        // gives 0 to customers with no movements.
        c.execute(
            QStringLiteral("UPDATE CARI SET BORC=(SELECT COALESCE(SUM(BORC),0) FROM CARI_HAREKET H WHERE "
                           "H.CARI_ID=CARI.CARI_ID AND "
                           "H.TIPI='BORÇ'), ALACAK=(SELECT COALESCE(SUM(ALACAK),0) FROM CARI_HAREKET H WHERE "
                           "H.CARI_ID=CARI.CARI_ID AND H.TIPI='ALACAK')"));
        // A separate statement, because it needs the BORC and ALACAK that the previous update has
        // just written.
        c.execute(QStringLiteral("UPDATE CARI SET BAKIYE=BORC-ALACAK"));
        fprintf(stderr, "veri: %d cari, %d hareket, %.1f s\n", kCariler + 1, kHareketler + kNakitHareketleri,
                double(t.elapsed()) / 1000.0);
        return true;
    }();
    // The static's initialisation is what forces the load; the flag itself is never read.
    Q_UNUSED(dolu);
    return h;
}

// Wall time of one call to f in microseconds, from the monotonic steady_clock.
template <class F> double timeUs(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// Sorts the samples and picks by nearest rank: index floor(q × n), clamped to n − 1. With 10
// samples the median is element 5 and p99 is element 9. With no samples no counters are set.
void report(benchmark::State& state, std::vector<double>& us)
{
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    auto at = [&](double q) {
        return us[std::min(us.size() - 1, static_cast<std::size_t>(q * double(us.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

// Each benchmark opens its own data module on the shared database. dm is declared first, so it
// exists when yetki is constructed from it. Permissions are loaded only after the database is
// open.
struct Ortam
{
    TDM dm;
    Yetki yetki{dm};
    SecilenCari secilen;
    Ortam()
    {
        dm.openDatabase(home().params);
        yetki.yukle(QStringLiteral("0"));
    }
};

// The caller owns the returned model; the bare benchmarks hold it in a unique_ptr.
SayfaliModel* cariTablosu(db::Connection& c)
{
    return CariIslemleri::liste(c);
}

// Opening the customer list until it is painted.
void BM_ListeAcEkran(benchmark::State& state)
{
    Ortam o;
    std::vector<double> us;
    for (auto _ : state) {
        const double t = timeUs([&] {
            // The form is built, shown, run through one event pass, grabbed and destroyed inside
            // the timed lambda, so construction and teardown count as well.
            TCariForm f(o.dm, o.yetki, o.secilen);
            f.show();
            QApplication::processEvents();
            benchmark::DoNotOptimize(f.grab());
        });
        // With UseManualTime this measured time is the iteration's reported time. The vector keeps
        // every sample for the percentiles.
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
    }
    report(state, us);
}
BENCHMARK(BM_ListeAcEkran)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ListeAcCiplak(benchmark::State& state)
{
    Ortam o;
    std::unique_ptr<SayfaliModel> t(cariTablosu(o.dm.connection()));
    std::vector<double> us;
    for (auto _ : state) {
        // An empty condition and no parameters reopen the whole list with the same model, so there
        // is no window cost.
        const double s = timeUs([&] { t->ac(QString(), {}); });
        state.SetIterationTime(s / 1e6);
        us.push_back(s);
    }
    report(state, us);
}
BENCHMARK(BM_ListeAcCiplak)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ten search texts cycled in order, including Turkish letters. "x" appears in none of the seeded
// names.
const QStringList kTuslar = {QStringLiteral("a"),  QStringLiteral("ah"), QStringLiteral("ahm"),
                             QStringLiteral("ş"),  QStringLiteral("şü"), QStringLiteral("i"),
                             QStringLiteral("is"), QStringLiteral("ç"),  QStringLiteral("x"),
                             QStringLiteral("b")};

// One keystroke in the name box: the search, the count and the grid painted.
void BM_AramaTusuEkran(benchmark::State& state)
{
    Ortam o;
    // The form is opened once outside the loop, so each iteration times only the text change, its
    // event pass and the paint.
    TCariForm f(o.dm, o.yetki, o.secilen);
    f.show();
    QApplication::processEvents();
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        const QString metin = kTuslar[i++ % kTuslar.size()];
        const double t = timeUs([&] {
            // Replaces the whole text each time rather than appending one character, so
            // consecutive iterations do not narrow one another's results.
            f.cxTextEdit2->setText(metin);
            QApplication::processEvents();
            benchmark::DoNotOptimize(f.grab());
        });
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
    }
    report(state, us);
}
BENCHMARK(BM_AramaTusuEkran)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AramaTusuCiplak(benchmark::State& state)
{
    Ortam o;
    std::unique_ptr<SayfaliModel> t(cariTablosu(o.dm.connection()));
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        // The condition and parameters are built outside the timing; only the model's reopen is
        // measured.
        const CariIslemleri::Arama a =
            CariIslemleri::arama(QStringLiteral("CARI_ADI"), kTuslar[i++ % kTuslar.size()]);
        const double s = timeUs([&] { t->ac(a.kosul, a.parametreler); });
        state.SetIterationTime(s / 1e6);
        us.push_back(s);
    }
    report(state, us);
}
BENCHMARK(BM_AramaTusuCiplak)->UseManualTime()->Unit(benchmark::kMillisecond);

// One customer's movements until painted: a typical customer (arg 1) and
// the cash customer with its 40,000 rows (arg 0).
void BM_HareketlerEkran(benchmark::State& state)
{
    Ortam o;
    // Arg 1 selects customer 4321 and arg 0 selects customer 0 with its 40,000 cash rows.
    const qint64 cari = state.range(0) ? kOrnekCari : 0;
    std::vector<double> us;
    for (auto _ : state) {
        const double t = timeUs([&] {
            TCRHarForm f(o.dm, o.yetki, cari);
            f.show();
            QApplication::processEvents();
            benchmark::DoNotOptimize(f.grab());
        });
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
    }
    report(state, us);
}
BENCHMARK(BM_HareketlerEkran)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HareketlerCiplak(benchmark::State& state)
{
    Ortam o;
    const qint64 cari = state.range(0) ? kOrnekCari : 0;
    // Movements of the customer ordered by TARIH and keyed by HAREKET_ID, with BORC and ALACAK
    // totals, shown in 100-row pages.
    SayfaliModel::Tanim tanim;
    tanim.tablo = QStringLiteral("CARI_HAREKET");
    tanim.alanlar = QStringList{QStringLiteral("HAREKET_ID"), QStringLiteral("TARIH"), QStringLiteral("BORC"),
                                QStringLiteral("ALACAK"), QStringLiteral("SATIS_ID")};
    tanim.sira = QStringList{QStringLiteral("TARIH")};
    tanim.anahtar = QStringLiteral("HAREKET_ID");
    tanim.toplamlar = QStringList{QStringLiteral("BORC"), QStringLiteral("ALACAK")};
    SayfaliModel t(o.dm.connection(), tanim);
    t.setSayfaBoyu(100);
    t.setSutunlar({SayfaliModel::Sutun::tarih(QStringLiteral("TARIH"), QStringLiteral("Tarih"))});
    std::vector<double> us;
    for (auto _ : state) {
        // One parameter fills the single placeholder with the customer id.
        const double s = timeUs([&] { t.ac(QStringLiteral("CARI_ID=?"), {cari}); });
        state.SetIterationTime(s / 1e6);
        us.push_back(s);
    }
    report(state, us);
}
BENCHMARK(BM_HareketlerCiplak)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// The statement of a typical customer over all dates: its data, the
// template rendered, laid out on the 72 mm roll and painted into a PDF.
void BM_EkstreCikti(benchmark::State& state)
{
    Ortam o;
    // The form is built once. Each iteration loads the template, copies the form's report data
    // into it, prepares it and writes the PDF over the same temporary file, which is removed after
    // the loop.
    TCRHarForm f(o.dm, o.yetki, kOrnekCari);
    const QString pdf = QDir::tempPath() + QStringLiteral("/meltana_ekstre_bench.pdf");
    std::vector<double> us;
    for (auto _ : state) {
        const double t = timeUs([&] {
            Rapor r;
            r.yukle(nullptr, QStringLiteral("CREkstra"));
            r.veri() = f.raporVerisi();
            r.hazirla(nullptr);
            RaporCikti::pdf(nullptr, r, pdf);
        });
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
    }
    QFile::remove(pdf);
    report(state, us);
}
BENCHMARK(BM_EkstreCikti)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EkstreVerisiCiplak(benchmark::State& state)
{
    Ortam o;
    CariRaporlari::Ekstre e;
    e.cariId = kOrnekCari;
    std::vector<double> us;
    for (auto _ : state) {
        const double t =
            timeUs([&] { benchmark::DoNotOptimize(CariRaporlari::ekstreVerisi(o.dm.connection(), e)); });
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
    }
    report(state, us);
}
BENCHMARK(BM_EkstreVerisiCiplak)->UseManualTime()->Unit(benchmark::kMillisecond);

// Maintenance over all 20,001 customers, rounded (the window) and quick;
// its floor is BM_BakimTaban below.
void BM_Bakim(benchmark::State& state)
{
    // Arg 1 runs the rounded method and arg 0 the unrounded one. Iterations(1) makes a single run,
    // so t and adet hold that run's time and the count calistir returned.
    Ortam o;
    CariBakim b(o.dm.connection());
    int adet = 0;
    double t = 0;
    for (auto _ : state) {
        t = timeUs([&] {
            adet = b.calistir(state.range(0) ? CariBakim::Yontem::Yuvarlanmis
                                             : CariBakim::Yontem::Yuvarlanmamis);
        });
        state.SetIterationTime(t / 1e6);
    }
    // Time per customer. A count of 0 gives 0 instead of a division by zero.
    state.counters["cari_basina_us"] = adet ? t / adet : 0;
}
BENCHMARK(BM_Bakim)->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of a maintenance run: the sums of every customer's movements
// in one grouped read, nothing locked, nothing written.
void BM_BakimTaban(benchmark::State& state)
{
    Ortam o;
    double t = 0;
    qint64 n = 0;
    for (auto _ : state) {
        t = timeUs([&] {
            // Only a read transaction: no rows are locked or written.
            db::Transaction tx(o.dm.connection(), db::Transaction::Kind::Read);
            n = 0;
            o.dm.connection()
                .prepare(QStringLiteral(
                    "SELECT CARI_ID,SUM(IIF(TIPI='BORÇ',BORC,0)),SUM(IIF(TIPI='ALACAK',ALACAK,0)) "
                    "FROM CARI_HAREKET GROUP BY CARI_ID"))
                ->forEachRow(tx, {}, [&n](const QVector<QVariant>&) {
                    // One row per CARI_ID group, so n counts customers that have movements.
                    // Returning true keeps the row loop going.
                    ++n;
                    return true;
                });
        });
        state.SetIterationTime(t / 1e6);
    }
    state.counters["cari"] = double(n);
}
BENCHMARK(BM_BakimTaban)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Two tills posting sales on account to random customers: how long each
// posting takes with no maintenance running (the floor), then while a
// maintenance run goes over all customers; and the run's own time.
void BM_BakimKasalarla(benchmark::State& state)
{
    Ortam o;
    // Starts two till threads, each with its own connection, that keep posting until dur is set.
    // Each posting's time is appended to sureler in milliseconds.
    auto kasalar = [&](std::atomic<bool>& dur, std::vector<double>& sureler) {
        std::mutex kilit;
        std::vector<std::thread> is;
        for (int k = 0; k < 2; ++k)
            is.emplace_back([&, k] {
                db::Connection c;
                c.open(home().params);
                SatisKaydi kayit(c);
                // A fixed seed per till (1 and 78), so every run posts to the same sequence of
                // customers.
                std::mt19937 rng(quint32(k) * 77u + 1u);
                while (!dur.load()) {
                    SatisKaydi::Satis s;
                    s.tur = SatisKaydi::Tur::Veresiye;
                    // A customer from 1 to 20,000, with a code built the way the load built it,
                    // e.g. 42 gives C000042.
                    s.cariId = 1 + qint64(rng() % kCariler);
                    s.cariKodu = QStringLiteral("C%1").arg(s.cariId, 6, 10, QLatin1Char('0'));
                    SaleBasket::Line l;
                    l.URUN_ADI = QStringLiteral("ÇAY 1 KG");
                    l.BARKOD = QStringLiteral("8690000000017");
                    l.MIKTAR = 1;
                    l.FIYAT = 12.5;
                    l.TUTAR = 12.5;
                    s.satirlar << l;
                    s.genelToplam = 12.5;
                    const double t = timeUs([&] { kayit.kaydet(s); });
                    std::lock_guard<std::mutex> g(kilit);
                    sureler.push_back(t / 1000.0);
                }
            });
        return is;
    };
    // Takes the vector by value, so sorting does not reorder the caller's samples. q = 1.0 is
    // clamped to the last element, the maximum.
    auto yuzde = [](std::vector<double> v, double q) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
    };
    for (auto _ : state) {
        std::vector<double> taban, bakimda;
        {
            std::atomic<bool> dur{false};
            auto is = kasalar(dur, taban);
            // Floor phase: the tills post for three seconds with no maintenance running.
            QThread::msleep(3000);
            dur = true;
            for (auto& t : is)
                t.join();
        }
        double bakim = 0;
        {
            std::atomic<bool> dur{false};
            auto is = kasalar(dur, bakimda);
            // Maintenance runs on the benchmark's own connection while the tills keep posting. The
            // tills are stopped only when it returns, so the bakimda samples span the whole run.
            CariBakim b(o.dm.connection());
            bakim = timeUs([&] { b.calistir(CariBakim::Yontem::Yuvarlanmis); });
            dur = true;
            for (auto& t : is)
                t.join();
        }
        // The iteration's time is the maintenance run alone; the tills' figures go to counters.
        state.SetIterationTime(bakim / 1e6);
        state.counters["satis_p50_ms"] = yuzde(taban, 0.5);
        state.counters["satis_p99_ms"] = yuzde(taban, 0.99);
        state.counters["bakimda_p50_ms"] = yuzde(bakimda, 0.5);
        state.counters["bakimda_p99_ms"] = yuzde(bakimda, 0.99);
        state.counters["bakimda_enuzun_ms"] = yuzde(bakimda, 1.0);
        // How many times the p99 posting grows under maintenance; 0 if the floor phase has no
        // samples.
        state.counters["p99_orani"] = yuzde(taban, 0.99) > 0 ? yuzde(bakimda, 0.99) / yuzde(taban, 0.99) : 0;
        state.counters["bakimda_satis"] = double(bakimda.size());
    }
}
BENCHMARK(BM_BakimKasalarla)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Drops Qt warnings about propagateSizeHints and prints every other message to stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtWarningMsg && msg.contains(QLatin1String("propagateSizeHints"))) return;
        fprintf(stderr, "%s\n", qPrintable(msg));
    });
    // Defaults to the offscreen platform so windows can be shown and grabbed without a display; a
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Turkish number and date formatting for every widget and report.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The one-off load runs here, before the benchmarks, and prints its own time.
    home();
    benchmark::Initialize(&argc, argv);
    // An unrecognised argument ends the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
