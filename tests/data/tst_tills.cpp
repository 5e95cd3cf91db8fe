// Several tills on one database through a real Firebird server on loopback.
#include "TestHome.h"
#include "data/DatabaseSetup.h"
#include "data/DmUnit.h"

#include <QtConcurrent>
#include <QtTest>
#include <atomic>

// Runs only when TestHome::serverAvailable() is true. initTestCase makes one database on the
// server and every slot opens its own connections to it, so products from earlier slots stay.
class TstTills : public QObject
{
    Q_OBJECT
    TestHome m_home;
    db::ConnectParams m_params;

    // The barcode is 8690000000000 + id written as digits, e.g. id 5 gives "8690000000005", unique
    // for each key.
    qint64 addProduct(db::Connection& c, double stock)
    {
        const qint64 id = c.nextValue(QStringLiteral("GEN_STOK_ID"));
        c.execute(QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, MEVCUT, SATIS_FIYATI, ALIS_FIYATI, KDV) "
                                 "VALUES (?, ?, 'ÜRÜN', ?, 10, 8, 8)"),
                  {id, QString::number(8690000000000 + id), stock});
        return id;
    }

    // Adds one 'C' movement inside the caller's transaction without touching MEVCUT. The stock
    // checks below depend on the database lowering it.
    static void sellOne(db::Transaction& tx, qint64 stokId, double qty)
    {
        auto st = tx.connection().prepare(QStringLiteral(
            "INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, SATIS_ID, TARIH) "
            "VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), ?, 'ÜRÜN', 'C', ?, 0, CURRENT_DATE)"));
        st->execute(tx, {stokId, qty});
    }

private slots:
    void initTestCase()
    {
        // Skipping here skips every slot of the class.
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        m_params = m_home.serverParams();
        DatabaseSetup::create(m_params, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
    }

    void postedRowSeenAtOnce()
    {
        TDM a, b;
        a.openDatabase(m_params);
        b.openDatabase(m_params);
        // b's count is taken before a posts, so the +1 below can only come from a's row.
        b.CariTB->reopen(QStringLiteral("SELECT * FROM CARI"));
        const int before = b.CariTB->recordCount();
        // "first 1" only gives a an open dataset to append to.
        a.CariTB->reopen(QStringLiteral("SELECT first 1 * FROM CARI"));
        a.CariTB->append();
        a.CariTB->setField(QStringLiteral("CARI_KODU"), QStringLiteral("C9001"));
        a.CariTB->setField(QStringLiteral("CARI_ADI"), QStringLiteral("ŞÜKRÜ ÇAĞLAR"));
        a.CariTB->post();
        // After a refresh, b sees a's row, so post has already committed.
        b.CariTB->refresh();
        QCOMPARE(b.CariTB->recordCount(), before + 1);
    }

    // Two tills keep writing movements of the same product at the same time:
    // every write succeeds (waiting for the other's commit, retried on
    // conflict) and the stock equals the start minus everything sold.
    void concurrentMovementsOfOneProduct()
    {
        db::Connection setup;
        setup.open(m_params);
        const qint64 product = addProduct(setup, 1000);
        constexpr int perTill = 60;
        // Both threads count failures, so it is atomic; lastError is guarded by the mutex.
        std::atomic<int> failures{0};
        QMutex mutex;
        QString lastError;
        auto till = [&] {
            // Each thread opens its own connection; no Connection is shared between threads.
            db::Connection c;
            c.open(m_params);
            for (int i = 0; i < perTill; ++i) {
                try {
                    c.write([&](db::Transaction& tx) { sellOne(tx, product, 1.5); });
                } catch (const db::DbError& e) {
                    ++failures;
                    QMutexLocker lock(&mutex);
                    lastError = e.text();
                }
            }
        };
        QFuture<void> f1 = QtConcurrent::run(till);
        QFuture<void> f2 = QtConcurrent::run(till);
        f1.waitForFinished();
        f2.waitForFinished();
        QVERIFY2(failures.load() == 0, qPrintable(lastError));
        const auto rs = setup.query(QStringLiteral("SELECT MEVCUT FROM STOK WHERE STOK_ID=?"), {product});
        // 1000 - 2 * 60 * 1.5 = 820: every write counted once.
        QCOMPARE(rs.first(QStringLiteral("MEVCUT")).toDouble(), 1000 - 2 * perTill * 1.5);
    }

    // A till that holds the product row uncommitted makes the other wait at
    // most the lock timeout; the write then fails as a conflict instead of hanging.
    void heldRowTimesOutAsConflict()
    {
        db::Connection a, b;
        a.open(m_params);
        b.open(m_params);
        const qint64 product = addProduct(a, 5);
        // Left open, this uncommitted movement holds the product row against b.
        db::Transaction held(a);
        sellOne(held, product, 1);
        QElapsedTimer t;
        t.start();
        bool conflict = false;
        try {
            b.write([&](db::Transaction& tx) { sellOne(tx, product, 1); }, 1);
        } catch (const db::DbError& e) {
            conflict = e.isConflict();
        }
        QVERIFY(conflict);
        // Under 60 seconds shows b gave up rather than waiting without end.
        QVERIFY(t.elapsed() < 60000);
        // Rolling back releases the row. Stock goes 5 to 4 from b's sale alone; the held sale
        // never counts.
        held.rollback();
        b.write([&](db::Transaction& tx) { sellOne(tx, product, 1); });
        QCOMPARE(b.query(QStringLiteral("SELECT MEVCUT FROM STOK WHERE STOK_ID=?"), {product})
                     .first(QStringLiteral("MEVCUT"))
                     .toDouble(),
                 4.0);
    }

    // A main machine whose file is held by the server reaches it through the server.
    void embeddedFallsBackToServerOnMainMachine()
    {
        db::Connection holder;
        holder.open(m_params);
        // The part after the first ':' drops the server, e.g. "host:/d/x.fdb" gives "/d/x.fdb".
        const QString file = m_params.database.section(QLatin1Char(':'), 1);
        TDM dm;
        db::ConnectParams local = m_params;
        local.database = file;
        local.localServer = qEnvironmentVariable("MELTANA_TEST_FBSERVER");
        dm.openDatabase(local);
        QVERIFY(dm.isOpen());
        dm.KasiyerTB->reopen(QStringLiteral("SELECT * FROM KASIYER"));
        // Reading a table shows the connection works, not just that isOpen is set.
        QCOMPARE(dm.KasiyerTB->recordCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TstTills)
#include "tst_tills.moc"
