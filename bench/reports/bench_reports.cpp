// The reports over a year of history (bench/gecmis: about 1,000,000 stock
// movements and 500,000 account movements over 100,000 products, three
// tills, every payment mode; MELTANA_BENCH_OLCEK scales it down). Each report
// is timed for one day, one month and the whole year:
//  - Ekran: through its screen, from the button press until the grid or
//    table is painted (the event loop run, the viewport repainted);
//  - Yalin: the same statements sent bare through the data layer;
// and the sales and turnover lists also as one full read of every row
// (HepsiBirden), which is what a list without pages would cost.
#include "SatisGecmisi.h"
#include "data/DmUnit.h"
#include "data/Query.h"
#include "reports/CiroRaporUnit.h"
#include "reports/CiroRaporu.h"
#include "reports/CokSatanUnit.h"
#include "reports/CokSatanlar.h"
#include "reports/SatOzetUnit.h"
#include "reports/SatRaporUnit.h"
#include "reports/SatisOzeti.h"
#include "data/SayfaliModel.h"
#include "ui/MesajKaydi.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Builds the year of history once, or finds it in the cache, and prints its size, its outcome and
// its row counts to stderr. The progress lines from making it are indented under the first line.
// Any db::DbError from SatisGecmisi::hazirla escapes from here.
const SatisGecmisi::Bilgi& gecmis()
{
    // The static lambda runs only on the first call. main calls this before any benchmark, so
    // minutes spent making the history never fall inside a timed loop.
    static const SatisGecmisi::Bilgi b = [] {
        const SatisGecmisi::Olcu o = SatisGecmisi::Olcu::ortamdan();
        std::fprintf(stderr, "Geçmiş: %d ürün, günde %d satır, %d gün, %d kasa (%s)\n", o.urunSayisi,
                     o.gunlukSatir, o.gunSayisi, o.kasaSayisi, qPrintable(o.dosyaAdi()));
        const SatisGecmisi::Bilgi g =
            SatisGecmisi::hazirla(o, [](const QString& s) { std::fprintf(stderr, "  %s\n", qPrintable(s)); });
        if (g.onbellekten)
            std::fprintf(stderr, "Geçmiş önbellekten: %s\n", qPrintable(g.params.database));
        else
            std::fprintf(stderr, "Geçmiş %.0f saniyede üretildi: %s\n", g.uretimSaniyesi,
                         qPrintable(g.params.database));
        std::fprintf(stderr, "  %lld stok hareketi, %lld cari hareket, %lld satış başlığı, %lld ürün\n",
                     g.stokHareket, g.cariHareket, g.satis, g.urun);
        return g;
    }();
    return b;
}

TDM& dm()
{
    // One TDM opened on the history database serves every benchmark. Screens and bare queries
    // therefore share its connection and any cache it warms. It is allocated once and kept for the
    // whole process.
    static TDM* d = [] {
        auto* x = new TDM;
        x->openDatabase(gecmis().params);
        return x;
    }();
    return *d;
}

// Range 0: a day, 1: a month, 2: the year.
QPair<QDate, QDate> aralik(int r)
{
    const QDate ilk = gecmis().ilkGun;
    switch (r) {
    case 0:
        // With ilkGun 2025-01-01, the day case is addMonths(5) → 2025-06-01, plus 14 days →
        // 2025-06-15, as both ends.
        return {ilk.addMonths(5).addDays(14), ilk.addMonths(5).addDays(14)};
    case 1:
        // Month case: 2025-06-01 to addMonths(6) minus one day → 2025-06-30, both ends inclusive
        // in the queries.
        return {ilk.addMonths(5), ilk.addMonths(6).addDays(-1)};
    default:
        // Any range other than 0 or 1 takes the whole history, for example 2025-01-01 to
        // 2025-12-31 for 365 days.
        return {ilk, gecmis().sonGun};
    }
}

