// Scan to basket on the sales window among 100,000 products: the barcode
// line's Enter (product look-up, merge into its line or append, totals
// refresh with the grid, the VAT panel and the purchase-price strip) with
// baskets of 1, 50 and 200 lines, beside the bare look-up through the same
// data module. Each run reports the median and the 99th percentile of the
// single scans; bench_data's BM_LookupBare is the floor of the look-up itself.
#include "BenchHome.h"
#include "core/Settings.h"
#include "data/DmUnit.h"
#include "sales/SatisEkrani.h"
#include "sales/SatisGirisi.h"
#include "ui/Yetki.h"

#include <QApplication>
#include <QLocale>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kProducts = 100000;

BenchHome& home()
{
    static BenchHome h(kProducts);
    static const bool weighed = [] {
        // One weighed product, sold by labels beginning with its key 2700001.
        db::Connection c;
        c.open(h.params);
        c.execute(
            QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, "
                           "BIRIM, MEVCUT) VALUES (GEN_ID(GEN_STOK_ID, 1), '2700001000000', 'DOMATES', 15, "
                           "30, 1, 'KG', 0)"));
        return true;
    }();
    Q_UNUSED(weighed);
    return h;
}

QString barcode(int i)
{
    return QString::number(8690000000000LL + i % kProducts);
}

// Median and 99th percentile of the single timings, in microseconds.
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

template <class F> double timeUs(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

struct Screen
{
    TDM dm;
    Yetki yetki{dm};
    SatisEkrani ekran{dm, yetki};

    explicit Screen(int lines)
    {
        dm.openDatabase(home().params);
        ekran.ayarlariUygula(SalesSettings());
        ekran.resize(1280, 800);
        ekran.show();
        for (int i = 0; i < lines; ++i)
            ekran.barkodGir(barcode(1000 + i * 37));
    }
};

// A product already in the basket: look-up, its line's quantity raised, totals.
void BM_ScanMerge(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    Screen s(lines);
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        const QString code = barcode(1000 + (i++ % lines) * 37);
        const double t = timeUs([&] { s.ekran.barkodGir(code); });
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
    }
    if (s.ekran.basket().count() != lines) state.SkipWithError("basket size changed");
    report(state, us);
}
BENCHMARK(BM_ScanMerge)->Arg(1)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A product not in the basket: look-up, a new last line, totals. The line is
// taken off again outside the timing so the basket keeps its size.
void BM_ScanAppend(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    Screen s(lines - 1);
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        const QString code = barcode(50000 + i++);
        const double t = timeUs([&] { s.ekran.barkodGir(code); });
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
        s.ekran.basket().setCurrentRow(s.ekran.basket().count() - 1);
        s.ekran.basket().removeCurrent();
    }
    report(state, us);
}
BENCHMARK(BM_ScanAppend)->Arg(1)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A weighed label: the product found by its seven-character key, then by its
// base code, merged into its line.
void BM_ScanWeighed(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    Screen s(lines - 1);
    std::vector<double> us;
    for (auto _ : state) {
        const double t = timeUs([&] { s.ekran.barkodGir(QStringLiteral("2700001012505")); });
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
    }
    if (s.ekran.basket().count() != lines) state.SkipWithError("basket size changed");
    report(state, us);
}
BENCHMARK(BM_ScanWeighed)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The look-up alone, as the barcode line makes it.
void BM_LookupOnly(benchmark::State& state)
{
    TDM dm;
    dm.openDatabase(home().params);
    SatisGirisi giris(dm);
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        const QString code = barcode((i++ * 7919) % kProducts);
        bool found = false;
        const double t = timeUs([&] { found = giris.urunBul(code).has_value(); });
        if (!found) state.SkipWithError("not found");
        state.SetIterationTime(t / 1e6);
        us.push_back(t);
    }
    report(state, us);
}
BENCHMARK(BM_LookupOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform warns about every shown window; the figures are what counts here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtWarningMsg && msg.contains(QLatin1String("propagateSizeHints"))) return;
        fprintf(stderr, "%s\n", qPrintable(msg));
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    home();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
