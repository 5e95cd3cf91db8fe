// Several tills posting at the same time against one database through the
// Firebird server on loopback: four processes, each posting its sales on a
// few shared products and customers.
#include "CheckoutTest.h"
#include "TestHome.h"
#include "data/DatabaseSetup.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

using namespace CheckoutTest;

// Starts four child processes of the till program against one fresh server database, each posting
// a fixed number of sales over the same four products and three customers, then checks the result.
// Each child reports on standard output one line per event: "SATIS id number" for a stored sale,
// "NO number" for a number taken on its own, and "TEKRAR count", which is only summed and logged.
// The parsed ids and numbers must all be distinct. They must also agree with the SATIS row count
// and the day's counter in SATIS_ARTAN. Every stock level and account balance must equal the sum
// of its movement rows.
class TstKasalar : public QObject
{
    Q_OBJECT
    TestHome m_home;

private slots:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips every test slot of the class, so nothing below runs
        // without a server.
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
    }

    void fourTillsPostAtOnce()
    {
        // Four tills of 200 sales each, so 800 sales are expected in every count below.
        constexpr int kKasa = 4;
        constexpr int kSatis = 200;
        const db::ConnectParams p = m_home.serverParams(QStringLiteral("kasalar.fdb"));
        // A new database is created for each run, so the counts below start from zero.
        DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        db::Connection c;
        c.open(p);
        QList<qint64> urunler, cariler;
        QStringList urunMetni, cariMetni;
        for (int i = 0; i < 4; ++i) {
            // Each product starts with a stock of 10000; the check at the end relies on this
            // figure.
            urunler << urunEkle(c, 10000);
            urunMetni << QString::number(urunler.last());
        }
        for (int i = 0; i < 3; ++i) {
            cariler << cariEkle(c, QStringLiteral("C%1").arg(i), QStringLiteral("CARİ %1").arg(i));
            cariMetni << QString::number(cariler.last());
        }

        QList<QProcess*> kasalar;
        for (int k = 0; k < kKasa; ++k) {
            auto* pr = new QProcess(this);
            pr->setProgram(QStringLiteral(MELTANA_KASA));
            // The arguments are the database, the till index, the number of sales, and the product
            // and customer ids as comma-separated text.
            pr->setArguments({p.database, QString::number(k), QString::number(kSatis), urunMetni.join(','),
                              cariMetni.join(',')});
            kasalar << pr;
        }
        // All processes are created before any is started, so the four starts follow each other
        // closely and the tills post concurrently.
        for (QProcess* pr : kasalar)
            pr->start();

        QSet<qint64> satisIdleri, numaralar;
        int satisSayisi = 0, numaraSayisi = 0;
        qint64 tekrar = 0;
        for (QProcess* pr : kasalar) {
            // Each wait allows up to 110 s; the waits run one after another while all processes
            // keep running.
            QVERIFY(pr->waitForFinished(110000));
            // On a non-zero exit code the child's standard error becomes the failure message.
            QVERIFY2(pr->exitCode() == 0, pr->readAllStandardError().constData());
            // The trailing newline yields an empty last element, and splitting an empty array
            // still gives one empty field, so f[0] is always valid.
            const QList<QByteArray> satirlar = pr->readAllStandardOutput().split('\n');
            for (const QByteArray& s : satirlar) {
                const QList<QByteArray> f = s.split(' ');
                // A SATIS line carries both the sale id and its number, so it counts toward
                // numbers handed out as well as sales.
                if (f[0] == "SATIS") {
                    ++satisSayisi;
                    satisIdleri << f[1].toLongLong();
                    ++numaraSayisi;
                    numaralar << f[2].toLongLong();
                } else if (f[0] == "NO") {
                    ++numaraSayisi;
                    numaralar << f[1].toLongLong();
                } else if (f[0] == "TEKRAR") {
                    tekrar += f[1].toLongLong();
                }
            }
        }
        qInfo("%d satış, çakışmadan tekrarlanan %lld", satisSayisi, tekrar);

        // Every sale stored once, every number handed out once.
        QCOMPARE(satisSayisi, kKasa * kSatis);
        // The set size equals 800 only if no sale id was reported twice.
        QCOMPARE(satisIdleri.size(), kKasa * kSatis);
        QCOMPARE(deger(c, QStringLiteral("SELECT COUNT(*) FROM SATIS")).toLongLong(),
                 qlonglong(kKasa * kSatis));
        // A duplicate number shrinks the set below the count of reported numbers.
        QCOMPARE(numaralar.size(), numaraSayisi);
        // Today's counter must equal the total of numbers handed out, so no number was skipped or
        // issued twice.
        QCOMPARE(
            deger(c, QStringLiteral("SELECT ARTAN_NO FROM SATIS_ARTAN WHERE TARIH=?"), {QDate::currentDate()})
                .toLongLong(),
            qlonglong(numaraSayisi));
        QCOMPARE(deger(c, QStringLiteral("SELECT COUNT(*) FROM SATIS_ARTAN")).toLongLong(), 1LL);

        // No movement without its header, no header without its movements.
        QCOMPARE(deger(c, QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET h WHERE NOT EXISTS "
                                         "(SELECT 1 FROM SATIS s WHERE s.SATIS_ID=h.SATIS_ID)"))
                     .toLongLong(),
                 0LL);
        QCOMPARE(deger(c, QStringLiteral("SELECT COUNT(*) FROM SATIS s WHERE NOT EXISTS "
                                         "(SELECT 1 FROM STOK_HAREKET h WHERE h.SATIS_ID=s.SATIS_ID)"))
                     .toLongLong(),
                 0LL);

        // For each product the stored stock must be 10000 plus the net movement: 'G' rows add,
        // every other type subtracts.
        for (qint64 u : urunler) {
            const double hareket =
                deger(c,
                      QStringLiteral(
                          "SELECT COALESCE(SUM(CASE HAREKET_TIPI WHEN 'G' THEN MIKTAR ELSE -MIKTAR END), "
                          "0) FROM STOK_HAREKET WHERE STOK_ID=?"),
                      {u})
                    .toDouble();
            QCOMPARE(mevcut(c, u), 10000 + hareket);
        }
        // Account id 0 is checked alongside the three customers.
        const QList<qint64> hesaplar = QList<qint64>(cariler) << 0;
        for (qint64 id : hesaplar) {
            const auto rs =
                c.query(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN TIPI='BORÇ' THEN BORC ELSE 0 END), 0), "
                                       "COALESCE(SUM(CASE WHEN TIPI='ALACAK' THEN ALACAK ELSE 0 END), 0) "
                                       "FROM CARI_HAREKET WHERE CARI_ID=?"),
                        {id});
            const double borc = rs.rows[0][0].toDouble(), alacak = rs.rows[0][1].toDouble();
            // Each balance must equal debit minus credit within 1e-6.
            QVERIFY(qAbs(bakiye(c, id) - (borc - alacak)) < 1e-6);
        }
    }
};

QTEST_GUILESS_MAIN(TstKasalar)
#include "tst_kasalar.moc"