QString metin(const QDate& d)
{
    // The text typed into the screens' date edits, for example 15.06.2025.
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

void adlandir(benchmark::State& state)
{
    // Indexed by range(0), so it holds only for benchmarks registered over 0..2.
    // BM_Ciro_SonrakiSayfa takes 1 and 50 and does not call this.
    static const char* adlar[] = {"gun", "ay", "yil"};
    state.SetLabel(adlar[state.range(0)]);
}

void boya(QWidget& w, QWidget* alan)
{
    // Pending events run first, so work queued by the click lands before painting. The two repaint
    // calls then paint at once, inside the timed loop, instead of in a later update.
    QCoreApplication::processEvents();
    alan->repaint();
    w.repaint();
}

// ---------------------------------------------------------------- sales list

void BM_SatisListesi_Ekran(benchmark::State& state)
{
    adlandir(state);
    // Collects the messages the screen raises while this runs. Any recorded message turns the run
    // into an error carrying the last text.
    MesajKaydi kayit;
    TSatRapor f(dm());
    f.resize(960, 600);
    f.show();
    // The first show, layout and paint happen before timing, so the loop measures only filtering
    // and repainting.
    QCoreApplication::processEvents();
    const auto [bas, bit] = aralik(int(state.range(0)));
    f.BasTarihEd->setText(metin(bas));
    f.BitTarihEd->setText(metin(bit));
    for (auto _ : state) {
        // Each click runs the screen's filter for the same dates again. The row counter reads the
        // model as the last iteration left it.
        f.SuzBtn->click();
        boya(f, f.Grid->viewport());
    }
    state.counters["satir"] = double(f.model()->rowCount());
    if (kayit.sayi()) state.SkipWithError(qPrintable(kayit.sonMetin()));
}

void BM_SatisListesi_Yalin(benchmark::State& state)
{
    adlandir(state);
    db::Connection& c = dm().connection();
    const auto [bas, bit] = aralik(int(state.range(0)));
    // Same parameters for both statements: rows with ACIKLAMA 'ÜRÜN ALIŞ' are left out, and TARIH
    // falls in [bas, bit].
    const QVariantList p{QStringLiteral("ÜRÜN ALIŞ"), bas, bit};
    for (auto _ : state) {
        // The first 200 rows in list order plus the grand total, the two statements a paged list
        // needs for its first screen.
        benchmark::DoNotOptimize(
            c.query(QStringLiteral("SELECT FIRST 200 SATIS_ID, TARIH, CARI_KODU, CARI_ADI, "
                                   "GENEL_TOPLAM, ACIKLAMA FROM SATIS WHERE ACIKLAMA<>? "
                                   "AND TARIH>=? AND TARIH<=? ORDER BY TARIH, SATIS_ID"),
                    p));
        benchmark::DoNotOptimize(c.query(
            QStringLiteral("SELECT SUM(GENEL_TOPLAM) FROM SATIS WHERE ACIKLAMA<>? AND TARIH>=? AND TARIH<=?"),
            p));
    }
}

void BM_SatisListesi_HepsiBirden(benchmark::State& state)
{
    adlandir(state);
    db::Connection& c = dm().connection();
    const auto [bas, bit] = aralik(int(state.range(0)));
    qint64 n = 0;
    for (auto _ : state) {
        const db::ResultSet rs =
            c.query(QStringLiteral("SELECT * FROM SATIS WHERE ACIKLAMA<>? AND TARIH>=? AND "
                                   "TARIH<=? ORDER BY TARIH, SATIS_ID"),
                    {QStringLiteral("ÜRÜN ALIŞ"), bas, bit});
        // Every row of the range is fetched into memory. n keeps the count from the last
        // iteration.
        n = rs.rows.size();
    }
    state.counters["satir"] = double(n);
}

// ------------------------------------------------------------- turnover list

void BM_Ciro_Ekran(benchmark::State& state)
{
    adlandir(state);
    MesajKaydi kayit;
    TCiroRapor f(dm(), 2);
    f.resize(980, 600);
    f.show();
    QCoreApplication::processEvents();
    const auto [bas, bit] = aralik(int(state.range(0)));
    f.BasTarihEd->setText(metin(bas));
    f.BitTarihEd->setText(metin(bit));
    for (auto _ : state) {
        f.SuzBtn->click();
        boya(f, f.Grid->viewport());
    }
    state.counters["satir"] = double(f.model()->rowCount());
    if (kayit.sayi()) state.SkipWithError(qPrintable(kayit.sonMetin()));
}

void BM_Ciro_Yalin(benchmark::State& state)
{
    adlandir(state);
    db::Connection& c = dm().connection();
    const auto [bas, bit] = aralik(int(state.range(0)));
    // The same three parameters bind both statements: HAREKET_TIPI 'C' and the inclusive date
    // range.
    const QVariantList p{QStringLiteral("C"), bas, bit};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            c.query(QStringLiteral("SELECT FIRST 200 HAREKET_ID, TARIH, BARKOD, STOK_ADI, "
                                   "MIKTAR, AL_FIYAT, SAT_FIYAT FROM STOK_HAREKET WHERE "
                                   "HAREKET_TIPI=? AND TARIH>=? AND TARIH<=? "
                                   "ORDER BY TARIH, HAREKET_ID"),
                    p));
        // Both totals come from one scan: purchase value and sale value as MIKTAR times each
        // price.
        benchmark::DoNotOptimize(
            c.query(QStringLiteral("SELECT SUM(MIKTAR * AL_FIYAT), SUM(MIKTAR * SAT_FIYAT) "
                                   "FROM STOK_HAREKET WHERE HAREKET_TIPI=? AND TARIH>=? "
                                   "AND TARIH<=?"),
                    p));
    }
}

