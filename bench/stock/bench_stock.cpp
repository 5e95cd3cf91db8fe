// The product list among 100,000 and 1,000,000 products: the time from a
// keystroke in a search field, through the event queue, to the first
// screenful of rows painted in the real window (name beginning, a "%"
// pattern in the middle, exact barcode), beside the bare query for the same
// rows through the same connection; the database count the footer shows once
// the typing pauses; and the time to open the window until painted.
#include "data/DatabaseSetup.h"
#include "data/DmUnit.h"
#include "stock/StokArama.h"
#include "stock/StokListeModeli.h"
#include "stock/StokUnit.h"
#include "ui/MesajKaydi.h"
#include "ui/Yetki.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

const char* const kKelimeler[] = {
    "ELMA",   "ARMUT",  "SÜT",      "PEYNİR", "ÇAY",     "ŞEKER", "İNCİR",   "UN",       "YAĞ",     "MAKARNA",
    "PİRİNÇ", "BULGUR", "DETERJAN", "SABUN",  "ŞAMPUAN", "KOLA",  "SU",      "ÇİKOLATA", "BİSKÜVİ", "ZEYTİN",
    "YOĞURT", "LOKUM",  "HELVA",    "SUCUK",  "KAHVE",   "ÜZÜM",  "ISPANAK", "DOMATES"};
const char* const kMarkalar[] = {"ANADOLU", "KARADENİZ", "EGE", "TOROS", "BOĞAZİÇİ", "MARMARA", "KAPADOKYA"};
const char* const kBoylar[] = {"1 KG", "500 GR", "250 GR", "1 LT", "2 LT", "5 KG", "ADET"};

QString ad(int i)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::fromUtf8(kKelimeler[i % 28]), QString::fromUtf8(kMarkalar[(i / 28) % 7]),
             QString::fromUtf8(kBoylar[(i / 196) % 7]))
        .arg(i);
}

struct Veritabani
{
    QTemporaryDir dir;
    db::ConnectParams params;

    explicit Veritabani(int n)
    {
        params.database = dir.path() + QStringLiteral("/Dovrak/MELTANADB.FDB");
        DatabaseSetup::create(params, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        db::Connection c;
        c.open(params);
        for (int basla = 0; basla < n; basla += 100000) {
            c.write([&](db::Transaction& tx) {
                auto st = c.prepare(
                    QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, "
                                   "KDV, BIRIM, MEVCUT) "
                                   "VALUES (GEN_ID(GEN_STOK_ID, 1), ?, ?, 7.5, 9.75, 10, 'ADET', 0)"));
                for (int i = basla; i < std::min(n, basla + 100000); ++i)
                    st->execute(tx, {QString::number(8690000000000LL + i), ad(i)});
            });
        }
        // Fresh index statistics, as a database that has been in use has.
        c.execute(QStringLiteral("SET STATISTICS INDEX STOK_ADI_UPPER"));
        c.execute(QStringLiteral("SET STATISTICS INDEX STOK_IDX1"));
    }
};

Veritabani& veritabani(int n)
{
    static std::map<int, std::unique_ptr<Veritabani>> hepsi;
    auto& v = hepsi[n];
    if (!v) v = std::make_unique<Veritabani>(n);
    return *v;
}

struct Pencere
{
    TDM dm;
    Yetki yetki{dm};
    std::unique_ptr<TStokForm> form;

    explicit Pencere(int n)
    {
        dm.openDatabase(veritabani(n).params);
        form = std::make_unique<TStokForm>(dm, yetki, 2);
        form->show();
        QApplication::processEvents();
    }
};

template <class F> double sureUs(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void rapor(benchmark::State& state, std::vector<double>& us)
{
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// What a search field gets, and the text typed before the timed keystroke.
struct Yazim
{
    bool ad;
    QString once;
    QChar tus;
};

// Lower case as a Turkish keyboard types it: "İ" is "i" and "I" is "ı".
QString kucuk(const char* metin)
{
    QString s = QString::fromUtf8(metin);
    s.replace(QChar(0x130), QLatin1Char('i')).replace(QLatin1Char('I'), QChar(0x131));
    return s.toLower();
}

Yazim yazim(int tur, int i)
{
    const QString kelime = kucuk(kKelimeler[i % 28]);
    switch (tur) {
    case 0: // a name beginning: the last letter of a word
        return {true, kelime.left(kelime.size() - 1), kelime.back()};
    case 1: // "%" then text found in the middle of names
        return {true, QStringLiteral("%") + kucuk(kMarkalar[i % 7]).left(2), kucuk(kMarkalar[i % 7]).at(2)};
    default: { // the last digit of a barcode
        const QString b = QString::number(8690000000000LL + (i * 7919) % 100000);
        return {false, b.left(12), b.back()};
    }
    }
}

// Notes that the widget it watches has painted.
class BoyamaIzi : public QObject
{
public:
    bool oldu = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) oldu = true;
        return false;
    }
};

