// The product reports over a large shop, as the person waits for them: the
// time until the first page is laid out (the preview shows it then), the
// time until the last page, the time until the PDF of all pages is written,
// and the peak memory of the process, for "urunliste" and "envanter", with
// the rows laid out directly (arg 1) and through a text document per page
// (arg 0). Beside it, the floor: the same rows read bare through the data
// layer, nothing rendered; each figure per row and as a ratio to the floor.
// Products: 100,000 by default; MELTANA_BENCH_URUN sets another count
// (1000000 for the large shop).
#include "data/DatabaseSetup.h"
#include "data/FbConnection.h"
#include "print/Rapor.h"
#include "print/RaporAkisi.h"
#include "print/UrunRaporu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

int urunSayisi()
{
    const int n = qEnvironmentVariableIntValue("MELTANA_BENCH_URUN");
    return n > 0 ? n : 100000;
}

struct Veritabani
{
    QTemporaryDir dir;
    db::ConnectParams params;
    Veritabani()
    {
        params.database = dir.path() + QStringLiteral("/rapor.fdb");
        DatabaseSetup::create(params, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        db::Connection c;
        c.open(params);
        c.execute(
            QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
                           "WHILE (I < N) DO BEGIN "
                           "INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, "
                           "BIRIM, MEVCUT) VALUES (GEN_ID(GEN_STOK_ID, 1), 8690000000000 + :I, "
                           "'ÜRÜN ' || :I, 7.5, 9.75, 8, 'ADET', 100); I = I + 1; END END"),
            {urunSayisi()});
    }
};

Veritabani& vt()
{
    static Veritabani v;
    return v;
}

double tepeMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& s : f.readAll().split('\n'))
        if (s.startsWith("VmHWM:")) return s.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Seconds to read the rows bare, measured once and kept for the ratios.
double tabanSaniye()
{
    static const double t = [] {
        const auto t0 = std::chrono::steady_clock::now();
        db::Connection c;
        c.open(vt().params);
        db::Transaction tx(c, db::Transaction::Kind::Read);
        c.prepare(QStringLiteral("SELECT * FROM STOK ORDER BY STOK_ADI, STOK_ID"))
            ->forEachRow(tx, {}, [](const QVector<QVariant>&) { return true; });
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }();
    return t;
}

void BM_UrunRaporu(benchmark::State& state, const char* sablon)
{
    using Saat = std::chrono::steady_clock;
    const double taban = tabanSaniye();
    for (auto _ : state) {
        Rapor r;
        if (!r.dosyadanYukle(nullptr,
                             QStringLiteral(MELTANA_RAPORLAR "/%1.html").arg(QLatin1String(sablon)))) {
            state.SkipWithError("şablon yok");
            return;
        }
        r.veri() = UrunRaporu::degiskenler(2);
        RaporAkisi a(r, UrunRaporu::kaynak(vt().params));
        a.setDogrudan(state.range(0) != 0);
        if (!a.hazirla()) {
            state.SkipWithError("şablon dizilemiyor");
            return;
        }
        double ilk = -1;
        const auto t0 = Saat::now();
        QObject::connect(
            &a, &RaporAkisi::sayfaHazir, &a,
            [&](int) {
                if (ilk < 0) ilk = std::chrono::duration<double>(Saat::now() - t0).count();
            },
            Qt::DirectConnection);
        a.baslat();
        a.bekle();
        const double son = std::chrono::duration<double>(Saat::now() - t0).count();
        // Then every page painted into a PDF file, as "PDF" in the preview does.
        const QString yol = QDir::tempPath() + QStringLiteral("/meltana_bench_rapor.pdf");
        {
            QPrinter pr(QPrinter::HighResolution);
            pr.setOutputFormat(QPrinter::PdfFormat);
            pr.setOutputFileName(yol);
            a.ciz(pr);
        }
        const double pdf = std::chrono::duration<double>(Saat::now() - t0).count();
        QFile::remove(yol);
        const double satir = std::max(1.0, double(a.satirSayisi()));
        state.SetIterationTime(pdf);
        state.counters["direct"] = a.dogrudan() ? 1 : 0;
        state.counters["first_page_s"] = ilk;
        state.counters["last_page_s"] = son;
        state.counters["pdf_written_s"] = pdf;
        state.counters["layout_ms_row"] = son * 1000.0 / satir;
        state.counters["pdf_ms_row"] = pdf * 1000.0 / satir;
        state.counters["floor_s"] = taban;
        state.counters["pdf_vs_floor"] = taban > 0 ? pdf / taban : 0;
        state.counters["pages"] = a.sayfaSayisi();
        state.counters["rows"] = double(a.satirSayisi());
    }
    state.counters["peak_rss_mb"] = tepeMb();
}
BENCHMARK_CAPTURE(BM_UrunRaporu, urunliste, "urunliste")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_UrunRaporu, envanter, "envanter")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The rows alone, read and converted, nothing rendered.
void BM_SatirlarCiplak(benchmark::State& state)
{
    for (auto _ : state) {
        db::Connection c;
        c.open(vt().params);
        db::Transaction tx(c, db::Transaction::Kind::Read);
        qint64 n = 0;
        c.prepare(QStringLiteral("SELECT * FROM STOK ORDER BY STOK_ADI, STOK_ID"))
            ->forEachRow(tx, {}, [&n](const QVector<QVariant>&) {
                ++n;
                return true;
            });
        state.counters["rows"] = double(n);
    }
}
BENCHMARK(BM_SatirlarCiplak)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    vt();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
