// Posting of returns on a real database: each way the money came back, a
// weighed line in parts to the gram, the refusals, exactly once by the key,
// and two tills returning the same line at once on the loopback server.
#include "CheckoutTest.h"
#include "TestHome.h"
#include "checkout/IadeKaydi.h"
#include "checkout/SatisArama.h"
#include "checkout/SatisKaydi.h"
#include "data/DatabaseSetup.h"
#include "data/DmUnit.h"

#include <QtTest>
#include <atomic>
#include <thread>

using namespace CheckoutTest;
using Tur = SatisKaydi::Tur;
using Yol = IadeKaydi::Yol;

// Declaring the enums as metatypes lets them be columns in QTest data tables and be read back with
// QFETCH.
Q_DECLARE_METATYPE(SatisKaydi::Tur)
Q_DECLARE_METATYPE(IadeKaydi::Yol)

class TstIadeKaydi : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;
    // This points at m_dm's connection and is set in initTestCase. It stays null until then.
    db::Connection* m_c = nullptr;
    // One product (stock 1000) and one customer (C001) are shared by every slot. Stock and balance
    // therefore build up, so the checks compare before and after rather than absolute values.
    qint64 m_urun = 0, m_musteri = 0;

    // A sale of `miktar` x `fiyat` of the product, posted; its id and its line.
    QPair<qint64, qint64> satisYap(Tur tur, double miktar, double fiyat, qint64 cariId = 0, double nakit = 0,
                                   double kart = 0)
    {
        SatisKaydi::Satis s;
        s.tur = tur;
        s.satirlar << satir(m_urun, miktar, fiyat);
        // The sale has one line, so its total is that line's amount: 10 × 10 gives 100.
        s.genelToplam = s.satirlar.first().TUTAR;
        s.cariId = cariId;
        // Code and name are set only for a customer sale. A cash sale keeps cariId 0.
        if (cariId) {
            s.cariKodu = QStringLiteral("C001");
            s.cariAdi = QStringLiteral("AYŞE ÖZTÜRK");
        }
        s.nakit = nakit;
        s.kart = kart;
        const qint64 id = SatisKaydi(*m_c).kaydet(s).satisId;
        // The sale has a single line, so the first STOK_HAREKET row with this SATIS_ID is that
        // line.
        const qint64 satirId =
            deger(*m_c, QStringLiteral("SELECT HAREKET_ID FROM STOK_HAREKET WHERE SATIS_ID=?"), {id})
                .toLongLong();
        return {id, satirId};
    }

    // This builds a return of one line of a posted sale. Everything else keeps its default,
    // including no key and no split of the money.
    static IadeKaydi::Iade iade(qint64 satisId, qint64 satirId, double miktar, Yol yol)
    {
        IadeKaydi::Iade i;
        i.satisId = satisId;
        i.satirlar << IadeKaydi::Satir{satirId, miktar};
        i.yol = yol;
        return i;
    }

    // Account rows of a posting as "TIPI|ACIKLAMA|BORC|ALACAK|TURU".
    QStringList cariSatirlari(qint64 satisId)
    {
        // Ordering by HAREKET_ID lists the rows in the order they were written. The expected lists
        // in ways_data rely on that order.
        const auto rs =
            m_c->query(QStringLiteral("SELECT TIPI, ACIKLAMA, BORC, ALACAK, TURU FROM CARI_HAREKET "
                                      "WHERE SATIS_ID=? ORDER BY HAREKET_ID"),
                       {satisId});
        QStringList r;
        // arg(double) prints whole amounts without decimals, so 100.0 becomes "100", matching
        // "0|100".
        for (const auto& row : rs.rows)
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(row[0].toString(), row[1].toString())
                     .arg(row[2].toDouble())
                     .arg(row[3].toDouble())
                     .arg(row[4].toString());
        return r;
    }

    // This gives the Red text, or an empty string when the return was posted. Other exception
    // types are not caught here and pass on to the test.
    QString redMetni(const IadeKaydi::Iade& i)
    {
        try {
            IadeKaydi(*m_c).kaydet(i);
        } catch (const IadeKaydi::Red& r) {
            return r.metin;
        }
        return {};
    }

