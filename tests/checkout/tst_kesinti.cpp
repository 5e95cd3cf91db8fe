// A till whose line to the server fails while it posts, through a TCP proxy
// between the till and the Firebird server on loopback: the server's answer
// to the commit lost (the sale is stored exactly once, and the cashier is
// told the truth), and a till frozen in the middle of a posting (the other
// tills go on selling the same products to the same cash customer).
#include "CheckoutTest.h"
#include "TcpProxy.h"
#include "TestHome.h"
#include "checkout/OdemePaneli.h"
#include "checkout/SatisKaydi.h"
#include "data/DatabaseName.h"
#include "data/DatabaseSetup.h"
#include "data/DmUnit.h"
#include "sales/SatisEkrani.h"
#include "ui/MesajKaydi.h"
#include "ui/Yetki.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace CheckoutTest;

class TstKesinti : public QObject
{
    Q_OBJECT
    TestHome m_home;
    db::ConnectParams m_params;
    qint64 m_urun = 0;

    // The same database reached through the proxy.
    db::ConnectParams throughProxy(const TcpProxy& proxy) const
    {
        db::ConnectParams p = m_params;
        p.database =
            db::DatabaseName::onServer(proxy.server(), db::DatabaseName::parse(m_params.database).path);
        return p;
    }

    SatisKaydi::Satis nakitSatis(double miktar) const
    {
        SatisKaydi::Satis s;
        s.tur = SatisKaydi::Tur::Nakit;
        s.satirlar << satir(m_urun, miktar, 10);
        s.genelToplam = miktar * 10;
        return s;
    }