// Keystroke to the first screenful painted in the window.
void BM_Tus(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int tur = static_cast<int>(state.range(1));
    // A message box would wait for a person: each is recorded and the run
    // stops with its text instead.
    MesajKaydi mesajlar;
    Pencere p(n);
    BoyamaIzi boyandi;
    p.form->grid()->viewport()->installEventFilter(&boyandi);
    p.form->activateWindow();
    // Whether the key changed the rows the grid shows.
    bool degisti = false;
    QAbstractItemModel* m = p.form->grid()->model();
    const auto isaretle = [&degisti] { degisti = true; };
    QObject::connect(m, &QAbstractItemModel::modelReset, isaretle);
    QObject::connect(m, &QAbstractItemModel::layoutChanged, isaretle);
    QObject::connect(m, &QAbstractItemModel::dataChanged, isaretle);
    QObject::connect(m, &QAbstractItemModel::rowsInserted, isaretle);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, isaretle);
    // A paint of the rows before the key does not count.
    for (QLineEdit* e : {p.form->AdEd, p.form->BarkodEd})
        QObject::connect(e, &QLineEdit::textChanged, [&boyandi] { boyandi.oldu = false; });
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Yazim y = yazim(tur, i++);
        QLineEdit* ed = y.ad ? p.form->AdEd : p.form->BarkodEd;
        ed->setText(y.once);
        QApplication::processEvents();
        state.ResumeTiming();
        // The key goes through the event queue as a typed one does; the
        // time runs until the grid has painted the rows it brings.
        boyandi.oldu = false;
        degisti = false;
        us.push_back(sureUs([&] {
            const QString t(y.tus);
            QCoreApplication::postEvent(ed, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, t));
            QCoreApplication::postEvent(ed, new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, t));
            QElapsedTimer sinir;
            sinir.start();
            while (sinir.elapsed() < 5000) {
                QApplication::processEvents(QEventLoop::AllEvents);
                // A paint counts once the key is in the field; rows the same
                // as before the key need none.
                if (ed->text() == y.once + y.tus && (boyandi.oldu || !degisti)) break;
            }
        }));
        if (!degisti) boyandi.oldu = true;
        if (!boyandi.oldu) {
            state.SkipWithError(("not painted within 5 s after " + ed->text()).toUtf8().constData());
            break;
        }
        if (ed->text() != y.once + y.tus) {
            state.SkipWithError(
                ("the key did not reach the search field: " + ed->text() + " / " + y.once + y.tus)
                    .toUtf8()
                    .constData());
            break;
        }
        state.PauseTiming();
        QApplication::processEvents();
        if (mesajlar.sayi() > 0) {
            state.SkipWithError(mesajlar.sonMetin().toUtf8().constData());
            break;
        }
        if (p.form->model()->rowCount() == 0) {
            state.SkipWithError(("no rows found for " + ed->text()).toUtf8().constData());
            break;
        }
        state.ResumeTiming();
    }
    rapor(state, us);
}

// The same first rows read bare through the connection.
void BM_Ciplak(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int tur = static_cast<int>(state.range(1));
    TDM dm;
    dm.openDatabase(veritabani(n).params);
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        const Yazim y = yazim(tur, i++);
        const QString metin = y.once + y.tus;
        const StokArama a = y.ad ? StokArama::ada(metin) : StokArama::barkoda(metin);
        QVariantList p = a.params;
        p << 1 << StokListeModeli::kSayfa;
        us.push_back(sureUs([&] {
            const db::ResultSet rs = dm.connection().query(
                QStringLiteral(
                    "SELECT STOK_ID, BARKOD, STOK_ADI, BIRIM, ALIS_FIYATI, SATIS_FIYATI, MEVCUT, KDV, "
                    "TERAZI_PLU, YERLI, BIRIM_FIYATI, URETIM_YERI, VERI_ALMA FROM STOK") +
                    (a.kosul.isEmpty() ? QString() : QStringLiteral(" WHERE ") + a.kosul) +
                    (a.sira.isEmpty() ? QString()
                                      : QStringLiteral(" ORDER BY ") + a.sira.join(QLatin1Char(','))) +
                    QStringLiteral(" ROWS ? TO ?"),
                p);
            benchmark::DoNotOptimize(rs.rows.size());
        }));
    }
    rapor(state, us);
}

// The count from the database that the footer shows after the first rows.
void BM_Sayim(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int tur = static_cast<int>(state.range(1));
    TDM dm;
    dm.openDatabase(veritabani(n).params);
    StokListeModeli m(dm.connection());
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        const Yazim y = yazim(tur, i++);
        const QString metin = y.once + y.tus;
        m.ara(y.ad ? StokArama::ada(metin) : StokArama::barkoda(metin));
        us.push_back(sureUs([&] { benchmark::DoNotOptimize(m.sayimYap()); }));
    }
    rapor(state, us);
}

// Opening the window with every product listed, until painted.
void BM_PencereAc(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TDM dm;
    dm.openDatabase(veritabani(n).params);
    Yetki yetki(dm);
    std::vector<double> us;
    for (auto _ : state) {
        std::unique_ptr<TStokForm> f;
        us.push_back(sureUs([&] {
            f = std::make_unique<TStokForm>(dm, yetki, 2);
            f->show();
            f->repaint();
        }));
        state.PauseTiming();
        QApplication::processEvents();
        f.reset();
        state.ResumeTiming();
    }
    rapor(state, us);
}

void argumanlar(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"urun", "tur"});
    for (int n : {100000, 1000000})
        for (int t : {0, 1, 2})
            b->Args({n, t});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Tus)->Apply(argumanlar)->Iterations(40);
BENCHMARK(BM_Ciplak)->Apply(argumanlar)->Iterations(40);
BENCHMARK(BM_Sayim)->Apply(argumanlar)->Iterations(10);
BENCHMARK(BM_PencereAc)->Arg(100000)->Arg(1000000)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
