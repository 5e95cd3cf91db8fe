// Posting sales, all on one embedded database in this process:
//  - one 30-line cash sale through SatisKaydi, beside its floor: the same
//    rows (day's number, header, key block, 30 movements, 2 account rows)
//    written in one transaction through bare fbclient with messages built
//    once, and beside the same statements through the data layer;
//  - a return of a whole 30-line cash sale through IadeKaydi (the sale posted
//    outside the timing), beside the same rows through the data layer: the
//    returned sale's header locked, its lines read, the header of the
//    return, 30 movements back in and 2 account rows, the day's number;
//  - F9 on the real main window with 30 lines in the basket: posting, the
//    window reset for the next sale and the basket repainted;
//  - several tills (threads, each with its own connection) posting 5-line
//    sales on a few shared products against the Firebird server on loopback
//    (MELTANA_TEST_FBSERVER, see scripts/fbserver.sh): sales per second,
//    conflicts retried, and the latency of a posting (median, p99, max) for
//    each number of tills.
#include "BenchHome.h"
#include "app/AnaUnit.h"
#include "checkout/IadeKaydi.h"
#include "checkout/SatisKaydi.h"
#include "core/Session.h"
#include "data/DatabaseSetup.h"
#include "data/DmUnit.h"
#include "data/Schema.h"
#include "sales/SatisEkrani.h"
#include "ui/MesajKaydi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMutex>
#include <QPaintEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>
#include <numeric>
#include <vector>

namespace {

// Stock ids in the generated sales run from 1 to 10,000.
constexpr int kProducts = 10000;

// Built on the first call, which main makes before any benchmark, so creating the 10,000 products
// is never timed.
BenchHome& home()
{
    static BenchHome h(kProducts);
    return h;
}

// Builds a cash sale whose lines are chosen only from n and the line index: STOK_ID = 1 + (n×31 +
// i×37) mod products. For 30 lines over 10,000 products, i×37 stays below 10,000, so a sale never
// repeats a product. With 8 products and n = 1, five lines get ids 8, 5, 2, 7 and 4. The total
// adds 9.75 per line, 292.5 for 30. The customer fields keep their defaults.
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

// One connection and one posting object for all iterations. n advances, so each sale has a
// different product mix.
void BM_CashSale30(benchmark::State& state)
{
    db::Connection c;
    c.open(home().params);
    SatisKaydi k(c);
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(k.kaydet(sale(n++, 30, kProducts)));
}
// At least one second per run, five runs, and only their mean, median and deviation reported.
BENCHMARK(BM_CashSale30)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The floor of the same posting: the same statements and values through bare
// fbclient, each input message built once and filled in place.
struct BareMesaj
{
    // Metadata built from the statement's own input and released in the destructor. buf is the one
    // message buffer filled in place for every execution, and off and nul hold each parameter's
    // value and null-flag offsets.
    Firebird::IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buf;
    std::vector<unsigned> off, nul;

