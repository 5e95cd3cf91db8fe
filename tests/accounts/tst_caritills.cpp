// Several tills on one database through the Firebird server on loopback:
// the customer card and the balance maintenance never lose a movement that
// another till writes meanwhile; two tills saving the same customer code or
// barcode at the same moment store one card.
#include "CariTestVerisi.h"
#include "TestHome.h"
#include "accounts/CRKartUnit.h"
#include "accounts/CariBakim.h"
#include "accounts/CariIslemleri.h"
#include "data/DatabaseSetup.h"
#include "stock/UrunKaydi.h"
#include "ui/MesajKaydi.h"

#include <QLineEdit>

#include <QtTest>
#include <atomic>
#include <latch>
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

    // Till A has written the new card DUP and not yet committed it when
    // till B presses "Tamam" on a card with the same code: B's check cannot
    // see A's card, so only the database can refuse B's. B shows the card's
    // own message naming A's customer; one card is stored.
    void ayniKodBaskaKasadaKaydedilirken()
    {
        db::Connection a, b;
        a.open(m_params);
        b.open(m_params);
        std::atomic<bool> yazdi{false};
        a.setBeforeCommit([&] {
            yazdi = true;
            // Holds the commit while till B checks and writes.
            QThread::msleep(300);
        });
        CariIslemleri::Kart ka = CariIslemleri::yeniKart(a);
        ka.kodu = QStringLiteral("DUP");
        ka.adi = QStringLiteral("A KASASI");
        std::thread ta([&] { CariIslemleri::kartKaydet(a, CariIslemleri::Kart{}, ka); });
        while (!yazdi)
            std::this_thread::yield();
        MesajKaydi kayit;
        TCrKartForm kart(b, CariIslemleri::yeniKart(b));
        kart.KoduEd->setText(QStringLiteral("dup"));
        kart.AdiEd->setText(QStringLiteral("B KASASI"));
        const bool kaydedildi = kart.tamam();
        ta.join();
        QVERIFY(!kaydedildi);
        QCOMPARE(kayit.metinler(),
                 QStringList{QStringLiteral(
                     "Bu Cari Kodu daha önce aşağıdaki caride kullanılmış..\nCari Adı :'A KASASI'")});
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QCOMPARE(b.query(QStringLiteral("SELECT CARI_ADI FROM CARI WHERE CARI_KODU='DUP'")).rows,
                 (QVector<QVector<QVariant>>{{QStringLiteral("A KASASI")}}));
    }

    // Both tills press "Tamam" with the same new code, or save a product
    // with the same new barcode, at the same moment, six times over: each
    // time one card is stored and the other till is told the code is taken.
    void ayniAndaAyniKod_data()
    {
        QTest::addColumn<bool>("urun");
        QTest::newRow("cari kodu") << false;
        QTest::newRow("barkod") << true;
    }
    void ayniAndaAyniKod()
    {
        QFETCH(bool, urun);
        db::Connection a, b;
        a.open(m_params);
        b.open(m_params);
        for (int tur = 0; tur < 6; ++tur) {
            const QString kod = QStringLiteral("AYNI%1%2").arg(urun ? QStringLiteral("U") : QString()).arg(tur);
            std::latch basla(2);
            enum Sonuc { Kaydetti, Kullanilmis, Baska };
            const auto kaydet = [&](db::Connection& c, const QString& ad) {
                if (urun) {
                    UrunKaydi k(c);
                    k.yeni();
                    k.setDeger(QStringLiteral("BARKOD"), kod);
                    k.setDeger(QStringLiteral("STOK_ADI"), ad);
                    basla.arrive_and_wait();
                    const UrunKaydi::Sonuc s = k.kaydet();
                    return s.tamam()                                           ? Kaydetti
                           : s.tur == UrunKaydi::Sonuc::Tur::BarkodKullanilmis ? Kullanilmis
                                                                                : Baska;
                }
                CariIslemleri::Kart k = CariIslemleri::yeniKart(c);
                k.kodu = kod;
                k.adi = ad;
                basla.arrive_and_wait();
                switch (CariIslemleri::kartKaydet(c, CariIslemleri::Kart{}, k).durum) {
                case CariIslemleri::KayitSonucu::Tamam:
                    return Kaydetti;
                case CariIslemleri::KayitSonucu::KodKullanilmis:
                    return Kullanilmis;
                default:
                    return Baska;
                }
            };
            Sonuc sonucA = Baska, sonucB = Baska;
            std::thread ta([&] { sonucA = kaydet(a, QStringLiteral("A")); });
            sonucB = kaydet(b, QStringLiteral("B"));
            ta.join();
            QVERIFY((sonucA == Kaydetti && sonucB == Kullanilmis) || (sonucA == Kullanilmis && sonucB == Kaydetti));
            const db::ResultSet rs =
                urun ? a.query(QStringLiteral("SELECT STOK_ADI FROM STOK WHERE BARKOD=?"), {kod})
                     : a.query(QStringLiteral("SELECT CARI_ADI FROM CARI WHERE CARI_KODU=?"), {kod});
            QCOMPARE(rs.rows.size(), 1);
            QCOMPARE(rs.rows[0][0].toString(), sonucA == Kaydetti ? QStringLiteral("A") : QStringLiteral("B"));
        }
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
