// Several tills on one database through the Firebird server on loopback:
// the customer card and the balance maintenance never lose a movement that
// another till writes meanwhile.
#include "CariTestVerisi.h"
#include "TestHome.h"
#include "accounts/CariBakim.h"
#include "accounts/CariIslemleri.h"
#include "data/DatabaseSetup.h"

#include <QtTest>
#include <atomic>
#include <thread>

class TstCariTills : public QObject
{
    Q_OBJECT
    TestHome m_home;
    db::ConnectParams m_params;

private slots:
    void initTestCase()
    {
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        m_params = m_home.serverParams(QStringLiteral("cari.fdb"));
        DatabaseSetup::create(m_params, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
    }

    // Till A has the card open; till B sells on the account; A saves a new
    // name: the sale stays in the balance.
    void acikKartBaskaKasaninSatisiniKorur()
    {
        db::Connection a, b;
        a.open(m_params);
        b.open(m_params);
        CariTestVerisi va{a}, vb{b};
        const qint64 id = va.cari(QStringLiteral("K1"), QStringLiteral("AYŞE"));
        va.borc(id, 20);
        const CariIslemleri::Kart acik = *CariIslemleri::kartOku(a, id);
        vb.satis(id, 130.25);
        CariIslemleri::Kart d = acik;
        d.adi = QStringLiteral("AYŞE KARA");
        d.riskLimiti = 500;
        QCOMPARE(CariIslemleri::kartKaydet(a, acik, d).durum, CariIslemleri::KayitSonucu::Tamam);
        QCOMPARE(vb.toplamlar(id), (QVector<QVariant>{150.25, 0.0, 150.25}));
        QCOMPARE(CariIslemleri::kartOku(b, id)->adi, QStringLiteral("AYŞE KARA"));
    }

    // Maintenance on till A while till B keeps posting movements to the
    // same customers: afterwards every customer's totals equal the sums of
    // its movements.
    void bakimSirasindaYazilanHareketKaybolmaz_data()
    {
        QTest::addColumn<bool>("yuvarla");
        QTest::newRow("pencere") << true;
        QTest::newRow("hızlı") << false;
    }
    void bakimSirasindaYazilanHareketKaybolmaz()
    {
        QFETCH(bool, yuvarla);
        db::Connection a;
        a.open(m_params);
        a.execute(QStringLiteral("DELETE FROM CARI_HAREKET"));
        a.execute(QStringLiteral("DELETE FROM CARI WHERE CARI_ID<>0"));
        CariTestVerisi va{a};
        QList<qint64> idler;
        for (int i = 0; i < 60; ++i)
            idler << va.cari(QStringLiteral("T%1").arg(i), QStringLiteral("CARİ %1").arg(i));
        for (qint64 id : idler)
            va.borc(id, 10);

        std::atomic<bool> dur{false};
        std::atomic<int> yazilan{0};
        std::thread b([&] {
            db::Connection bc;
            bc.open(m_params);
            int i = 0;
            while (!dur.load() || i < 20) {
                const qint64 id = idler[i % idler.size()];
                // A sale's account rows: the debit and, every other time, a collection.
                bc.write([&](db::Transaction& tx) {
                    auto st = bc.prepare(QStringLiteral(
                        "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, BORC, ALACAK, TARIH) "
                        "VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, ?, ?, ?, CURRENT_DATE)"));
                    st->execute(tx, {id, QStringLiteral("BORÇ"), 1.25, 0.0});
                    if (i % 2) st->execute(tx, {id, QStringLiteral("ALACAK"), 0.0, 0.5});
                });
                ++i;
                ++yazilan;
            }
        });
        CariBakim bakim(a);
        bakim.setPartiBoyu(7);
        for (int tur = 0; tur < 3; ++tur)
            bakim.calistir(yuvarla ? CariBakim::Yontem::Yuvarlanmis : CariBakim::Yontem::Yuvarlanmamis);
        dur = true;
        b.join();
        QVERIFY(yazilan.load() >= 20);
        const db::ResultSet rs = a.query(QStringLiteral(
            "SELECT C.CARI_ID, C.BORC, C.ALACAK, C.BAKIYE, "
            "(SELECT COALESCE(SUM(BORC),0) FROM CARI_HAREKET H WHERE H.CARI_ID=C.CARI_ID AND H.TIPI='BORÇ'), "
            "(SELECT COALESCE(SUM(ALACAK),0) FROM CARI_HAREKET H WHERE H.CARI_ID=C.CARI_ID AND "
            "H.TIPI='ALACAK') "
            "FROM CARI C"));
        for (const auto& r : rs.rows) {
            QCOMPARE(r[1].toDouble(), r[4].toDouble());
            QCOMPARE(r[2].toDouble(), r[5].toDouble());
            QCOMPARE(r[3].toDouble(), r[4].toDouble() - r[5].toDouble());
        }
    }
};

QTEST_MAIN(TstCariTills)
#include "tst_caritills.moc"
