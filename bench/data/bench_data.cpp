// Data layer against the bare fbclient floor:
//  - product look-up by barcode among 100,000 products;
//  - writing one sale (header, 30 stock movements, 2 account movements,
//    triggers firing) in one transaction.
#include "BenchHome.h"
#include "data/DmUnit.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>
#include <memory>

using namespace Firebird;

namespace {

// Product count shared by the seeded database and by barcode(), which maps every look-up index
// into the range of seeded products.
constexpr int kProducts = 100000;

// A single database serves all benchmarks in the process; the function-local static builds it on
// first call and keeps it until exit.
BenchHome& home()
{
    static BenchHome h(kProducts);
    return h;
}

// Spreads successive look-ups over the catalogue instead of neighbouring rows: i=0 gives
// 8690000000000, i=1 gives 8690000007919, and i=13 gives 8690000002947 because 102947 wraps modulo
// kProducts.
QString barcode(int i) { return QString::number(8690000000000LL + (i * 7919) % kProducts); }

void BM_LookupDataLayer(benchmark::State& state)
{
    TDM dm;
    dm.openDatabase(home().params);
    int i = 0;
    for (auto _ : state) {
        // Each iteration goes through the data layer, so whatever it does per call is inside the
        // measured time.
        dm.StokQR.exec(QStringLiteral("SELECT * FROM STOK WHERE BARKOD=?"), {barcode(i++)});
        // A miss fails the run rather than timing a cheaper empty result.
        if (!dm.StokQR.found()) state.SkipWithError("not found");
        // Reading one column keeps the fetched row in use so the access is not optimised away.
        benchmark::DoNotOptimize(dm.StokQR.asFloat(QStringLiteral("SATIS_FIYATI")));
    }
}
// Five repetitions, reported only as aggregates, in microseconds.
BENCHMARK(BM_LookupDataLayer)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The floor: one statement prepared once, fixed message buffers, one
// read-only transaction per look-up as the data layer uses.
struct Bare
{
    IMaster* master = fb_get_master_interface();
    // Declaration order matters: raw must exist before st, which wraps it and turns every failing
    // call into an exception.
    IStatus* raw = master->getStatus();
    ThrowStatusWrapper st{raw};
    IProvider* prov = master->getDispatcher();
    IAttachment* att = nullptr;