private slots:
    // Setup runs in this order: create the database, open it, take its connection, then add the
    // product with 1000 in stock and customer C001 with the defaults of cariEkle.
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        m_c = &m_dm.connection();
        m_urun = urunEkle(*m_c, 1000, QStringLiteral("KAŞAR PEYNİRİ"));
        m_musteri = cariEkle(*m_c, QStringLiteral("C001"), QStringLiteral("AYŞE ÖZTÜRK"));
    }

    // Each row sells 10 at 10 (100 in all) and gives back geri units. satirlar are the expected
    // account rows and bakiyeFarki is the expected change in the customer's balance.
    void ways_data()
    {
        QTest::addColumn<Tur>("tur");
        QTest::addColumn<bool>("cari");
        QTest::addColumn<double>("nakit");
        QTest::addColumn<double>("kart");
        QTest::addColumn<double>("geri"); // of 10 sold at 10
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<double>("bakiyeFarki");

        QTest::newRow("nakit, tamamı")
            << Tur::Nakit << false << 0.0 << 0.0 << 10.0
            << QStringList{"ALACAK|NAKİT İADE|0|100|I", "BORÇ|NAKİT İADE ÖDEMESİ|100|0|N"} << 0.0;
        QTest::newRow("nakit, kısmen")
            << Tur::Nakit << false << 0.0 << 0.0 << 3.0
            << QStringList{"ALACAK|NAKİT İADE|0|30|I", "BORÇ|NAKİT İADE ÖDEMESİ|30|0|N"} << 0.0;
        QTest::newRow("kart, kısmen")
            << Tur::KrediKarti << true << 0.0 << 0.0 << 4.0
            << QStringList{"ALACAK|KREDİ KARTI İADE|0|40|I", "BORÇ|KREDİ KARTINA İADE|40|0|K"} << 0.0;
        // An account sale given back in full writes only the return row, with no payout, so the
        // balance falls by the full 100.
        QTest::newRow("veresiye, tamamı") << Tur::Veresiye << true << 0.0 << 0.0 << 10.0
                                          << QStringList{"ALACAK|VERESİYE İADE|0|100|I"} << -100.0;
        // 40 cash, 30 card, 30 on account: a return of 50 gives back 20, 15, 15.
        QTest::newRow("parça, yarısı")
            << Tur::Parca << true << 40.0 << 30.0 << 5.0
            << QStringList{"ALACAK|PARÇA İADE|0|50|I", "BORÇ|NAKİT İADE ÖDEMESİ|20|0|N",
                           "BORÇ|KREDİ KARTINA İADE|15|0|K"}
            << -15.0;
    }

    void ways()
    {
        QFETCH(Tur, tur);
        QFETCH(bool, cari);
        QFETCH(double, nakit);
        QFETCH(double, kart);
        QFETCH(double, geri);
        QFETCH(QStringList, satirlar);
        QFETCH(double, bakiyeFarki);

        // Rows without a customer use id 0. bakiye then reads no row and gives 0.0 both before and
        // after, so the balance check still holds.
        const qint64 cariId = cari ? m_musteri : 0;
        const auto [satisId, satirId] = satisYap(tur, 10, 10, cariId, nakit, kart);
        // The before-values are taken after the sale is posted, so the checks below measure the
        // return alone.
        const double stokOnce = mevcut(*m_c, m_urun), bakiyeOnce = bakiye(*m_c, cariId);

        IadeKaydi k(*m_c);
        const auto bilgi = k.satisOku(satisId);
        QVERIFY(bilgi);
        // The way the money goes back is taken from the original sale's type through yolu, not
        // chosen by the row.
        auto i = iade(satisId, satirId, geri, IadeKaydi::yolu(bilgi->tipi));
        // Only Parca splits the money. For the "yarısı" row, 5 units give back 50 of 100 paid as
        // 40 cash and 30 card: oranla gives 20 cash and 15 card, and the remaining 15 lowers the
        // balance.
        if (i.yol == Yol::Parca) {
            const auto p = IadeKaydi::oranla(Money::fromDouble(geri * 10), bilgi->genelToplam, bilgi->nakit,
                                             bilgi->kart);
            i.nakit = p.nakit;
            i.kart = p.kart;
        }
        const auto r = k.kaydet(i);
        QVERIFY(r.satisId > 0);
        QVERIFY(r.satisNo > 0);
        // The return amount is quantity times the sale price of 10: 3 units give 30.
        QCOMPARE(r.tutar, Money::fromDouble(geri * 10));

        const auto h =
            m_c->query(QStringLiteral("SELECT TIPI, IADE_SATIS_ID, CARI_ID, GENEL_TOPLAM FROM SATIS "
                                      "WHERE SATIS_ID=?"),
                       {r.satisId});
        QCOMPARE(h.first(QStringLiteral("TIPI")).toString(), QStringLiteral("I"));
        QCOMPARE(h.first(QStringLiteral("IADE_SATIS_ID")).toLongLong(), satisId);
        QCOMPARE(h.first(QStringLiteral("CARI_ID")).toLongLong(), cariId);
        // The return has one stock row, of type G, and it points back to the original line.
        QCOMPARE(deger(*m_c,
                       QStringLiteral("SELECT HAREKET_TIPI || '|' || IADE_HAREKET_ID FROM STOK_HAREKET WHERE "
                                      "SATIS_ID=?"),
                       {r.satisId})
                     .toString(),
                 QStringLiteral("G|%1").arg(satirId));
        QCOMPARE(cariSatirlari(r.satisId), satirlar);
        QCOMPARE(mevcut(*m_c, m_urun), stokOnce + geri);
        QCOMPARE(bakiye(*m_c, cariId), bakiyeOnce + bakiyeFarki);

        // What is left is returnable, and no more.
        const auto sonra = k.satisOku(satisId);
        // kalan is the line quantity not yet given back: 10 − geri.
        QCOMPARE(sonra->satirlar.first().kalan(), 10 - geri);
        // A thousandth more than what is left must be refused. After a full return this step is
        // skipped.
        if (geri < 10) QVERIFY(!redMetni(iade(satisId, satirId, 10 - geri + 0.001, Yol::Nakit)).isEmpty());
    }

    // A weighed line given back in parts, to the gram: the parts add up to
    // the line exactly, and one gram more is refused.
    void weighedLineInParts()
    {
        // Weighed line: 1.234 × 49.9. The line total is read back from the database, so the check
        // uses the amount as stored.
        const auto [satisId, satirId] = satisYap(Tur::Nakit, 1.234, 49.9);
        const Money satir =
            Money::fromVariant(deger(*m_c,
                                     QStringLiteral("SELECT GENEL_TOPLAM FROM STOK_HAREKET WHERE "
                                                    "HAREKET_ID=?"),
                                     {satirId}));
        IadeKaydi k(*m_c);
        // Half a unit at 49.9 gives 24.95.
        const auto a = k.kaydet(iade(satisId, satirId, 0.5, Yol::Nakit));
        QCOMPARE(a.tutar, Money::fromDouble(24.95));
        // The remaining 0.734 has to bring the two parts to exactly the stored line total, with no
        // kuruş lost or gained.
        const auto b = k.kaydet(iade(satisId, satirId, 0.734, Yol::Nakit));
        QCOMPARE(a.tutar + b.tutar, satir);
        QCOMPARE(k.satisOku(satisId)->satirlar.first().kalan(), 0.0);
        // Nothing is left, so even one gram is refused, and the message gives the limit with a
        // decimal comma to three places.
        const QString red = redMetni(iade(satisId, satirId, 0.001, Yol::Nakit));
        QVERIFY2(red.contains(QStringLiteral("en çok 0,000")), qPrintable(red));
    }

    // durum is a key that refusals reads to build one bad request. metin is a fragment the refusal
    // text must contain.
    void refusals_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("metin");
        QTest::newRow("fazlası") << "fazla"
                                 << "en çok";
        QTest::newRow("iadenin iadesi") << "iade"
                                        << "iadenin iadesi";
        QTest::newRow("silinmiş satış") << "silinmis"
                                        << "bulunamadı";
        QTest::newRow("nakit müşteri cariye") << "nakitcari"
                                              << "cari yok";
        QTest::newRow("başka satışın satırı") << "baska"
                                              << "bu satışa ait değil";
        QTest::newRow("parça nakitten fazla") << "parca"
                                              << "Nakit iade en çok";
    }

    // A refused return writes nothing at all.
    void refusals()
    {
        QFETCH(QString, durum);
        QFETCH(QString, metin);
        // The sale is 2 at 10, with 5 paid in cash and 5 by card. Only the "parca" case is a split
        // sale with a customer.
        auto [satisId, satirId] = satisYap(durum == QLatin1String("parca") ? Tur::Parca : Tur::Nakit, 2, 10,
                                           durum == QLatin1String("parca") ? m_musteri : 0, 5, 5);
        // The starting request is a valid return of 1 unit in cash, and each case changes exactly
        // one thing about it.
        auto i = iade(satisId, satirId, 1, Yol::Nakit);
        if (durum == QLatin1String("fazla")) i.satirlar.first().miktar = 2.5;
        // A real return is posted first, and the request is then aimed at that return and its own
        // line.
        if (durum == QLatin1String("iade")) {
            const qint64 iadeId = IadeKaydi(*m_c).kaydet(i).satisId;
            i.satisId = iadeId;
            i.satirlar.first().hareketId =
                deger(*m_c, QStringLiteral("SELECT HAREKET_ID FROM STOK_HAREKET WHERE SATIS_ID=?"), {iadeId})
                    .toLongLong();
        }
        if (durum == QLatin1String("silinmis")) SatisKaydi(*m_c).sil(satisId);
        if (durum == QLatin1String("nakitcari")) i.yol = Yol::Veresiye;
        // This line belongs to another, new sale, so it does not belong to the sale being
        // returned.
        if (durum == QLatin1String("baska")) i.satirlar.first().hareketId = satisYap(Tur::Nakit, 1, 1).second;
        if (durum == QLatin1String("parca")) {
            i.yol = Yol::Parca;
            // 6 in cash is more than the 5 paid in cash.
            i.nakit = Money::fromDouble(6);
        }
        // The counts are taken after all setup, so they measure only the refused call.
        const qlonglong satis = sayi(*m_c, QStringLiteral("SATIS")),
                        stok = sayi(*m_c, QStringLiteral("STOK_HAREKET")),
                        cari = sayi(*m_c, QStringLiteral("CARI_HAREKET"));
        const QString red = redMetni(i);
        QVERIFY2(red.contains(metin), qPrintable(red));
        QCOMPARE(sayi(*m_c, QStringLiteral("SATIS")), satis);
        QCOMPARE(sayi(*m_c, QStringLiteral("STOK_HAREKET")), stok);
        QCOMPARE(sayi(*m_c, QStringLiteral("CARI_HAREKET")), cari);
    }

    // A sale with a return cannot be deleted (the database refuses, the
    // cashier reads why, nothing changes); once its return is deleted, it can.
    void returnedSaleIsNotDeleted()
    {
        const auto [satisId, satirId] = satisYap(Tur::Nakit, 2, 10);
        const qint64 iadeId = IadeKaydi(*m_c).kaydet(iade(satisId, satirId, 1, Yol::Nakit)).satisId;
        const qlonglong satis = sayi(*m_c, QStringLiteral("SATIS")),
                        stok = sayi(*m_c, QStringLiteral("STOK_HAREKET")),
                        silinen = sayi(*m_c, QStringLiteral("SILINEN_SATIS"));
        bool reddedildi = false;
        try {
            SatisKaydi(*m_c).sil(satisId);
        } catch (const db::DbError& e) {
            // Only the error that iadesiVar recognises as a return counts. Any other DbError
            // leaves reddedildi false.
            reddedildi = SatisKaydi::iadesiVar(e);
        }
        QVERIFY(reddedildi);
        QCOMPARE(sayi(*m_c, QStringLiteral("SATIS")), satis);
        QCOMPARE(sayi(*m_c, QStringLiteral("STOK_HAREKET")), stok);
        QCOMPARE(sayi(*m_c, QStringLiteral("SILINEN_SATIS")), silinen);
        // The return is deleted first, then the sale, and SATIS loses both rows.
        SatisKaydi(*m_c).sil(iadeId);
        SatisKaydi(*m_c).sil(satisId);
        QCOMPARE(sayi(*m_c, QStringLiteral("SATIS")), satis - 2);
    }

    // The same key posted twice stores the return once.
    void exactlyOnceByKey()
    {
        const auto [satisId, satirId] = satisYap(Tur::Nakit, 3, 10);
        auto i = iade(satisId, satirId, 1, Yol::Nakit);
        // The same key is used for both calls.
        i.anahtar = SatisKaydi::yeniAnahtar();
        IadeKaydi k(*m_c);
        const auto a = k.kaydet(i);
        const auto b = k.kaydet(i);
        QVERIFY(!a.zatenVardi);
        QVERIFY(b.zatenVardi);
        QCOMPARE(b.satisId, a.satisId);
        QCOMPARE(b.tutar, a.tutar);
        // 3 were sold and 2 are left, which shows the repeated call gave back only one unit.
        QCOMPARE(k.satisOku(satisId)->satirlar.first().kalan(), 2.0);
    }

    // Without a receipt: goods at today's price, to the chosen customer's account.
    void withoutReceiptToAccount()
    {
        IadeKaydi::Iade i;
        // There is no receipt, so there is no satisId. The line is 2 at 12.5, which gives 25.
        i.fissiz << satir(m_urun, 2, 12.5);
        i.yol = Yol::Veresiye;
        i.cariId = m_musteri;
        i.cariKodu = QStringLiteral("C001");
        i.cariAdi = QStringLiteral("AYŞE ÖZTÜRK");
        const double once = bakiye(*m_c, m_musteri);
        const auto r = IadeKaydi(*m_c).kaydet(i);
        QCOMPARE(r.tutar, Money::fromDouble(25));
        // With no original sale, IADE_SATIS_ID stays NULL.
        QVERIFY(deger(*m_c, QStringLiteral("SELECT IADE_SATIS_ID FROM SATIS WHERE SATIS_ID=?"), {r.satisId})
                    .isNull());
        QCOMPARE(bakiye(*m_c, m_musteri), once - 25);
    }

    void proportions_data()
    {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<double>("toplam");
        QTest::addColumn<double>("nakit");
        QTest::addColumn<double>("kart");
        QTest::addColumn<double>("beklenenNakit");
        QTest::addColumn<double>("beklenenKart");
        QTest::newRow("yarısı") << 50.0 << 100.0 << 40.0 << 30.0 << 20.0 << 15.0;
        QTest::newRow("tamamı") << 100.0 << 100.0 << 40.0 << 60.0 << 40.0 << 60.0;
        // 10 of 30 paid half and half: 5 and 5; thirds round to the kuruş.
        QTest::newRow("üçte bir") << 10.0 << 30.0 << 10.0 << 10.0 << 3.33 << 3.33;
        // Nothing went on account: 10 of 30 paid as 10 cash and 20 card gives 3.33 and 6.67, which
        // add to 10.
        QTest::newRow("cari payı yok") << 10.0 << 30.0 << 10.0 << 20.0 << 3.33 << 6.67;
        QTest::newRow("nakit payı yok") << 10.0 << 30.0 << 0.0 << 30.0 << 0.0 << 10.0;
        // Half of 0.01 rounds the cash share up to 0.01, and the card gets 0, so the two never
        // exceed the amount returned.
        QTest::newRow("yuvarlama taşmaz") << 0.01 << 0.02 << 0.01 << 0.01 << 0.01 << 0.0;
        QTest::newRow("hepsi veresiye") << 10.0 << 30.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void proportions()
    {
        QFETCH(double, tutar);
        QFETCH(double, toplam);
        QFETCH(double, nakit);
        QFETCH(double, kart);
        QFETCH(double, beklenenNakit);
        QFETCH(double, beklenenKart);
        // oranla is static and uses no database, so these rows check only the arithmetic.
        const auto p = IadeKaydi::oranla(Money::fromDouble(tutar), Money::fromDouble(toplam),
                                         Money::fromDouble(nakit), Money::fromDouble(kart));
        QCOMPARE(p.nakit, Money::fromDouble(beklenenNakit));
        QCOMPARE(p.kart, Money::fromDouble(beklenenKart));
    }

    // Two tills return the whole line of one sale at the same moment on the
    // server: one return is stored, the other is refused, and the line is
    // never returned twice.
    void twoTillsRace()
    {
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        // The race runs on its own server database, separate from the embedded one the other slots
        // use.
        const db::ConnectParams p = m_home.serverParams(QStringLiteral("iade.fdb"));
        DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        db::Connection hazir;
        hazir.open(p);
        const qint64 urun = urunEkle(hazir, 100);
        // Each of the four rounds sells 3 and takes 3 back, so stock ends where it began, at 100.
        for (int tur = 0; tur < 4; ++tur) {
            SatisKaydi::Satis s;
            s.satirlar << satir(urun, 3, 10);
            s.genelToplam = 30;
            const qint64 satisId = SatisKaydi(hazir).kaydet(s).satisId;
            const qint64 satirId =
                deger(hazir, QStringLiteral("SELECT HAREKET_ID FROM STOK_HAREKET WHERE SATIS_ID=?"),
                      {satisId})
                    .toLongLong();
            // These counters are shared by both threads, so they are atomic.
            std::atomic<int> hazirOlan{0}, kaydedilen{0}, reddedilen{0};
            const auto kasa = [&] {
                db::Connection c;
                c.open(p);
                ++hazirOlan;
                // Each thread waits until both connections are open, so the two kaydet calls start
                // as close together as possible.
                while (hazirOlan.load() < 2)
                    std::this_thread::yield();
                try {
                    IadeKaydi(c).kaydet(iade(satisId, satirId, 3, Yol::Nakit));
                    ++kaydedilen;
                } catch (const IadeKaydi::Red&) {
                    ++reddedilen;
                }
            };
            std::thread a(kasa), b(kasa);
            a.join();
            b.join();
            QCOMPARE(kaydedilen.load(), 1);
            QCOMPARE(reddedilen.load(), 1);
            // The total given back against the line is 3, not 6.
            QCOMPARE(deger(hazir,
                           QStringLiteral("SELECT SUM(MIKTAR) FROM STOK_HAREKET WHERE IADE_HAREKET_ID=?"),
                           {satirId})
                         .toDouble(),
                     3.0);
        }
        QCOMPARE(mevcut(hazir, urun), 100.0);
    }

    // "Satış Arama" finds a return among the sales, shown as a return by its
    // description, and lists it alone under that description.
    void searchFindsReturns()
    {
        const auto [satisId, satirId] = satisYap(Tur::Nakit, 2, 10);
        const qint64 iadeId = IadeKaydi(*m_c).kaydet(iade(satisId, satirId, 1, Yol::Nakit)).satisId;
        const QDate bugun = QDate::currentDate();
        // bul maps SATIS_ID (column 0) to its description (column 5) for today's sales matching
        // tip.
        const auto bul = [&](const QString& tip) {
            const SatisArama::Sorgu q = SatisArama::suz(bugun, bugun, tip);
            QHash<qint64, QString> r;
            for (const auto& row : m_c->query(q.sql, q.params).rows)
                r.insert(row[0].toLongLong(), row[5].toString());
            return r;
        };
        const auto hepsi = bul(SatisArama::hepsi());
        QCOMPARE(hepsi.value(satisId), QStringLiteral("NAKİT SATIŞ"));
        QCOMPARE(hepsi.value(iadeId), QStringLiteral("NAKİT İADE"));
        // Filtering by the description of a cash return finds the return but not the sale it came
        // from.
        const auto iadeler = bul(IadeKaydi::aciklama(Yol::Nakit));
        QVERIFY(iadeler.contains(iadeId));
        QVERIFY(!iadeler.contains(satisId));
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, so no widget support is created.
QTEST_GUILESS_MAIN(TstIadeKaydi)
#include "tst_iadekaydi.moc"
