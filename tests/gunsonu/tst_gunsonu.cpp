// The day close of a till: the X and Z figures of a day of postings of every
// kind on two tills, worked out here from the amounts posted; the trace of a
// deleted sale; the period that starts after a Z.
#include "CheckoutTest.h"
#include "TestHome.h"
#include "accounts/CariIslemleri.h"
#include "checkout/IadeKaydi.h"
#include "checkout/KasaHareketi.h"
#include "checkout/SatisKaydi.h"
#include "reports/GunSonu.h"

#include <QtTest>

using namespace CheckoutTest;

namespace {

// Builds a Money from a whole number of kuruş, so every expected figure below is written as an
// integer: tl(6550) stands for 65,50 and tl(-250) for a shortfall of 2,50.
Money tl(qint64 kurus)
{
    return Money::fromKurus(kurus);
}

// Builds a sale of the given kind whose grand total is the sum of its lines' TUTAR, so header and
// lines always agree; the account and the cash and card shares of a split are set by the caller
// afterwards.
SatisKaydi::Satis satis(SatisKaydi::Tur tur, const QList<SaleBasket::Line>& satirlar)
{
    SatisKaydi::Satis s;
    s.tur = tur;
    s.satirlar = satirlar;
    for (const SaleBasket::Line& l : satirlar)
        s.genelToplam += l.TUTAR;
    return s;
}

} // namespace

// The database is created once and shared by every slot, and nearly every slot posts under a till
// name of its own, so one slot's postings stay out of another's report. Qt runs the slots in
// declaration order, and the check at the end of birGununRakamlari relies on running before the
// slot that posts without a till.
class TstGunSonu : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // Copies the home's parameters and changes only the till name, so postings made through the
    // connection are stamped with that till, which is how the reports tell the tills apart.
    db::ConnectParams kasa(const QString& ad) const
    {
        db::ConnectParams p = m_home.params();
        p.kasa = ad;
        return p;
    }

