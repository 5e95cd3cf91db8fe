// The statement "CREkstra" of a long account on the 72 mm roll, read and
// laid out row by row as the preview does (RaporAkisi), then painted into
// a PDF: the time until the first strip shows, until the whole roll is laid
// out, and the peak memory each step adds, for an account of 4,000 and one
// of 40,000 movements (the cash customer's year; MELTANA_BENCH_HAREKET sets
// the larger count). The memory of the layout must not grow with the rows:
// both accounts should show about the same peak above the floor, the same
// select read bare (BM_EkstreCiplak).
#include "BenchHome.h"
#include "accounts/CariRaporlari.h"
#include "print/Rapor.h"
#include "print/RaporAkisi.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

int buyukHesap()
{
    const int n = qEnvironmentVariableIntValue("MELTANA_BENCH_HAREKET");
    return n > 0 ? n : 40000;
}

// Customer 1 has 4,000 movements, customer 2 the large count; every tenth a
// sale on account with three lines.
BenchHome& home()
{
    static BenchHome h(0);
    static const bool dolu = [] {
        db::Connection c;
        c.open(h.params);
        c.execute(QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, BORC, ALACAK, BAKIYE) "
                                 "VALUES (1, 'K1', 'KISA HESAP', 0, 0, 0)"));
        c.execute(QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, BORC, ALACAK, BAKIYE) "
                                 "VALUES (2, 'U1', 'UZUN HESAP', 0, 0, 0)"));
        for (const auto& [cari, adet] : {std::pair{1, 4000}, std::pair{2, buyukHesap()}})
            c.execute(
                QStringLiteral(
                    "EXECUTE BLOCK (C INTEGER = ?, N INTEGER = ?) AS DECLARE I INTEGER = 1; DECLARE S "
                    "BIGINT; DECLARE T DATE; BEGIN WHILE (I <= N) DO BEGIN "
                    "T = DATEADD(-MOD(N - I, 365) DAY TO CURRENT_DATE); S = NULL; "
                    "IF (MOD(I, 10) = 0) THEN BEGIN S = GEN_ID(GEN_SATIS_ID, 1); "
                    "INSERT INTO SATIS (SATIS_ID, CARI_ID, TARIH, GENEL_TOPLAM, TIPI) VALUES (:S, :C, :T, "
                    "36, "
                    "'V'); "
                    "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, "
                    "SAT_FIYAT, GENEL_TOPLAM, BARKOD, TARIH) VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), :S, "
                    "'ÇAY 1 KG', 'C', 1, 12, 12, '8690000000017', :T); "
                    "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, "
                    "SAT_FIYAT, GENEL_TOPLAM, BARKOD, TARIH) VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), :S, "
                    "'ŞEKER 5 KG', 'C', 1, 12, 12, '8690000000024', :T); "
                    "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, "
                    "SAT_FIYAT, GENEL_TOPLAM, BARKOD, TARIH) VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), :S, "
                    "'PEYNİR', 'C', 0.5, 24, 12, '8690000000031', :T); END "
                    "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, ACIKLAMA, BORC, ALACAK, TARIH, "
                    "SATIS_ID, TURU) VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), :C, "
                    "IIF(MOD(:I, 2) = 1, 'ALACAK', 'BORÇ'), IIF(:S IS NULL, 'NAKİT SATIŞ', 'VERESİYE "
                    "SATIŞ'), "
                    "IIF(MOD(:I, 2) = 1, 0, 36), IIF(MOD(:I, 2) = 1, 25, 0), :T, :S, 'N'); "
                    "I = I + 1; END END"),
                {cari, adet});
        return true;
    }();
    Q_UNUSED(dolu);
    return h;
}

