// The day close under several tills on the Firebird server on loopback: two
// closes of one till at the same moment (one wins, numbers without gaps),
// and sales of the same till committed while its close runs (they belong to
// the next period).
#include "CheckoutTest.h"
#include "TestHome.h"
#include "checkout/SatisKaydi.h"
#include "data/DatabaseSetup.h"
#include "reports/GunSonu.h"

#include <QtTest>

#include <thread>

using namespace CheckoutTest;

class TstGunSonuKasalar : public QObject
{
    Q_OBJECT
    TestHome m_home;
    db::ConnectParams m_p;

    SatisKaydi::Satis nakit(qint64 urun, double fiyat)
    {
        SatisKaydi::Satis s;
        s.satirlar = {satir(urun, 1, fiyat)};
        s.genelToplam = fiyat;
        return s;
    }

private slots:
    void initTestCase()
    {
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        m_p = m_home.serverParams(QStringLiteral("gunsonu.fdb"));
        m_p.kasa = QStringLiteral("KASA 1");
        DatabaseSetup::create(m_p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
    }

    void twoClosesAtOnceOneWins()
    {
        db::Connection a, b;
        a.open(m_p);
        b.open(m_p);
        const qint64 urun = urunEkle(a, 1000);
        SatisKaydi satisA(a);
        constexpr int kTur = 6;
        for (int tur = 0; tur < kTur; ++tur) {
            // Every other round has a sale to close, so both the marking of
            // rows and the numbering meet.
            if (tur % 2 == 0) satisA.kaydet(nakit(urun, 10));
            GunSonu ga(a, m_p.kasa), gb(b, m_p.kasa);
            GunSonu::ZGirdisi g;
            g.oncekiZNo = ga.sonZNo();
            g.sayilan = Money::fromKurus(1000);
            GunSonu::ZSonucu ra, rb;
            std::thread t1([&] { ra = ga.z(g); });
            std::thread t2([&] { rb = gb.z(g); });
            t1.join();
            t2.join();
            QVERIFY((ra.durum == GunSonu::Durum::Tamam) != (rb.durum == GunSonu::Durum::Tamam));
            const GunSonu::ZSonucu& kazanan = ra.durum == GunSonu::Durum::Tamam ? ra : rb;
            const GunSonu::ZSonucu& kaybeden = ra.durum == GunSonu::Durum::Tamam ? rb : ra;
            QCOMPARE(kaybeden.durum, GunSonu::Durum::ZatenAlindi);
            QCOMPARE(kazanan.rapor.zNo, tur + 1);
            QCOMPARE(kazanan.rapor.satisSayisi, tur % 2 == 0 ? 1 : 0);
        }
        QCOMPARE(deger(a, "SELECT COUNT(*) FROM Z_RAPOR WHERE KASA = 'KASA 1'").toInt(), kTur);
        QCOMPARE(deger(a, "SELECT MAX(Z_NO) FROM Z_RAPOR WHERE KASA = 'KASA 1'").toInt(), kTur);
        // Every sale was closed exactly once.
        QCOMPARE(deger(a, "SELECT COUNT(*) FROM SATIS WHERE Z_ID IS NULL").toInt(), 0);
        // A number out of sequence is refused by the database itself.
        QVERIFY_THROWS_EXCEPTION(
            db::DbError,
            a.execute(QStringLiteral("INSERT INTO Z_RAPOR (Z_ID, KASA, Z_NO) VALUES (-1, 'KASA 1', 9)")));
    }

    void salesCommittedDuringTheCloseGoToTheNextPeriod()
    {
        db::Connection kapanis, satici, ikinci;
        kapanis.open(m_p);
        satici.open(m_p);
        ikinci.open(m_p);
        const qint64 urun = urunEkle(kapanis, 1000);
        SatisKaydi s(satici), s2(ikinci);
        s.kaydet(nakit(urun, 10)); // before the close: in it

        // A sale that is written but not yet committed when the close runs,
        // and one committed after the close marked its rows but before it
        // committed.
        GunSonu g(kapanis, m_p.kasa);
        GunSonu::ZGirdisi zg;
        zg.oncekiZNo = g.sonZNo();
        GunSonu::ZSonucu z;
        bool zAlindi = false, ikinciSatildi = false;
        kapanis.setBeforeCommit([&] {
            if (ikinciSatildi) return;
            ikinciSatildi = true;
            s2.kaydet(nakit(urun, 30));
        });
        satici.setBeforeCommit([&] {
            if (zAlindi) return;
            zAlindi = true;
            z = g.z(zg);
        });
        s.kaydet(nakit(urun, 20));
        satici.setBeforeCommit({});
        kapanis.setBeforeCommit({});
        QCOMPARE(z.durum, GunSonu::Durum::Tamam);
        QCOMPARE(z.rapor.nakitSatis, Money::fromKurus(1000));
        QCOMPARE(z.rapor.satisSayisi, 1);
        const GunSonu::Rapor x = g.x();
        QCOMPARE(x.satisSayisi, 2);
        QCOMPARE(x.nakitSatis, Money::fromKurus(5000));
    }
};

QTEST_GUILESS_MAIN(TstGunSonuKasalar)
#include "tst_gunsonukasalar.moc"