    static std::unique_ptr<TcpProxy> proxyToServer()
    {
        const db::DatabaseName n =
            db::DatabaseName::parse(qEnvironmentVariable("MELTANA_TEST_FBSERVER") + QStringLiteral(":x"));
        return std::make_unique<TcpProxy>(n.host, n.port.isEmpty() ? 3050 : n.port.toInt());
    }

private slots:
    void initTestCase()
    {
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        m_params = m_home.serverParams(QStringLiteral("kesinti.fdb"));
        DatabaseSetup::create(m_params, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        db::Connection c;
        c.open(m_params);
        m_urun = urunEkle(c, 1000);
    }

    // The server stores the sale, its answer to the commit never arrives and
    // the line is cut: the till reconnects, finds the sale by its key and
    // stores nothing more.
    void lostCommitAnswerStoresOnce()
    {
        auto proxy = proxyToServer();
        db::Connection kasa;
        kasa.open(throughProxy(*proxy));
        db::Connection bakan;
        bakan.open(m_params);
        const double once = mevcut(bakan, m_urun);
        const qlonglong satislar = sayi(bakan, QStringLiteral("SATIS"));

        int commitler = 0;
        kasa.setBeforeCommit([&] {
            if (++commitler == 1) proxy->cutOnNextReply();
        });
        SatisKaydi::Satis s = nakitSatis(2);
        s.anahtar = SatisKaydi::yeniAnahtar();
        const SatisKaydi::Sonuc r = SatisKaydi(kasa).kaydet(s);

        QCOMPARE(proxy->cuts(), 1);
        QVERIFY(r.zatenVardi);
        QVERIFY(r.satisNo > 0);
        QCOMPARE(sayi(bakan, QStringLiteral("SATIS")), satislar + 1);
        QCOMPARE(
            deger(bakan, QStringLiteral("SELECT SATIS_ID FROM SATIS WHERE KAYIT_ANAHTARI=?"), {s.anahtar})
                .toLongLong(),
            r.satisId);
        QCOMPARE(
            deger(bakan, QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE SATIS_ID=?"), {r.satisId})
                .toInt(),
            2);
        QCOMPARE(mevcut(bakan, m_urun), once - 2);
    }

    // The line is cut after the commit and the server cannot be reached
    // again: the cashier is not told that nothing was stored. Pressed again
    // once the server is back, the same sale is found and not stored twice.
    void unknownOutcomeIsToldAndRetryFindsTheSale()
    {
        auto proxy = proxyToServer();
        db::Connection kasa;
        kasa.open(throughProxy(*proxy));
        db::Connection bakan;
        bakan.open(m_params);
        const double once = mevcut(bakan, m_urun);

        int commitler = 0;
        kasa.setBeforeCommit([&] {
            if (++commitler == 1) {
                proxy->setRefuseNew(true);
                proxy->cutOnNextReply();
            }
        });
        SatisKaydi::Satis s = nakitSatis(3);
        s.anahtar = SatisKaydi::yeniAnahtar();
        try {
            SatisKaydi(kasa).kaydet(s);
            QFAIL("kayıt bağlantı kopmadan bitti");
        } catch (const db::DbError& e) {
            QVERIFY(e.isOutcomeUnknown());
            const QString metin = SatisKaydi::kaydedilemediMetni(SatisKaydi::Tur::Nakit, e);
            QVERIFY2(!metin.contains(QStringLiteral("hiçbir kayıt yazılmadı")), qPrintable(metin));
            QVERIFY(metin.contains(QStringLiteral("bilinmiyor")));
        }
        QCOMPARE(mevcut(bakan, m_urun), once - 3); // it was stored

        proxy->setRefuseNew(false);
        const SatisKaydi::Sonuc r = SatisKaydi(kasa).kaydet(s);
        QVERIFY(r.zatenVardi);
        QCOMPARE(
            deger(bakan, QStringLiteral("SELECT COUNT(*) FROM SATIS WHERE KAYIT_ANAHTARI=?"), {s.anahtar})
                .toInt(),
            1);
        QCOMPARE(mevcut(bakan, m_urun), once - 3);
    }

    // The cashier's window after "bilinmiyor": the sale was stored, and the
    // cashier then presses another payment key, or changes the basket and
    // presses again. Before anything new is stored the till asks the
    // database for the old key and shows what was stored; the sale is never
    // stored twice.
    void unknownOutcomeIsSettledBeforeTheNextPosting_data()
    {
        QTest::addColumn<QString>("sonra");
        QTest::newRow("card key instead of cash") << QStringLiteral("kart");
        QTest::newRow("basket changed") << QStringLiteral("sepet");
        QTest::newRow("same key again") << QStringLiteral("ayni");
    }
    void unknownOutcomeIsSettledBeforeTheNextPosting()
    {
        QFETCH(QString, sonra);
        auto proxy = proxyToServer();
        db::Connection bakan;
        bakan.open(m_params);
        const qint64 urun = urunEkle(bakan, 100);
        const QString barkod = QString::number(8690000000000LL + urun);
        const auto satislar = [&] {
            return deger(bakan,
                         QStringLiteral("SELECT COUNT(DISTINCT SATIS_ID) FROM STOK_HAREKET WHERE STOK_ID=?"),
                         {urun})
                .toInt();
        };

        TDM dm;
        dm.openDatabase(throughProxy(*proxy));
        Yetki yetki(dm);
        yetki.yukle(QStringLiteral("0"));
        SatisEkrani ekran(dm, yetki);
        OdemePaneli panel(dm, ekran, yetki);
        SalesSettings ayar;
        ayar.paraUstu = false;
        ayar.otoYaz = false;
        ekran.ayarlariUygula(ayar);
        panel.satisNoAl();
        ekran.barkodGir(barkod);
        ekran.barkodGir(barkod);

        int commitler = 0;
        dm.connection().setBeforeCommit([&] {
            if (++commitler == 1) {
                proxy->setRefuseNew(true);
                proxy->cutOnNextReply();
            }
        });
        MesajKaydi kayit;
        panel.KapatBtn->click();
        QCOMPARE(kayit.sayi(), 1);
        QVERIFY2(kayit.sonMetin().contains(QStringLiteral("bilinmiyor")), qPrintable(kayit.sonMetin()));
        QCOMPARE(satislar(), 1); // stored after all
        QVERIFY(!ekran.basket().isEmpty());

        // Still no line: nothing is posted, nothing is settled.
        panel.KartliBtn->click();
        QCOMPARE(kayit.sayi(), 2);
        QVERIFY2(kayit.sonMetin().contains(QStringLiteral("hâlâ")), qPrintable(kayit.sonMetin()));
        QCOMPARE(satislar(), 1);

        proxy->setRefuseNew(false);
        QSignalSpy kaydedildi(&panel, &OdemePaneli::satisKaydedildi);
        if (sonra == QStringLiteral("kart")) {
            panel.KartliBtn->click();
        } else if (sonra == QStringLiteral("sepet")) {
            ekran.barkodGir(barkod);
            panel.KapatBtn->click();
        } else {
            panel.KapatBtn->click();
        }
        QCOMPARE(satislar(), 1);
        QCOMPARE(kayit.sayi(), 3);
        QVERIFY2(kayit.sonMetin().contains(QStringLiteral("KAYITLI")), qPrintable(kayit.sonMetin()));
        QVERIFY2(kayit.sonMetin().contains(QStringLiteral("NAKİT SATIŞ")), qPrintable(kayit.sonMetin()));
        QVERIFY2(kayit.sonMetin().contains(QStringLiteral("20,00")), qPrintable(kayit.sonMetin()));
        if (sonra == QStringLiteral("sepet")) {
            // A basket other than the stored one stays; pressed again it is a sale of its own.
            QVERIFY(!ekran.basket().isEmpty());
            QCOMPARE(kaydedildi.size(), 0);
            panel.KapatBtn->click();
            QCOMPARE(satislar(), 2);
            QCOMPARE(kaydedildi.size(), 1);
        } else {
            // The window showed the stored sale: it is ready for the next one.
            QVERIFY(ekran.basket().isEmpty());
            QCOMPARE(kaydedildi.size(), 1);
        }
        QCOMPARE(deger(bakan, QStringLiteral("SELECT MEVCUT FROM STOK WHERE STOK_ID=?"), {urun}).toDouble(),
                 sonra == QStringLiteral("sepet") ? 95.0 : 98.0);
    }

    // A row that another writer holds and does not let go (a card saved on a
    // till that froze before its commit): the posting waits and retries a
    // few seconds in all, then the cashier is told that a record is held by
    // another till and that nothing was written.
    void heldRowGivesUpWithinSeconds()
    {
        db::Connection tutan;
        tutan.open(m_params);
        db::Transaction tutulan(tutan);
        tutan.prepare(QStringLiteral("UPDATE CARI SET CARI_ADI=CARI_ADI WHERE CARI_ID=0"))->execute(tutulan);

        db::Connection kasa;
        kasa.open(m_params);
        const qlonglong satislar = sayi(kasa, QStringLiteral("SATIS"));
        QElapsedTimer t;
        t.start();
        QString metin;
        try {
            SatisKaydi(kasa).kaydet(nakitSatis(1));
        } catch (const db::DbError& e) {
            QVERIFY(e.isConflict());
            QVERIFY(!e.isOutcomeUnknown());
            metin = SatisKaydi::kaydedilemediMetni(SatisKaydi::Tur::Nakit, e);
        }
        QVERIFY2(t.elapsed() < 30000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(metin.contains(QStringLiteral("başka bir kasada")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("Hiçbir kayıt yazılmadı")));
        tutulan.rollback();
        QCOMPARE(sayi(kasa, QStringLiteral("SATIS")), satislar);
        // Once the row is free the same sale goes through.
        QVERIFY(SatisKaydi(kasa).kaydet(nakitSatis(1)).satisId > 0);
    }

    // One till freezes right before its commit, with every row of its sale
    // written. The other tills sell the same product to the same cash
    // customer, take day numbers and save the product's card meanwhile; each
    // of them gets through within its few seconds.
    void frozenTillHoldsNobody()
    {
        auto proxy = proxyToServer();
        db::Connection bakan;
        bakan.open(m_params);
        const double once = mevcut(bakan, m_urun);
        const double nakitBakiye = bakiye(bakan, 0);

        std::atomic<bool> dondu{false};
        std::atomic<bool> bitti{false};
        QString donanHata;
        std::thread donan([&] {
            try {
                db::Connection kasa;
                kasa.open(throughProxy(*proxy));
                kasa.setBeforeCommit([&] {
                    if (!dondu) {
                        proxy->setFrozen(true);
                        dondu = true;
                    }
                });
                SatisKaydi(kasa).kaydet(nakitSatis(5));
            } catch (const db::DbError& e) {
                donanHata = e.text();
            }
            bitti = true;
        });
        // The frozen line goes down for good at the end, whatever the checks say.
        struct Kapat
        {
            TcpProxy& proxy;
            std::thread& t;
            ~Kapat()
            {
                proxy.setRefuseNew(true);
                proxy.closeAll();
                if (t.joinable()) t.join();
            }
        } kapat{*proxy, donan};
        QElapsedTimer bekle;
        bekle.start();
        while (!dondu && bekle.elapsed() < 20000)
            QThread::msleep(10);
        QVERIFY(dondu);

        db::Connection b, c;
        b.open(m_params);
        c.open(m_params);
        QSet<qint64> numaralar;
        for (int i = 0; i < 3; ++i) {
            numaralar << SatisKaydi(b).kaydet(nakitSatis(1)).satisNo;
            numaralar << SatisKaydi(c).kaydet(nakitSatis(1)).satisNo;
        }
        numaralar << SatisKaydi(b).satisNoAl();
        QCOMPARE(numaralar.size(), 7);

        // A card saved on another till meanwhile.
        TDM kart;
        kart.openDatabase(m_params);
        kart.StokTB->reopen(QStringLiteral("SELECT * FROM STOK WHERE STOK_ID=?"), {m_urun});
        kart.StokTB->setField(QStringLiteral("STOK_ADI"), QStringLiteral("DONDURMA"));
        kart.StokTB->post();
        QCOMPARE(kart.StokTB->field(QStringLiteral("MEVCUT")).toDouble(), once - 6);
        QVERIFY(!bitti);

        // The frozen till's line goes down for good: its sale is not stored.
        proxy->setRefuseNew(true);
        proxy->closeAll();
        donan.join();
        QVERIFY(!donanHata.isEmpty());
        QCOMPARE(mevcut(bakan, m_urun), once - 6);
        QCOMPARE(bakiye(bakan, 0), nakitBakiye);
        QCOMPARE(
            deger(bakan, QStringLiteral("SELECT SUM(BORC) - SUM(ALACAK) FROM CARI_HAREKET WHERE CARI_ID=0"))
                .toDouble(),
            bakiye(bakan, 0));
    }
};

QTEST_MAIN(TstKesinti)
#include "tst_kesinti.moc"