    // Types: 'i' 64-bit integer, 'd' double, 'D' date, 's' text (UTF-8, up to 100 bytes).
    BareMesaj(Firebird::ThrowStatusWrapper& st, Firebird::IStatement* stmt, const char* tipler)
    {
        using namespace Firebird;
        // Starts from the statement's input metadata and overrides each parameter's type, so
        // values are written in these native forms. In Firebird's message types the low bit marks
        // a field as nullable, hence the + 1.
        IMessageMetadata* in = stmt->getInputMetadata(&st);
        IMetadataBuilder* b = in->getBuilder(&st);
        // The loop runs over the characters of tipler, so their count must match the statement's
        // parameters in order. Any letter not listed, such as 'S', falls to text.
        for (unsigned i = 0; tipler[i]; ++i) {
            switch (tipler[i]) {
            case 'i':
                b->setType(&st, i, SQL_INT64 + 1);
                b->setLength(&st, i, 8);
                b->setScale(&st, i, 0);
                break;
            case 'd':
                b->setType(&st, i, SQL_DOUBLE + 1);
                b->setLength(&st, i, 8);
                b->setScale(&st, i, 0);
                break;
            case 'D':
                b->setType(&st, i, SQL_TYPE_DATE + 1);
                b->setLength(&st, i, 4);
                break;
            default:
                b->setType(&st, i, SQL_VARYING + 1);
                b->setLength(&st, i, 100);
                b->setCharSet(&st, i, 4);
                b->setScale(&st, i, 0);
            }
        }
        meta = b->getMetadata(&st);
        b->release();
        in->release();
        // The buffer is zeroed, so a parameter never set carries a zero value and the same null
        // flag the setters write.
        buf.assign(meta->getMessageLength(&st), 0);
        for (unsigned i = 0; tipler[i]; ++i) {
            off.push_back(meta->getOffset(&st, i));
            nul.push_back(meta->getNullOffset(&st, i));
        }
    }
    ~BareMesaj() { meta->release(); }
    // Each setter copies the raw bytes at the parameter's offset and clears its null flag. Values
    // stay in the buffer until overwritten, so every parameter that changes must be set again for
    // each row.
    void i(unsigned k, qint64 v) { koy(k, &v, 8); }
    void d(unsigned k, double v) { koy(k, &v, 8); }
    void D(unsigned k, ISC_DATE v) { koy(k, &v, 4); }
    // Writes the varying-text layout: a 2-byte length followed by the bytes.
    void s(unsigned k, const QByteArray& t)
    {
        const auto len = static_cast<unsigned short>(t.size());
        std::memcpy(&buf[off[k]], &len, 2);
        std::memcpy(&buf[off[k] + 2], t.constData(), len);
        *reinterpret_cast<short*>(&buf[nul[k]]) = 0;
    }
    void koy(unsigned k, const void* v, unsigned n)
    {
        std::memcpy(&buf[off[k]], v, n);
        *reinterpret_cast<short*>(&buf[nul[k]]) = 0;
    }
};

void BM_CashSale30Bare(benchmark::State& state)
{
    using namespace Firebird;
    // One attachment with UTF8 as the connection character set. Every statement is prepared once
    // here and executed in each iteration's own transaction.
    IMaster* master = fb_get_master_interface();
    IStatus* raw = master->getStatus();
    ThrowStatusWrapper st(raw);
    IProvider* prov = master->getDispatcher();
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    const QByteArray path = home().params.database.toUtf8();
    IAttachment* att =
        prov->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    // Write, read committed, record versions, waiting on lock conflicts.
    static const unsigned char w[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_wait};
    // Prepares in dialect 3 inside a short transaction that is committed at once; the prepared
    // statement outlives it.
    auto hazirla = [&](const char* sql) {
        ITransaction* t = att->startTransaction(&st, sizeof w, w);
        IStatement* s = att->prepare(&st, t, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        t->commit(&st);
        return s;
    };
    IStatement* no = hazirla("EXECUTE PROCEDURE SATIS_NO_AL(?)");
    IStatement* baslik = hazirla(
        "INSERT INTO SATIS (SATIS_ID, TARIH, ACIKLAMA, GENEL_TOPLAM, CARI_KODU, CARI_ADI, CARI_ID, TIPI, "
        "SATIS_ACIKLAMA) VALUES (GEN_ID(GEN_SATIS_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?) RETURNING SATIS_ID");
    // One GEN_ID call reserves 30 ids in one round trip and returns the last of them.
    IStatement* anahtar = hazirla("SELECT GEN_ID(GEN_STOK_HAREKET_ID, CAST(? AS INTEGER)) FROM RDB$DATABASE");
    IStatement* satir =
        hazirla("INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ID, STOK_ADI, BARKOD, TARIH, "
                "HAREKET_TIPI, ACIKLAMA, MIKTAR, SAT_FIYAT, AL_FIYAT, KDV, GENEL_TOPLAM) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    IStatement* cari =
        hazirla("INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, SATIS_ID, TARIH, TIPI, ACIKLAMA, "
                "BORC, ALACAK, TURU, SATIS_ACIKLAMA) VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, ?, ?, "
                "?, ?, ?, ?, ?, ?)");
    {
        // Each type string lists its statement's parameters in order: "iiissDssdddid" is the 13
        // columns of the stock movement insert, and "DsdssisS" the 8 of the header.
        BareMesaj mNo(st, no, "D"), mBaslik(st, baslik, "DsdssisS"), mAnahtar(st, anahtar, "i"),
            mSatir(st, satir, "iiissDssdddid"), mCari(st, cari, "iiDssddss");
        IMessageMetadata* oNo = no->getOutputMetadata(&st);
        IMessageMetadata* oBaslik = baslik->getOutputMetadata(&st);
        IMessageMetadata* oAnahtar = anahtar->getOutputMetadata(&st);
        // Output buffers sized from the statements' own output metadata, which is used unchanged.
        std::vector<unsigned char> bNo(oNo->getMessageLength(&st)), bBaslik(oBaslik->getMessageLength(&st)),
            bAnahtar(oAnahtar->getMessageLength(&st));
        // Reads the first output column as a 64-bit or a 32-bit integer according to its type,
        // with the nullable bit masked off. The null flag is not checked.
        auto tamsayi = [&](IMessageMetadata* m, std::vector<unsigned char>& b) {
            const unsigned o = m->getOffset(&st, 0);
            if ((m->getType(&st, 0) & ~1u) == SQL_INT64) {
                qint64 v;
                std::memcpy(&v, &b[o], 8);
                return v;
            }
            qint32 v;
            std::memcpy(&v, &b[o], 4);
            return qint64(v);
        };
        const QDate gun = QDate::currentDate();
        // Encoded once, so every iteration posts with the date on which the benchmark started.
        const ISC_DATE tarih = master->getUtilInterface()->encodeDate(
            unsigned(gun.year()), unsigned(gun.month()), unsigned(gun.day()));
        const QByteArray nakitSatis = QStringLiteral("NAKİT SATIŞ").toUtf8();
        int n = 0;
        for (auto _ : state) {
            const SatisKaydi::Satis s = sale(n++, 30, kProducts);
            ITransaction* t = att->startTransaction(&st, sizeof w, w);
            mNo.D(0, tarih);
            no->execute(&st, t, mNo.meta, mNo.buf.data(), oNo, bNo.data());
            benchmark::DoNotOptimize(tamsayi(oNo, bNo));
            mBaslik.D(0, tarih);
            mBaslik.s(1, nakitSatis);
            mBaslik.d(2, s.genelToplam);
            mBaslik.s(3, s.cariKodu.toUtf8());
            mBaslik.s(4, s.cariAdi.toUtf8());
            mBaslik.i(5, 0);
            mBaslik.s(6, "N");
            mBaslik.s(7, QByteArray());
            baslik->execute(&st, t, mBaslik.meta, mBaslik.buf.data(), oBaslik, bBaslik.data());
            const qint64 satisId = tamsayi(oBaslik, bBaslik);
            mAnahtar.i(0, 30);
            anahtar->execute(&st, t, mAnahtar.meta, mAnahtar.buf.data(), oAnahtar, bAnahtar.data());
            // From the last reserved id back to the first: if the generator returns 130, the lines
            // get 101 to 130.
            const qint64 ilk = tamsayi(oAnahtar, bAnahtar) - 30 + 1;
            QList<int> sira(30);
            std::iota(sira.begin(), sira.end(), 0);
            // Rows are inserted in STOK_ID order, but each keeps the id of its position in the
            // basket, ilk + i.
            std::stable_sort(sira.begin(), sira.end(),
                             [&](int a, int b) { return s.satirlar[a].STOK_ID < s.satirlar[b].STOK_ID; });
            for (int i : sira) {
                const SaleBasket::Line& l = s.satirlar[i];
                mSatir.i(0, ilk + i);
                mSatir.i(1, satisId);
                mSatir.i(2, l.STOK_ID);
                mSatir.s(3, l.URUN_ADI.toUtf8());
                mSatir.s(4, l.BARKOD.toUtf8());
                mSatir.D(5, tarih);
                mSatir.s(6, "C");
                mSatir.s(7, nakitSatis);
                mSatir.d(8, l.MIKTAR);
                mSatir.d(9, l.FIYAT);
                mSatir.d(10, l.ALIS_FIYAT);
                mSatir.i(11, l.KDV);
                mSatir.d(12, l.TUTAR);
                satir->execute(&st, t, mSatir.meta, mSatir.buf.data(), nullptr, nullptr);
            }
            // Two rows for customer 0: the sale's total as BORÇ, then the same total as ALACAK.
            for (int k = 0; k < 2; ++k) {
                mCari.i(0, 0);
                mCari.i(1, satisId);
                mCari.D(2, tarih);
                mCari.s(3, k == 0 ? QStringLiteral("BORÇ").toUtf8() : QByteArray("ALACAK"));
                mCari.s(4, k == 0 ? nakitSatis : QStringLiteral("NAKİT TAHSİLAT").toUtf8());
                mCari.d(5, k == 0 ? s.genelToplam : 0);
                mCari.d(6, k == 0 ? 0 : s.genelToplam);
                mCari.s(7, "N");
                mCari.s(8, QByteArray());
                cari->execute(&st, t, mCari.meta, mCari.buf.data(), nullptr, nullptr);
            }
            // One commit per sale, as the posting class does in its single transaction.
            t->commit(&st);
        }
        oNo->release();
        oBaslik->release();
        oAnahtar->release();
    }
    // Runs after the block above has closed, so the messages' metadata is already released. Then
    // the statements are freed, the database is detached and the provider and status released.
    for (IStatement* s : {no, baslik, anahtar, satir, cari})
        s->free(&st);
    att->detach(&st);
    prov->release();
    raw->dispose();
}
BENCHMARK(BM_CashSale30Bare)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The same rows and number through the data layer without the posting
// class: what the class itself adds.
void BM_CashSale30DataLayer(benchmark::State& state)
{
    // Statements are prepared inside each write here rather than once. Each line takes its own
    // GEN_ID, and the day's number is taken last.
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

// A sale to return, posted outside the timing; its id and its lines' ids.
QPair<qint64, QList<qint64>> returnableSale(db::Connection& c, int n)
{
    // Posts through a separate posting object on the same connection. The sale's line ids are read
    // back in id order.
    const qint64 id = SatisKaydi(c).kaydet(sale(n, 30, kProducts)).satisId;
    QList<qint64> lines;
    for (const auto& r :
         c.query(QStringLiteral("SELECT HAREKET_ID FROM STOK_HAREKET WHERE SATIS_ID=? ORDER BY HAREKET_ID"),
                 {id})
             .rows)
        lines << r[0].toLongLong();
    return {id, lines};
}

void BM_CashReturn30(benchmark::State& state)
{
    db::Connection c;
    c.open(home().params);
    IadeKaydi k(c);
    int n = 0;
    for (auto _ : state) {
        // Posting the sale to be returned stays out of the measured time.
        state.PauseTiming();
        const auto [id, lines] = returnableSale(c, n++);
        IadeKaydi::Iade i;
        i.satisId = id;
        for (qint64 l : lines)
            i.satirlar << IadeKaydi::Satir{l, 1};
        state.ResumeTiming();
        benchmark::DoNotOptimize(k.kaydet(i));
    }
}
BENCHMARK(BM_CashReturn30)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The same reads, rows and number through the data layer without the
// posting class.
void BM_CashReturn30DataLayer(benchmark::State& state)
{
    db::Connection c;
    c.open(home().params);
    const QString lock = QStringLiteral(
        "SELECT SATIS_ID, TARIH, TIPI, ACIKLAMA, GENEL_TOPLAM, CARI_ID, CARI_KODU, CARI_ADI FROM SATIS "
        "WHERE SATIS_ID=? WITH LOCK");
    const QString read = QStringLiteral(
        "SELECT H.HAREKET_ID, H.STOK_ID, H.STOK_ADI, H.BARKOD, H.MIKTAR, H.SAT_FIYAT, H.AL_FIYAT, H.KDV, "
        "H.GENEL_TOPLAM, (SELECT COALESCE(SUM(R.MIKTAR), 0) FROM STOK_HAREKET R WHERE R.IADE_HAREKET_ID = "
        "H.HAREKET_ID) AS IADE_MIKTAR FROM STOK_HAREKET H WHERE H.SATIS_ID=? ORDER BY H.HAREKET_ID");
    const QString header = QStringLiteral(
        "INSERT INTO SATIS (SATIS_ID, TARIH, ACIKLAMA, GENEL_TOPLAM, CARI_KODU, CARI_ADI, CARI_ID, TIPI, "
        "SATIS_ACIKLAMA, IADE_SATIS_ID) VALUES (GEN_ID(GEN_SATIS_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "RETURNING SATIS_ID");
    const QString line = QStringLiteral(
        "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ID, STOK_ADI, BARKOD, TARIH, HAREKET_TIPI, "
        "ACIKLAMA, MIKTAR, SAT_FIYAT, AL_FIYAT, KDV, GENEL_TOPLAM, IADE_HAREKET_ID) VALUES "
        "(GEN_ID(GEN_STOK_HAREKET_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString account = QStringLiteral(
        "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, SATIS_ID, TARIH, TIPI, ACIKLAMA, BORC, ALACAK, TURU, "
        "SATIS_ACIKLAMA) VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 sold = returnableSale(c, 1000000 + n++).first;
        state.ResumeTiming();
        const QDate d = QDate::currentDate();
        const QString text = QStringLiteral("NAKİT İADE");
        c.write([&](db::Transaction& tx) {
            // Locks the sold header for the rest of the transaction; its rows are discarded.
            c.prepare(lock)->query(tx, {sold});
            const db::ResultSet lines = c.prepare(read)->query(tx, {sold});
            double total = 0;
            // Column 8 is each line's GENEL_TOPLAM; the return's total is their sum.
            for (const auto& r : lines.rows)
                total += r[8].toDouble();
            const qlonglong id = c.prepare(header)
                                     ->execute(tx, {d, text, total, QString(), QString(), 0,
                                                    QStringLiteral("I"), QString(), sold})
                                     .value(0)
                                     .toLongLong();
            auto st = c.prepare(line);
            for (const auto& r : lines.rows)
                st->execute(tx, {id, r[1], r[2], r[3], d, QStringLiteral("G"), text, r[4], r[5], r[6], r[7],
                                 r[8], r[0]});
            auto a = c.prepare(account);
            a->execute(tx,
                       {0, id, d, QStringLiteral("ALACAK"), text, 0, total, QStringLiteral("I"), QString()});
            a->execute(tx, {0, id, d, QStringLiteral("BORÇ"), QStringLiteral("NAKİT İADE ÖDEMESİ"), total, 0,
                            QStringLiteral("N"), QVariant()});
            c.prepare(Schema::takeSaleNumberSql())->execute(tx, {d});
        });
    }
}
BENCHMARK(BM_CashReturn30DataLayer)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The grid's viewport tells when it has been painted.
class BoyamaIzi : public QObject
{
public:
    bool boyandi = false;
    // Returns false so the paint is still delivered; the flag records only that one happened.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) boyandi = true;
        return false;
    }
};

using Saat = std::chrono::steady_clock;
double gecenUs(Saat::time_point t0)
{
    return std::chrono::duration<double, std::micro>(Saat::now() - t0).count();
}

// Nearest rank, as in the accounts benchmark: index floor(q × n), clamped to the last element.
double yuzdelik(std::vector<double>& v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * double(v.size())))];
}

// F9 on the main window with 30 lines: the sale is posted, the window is
// reset for the next sale (empty basket, cash customer, next number) and
// the grid repainted. The basket is filled again outside the timing.
void BM_F9Window(benchmark::State& state)
{
    // A fresh settings directory for this run, so the window reads this file and no settings left
    // by other runs.
    QTemporaryDir klasor;
    qputenv("MELTANA_HOME", klasor.path().toLocal8Bit());
    QDir().mkpath(klasor.path() + QStringLiteral("/IniFile"));
    QFile ini(klasor.path() + QStringLiteral("/IniFile/Ayarlar.ini"));
    // No change screen, no receipt: the posting itself.
    if (ini.open(QIODevice::WriteOnly)) ini.write("[AYAR]\nPARAUSTU=0\nOTOYAZ=0\n");
    ini.close();
    MesajKaydi mesajlar;
    TDM dm;
    dm.openDatabase(home().params);
    // A logged-in session so the main window opens directly on the sales screen without a login.
    Session oturum;
    oturum.cashierId = QStringLiteral("0");
    oturum.cashierName = QStringLiteral("YÖNETİCİ");
    oturum.machineRole = QStringLiteral("Ana Makine");
    oturum.loggedIn = true;
    TAnaForm ana(dm, oturum);
    ana.resize(1024, 768);
    ana.show();
    SatisEkrani* ekran = ana.satisEkrani();
    // Found by object name; the paint detection depends on the grid keeping the name SepetGrid.
    auto* grid = ekran->findChild<QTableView*>(QStringLiteral("SepetGrid"));
    BoyamaIzi iz;
    grid->viewport()->installEventFilter(&iz);
    // A fixed 20 passes of event processing to let queued work and paints settle.
    auto bekle = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    bekle();
    std::vector<double> isleyici, boyama;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The same product formula as sale(), entered as barcodes the way a scanner would, outside
        // the timing.
        for (int i = 0; i < 30; ++i)
            ekran->barkodGir(QString::number(8690000000000LL + 1 + (n * 31 + i * 37) % kProducts));
        ++n;
        bekle();
        // Cleared after the refill's paints have been processed, so only a paint after F9 ends the
        // wait.
        iz.boyandi = false;
        state.ResumeTiming();
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
        QKeyEvent birak(QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier);
        const auto t0 = Saat::now();
        // Sent synchronously to the barcode field, so h covers the key handler and the posting it
        // starts.
        QApplication::sendEvent(ekran->barkodEd(), &bas);
        QApplication::sendEvent(ekran->barkodEd(), &birak);
        const double h = gecenUs(t0);
        // Waits up to five seconds for the grid to paint; p includes h.
        while (!iz.boyandi && gecenUs(t0) < 5e6)
            QCoreApplication::processEvents();
        const double p = gecenUs(t0);
        state.SetIterationTime(p / 1e6);
        isleyici.push_back(h);
        boyama.push_back(p);
        // A basket still holding lines means F9 did not post the sale.
        if (!ekran->basket().isEmpty()) state.SkipWithError("F9 satışı kaydetmedi");
    }
    state.counters["handler_median_ms"] = yuzdelik(isleyici, 0.5) / 1000;
    state.counters["handler_p99_ms"] = yuzdelik(isleyici, 0.99) / 1000;
    state.counters["painted_median_ms"] = yuzdelik(boyama, 0.5) / 1000;
    state.counters["painted_p99_ms"] = yuzdelik(boyama, 0.99) / 1000;
}
BENCHMARK(BM_F9Window)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// The shared database of the several-tills runs, made once on the server.
struct ServerHome
{
    QTemporaryDir dir;
    db::ConnectParams params;
    bool ok = false;
    // Few products, so the tills' sales keep touching the same stock rows.
    static constexpr int products = 8;