private slots:
    void initTestCase() { m_home.createDatabase(); }

    void birGununRakamlari()
    {
        // One connection per till on the same database, so till 2's postings can be shown to stay
        // out of till 1's figures.
        db::Connection k1, k2;
        k1.open(kasa(QStringLiteral("KASA 1")));
        k2.open(kasa(QStringLiteral("KASA 2")));
        // EKMEK is sold at 10 with VAT 8 % and ŞAMPUAN at 45,50 with VAT 20 %, as the lines below
        // pass them; the two rates give the VAT table its two rows.
        const qint64 u8 = urunEkle(k1, 100, QStringLiteral("EKMEK"), 10, 8, 8);
        const qint64 u20 = urunEkle(k1, 100, QStringLiteral("ŞAMPUAN"), 45.5, 30, 20);
        const qint64 cari = cariEkle(k1, QStringLiteral("M1"), QStringLiteral("MÜŞTERİ"));
        SatisKaydi s1(k1), s2(k2);

        // Till 1: cash 2 x 10 + 1 x 45,50; card 3 x 10; on account 45,50;
        // split 100 (30 cash, 20 card, 50 on account); a purchase; a cash
        // sale of 45,50 that is deleted.
        s1.kaydet(satis(SatisKaydi::Tur::Nakit,
                        {satir(u8, 2, 10, "EKMEK", 8), satir(u20, 1, 45.5, "ŞAMPUAN", 20)}));
        s1.kaydet(satis(SatisKaydi::Tur::KrediKarti, {satir(u8, 3, 10, "EKMEK", 8)}));
        SatisKaydi::Satis v = satis(SatisKaydi::Tur::Veresiye, {satir(u20, 1, 45.5, "ŞAMPUAN", 20)});
        v.cariId = cari;
        s1.kaydet(v);
        SatisKaydi::Satis p = satis(SatisKaydi::Tur::Parca, {satir(u8, 10, 10, "EKMEK", 8)});
        p.cariId = cari;
        // Of the 100, 30 is cash and 20 card; the remaining 50 goes to the account, and the X
        // reports it as parcaVeresiye.
        p.nakit = 30;
        p.kart = 20;
        s1.kaydet(p);
        // 50 x 8 = 400 reported as alis; a purchase is not a sale, so it is left out of
        // satisSayisi, satisToplam and the VAT table.
        SatisKaydi::Satis a = satis(SatisKaydi::Tur::Alis, {satir(u8, 50, 8, "EKMEK", 8)});
        a.cariId = cari;
        s1.kaydet(a);
        const qint64 silinecek =
            s1.kaydet(satis(SatisKaydi::Tur::Nakit, {satir(u20, 1, 45.5, "ŞAMPUAN", 20)})).satisId;
        // The deleted sale appears only in silinenler: nakitSatis stays 65,50 with nakitAdet 1,
        // and its 45,50 is not in the 20 % VAT base.
        s1.sil(silinecek, QStringLiteral("0"));
        // Cash in 500, out 200; a cash collection of 40, a card collection
        // of 25, a cash payment of 15.
        QCOMPARE(KasaHareketi::kaydet(k1, KasaHareketi::Yon::Giris, tl(50000), QStringLiteral("AÇILIŞ"), "0"),
                 KasaHareketi::Sonuc::Tamam);
        QCOMPARE(KasaHareketi::kaydet(k1, KasaHareketi::Yon::Cikis, tl(20000), QStringLiteral("BANKA"), "0"),
                 KasaHareketi::Sonuc::Tamam);
        auto tahsilat = CariIslemleri::yeniTahsilat(cari);
        tahsilat.alacak = 40;
        QCOMPARE(CariIslemleri::hareketKaydet(k1, tahsilat, tahsilat).durum,
                 CariIslemleri::HareketSonucu::Tamam);
        tahsilat.alacak = 25;
        // Type "K" makes this second collection a card one (kartTahsilat 25); the first, left at
        // its default type, counts as cash (nakitTahsilat 40).
        tahsilat.turu = QStringLiteral("K");
        CariIslemleri::hareketKaydet(k1, tahsilat, tahsilat);
        auto odeme = CariIslemleri::yeniOdeme(cari);
        odeme.borc = 15;
        CariIslemleri::hareketKaydet(k1, odeme, odeme);

        // Till 2: one cash sale of 10 and 100 into the drawer.
        s2.kaydet(satis(SatisKaydi::Tur::Nakit, {satir(u8, 1, 10, "EKMEK", 8)}));
        // Till 2 gets a cash sale and an opening float so that its figures (110 expected) can be
        // kept apart from till 1's.
        KasaHareketi::kaydet(k2, KasaHareketi::Yon::Giris, tl(10000), QStringLiteral("AÇILIŞ"), "0");

        GunSonu::Rapor x = GunSonu(k1, QStringLiteral("KASA 1")).x();
        QCOMPARE(x.acilis, Money());
        QCOMPARE(x.nakitSatis, tl(6550));
        QCOMPARE(x.nakitAdet, 1);
        QCOMPARE(x.kartSatis, tl(3000));
        QCOMPARE(x.veresiyeSatis, tl(4550));
        QCOMPARE(x.parcaSatis, tl(10000));
        QCOMPARE(x.parcaNakit, tl(3000));
        QCOMPARE(x.parcaKart, tl(2000));
        QCOMPARE(x.parcaVeresiye, tl(5000));
        QCOMPARE(x.alis, tl(40000));
        QCOMPARE(x.nakitTahsilat, tl(4000));
        QCOMPARE(x.kartTahsilat, tl(2500));
        QCOMPARE(x.nakitOdeme, tl(1500));
        QCOMPARE(x.kasaGiris, tl(50000));
        QCOMPARE(x.kasaCikis, tl(20000));
        QCOMPARE(x.nakitIade, Money());
        // Four sales: cash, card, on account and split; the purchase and the deleted sale do not
        // count. Their lines are 2 + 1 + 1 + 1 = 5.
        QCOMPARE(x.satisSayisi, 4);
        QCOMPARE(x.satirSayisi, 5);
        // The whole split of 100 is in the sales total, not only its cash and card shares.
        QCOMPARE(x.satisToplam, tl(6550 + 3000 + 4550 + 10000));
        // 0 + 65,50 + 30 + 40 - 15 + 500 - 200
        QCOMPARE(x.beklenen(), tl(6550 + 3000 + 4000 - 1500 + 50000 - 20000));
        // VAT: 8 % on 20 + 30 + 100, 20 % on 45,50 + 45,50.
        QCOMPARE(x.kdv.size(), 2);
        QCOMPARE(x.kdv[0].rate, 8);
        // The base is the gross amount with VAT included: 20 + 30 + 100 of EKMEK on the cash, card
        // and split sales.
        QCOMPARE(Money::fromDouble(x.kdv[0].base), tl(15000));
        QCOMPARE(Money::kurusOf(x.kdv[0].vat), tl(1111)); // 150 - 150 / 1,08
        QCOMPARE(x.kdv[1].rate, 20);
        // 91 is the 45,50 sold for cash plus the 45,50 on account; the deleted 45,50 is not in it.
        QCOMPARE(Money::kurusOf(x.kdv[1].vat), tl(1517)); // 91 - 91 / 1,2
        QCOMPARE(x.silinenler.size(), 1);
        QCOMPARE(x.silinenler[0].satisId, silinecek);
        QCOMPARE(x.silinenler[0].tutar, tl(4550));
        QCOMPARE(x.silinenler[0].kasiyer, QStringLiteral("YÖNETİCİ"));

        GunSonu::Rapor x2 = GunSonu(k1, QStringLiteral("KASA 2")).x();
        QCOMPARE(x2.nakitSatis, tl(1000));
        QCOMPARE(x2.beklenen(), tl(11000));
        QCOMPARE(x2.silinenler.size(), 0);

        // The trace keeps the header and the lines as they were.
        QCOMPARE(deger(k1,
                       "SELECT COUNT(*) FROM SILINEN_SATIS_SATIR T JOIN SILINEN_SATIS D "
                       "ON D.SILINEN_ID = T.SILINEN_ID WHERE D.SATIS_ID = ? AND T.STOK_ADI = 'ŞAMPUAN'",
                       {silinecek})
                     .toInt(),
                 1);
        QCOMPARE(deger(k1, "SELECT KASA FROM SILINEN_SATIS WHERE SATIS_ID = ?", {silinecek}).toString(),
                 QStringLiteral("KASA 1"));
        QVERIFY(deger(k1, "SELECT SILME_ZAMANI FROM SILINEN_SATIS WHERE SATIS_ID = ?", {silinecek})
                    .toDateTime()
                    .isValid());
        // The deletion trace refuses a delete, and the database raises the error.
        QVERIFY_THROWS_EXCEPTION(db::DbError, k1.execute(QStringLiteral("DELETE FROM SILINEN_SATIS")));

        // The Z of till 1: counted 1.000 less 2,50, 100 left in the drawer.
        GunSonu g(k1, QStringLiteral("KASA 1"));
        GunSonu::ZGirdisi zg;
        // oncekiZNo carries the last Z number the caller saw; aCloseBegunBeforeAnotherIsRefused
        // shows that a Z based on an outdated number is refused.
        zg.oncekiZNo = g.sonZNo();
        // Counted 2,50 below the expected figure, so fark() comes out as -2,50.
        zg.sayilan = x.beklenen() - tl(250);
        zg.birakilan = tl(10000);
        zg.kasiyerId = QStringLiteral("0");
        const GunSonu::ZSonucu z = g.z(zg);
        QCOMPARE(z.durum, GunSonu::Durum::Tamam);
        // The first Z taken for this till gets number 1.
        QCOMPARE(z.rapor.zNo, 1);
        QCOMPARE(z.rapor.beklenen(), x.beklenen());
        QCOMPARE(z.rapor.fark(), tl(-250));
        QCOMPARE(z.rapor.satirSayisi, x.satirSayisi);
        QVERIFY(z.rapor.zaman.isValid());
        // Stored whole, and printed again as stored.
        const GunSonu::Baski kayitli = GunSonu::kayitliZ(k1, z.rapor.zId);
        // The stored Z printed again gives the same text as the Z just returned.
        QCOMPARE(GunSonu::metin(kayitli), GunSonu::metin(GunSonu::baski(z.rapor)));
        // Once stored, a Z and its items refuse updates and deletes.
        QVERIFY_THROWS_EXCEPTION(db::DbError, k1.execute(QStringLiteral("UPDATE Z_RAPOR SET SAYILAN = 0")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, k1.execute(QStringLiteral("DELETE FROM Z_RAPOR_KALEM")));

        // The next period of till 1 opens with the float left; till 2 is untouched.
        GunSonu::Rapor sonra = g.x();
        QCOMPARE(sonra.acilis, tl(10000));
        QCOMPARE(sonra.satisSayisi, 0);
        QCOMPARE(sonra.silinenler.size(), 0);
        QCOMPARE(sonra.beklenen(), tl(10000));
        QCOMPARE(GunSonu(k1, QStringLiteral("KASA 2")).x().beklenen(), tl(11000));
        s1.kaydet(satis(SatisKaydi::Tur::Nakit, {satir(u8, 1, 10, "EKMEK", 8)}));
        // 100 opening plus the new 10 cash sale; earlier postings stay in the closed period.
        QCOMPARE(g.x().beklenen(), tl(11000));
        // A posting stamped by the server, not by the till.
        QVERIFY(deger(k1, "SELECT COUNT(*) FROM SATIS WHERE KAYIT_ZAMANI IS NULL OR KASA IS NULL").toInt() ==
                0);
    }

    // Returns in the close: a cash refund leaves the drawer, a card refund
    // and a credit to an account are the other refunds; none of them is a
    // sale, a collection or a payment.
    void iadeler()
    {
        db::Connection k;
        k.open(kasa(QStringLiteral("İADE KASASI")));
        const qint64 u = urunEkle(k, 100, QStringLiteral("SÜT"), 10, 8, 8);
        const qint64 cari = cariEkle(k, QStringLiteral("M9"), QStringLiteral("İADECİ"));
        SatisKaydi s(k);
        const qint64 nakit = s.kaydet(satis(SatisKaydi::Tur::Nakit, {satir(u, 2, 10, "SÜT", 8)})).satisId;
        const qint64 kart = s.kaydet(satis(SatisKaydi::Tur::KrediKarti, {satir(u, 3, 10, "SÜT", 8)})).satisId;
        // Finds the stock movement row of a sale's line; each sale here has one line, so the first
        // row is that line, and no row yields 0.
        const auto satiri = [&](qint64 satisId) {
            return k.query(QStringLiteral("SELECT HAREKET_ID FROM STOK_HAREKET WHERE SATIS_ID=?"), {satisId})
                .rows.value(0)
                .value(0)
                .toLongLong();
        };
        IadeKaydi iade(k);
        IadeKaydi::Iade a;
        a.satisId = nakit;
        // One unit returned from each sale, 10 apiece.
        a.satirlar << IadeKaydi::Satir{satiri(nakit), 1};
        a.yol = IadeKaydi::Yol::Nakit;
        iade.kaydet(a);
        IadeKaydi::Iade b;
        b.satisId = kart;
        b.satirlar << IadeKaydi::Satir{satiri(kart), 1};
        b.yol = IadeKaydi::Yol::KrediKarti;
        iade.kaydet(b);
        IadeKaydi::Iade c;
        // A return without a receipt: one line of 12,50 credited to the account M9.
        c.fissiz << satir(u, 1, 12.5, "SÜT", 8);
        c.yol = IadeKaydi::Yol::Veresiye;
        c.cariId = cari;
        c.cariKodu = QStringLiteral("M9");
        c.cariAdi = QStringLiteral("İADECİ");
        iade.kaydet(c);

        const GunSonu::Rapor x = GunSonu(k, QStringLiteral("İADE KASASI")).x();
        QCOMPARE(x.nakitSatis, tl(2000));
        QCOMPARE(x.kartSatis, tl(3000));
        QCOMPARE(x.satisSayisi, 2);
        // 10 + 10 + 12,50; only the cash refund leaves the drawer, and the card and account
        // refunds are counted in digerIade.
        QCOMPARE(x.iadeToplam, tl(1000 + 1000 + 1250));
        QCOMPARE(x.nakitIade, tl(1000));
        QCOMPARE(x.digerIade, tl(1000 + 1250));
        QCOMPARE(x.nakitTahsilat + x.kartTahsilat + x.nakitOdeme + x.kartOdeme, Money());
        // 20 cash sold less 10 refunded in cash; the card sale and the non-cash refunds do not
        // touch the drawer.
        QCOMPARE(x.beklenen(), tl(2000 - 1000));
    }

    void zeroZAndRefusedCounts_data()
    {
        QTest::addColumn<qint64>("sayilan");
        QTest::addColumn<qint64>("birakilan");
        QTest::addColumn<int>("durum");
        // A Z with nothing counted and nothing left is allowed; a negative count or a negative
        // float is refused with SayimGecersiz.
        QTest::newRow("sıfır") << qint64(0) << qint64(0) << int(GunSonu::Durum::Tamam);
        QTest::newRow("eksi sayım") << qint64(-100) << qint64(0) << int(GunSonu::Durum::SayimGecersiz);
        QTest::newRow("eksi bırakılan") << qint64(0) << qint64(-1) << int(GunSonu::Durum::SayimGecersiz);
    }
    void zeroZAndRefusedCounts()
    {
        QFETCH(qint64, sayilan);
        QFETCH(qint64, birakilan);
        QFETCH(int, durum);
        db::Connection c;
        c.open(kasa(QStringLiteral("BOŞ KASA")));
        GunSonu g(c, QStringLiteral("BOŞ KASA"));
        // All three rows share the till "BOŞ KASA" and run in turn, so after the first row the
        // last Z number is already 1; the check is relative to this number.
        const int once = g.sonZNo();
        GunSonu::ZGirdisi zg;
        zg.oncekiZNo = once;
        zg.sayilan = tl(sayilan);
        zg.birakilan = tl(birakilan);
        const GunSonu::ZSonucu z = g.z(zg);
        QCOMPARE(int(z.durum), durum);
        // The Z number goes up by one only when the Z is taken.
        QCOMPARE(g.sonZNo(), durum == int(GunSonu::Durum::Tamam) ? once + 1 : once);
        if (z.durum == GunSonu::Durum::Tamam) QCOMPARE(z.rapor.satisSayisi, 0);
    }

    void aCloseBegunBeforeAnotherIsRefused()
    {
        db::Connection c;
        c.open(kasa(QStringLiteral("ESKİ SAYIM")));
        GunSonu g(c, QStringLiteral("ESKİ SAYIM"));
        GunSonu::ZGirdisi zg;
        zg.oncekiZNo = g.sonZNo();
        QCOMPARE(g.z(zg).durum, GunSonu::Durum::Tamam);
        // The same input again names a Z number that is no longer the latest, so it is refused
        // with ZatenAlindi and no second Z is written.
        QCOMPARE(g.z(zg).durum, GunSonu::Durum::ZatenAlindi);
        QCOMPARE(g.sonZNo(), 1);
    }

    // A till whose clock is wrong cannot date a posting: the moment is the
    // server's, whatever the statement sends.
    void theMomentIsTheServers()
    {
        db::Connection c;
        c.open(kasa(QStringLiteral("SAATİ BOZUK")));
        // The server's time is read first, and the stored moment must fall within an hour of it.
        const QVariant sunucu = deger(c, "SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE");
        // The statement sends a long-past moment for KAYIT_ZAMANI and names no till.
        c.execute(QStringLiteral("INSERT INTO SATIS (SATIS_ID, TARIH, GENEL_TOPLAM, TIPI, KAYIT_ZAMANI) "
                                 "VALUES (-7, CURRENT_DATE, 1, 'N', ?)"),
                  {QDateTime(QDate(2001, 2, 3), QTime(4, 5))});
        const QDateTime kayit = deger(c, "SELECT KAYIT_ZAMANI FROM SATIS WHERE SATIS_ID = -7").toDateTime();
        QVERIFY(kayit.isValid());
        QVERIFY(qAbs(kayit.secsTo(sunucu.toDateTime())) < 3600);
        // The till comes from the connection even though the INSERT leaves KASA out.
        QCOMPARE(deger(c, "SELECT KASA FROM SATIS WHERE SATIS_ID = -7").toString(),
                 QStringLiteral("SAATİ BOZUK"));
        // Removes the row again so it does not count in later reports of this till.
        c.execute(QStringLiteral("DELETE FROM SATIS WHERE SATIS_ID = -7"));
    }

    // Postings of an older database carry no till: the first close made
    // takes them, and no later one.
    void postingsWithoutATillCountInTheFirstClose()
    {
        db::Connection eski, k;
        eski.open(m_home.params());
        k.open(kasa(QStringLiteral("YENİ KASA")));
        const qint64 urun = urunEkle(eski, 10);
        SatisKaydi(eski).kaydet(satis(SatisKaydi::Tur::Nakit, {satir(urun, 1, 7)}));
        QVERIFY(deger(eski, "SELECT COUNT(*) FROM SATIS WHERE KASA IS NULL").toInt() == 1);
        GunSonu g(k, QStringLiteral("YENİ KASA"));
        // The new till's X counts the till-less sale of 1 x 7.
        QCOMPARE(g.x().nakitSatis, tl(700));
        GunSonu::ZGirdisi zg;
        zg.oncekiZNo = g.sonZNo();
        QCOMPARE(g.z(zg).rapor.nakitSatis, tl(700));
        // After that Z another till's X shows none of it.
        QCOMPARE(GunSonu(k, QStringLiteral("BAŞKA KASA")).x().nakitSatis, Money());
    }
};

QTEST_GUILESS_MAIN(TstGunSonu)
#include "tst_gunsonu.moc"