// One more page of the year's turnover list, deep in the list (as the grid
// asks for it when scrolled to its end): each page continues after the last
// row read and costs what the first one costs.
void BM_Ciro_SonrakiSayfa(benchmark::State& state)
{
    // The whole year's list, then range(0) pages fetched untimed, so the timed fetch is page
    // range(0)+1.
    std::unique_ptr<SayfaliModel> m(CiroRaporu::model(dm().connection(), 2));
    const auto [bas, bit] = aralik(2);
    CiroRaporu::ac(*m, bas, bit);
    for (int i = 0; i < state.range(0); ++i)
        m->fetchMore({});
    for (auto _ : state) {
        // Only this fetch is timed. The list is then reopened and brought back to the same depth
        // untimed, so every iteration measures a page at equal depth.
        m->fetchMore({});
        state.PauseTiming();
        CiroRaporu::ac(*m, bas, bit);
        for (int i = 0; i < state.range(0); ++i)
            m->fetchMore({});
        state.ResumeTiming();
    }
    // The rows read before the timed page, for example 50 pages times sayfaBoyu().
    state.counters["onceki_satir"] = double(state.range(0) * m->sayfaBoyu());
}

void BM_Ciro_HepsiBirden(benchmark::State& state)
{
    adlandir(state);
    db::Connection& c = dm().connection();
    const auto [bas, bit] = aralik(int(state.range(0)));
    qint64 n = 0;
    for (auto _ : state) {
        const db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM STOK_HAREKET WHERE HAREKET_TIPI=? AND "
                                                        "TARIH>=? AND TARIH<=?"),
                                         {QStringLiteral("C"), bas, bit});
        n = rs.rows.size();
    }
    state.counters["satir"] = double(n);
}

// ------------------------------------------------------------ period summary

void BM_Ozet_Ekran(benchmark::State& state)
{
    adlandir(state);
    MesajKaydi kayit;
    TSatOzetForm f(dm());
    f.show();
    QCoreApplication::processEvents();
    const auto [bas, bit] = aralik(int(state.range(0)));
    f.BasTarihEd->setText(metin(bas));
    f.BitTarihEd->setText(metin(bit));
    for (auto _ : state) {
        f.OzetleBtn->click();
        boya(f, f.OzetGrid->viewport());
    }
    if (kayit.sayi()) state.SkipWithError(qPrintable(kayit.sonMetin()));
}

void BM_Ozet_Yalin(benchmark::State& state)
{
    adlandir(state);
    // SatisOzeti::hesapla works through a Query on the shared connection, without the screen.
    Query q(dm().connection());
    const auto [bas, bit] = aralik(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SatisOzeti::hesapla(q, bas, bit));
}