    ServerHome()
    {
        const QString server = qEnvironmentVariable("MELTANA_TEST_FBSERVER");
        // With no server configured, ok stays false and BM_Tills skips itself.
        if (server.isEmpty()) return;
        // The server process has to enter this directory to create and open the file, so others
        // get read and execute rights on it.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        // The server name, a colon, then the local path, so the server creates the file in this
        // process's temporary directory.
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
    // Every till's postings, gathered for the latency over all of them.
    static QMutex kilit;
    static std::vector<double> gecikmeler;
    static std::atomic<int> biten{0};
    if (state.thread_index() == 0) {
        QMutexLocker l(&kilit);
        gecikmeler.clear();
        biten = 0;
    }
    db::Connection c;
    c.open(serverHome().params);
    SatisKaydi k(c);
    // Thread k starts its sale numbers at k × 100,000, so the tills post different mixes of the
    // same eight products.
    int n = state.thread_index() * 100000;
    std::vector<double> benim;
    for (auto _ : state) {
        const auto t0 = Saat::now();
        k.kaydet(sale(n++, 5, ServerHome::products));
        benim.push_back(gecenUs(t0) / 1000);
    }
    {
        QMutexLocker l(&kilit);
        gecikmeler.insert(gecikmeler.end(), benim.begin(), benim.end());
    }
    // The last till to finish reports the latency of every posting; the
    // counters of the others are 0, so the sum over the tills is its figure.
    if (++biten == state.threads()) {
        QMutexLocker l(&kilit);
        state.counters["latency_median_ms"] = yuzdelik(gecikmeler, 0.5);
        state.counters["latency_p99_ms"] = yuzdelik(gecikmeler, 0.99);
        state.counters["latency_max_ms"] = yuzdelik(gecikmeler, 1.0);
    } else {
        state.counters["latency_median_ms"] = 0;
        state.counters["latency_p99_ms"] = 0;
        state.counters["latency_max_ms"] = 0;
    }
    state.SetItemsProcessed(state.iterations());
    // kDefaults sums this counter over the threads. retries/sale uses kAvgThreads, so each till's
    // ratio is averaged.
    state.counters["retries"] = benchmark::Counter(double(c.totalRetries()), benchmark::Counter::kDefaults);
    state.counters["retries/sale"] = benchmark::Counter(
        double(c.totalRetries()) / double(std::max<benchmark::IterationCount>(1, state.iterations())),
        benchmark::Counter::kAvgThreads);
}
// One, two, four and eight tills, timed by wall clock with at least three seconds per run.
BENCHMARK(BM_Tills)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime()->MinTime(3.0)->Unit(
    benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless the caller has chosen a platform, so the main window can be shown without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtWarningMsg && msg.contains(QLatin1String("propagateSizeHints"))) return;
        fprintf(stderr, "%s\n", qPrintable(msg));
    });
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The 10,000 products are created here, before any benchmark's timing starts.
    home();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