    // Attaches as SYSDBA with the UTF8 connection character set to the same file the data layer
    // uses; the parameter block is freed once attached.
    Bare()
    {
        IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        const QByteArray path = home().params.database.toUtf8();
        att = prov->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
    }
    // Tears down in reverse order: detach, then the provider, then the status object that st
    // wraps.
    ~Bare()
    {
        att->detach(&st);
        prov->release();
        raw->dispose();
    }
    // Both blocks are read committed with record versions; the read block is read-only, and the
    // write block adds wait so a lock conflict blocks instead of failing at once.
    ITransaction* begin(bool write)
    {
        static const unsigned char r[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
        static const unsigned char w[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                          isc_tpb_rec_version, isc_tpb_wait};
        return write ? att->startTransaction(&st, sizeof w, w) : att->startTransaction(&st, sizeof r, r);
    }
};

void BM_LookupBare(benchmark::State& state)
{
    Bare b;
    ITransaction* tx = b.begin(false);
    // Prepared once, outside the timed loop, in a short transaction; the statement stays usable
    // after that commit, so each iteration only opens a cursor.
    IStatement* stmt = b.att->prepare(&b.st, tx, 0, "SELECT * FROM STOK WHERE BARKOD=?", 3,
                                      IStatement::PREPARE_PREFETCH_METADATA);
    tx->commit(&b.st);
    IMessageMetadata* in = stmt->getInputMetadata(&b.st);
    IMessageMetadata* out = stmt->getOutputMetadata(&b.st);
    std::vector<unsigned char> inBuf(in->getMessageLength(&b.st)), outBuf(out->getMessageLength(&b.st));
    // Offsets of the single parameter's value and its null indicator inside the input message,
    // computed once.
    const unsigned off = in->getOffset(&b.st, 0), nul = in->getNullOffset(&b.st, 0);
    int i = 0;
    for (auto _ : state) {
        const QByteArray code = barcode(i++).toLatin1();
        auto len = static_cast<unsigned short>(code.size());
        // The parameter is laid out as a VARCHAR: a two-byte length (13 for these codes), then the
        // bytes, then its null indicator is cleared.
        std::memcpy(&inBuf[off], &len, 2);
        std::memcpy(&inBuf[off + 2], code.constData(), len);
        *reinterpret_cast<short*>(&inBuf[nul]) = 0;
        // A fresh read-only transaction per look-up, as the data layer does, so its start and
        // commit are timed too.
        ITransaction* t = b.begin(false);
        IResultSet* rs = stmt->openCursor(&b.st, t, in, inBuf.data(), out, 0);
        // Only the first row is fetched, and the cursor is closed before the commit.
        if (rs->fetchNext(&b.st, outBuf.data()) != IStatus::RESULT_OK) state.SkipWithError("not found");
        rs->close(&b.st);
        t->commit(&b.st);
    }
    in->release();
    out->release();
    stmt->free(&b.st);
}
BENCHMARK(BM_LookupBare)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Sale header; the key comes from the generator and is returned so the lines and account rows can
// refer to it.
const char* kHeader = "INSERT INTO SATIS (SATIS_ID, CARI_KODU, CARI_ADI, TARIH, GENEL_TOPLAM, ACIKLAMA, CARI_ID, TIPI) "
                      "VALUES (GEN_ID(GEN_SATIS_ID, 1), 'NAKİT', 'NAKİT SATIŞ', CURRENT_DATE, ?, 'NAKİT SATIŞ', 0, 'N') "
                      "RETURNING SATIS_ID";
// Stock id, quantity, total and sale id are parameters; every other column is a literal.
const char* kLine = "INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, SAT_FIYAT, AL_FIYAT, "
                    "KDV, GENEL_TOPLAM, SATIS_ID, ACIKLAMA, BARKOD, TARIH) VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), ?, "
                    "'ÜRÜN', 'C', ?, 9.75, 7.5, 8, ?, ?, 'NAKİT SATIŞ', '8690000000000', CURRENT_DATE)";
const char* kAccount = "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, ACIKLAMA, BORC, ALACAK, TARIH, SATIS_ID, "
                       "TURU) VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), 0, ?, 'NAKİT SATIŞ', ?, ?, CURRENT_DATE, ?, 'N')";

// Times a full sale through db::Connection: header, 30 lines and 2 account rows inside one write()
// call, with statements prepared on every iteration.
void BM_SaleDataLayer(benchmark::State& state)
{
    db::Connection c;
    c.open(home().params);
    int n = 0;
    for (auto _ : state) {
        c.write([&](db::Transaction& tx) {
            const qlonglong id = c.prepare(QString::fromUtf8(kHeader))->execute(tx, {292.5}).value(0).toLongLong();
            auto line = c.prepare(QString::fromUtf8(kLine));
            // Stock ids step by 37 and shift with the iteration: n=0 gives 1, 38, 75, …; 30 lines
            // at 9.75 add up to the header's 292.5.
            for (int i = 0; i < 30; ++i) line->execute(tx, {1 + (n + i * 37) % kProducts, 1, 9.75, id});
            auto acc = c.prepare(QString::fromUtf8(kAccount));
            // Debit and credit of the same amount, both tied to the sale.
            acc->execute(tx, {QStringLiteral("BORÇ"), 292.5, 0, id});
            acc->execute(tx, {QStringLiteral("ALACAK"), 0, 292.5, id});
        });
        ++n;
    }
}
BENCHMARK(BM_SaleDataLayer)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The same sale through the bare interface: three statements prepared once, and one write
// transaction per iteration, committed at its end.
void BM_SaleBare(benchmark::State& state)
{
    Bare b;
    ITransaction* t0 = b.begin(false);
    IStatement* h = b.att->prepare(&b.st, t0, 0, kHeader, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IStatement* l = b.att->prepare(&b.st, t0, 0, kLine, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IStatement* a = b.att->prepare(&b.st, t0, 0, kAccount, 3, IStatement::PREPARE_PREFETCH_METADATA);
    t0->commit(&b.st);
    // Every parameter is sent as a 64-bit integer or UTF-8 text, as the data layer does.
    auto meta = [&](IStatement* s, std::initializer_list<unsigned> types) {
        // Replaces each statement's input types with the listed ones; adding one to a type makes
        // the parameter nullable, which reserves the null indicator that put() clears.
        IMetadataBuilder* mb = s->getInputMetadata(&b.st)->getBuilder(&b.st);
        unsigned i = 0;
        for (unsigned ty : types) {
            mb->setType(&b.st, i, ty + 1);
            // Text gets a 12-byte VARCHAR, enough for "ALACAK" and for "BORÇ", whose Ç takes two
            // bytes in UTF-8; numbers take 8 bytes.
            mb->setLength(&b.st, i, ty == SQL_VARYING ? 12 : 8);
            mb->setScale(&b.st, i, 0);
            if (ty == SQL_VARYING) mb->setCharSet(&b.st, i, 4);
            ++i;
        }
        IMessageMetadata* m = mb->getMetadata(&b.st);
        mb->release();
        return m;
    };
    IMessageMetadata* hm = meta(h, {SQL_DOUBLE});
    IMessageMetadata* lm = meta(l, {SQL_INT64, SQL_INT64, SQL_DOUBLE, SQL_INT64});
    IMessageMetadata* am = meta(a, {SQL_VARYING, SQL_DOUBLE, SQL_DOUBLE, SQL_INT64});
    IMessageMetadata* ho = h->getOutputMetadata(&b.st);
    std::vector<unsigned char> hb(hm->getMessageLength(&b.st)), lb(lm->getMessageLength(&b.st)),
        ab(am->getMessageLength(&b.st)), hob(ho->getMessageLength(&b.st));
    // Copies n bytes to parameter i's offset and marks it non-null, looking the offsets up on each
    // call.
    auto put = [&](IMessageMetadata* m, std::vector<unsigned char>& buf, unsigned i, const void* v, unsigned n) {
        std::memcpy(&buf[m->getOffset(&b.st, i)], v, n);
        *reinterpret_cast<short*>(&buf[m->getNullOffset(&b.st, i)]) = 0;
    };
    // Builds the first account parameter as length plus bytes; tmp's 14 bytes are the 2-byte
    // length plus the 12-byte maximum, and "BORÇ" writes 2 + 5 = 7.
    auto putText = [&](const char* s) {
        const auto len = static_cast<unsigned short>(std::strlen(s));
        unsigned char tmp[14];
        std::memcpy(tmp, &len, 2);
        std::memcpy(tmp + 2, s, len);
        put(am, ab, 0, tmp, 2u + len);
    };
    int n = 0;
    for (auto _ : state) {
        ITransaction* t = b.begin(true);
        double total = 292.5, price = 9.75, zero = 0;
        put(hm, hb, 0, &total, 8);
        h->execute(&b.st, t, hm, hb.data(), ho, hob.data());
        qint32 id32;
        // The returned id is read as 32 bits and widened to 64 for the line and account
        // parameters.
        std::memcpy(&id32, &hob[ho->getOffset(&b.st, 0)], 4);
        const qint64 id = id32, one = 1;
        for (int i = 0; i < 30; ++i) {
            // Same stock id sequence as the data-layer sale, so both benchmarks touch the same
            // rows.
            const qint64 stok = 1 + (n + i * 37) % kProducts;
            put(lm, lb, 0, &stok, 8);
            put(lm, lb, 1, &one, 8);
            put(lm, lb, 2, &price, 8);
            put(lm, lb, 3, &id, 8);
            l->execute(&b.st, t, lm, lb.data(), nullptr, nullptr);
        }
        // Between the two account rows only type, debit and credit are rewritten; the sale id
        // stays in the buffer.
        putText("BORÇ");
        put(am, ab, 1, &total, 8);
        put(am, ab, 2, &zero, 8);
        put(am, ab, 3, &id, 8);
        a->execute(&b.st, t, am, ab.data(), nullptr, nullptr);
        putText("ALACAK");
        put(am, ab, 1, &zero, 8);
        put(am, ab, 2, &total, 8);
        a->execute(&b.st, t, am, ab.data(), nullptr, nullptr);
        t->commit(&b.st);
        ++n;
    }
    hm->release();
    lm->release();
    am->release();
    ho->release();
    h->free(&b.st);
    l->free(&b.st);
    a->free(&b.st);
}
BENCHMARK(BM_SaleBare)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

// Generates a main() that runs every benchmark registered above.
BENCHMARK_MAIN();
