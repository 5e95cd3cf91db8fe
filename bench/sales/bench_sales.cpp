// A scan on the real main window among 100,000 products with a 50-line
// basket, measured as the cashier waits for it: Enter sent to the barcode
// line until the handler returns ("handler"), and until the basket grid has
// been repainted by the event loop ("painted"). Beside it, in the same
// process and on the same database, the floors: the bare prepared look-up
// through fbclient (a read transaction, a cursor, one fetch, commit, as a
// program without any layer would do it), the same look-up as one singleton
// in a kept read transaction, and one round trip to the server (a singleton
// from RDB$DATABASE). Every figure is a median and a 99th percentile of the
// single timings, in microseconds.
//
// Arg 0 runs on an embedded database, arg 1 through the Firebird server on
// loopback (MELTANA_TEST_FBSERVER, see scripts/fbserver.sh). "painted_px" is
// the area of the grid repainted per scan, "statements" the statements run
// on the window's connection per scan.
#include "app/AnaUnit.h"
#include "core/Session.h"
#include "data/DatabaseSetup.h"
#include "data/DmUnit.h"
#include "sales/SatisEkrani.h"
#include "ui/MesajKaydi.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPaintEvent>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>
#include <memory>
#include <vector>

using namespace Firebird;

namespace {

// 100,000 products; MELTANA_BENCH_URUN sets another count (a small shop
// for a run under valgrind, a large one).
const int kProducts = [] {
    const int n = qEnvironmentVariableIntValue("MELTANA_BENCH_URUN");
    return n > 0 ? n : 100000;
}();
constexpr int kLines = 50;

// A database of kProducts products whose barcodes are 8690000000000 + i,
// embedded or on the loopback server.
struct Veritabani
{
    QTemporaryDir dir;
    db::ConnectParams params;
    bool ok = false;

    explicit Veritabani(bool sunucu)
    {
        if (sunucu) {
            const QString server = qEnvironmentVariable("MELTANA_TEST_FBSERVER");
            if (server.isEmpty()) return;
            // The server runs as another user: it must reach the folder.
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther);
            params.database = server + QLatin1Char(':') + dir.path() + QStringLiteral("/scan.fdb");
            params.user = qEnvironmentVariable("MELTANA_TEST_FBUSER", QStringLiteral("SYSDBA"));
            params.password = qEnvironmentVariable("MELTANA_TEST_FBPASSWORD");
        } else {
            params.database = dir.path() + QStringLiteral("/Dovrak/MELTANADB.FDB");
        }
        DatabaseSetup::create(params, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        db::Connection c;
        c.open(params);
        // One statement fills the table, so the server needs no round trip per row.
        c.execute(
            QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
                           "WHILE (I < N) DO BEGIN "
                           "INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, "
                           "BIRIM, MEVCUT) VALUES (GEN_ID(GEN_STOK_ID, 1), 8690000000000 + :I, "
                           "'ÜRÜN ' || :I, 7.5, 9.75, 8, 'ADET', 100); I = I + 1; END END"),
            {kProducts});
        ok = true;
    }
};

Veritabani* veritabani(benchmark::State& state)
{
    static Veritabani gomulu(false);
    static Veritabani sunucu(true);
    Veritabani* v = state.range(0) ? &sunucu : &gomulu;
    if (!v->ok) state.SkipWithError("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
    return v->ok ? v : nullptr;
}

QString barcode(int i)
{
    return QString::number(8690000000000LL + i % kProducts);
}

struct Olcum
{
    std::vector<double> us;
    void ekle(double t) { us.push_back(t); }
    double at(double q)
    {
        std::sort(us.begin(), us.end());
        return us.empty() ? 0 : us[std::min(us.size() - 1, static_cast<std::size_t>(q * double(us.size())))];
    }
};

using Saat = std::chrono::steady_clock;
double gecen(Saat::time_point t0)
{
    return std::chrono::duration<double, std::micro>(Saat::now() - t0).count();
}

// The grid's viewport tells when it has been painted and how much of it.
class BoyamaIzi : public QObject
{
public:
    bool boyandi = false;
    qint64 alan = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            boyandi = true;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                alan += qint64(r.width()) * r.height();
        }
        return false;
    }
};

// The main window as the program shows it after login, at 1024 x 768.
struct Pencere
{
    MesajKaydi mesajlar;
    TDM dm;
    std::unique_ptr<TAnaForm> ana;
    SatisEkrani* ekran = nullptr;
    QLineEdit* barkod = nullptr;
    QTableView* grid = nullptr;
    BoyamaIzi iz;
    // Statements run on the window's connection by the timed scans.
    quint64 deyimler = 0;

    explicit Pencere(const db::ConnectParams& p)
    {
        dm.openDatabase(p);
        Session s;
        s.cashierId = QStringLiteral("0");
        s.cashierName = QStringLiteral("YÖNETİCİ");
        s.machineRole = QStringLiteral("Ana Makine");
        s.loggedIn = true;
        ana = std::make_unique<TAnaForm>(dm, s);
        ana->resize(1024, 768);
        ana->show();
        ekran = ana->satisEkrani();
        barkod = ekran->barkodEd();
        grid = ekran->findChild<QTableView*>(QStringLiteral("SepetGrid"));
        grid->viewport()->installEventFilter(&iz);
        bekle();
    }