// The nine sums one query each, as the summary was first laid out.
void BM_Ozet_DokuzSorgu(benchmark::State& state)
{
    adlandir(state);
    db::Connection& c = dm().connection();
    const auto [bas, bit] = aralik(int(state.range(0)));
    // %1 selects the summed column, ALACAK or BORC. The three ACIKLAMA parameters are the
    // descriptions left out of that sum.
    const QString cari =
        QStringLiteral("SELECT SUM(%1) AS TOPLAM FROM CARI_HAREKET WHERE TARIH>=? AND TARIH<=? "
                       "AND TURU=? AND ACIKLAMA<>? AND ACIKLAMA<>? AND ACIKLAMA<>?");
    const QString satis = QStringLiteral(
        "SELECT SUM(GENEL_TOPLAM) AS TOPLAM FROM SATIS WHERE TARIH>=? AND TARIH<=? AND TIPI=?");
    const QString a = QStringLiteral("ÜRÜN ALIŞ"), n = QStringLiteral("NAKİT SATIŞ"),
                  p = QStringLiteral("PARÇA TAHSİLATLI SATIŞ"), k = QStringLiteral("KREDİ KARTLI SATIŞ");
    for (auto _ : state) {
        // Four account sums, collections and debts, each split by TURU N and K, with different
        // descriptions left out.
        c.query(cari.arg(QStringLiteral("ALACAK")), {bas, bit, QStringLiteral("N"), a, a, a});
        c.query(cari.arg(QStringLiteral("ALACAK")), {bas, bit, QStringLiteral("K"), a, a, a});
        c.query(cari.arg(QStringLiteral("BORC")), {bas, bit, QStringLiteral("N"), n, p, p});
        c.query(cari.arg(QStringLiteral("BORC")), {bas, bit, QStringLiteral("K"), n, p, k});
        // Five sale totals, one per TIPI, which makes nine statements per iteration.
        for (const char* t : {"N", "K", "V", "P", "A"})
            c.query(satis, {bas, bit, QString::fromLatin1(t)});
    }
}

// --------------------------------------------------------------- best sellers

void BM_CokSatan_Ekran(benchmark::State& state)
{
    adlandir(state);
    MesajKaydi kayit;
    TCokSatanForm f(dm());
    f.show();
    QCoreApplication::processEvents();
    const auto [bas, bit] = aralik(int(state.range(0)));
    f.BasTarihEd->setText(metin(bas));
    f.BitTarihEd->setText(metin(bit));
    // 50 entries, the same count passed to CokSatanlar::params in the bare variant.
    f.SayiEd->setValue(50);
    for (auto _ : state) {
        f.HazirlaBtn->click();
        boya(f, f.Grid->viewport());
    }
    if (kayit.sayi()) state.SkipWithError(qPrintable(kayit.sonMetin()));
    // Closes the dialog before the form is destroyed.
    f.reject();
}

void BM_CokSatan_Yalin(benchmark::State& state)
{
    adlandir(state);
    db::Connection& c = dm().connection();
    const auto [bas, bit] = aralik(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.query(CokSatanlar::sql(), CokSatanlar::params(50, bas, bit)));
}

// Each benchmark is registered for ranges 0, 1 and 2 (day, month, year), with three fixed
// iterations reported in milliseconds.
#define ARALIKLAR(b) BENCHMARK(b)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond)
ARALIKLAR(BM_SatisListesi_Ekran);
ARALIKLAR(BM_SatisListesi_Yalin);
ARALIKLAR(BM_SatisListesi_HepsiBirden);
ARALIKLAR(BM_Ciro_Ekran);
ARALIKLAR(BM_Ciro_Yalin);
ARALIKLAR(BM_Ciro_HepsiBirden);
// The timed page comes after 1 page and after 50 pages.
BENCHMARK(BM_Ciro_SonrakiSayfa)->Arg(1)->Arg(50)->Iterations(3)->Unit(benchmark::kMillisecond);
ARALIKLAR(BM_Ozet_Ekran);
ARALIKLAR(BM_Ozet_Yalin);
ARALIKLAR(BM_Ozet_DokuzSorgu);
ARALIKLAR(BM_CokSatan_Ekran);
ARALIKLAR(BM_CokSatan_Yalin);

} // namespace

int main(int argc, char** argv)
{
    // Without a display the widgets render offscreen, unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Locale-dependent parsing and formatting in the screens follow Turkish rules, as in the
    // program.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    benchmark::Initialize(&argc, argv);
    gecmis(); // made (or found) before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