// Resident memory now and its peak since the last reset, in MB.
double bellek(const char* alan)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& s : f.readAll().split('\n'))
        if (s.startsWith(alan))
            return s.mid(int(strlen(alan))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts a new peak from the present (Linux 4.0 and later).
void tepeSifirla()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void BM_EkstreRulo(benchmark::State& state)
{
    using Saat = std::chrono::steady_clock;
    const qint64 cari = state.range(0);
    home();
    for (auto _ : state) {
        Rapor r;
        if (!r.dosyadanYukle(nullptr, QStringLiteral(MELTANA_RAPORLAR "/CREkstra.html"))) {
            state.SkipWithError("şablon yok");
            return;
        }
        CariRaporlari::Ekstre e;
        e.cariId = cari;
        e.cariAdi = QStringLiteral("HESAP");
        r.veri() = CariRaporlari::ekstreDegiskenleri(e);
        RaporAkisi a(r, CariRaporlari::ekstreKaynagi(home().params, e));
        if (!a.hazirla()) {
            state.SkipWithError("şablon dizilemiyor");
            return;
        }
        const double taban = bellek("VmRSS:");
        tepeSifirla();
        double ilk = -1;
        const auto t0 = Saat::now();
        QEventLoop dongu;
        QObject::connect(&a, &RaporAkisi::sayfaHazir, &dongu, [&] {
            if (ilk < 0) ilk = std::chrono::duration<double>(Saat::now() - t0).count();
        });
        QObject::connect(&a, &RaporAkisi::tamamlandi, &dongu, &QEventLoop::quit, Qt::QueuedConnection);
        a.baslat();
        dongu.exec();
        a.bekle();
        const double son = std::chrono::duration<double>(Saat::now() - t0).count();
        const double dizmeTepe = bellek("VmHWM:") - taban;

        const QString pdf = QDir::tempPath() + QStringLiteral("/meltana_ekstre_bench.pdf");
        tepeSifirla();
        const double pdfTaban = bellek("VmRSS:");
        const auto p0 = Saat::now();
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            a.ciz(printer);
        }
        const double pdfSure = std::chrono::duration<double>(Saat::now() - p0).count();
        const double pdfTepe = bellek("VmHWM:") - pdfTaban;
        state.SetIterationTime(son);
        state.counters["hareket"] = double(a.satirSayisi());
        state.counters["ilk_parca_s"] = ilk;
        state.counters["rulo_m"] = a.ruloYuksekligi() / 1000.0;
        state.counters["dizme_tepe_mb"] = dizmeTepe;
        state.counters["pdf_s"] = pdfSure;
        state.counters["pdf_tepe_mb"] = pdfTepe;
        state.counters["pdf_mb"] = double(QFileInfo(pdf).size()) / 1e6;
        QFile::remove(pdf);
    }
}
BENCHMARK(BM_EkstreRulo)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The floor: the same select read bare on a connection of its own, nothing
// rendered; its peak is the database engine's (in this process when
// embedded: the sort of the joined rows), which the layout's peak includes.
void BM_EkstreCiplak(benchmark::State& state)
{
    using Saat = std::chrono::steady_clock;
    CariRaporlari::Ekstre e;
    e.cariId = state.range(0);
    const RaporAkisi::Kaynak k = CariRaporlari::ekstreKaynagi(home().params, e);
    for (auto _ : state) {
        const double taban = bellek("VmRSS:");
        tepeSifirla();
        const auto t0 = Saat::now();
        qint64 satir = 0;
        db::Connection c;
        c.open(k.baglanti);
        {
            db::Transaction tx(c, db::Transaction::Kind::Read);
            auto st = c.prepare(k.sql);
            st->forEachRow(tx, k.params, [&](const QVector<QVariant>&) {
                ++satir;
                return true;
            });
            tx.commit();
        }
        state.SetIterationTime(std::chrono::duration<double>(Saat::now() - t0).count());
        state.counters["satir"] = double(satir);
        state.counters["tepe_mb"] = bellek("VmHWM:") - taban;
    }
}
BENCHMARK(BM_EkstreCiplak)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