    // Lets the event loop run until nothing is left to do.
    void bekle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    // Enter in the barcode line: the time until the handler returns and
    // until the grid has been painted.
    std::pair<double, double> tara(const QString& kod)
    {
        barkod->setText(kod);
        bekle();
        iz.boyandi = false;
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QKeyEvent birak(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        const quint64 once = dm.connection().statementRuns();
        const auto t0 = Saat::now();
        QApplication::sendEvent(barkod, &bas);
        const double isleyici = gecen(t0);
        QApplication::sendEvent(barkod, &birak);
        while (!iz.boyandi && gecen(t0) < 2e6)
            QCoreApplication::processEvents();
        const double boyandi = gecen(t0);
        deyimler += dm.connection().statementRuns() - once;
        return {isleyici, boyandi};
    }
};

void rapor(benchmark::State& state, Olcum& isleyici, Olcum& boyama, qint64 alan, qint64 n, quint64 deyim)
{
    state.counters["statements"] = n ? double(deyim) / double(n) : 0;
    state.counters["handler_median_us"] = isleyici.at(0.5);
    state.counters["handler_p99_us"] = isleyici.at(0.99);
    state.counters["painted_median_us"] = boyama.at(0.5);
    state.counters["painted_p99_us"] = boyama.at(0.99);
    state.counters["painted_px"] = n ? double(alan) / double(n) : 0;
}

// A product already in the basket: its line's quantity goes up.
void BM_ScanMerge(benchmark::State& state)
{
    Veritabani* v = veritabani(state);
    if (!v) return;
    Pencere w(v->params);
    for (int i = 0; i < kLines; ++i)
        w.tara(barcode(1000 + i * 37));
    Olcum isleyici, boyama;
    qint64 alan = 0, n = 0;
    w.deyimler = 0;
    int i = 0;
    for (auto _ : state) {
        const QString kod = barcode(1000 + (i++ % kLines) * 37);
        w.iz.alan = 0;
        const auto [h, p] = w.tara(kod);
        alan += w.iz.alan;
        ++n;
        isleyici.ekle(h);
        boyama.ekle(p);
        state.SetIterationTime(p / 1e6);
    }
    if (w.ekran->basket().count() != kLines) state.SkipWithError("sepet büyüdü");
    rapor(state, isleyici, boyama, alan, n, w.deyimler);
}
BENCHMARK(BM_ScanMerge)->Arg(0)->Arg(1)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A product not in the basket: a new last line. The line is deleted again
// outside the timing so the basket keeps its size.
void BM_ScanAppend(benchmark::State& state)
{
    Veritabani* v = veritabani(state);
    if (!v) return;
    Pencere w(v->params);
    for (int i = 0; i < kLines - 1; ++i)
        w.tara(barcode(1000 + i * 37));
    Olcum isleyici, boyama;
    qint64 alan = 0, n = 0;
    w.deyimler = 0;
    int i = 0;
    for (auto _ : state) {
        const QString kod = barcode(50000 + i++);
        w.iz.alan = 0;
        const auto [h, p] = w.tara(kod);
        alan += w.iz.alan;
        ++n;
        isleyici.ekle(h);
        boyama.ekle(p);
        state.SetIterationTime(p / 1e6);
        w.ekran->satirSil();
        w.bekle();
    }
    if (w.ekran->basket().count() != kLines - 1) state.SkipWithError("sepet büyüdü");
    rapor(state, isleyici, boyama, alan, n, w.deyimler);
}
BENCHMARK(BM_ScanAppend)->Arg(0)->Arg(1)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The bare fbclient floors, on the same database in the same process.
struct Bare
{
    IMaster* master = fb_get_master_interface();
    IStatus* raw = master->getStatus();
    ThrowStatusWrapper st{raw};
    IProvider* prov = master->getDispatcher();
    IAttachment* att = nullptr;

    explicit Bare(const db::ConnectParams& p)
    {
        IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        dpb->insertString(&st, isc_dpb_user_name, p.user.toUtf8().constData());
        if (!p.password.isEmpty()) dpb->insertString(&st, isc_dpb_password, p.password.toUtf8().constData());
        const QByteArray path = p.database.toUtf8();
        att = prov->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
    }
    ~Bare()
    {
        att->detach(&st);
        prov->release();
        raw->dispose();
    }
    ITransaction* okuma()
    {
        static const unsigned char r[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                          isc_tpb_rec_version};
        return att->startTransaction(&st, sizeof r, r);
    }
};

struct BareLookup
{
    Bare& b;
    IStatement* stmt = nullptr;
    IMessageMetadata* in = nullptr;
    IMessageMetadata* out = nullptr;
    std::vector<unsigned char> inBuf, outBuf;
    unsigned off = 0, nul = 0;

