// A 30-line receipt from F7 to the last byte handed to the printer:
//  - on a thermal printer as text (ESC/POS, PC857) and as a raster picture
//    of the page template, over TCP to a socat listener that throws the
//    bytes away; through the checkout panel, with the sending on its own
//    thread while the window's event loop runs;
//  - the same bytes made and sent bare (no panel, no event loop);
//  - today's page printing of the same receipt to a PDF queue of the
//    private test CUPS (CUPS_SERVER, scripts/cups.sh), until the job is
//    handed to CUPS.
#include "BenchHome.h"
#include "checkout/OdemePaneli.h"
#include "core/AppPaths.h"
#include "data/DmUnit.h"
#include "print/FisYazici.h"
#include "print/Rapor.h"
#include "print/RaporCikti.h"
#include "print/TermalCikis.h"
#include "print/TermalFis.h"
#include "print/TermalYazici.h"
#include "sales/SatisEkrani.h"
#include "ui/Yetki.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSatir = 30;

// A socat listener on a free loopback port that throws the bytes away.
quint16 dinleyici(QProcess& socat)
{
    QTcpServer bos;
    bos.listen(QHostAddress::LocalHost, 0);
    const quint16 port = bos.serverPort();
    bos.close();
    socat.start(QStringLiteral("socat"),
                {QStringLiteral("-u"),
                 QStringLiteral("TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr,fork").arg(port),
                 QStringLiteral("OPEN:/dev/null")});
    socat.waitForStarted();
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (s.waitForConnected(100)) break;
        QThread::msleep(20);
    }
    return port;
}

struct Ortam
{
    BenchHome home{kSatir};
    QByteArray eskiHome;
    TDM dm;
    std::unique_ptr<Yetki> yetki;
    std::unique_ptr<SatisEkrani> ekran;
    std::unique_ptr<OdemePaneli> panel;
    SalesSettings ayarlar;
    QProcess socat;
    QProcess socat2;
    QString metinYazici;
    QString resimYazici;

    Ortam()
    {
        qputenv("MELTANA_HOME", home.dir.path().toUtf8());
        const QDir kaynak(QStringLiteral(MELTANA_RAPORLAR));
        QDir().mkpath(AppPaths::reportsDir());
        for (const QString& f : kaynak.entryList(QDir::Files))
            QFile::copy(kaynak.filePath(f), AppPaths::reportsDir() + QLatin1Char('/') + f);

        metinYazici = QStringLiteral("escpos:127.0.0.1:%1").arg(dinleyici(socat));
        // A second printer that prints pictures of the page template.
        resimYazici = QStringLiteral("escpos:127.0.0.1:%1").arg(dinleyici(socat2));
        TermalYazici y = TermalYazici::coz(metinYazici);
        y.cekmece = true;
        y.kaydet();
        TermalYazici r = TermalYazici::coz(resimYazici);
        r.resim = true;
        r.kaydet();

        dm.openDatabase(home.params);
        yetki = std::make_unique<Yetki>(dm);
        yetki->yukle(QStringLiteral("0"));
        ekran = std::make_unique<SatisEkrani>(dm, *yetki);
        panel = std::make_unique<OdemePaneli>(dm, *ekran, *yetki);
        panel->setYazdirici([this](const FisBilgisi& f) {
            FisBilgisi fis = f;
            fis.magazaAdi = QStringLiteral("ÇİĞDEM ŞARKÜTERİ");
            fis.kasiyer = QStringLiteral("AYŞE");
            return FisYazici::yazdir(panel.get(), dm, ayarlar, fis, {});
        });
        for (int i = 0; i < kSatir; ++i)
            ekran->barkodGir(QString::number(8690000000000LL + i));
        ayarlar.onizleme = false;
        ayarlar.otoYaz = true;
    }
    ~Ortam()
    {
        panel.reset();
        ekran.reset();
        for (QProcess* p : {&socat, &socat2}) {
            p->terminate();
            p->waitForFinished();
        }
    }

    FisBilgisi fis() const
    {
        FisBilgisi f = panel->fisBilgisi();
        f.magazaAdi = QStringLiteral("ÇİĞDEM ŞARKÜTERİ");
        f.kasiyer = QStringLiteral("AYŞE");
        return f;
    }
};

Ortam& ortam()
{
    static Ortam o;
    return o;
}

void f7(benchmark::State& state, const QString& yazici)
{
    Ortam& o = ortam();
    o.ayarlar.yazici = yazici;
    for (auto _ : state) {
        if (!o.panel->fisYazdir()) state.SkipWithError("receipt not printed");
    }
}

void BM_F7ThermalText(benchmark::State& state)
{
    f7(state, ortam().metinYazici);
}
BENCHMARK(BM_F7ThermalText)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_F7ThermalRaster(benchmark::State& state)
{
    f7(state, ortam().resimYazici);
}
BENCHMARK(BM_F7ThermalRaster)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The receipt's bytes made and sent on the calling thread, nothing else.
void bare(benchmark::State& state, const QString& yazici)
{
    Ortam& o = ortam();
    const TermalYazici y = TermalYazici::oku(yazici);
    QFile f(TermalFis::metinSablonuYolu());
    f.open(QIODevice::ReadOnly);
    const QString sablon = QString::fromUtf8(f.readAll());
    for (auto _ : state) {
        Rapor rapor;
        rapor.yukle(nullptr, FisYazici::sablonAdi());
        rapor.veri() = o.fis().raporVerisi(2);
        rapor.hazirlaSessiz();
        const TermalFis::Baytlar b = TermalFis::hazirla(y, sablon, rapor, false);
        state.counters["bytes"] = double(b.veri.size());
        if (!TermalCikis::gonderBekle(y, b.veri).isEmpty()) state.SkipWithError("not sent");
    }
}

void BM_BareThermalText(benchmark::State& state)
{
    bare(state, ortam().metinYazici);
}
BENCHMARK(BM_BareThermalText)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BareThermalRaster(benchmark::State& state)
{
    bare(state, ortam().resimYazici);
}
BENCHMARK(BM_BareThermalRaster)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Today's page printing of the same receipt on a cups-pdf queue.
void BM_F7PageToPdfQueue(benchmark::State& state)
{
    const QStringList kuyruklar =
        qEnvironmentVariable("MELTANA_TEST_CUPS_PRINTERS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || kuyruklar.isEmpty()) {
        state.SkipWithError("no private CUPS test server (scripts/cups.sh)");
        for (auto _ : state) {
        }
        return;
    }
    f7(state, kuyruklar.first());
}
BENCHMARK(BM_F7PageToPdfQueue)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
