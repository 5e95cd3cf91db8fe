// Spreadsheets: importing 10,000 product rows with quantities from an .xlsx
// into a database of 100,000 products, through the import window (AKTAR
// pressed, the progress bar repainted, until the window is usable again)
// beside the same import done bare and the workbook read alone; and writing
// a 10,000-row export as .xls and .xlsx. Half of each sheet's rows are
// products the database has (price and count updated), half are new.
#include "BenchHome.h"
#include "data/DmUnit.h"
#include "sheet/SheetExport.h"
#include "sheet/SheetReader.h"
#include "stock/ExcelAktarim.h"
#include "stock/ExcelUnit.h"
#include "ui/MesajKaydi.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kProducts = 100000;
constexpr int kRows = 10000;

BenchHome& home()
{
    static BenchHome h(kProducts);
    return h;
}

TDM& dm()
{
    static TDM d;
    static const bool open = [] {
        d.openDatabase(home().params);
        return true;
    }();
    Q_UNUSED(open);
    return d;
}

QTemporaryDir& files()
{
    static QTemporaryDir d;
    return d;
}

// A sheet of kRows products: a heading, then existing and new barcodes in
// turn. Each run takes new barcodes for the new half.
QString sheetFile(int run)
{
    const QString path = files().filePath(QStringLiteral("urunler%1.xlsx").arg(run));
    QList<QVariantList> rows;
    for (int i = 0; i < kRows; ++i) {
        const qint64 barkod =
            i % 2 == 0 ? 8690000000000LL + (i * 7) % kProducts : 8680000000000LL + qint64(run) * kRows + i;
        rows.append({QString::number(barkod), QStringLiteral("ÜRÜN %1 ŞİŞE").arg(i), 5.5, 9.75 + run, 8,
                     QStringLiteral("ADET"), (i % 13) + 1});
    }
    QString error;
    if (!SheetExport::writeTable(path,
                                 {QStringLiteral("Barkod"), QStringLiteral("Stok Adı"),
                                  QStringLiteral("Alış"), QStringLiteral("Satış"), QStringLiteral("Kdv"),
                                  QStringLiteral("Birim"), QStringLiteral("Miktar")},
                                 rows, &error))
        fprintf(stderr, "%s\n", qPrintable(error));
    return path;
}

ExcelAktarim::Ayar ayar()
{
    ExcelAktarim::Ayar a;
    a.barkod = 0;
    a.stokAdi = 1;
    a.alisFiyati = 2;
    a.satisFiyati = 3;
    a.kdv = 4;
    a.birim = 5;
    a.miktar = 6;
    a.ilkSatir = 2;
    a.sonSatir = kRows + 1;
    a.satisGuncelle = true;
    return a;
}

int nextRun()
{
    static int run = 0;
    return ++run;
}

void report(benchmark::State& state)
{
    state.counters["rows_per_s"] =
        benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// What the cashier waits for: AKTAR in the window until it is usable again.
void BM_ImportWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = sheetFile(nextRun());
        TExcelForm f(dm());
        f.dosyaAc(path);
        f.BarkodCb->setCurrentIndex(1);
        f.StokAdiCb->setCurrentIndex(2);
        f.AlisCb->setCurrentIndex(3);
        f.SatisCb->setCurrentIndex(4);
        f.KdvCb->setCurrentIndex(5);
        f.BirimCb->setCurrentIndex(6);
        f.MiktarCb->setCurrentIndex(7);
        f.IlkSatirEd->setValue(2);
        f.show();
        QApplication::processEvents();
        MesajKaydi kayit(true);
        state.ResumeTiming();
        f.AktarBtn->click();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f.sonuc().hareket);
    }
    report(state);
}
BENCHMARK(BM_ImportWindow)->Iterations(2)->Unit(benchmark::kMillisecond);

// The same import bare: the logic on an already read sheet.
void BM_ImportBare(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SheetData sheet;
        QString error;
        SheetReader::read(sheetFile(nextRun()), &sheet, &error);
        state.ResumeTiming();
        const auto s = ExcelAktarim(dm()).aktar(sheet, ayar());
        benchmark::DoNotOptimize(s.hareket);
        if (!s.hatalar.isEmpty()) state.SkipWithError("rows were not imported");
    }
    report(state);
}
BENCHMARK(BM_ImportBare)->Iterations(2)->Unit(benchmark::kMillisecond);

// Reading the 10,000-row workbook alone (part of opening it in the window).
void BM_ReadXlsx(benchmark::State& state)
{
    const QString path = sheetFile(0);
    for (auto _ : state) {
        SheetData sheet;
        QString error;
        SheetReader::read(path, &sheet, &error);
        benchmark::DoNotOptimize(sheet.rowCount());
    }
    report(state);
}
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond);

// Writing a 10,000-row export of eight columns (as the product list has).
void BM_WriteExport(benchmark::State& state)
{
    QList<QVariantList> rows;
    for (int i = 0; i < kRows; ++i)
        rows.append({QString::number(8690000000000LL + i), QStringLiteral("ÜRÜN %1 ŞİŞE").arg(i), 5.5, 9.75,
                     8, QStringLiteral("ADET"), double(i % 13), QStringLiteral("E")});
    const QStringList headers{QStringLiteral("BARKOD"), QStringLiteral("ÜRÜN ADI"), QStringLiteral("ALIŞ"),
                              QStringLiteral("SATIŞ"),  QStringLiteral("KDV"),      QStringLiteral("BİRİM"),
                              QStringLiteral("MEVCUT"), QStringLiteral("YERLİ")};
    const QString path =
        files().filePath(state.range(0) ? QStringLiteral("export.xlsx") : QStringLiteral("export.xls"));
    for (auto _ : state) {
        QString error;
        if (!SheetExport::writeTable(path, headers, rows, &error)) state.SkipWithError(qPrintable(error));
    }
    report(state);
}
BENCHMARK(BM_WriteExport)->Arg(0)->Arg(1)->ArgName("xlsx")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtWarningMsg && msg.contains(QLatin1String("propagateSizeHints"))) return;
        fprintf(stderr, "%s\n", qPrintable(msg));
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window keeps its layout in the program folder: a temporary one here.
    QTemporaryDir program;
    qputenv("MELTANA_HOME", QFile::encodeName(program.path()));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    dm();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