    BareLookup(Bare& bare, const char* sql) : b(bare)
    {
        ITransaction* tx = b.okuma();
        stmt = b.att->prepare(&b.st, tx, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        tx->commit(&b.st);
        in = stmt->getInputMetadata(&b.st);
        out = stmt->getOutputMetadata(&b.st);
        inBuf.assign(in->getMessageLength(&b.st), 0);
        outBuf.assign(out->getMessageLength(&b.st), 0);
        if (in->getCount(&b.st) > 0) {
            off = in->getOffset(&b.st, 0);
            nul = in->getNullOffset(&b.st, 0);
        }
    }
    ~BareLookup()
    {
        in->release();
        out->release();
        stmt->free(&b.st);
    }
    void kod(const QString& k)
    {
        const QByteArray code = k.toLatin1();
        const auto len = static_cast<unsigned short>(code.size());
        std::memcpy(&inBuf[off], &len, 2);
        std::memcpy(&inBuf[off + 2], code.constData(), len);
        *reinterpret_cast<short*>(&inBuf[nul]) = 0;
    }
};

void sureler(benchmark::State& state, Olcum& o)
{
    state.counters["median_us"] = o.at(0.5);
    state.counters["p99_us"] = o.at(0.99);
}

// A look-up as a program without layers makes it: a read transaction, a
// cursor, one fetch, commit.
void BM_FloorLookupBare(benchmark::State& state)
{
    Veritabani* v = veritabani(state);
    if (!v) return;
    Bare b(v->params);
    BareLookup l(b, "SELECT * FROM STOK WHERE BARKOD=?");
    Olcum o;
    int i = 0;
    for (auto _ : state) {
        l.kod(barcode((i++ * 7919) % kProducts));
        const auto t0 = Saat::now();
        ITransaction* t = b.okuma();
        IResultSet* rs = l.stmt->openCursor(&b.st, t, l.in, l.inBuf.data(), l.out, 0);
        if (rs->fetchNext(&b.st, l.outBuf.data()) != IStatus::RESULT_OK) state.SkipWithError("bulunamadı");
        rs->close(&b.st);
        t->commit(&b.st);
        const double us = gecen(t0);
        o.ekle(us);
        state.SetIterationTime(us / 1e6);
    }
    sureler(state, o);
}
BENCHMARK(BM_FloorLookupBare)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The least a look-up can cost: one singleton in a read transaction kept open.
void BM_FloorLookupSingleton(benchmark::State& state)
{
    Veritabani* v = veritabani(state);
    if (!v) return;
    Bare b(v->params);
    BareLookup l(b, "SELECT FIRST 1 * FROM STOK WHERE BARKOD=?");
    ITransaction* t = b.okuma();
    Olcum o;
    int i = 0;
    for (auto _ : state) {
        l.kod(barcode((i++ * 7919) % kProducts));
        const auto t0 = Saat::now();
        l.stmt->execute(&b.st, t, l.in, l.inBuf.data(), l.out, l.outBuf.data());
        const double us = gecen(t0);
        o.ekle(us);
        state.SetIterationTime(us / 1e6);
    }
    t->commit(&b.st);
    sureler(state, o);
}
BENCHMARK(BM_FloorLookupSingleton)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One round trip to the engine: a singleton from RDB$DATABASE in a kept
// read transaction.
void BM_FloorRoundTrip(benchmark::State& state)
{
    Veritabani* v = veritabani(state);
    if (!v) return;
    Bare b(v->params);
    BareLookup l(b, "SELECT 1 FROM RDB$DATABASE");
    ITransaction* t = b.okuma();
    Olcum o;
    for (auto _ : state) {
        const auto t0 = Saat::now();
        l.stmt->execute(&b.st, t, nullptr, nullptr, l.out, l.outBuf.data());
        const double us = gecen(t0);
        o.ekle(us);
        state.SetIterationTime(us / 1e6);
    }
    t->commit(&b.st);
    sureler(state, o);
}
BENCHMARK(BM_FloorRoundTrip)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The program's own look-up through the data module, without the window.
void BM_LookupDataModule(benchmark::State& state)
{
    Veritabani* v = veritabani(state);
    if (!v) return;
    TDM dm;
    dm.openDatabase(v->params);
    Olcum o;
    int i = 0;
    for (auto _ : state) {
        const QString kod = barcode((i++ * 7919) % kProducts);
        const auto t0 = Saat::now();
        dm.StokQR.lookup(QStringLiteral("SELECT FIRST 1 * FROM STOK WHERE BARKOD=?"), {kod});
        const double us = gecen(t0);
        if (!dm.StokQR.found()) state.SkipWithError("bulunamadı");
        o.ekle(us);
        state.SetIterationTime(us / 1e6);
    }
    sureler(state, o);
}
BENCHMARK(BM_LookupDataModule)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
    QTemporaryDir home;
    qputenv("MELTANA_HOME", home.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
