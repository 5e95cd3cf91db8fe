// The customer side's rules on a real embedded database: the card's save,
// deletion, collections and payments, corrections, the search, maintenance
// and the balance list.
#include "CariTestVerisi.h"
#include "TestHome.h"
#include "accounts/CariBakim.h"
#include "accounts/CariIslemleri.h"
#include "accounts/CariRaporlari.h"
#include "core/Money.h"
#include "core/TurkishDate.h"
#include "data/DmUnit.h"
#include "data/SayfaliModel.h"

#include <QtTest>
#include <random>

#include <memory>

using namespace CariIslemleri;
using namespace Qt::StringLiterals;

// Each slot runs against one embedded database opened once in initTestCase; init empties it before
// every slot and every data row, leaving only the customer with id 0, so counts below include that
// row, which the lists show as NAKİT SATIŞ.
class TstCariIslemleri : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // Owns the one database connection that c() hands to every call below.
    TDM m_dm;
    db::Connection& c() { return m_dm.connection(); }
    CariTestVerisi v() { return CariTestVerisi{c()}; }

    // Movement, stock movement and sale rows are deleted before the customers they refer to; the
    // customer with id 0 is kept, and the search, maintenance and balance-list tests expect it
    // among their rows.
    void temizle()
    {
        c().execute(QStringLiteral("DELETE FROM CARI_HAREKET"));
        c().execute(QStringLiteral("DELETE FROM STOK_HAREKET"));
        c().execute(QStringLiteral("DELETE FROM SATIS"));
        c().execute(QStringLiteral("DELETE FROM CARI WHERE CARI_ID<>0"));
    }

private slots:
    // Runs once before all slots: the database must exist in the test home before the data module
    // can open it with that home's parameters.
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
    }
    // Qt calls init before each slot and again before each data row, so no row sees rows left by
    // another.
    void init() { temizle(); }

    // Worked rows: a 120 debit less a 50 collection leaves 70; a 200 credit shows as -200, and a
    // 30 payment moves it to -170, so the balance is debit minus credit.
    void tahsilatVeOdemeBakiyeyiYurutur_data()
    {
        QTest::addColumn<double>("borc");
        QTest::addColumn<double>("alacak");
        QTest::addColumn<bool>("tahsilat");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<double>("sonra");
        QTest::newRow("120 borçluya 50 tahsilat") << 120.0 << 0.0 << true << 50.0 << 70.0;
        QTest::newRow("-200 alacaklıya 30 ödeme") << 0.0 << 200.0 << false << 30.0 << -170.0;
    }
    void tahsilatVeOdemeBakiyeyiYurutur()
    {
        QFETCH(double, borc);
        QFETCH(double, alacak);
        QFETCH(bool, tahsilat);
        QFETCH(double, tutar);
        QFETCH(double, sonra);
        const qint64 id = v().cari(QStringLiteral("C1"), QStringLiteral("ÇİĞDEM"));
        // A zero column is skipped, so the only seed movement is the one that sets the starting
        // balance.
        if (borc) v().borc(id, borc);
        if (alacak) v().alacak(id, alacak);
        // A new movement is passed as both the old and the new state of hareketKaydet.
        Hareket h = tahsilat ? yeniTahsilat(id) : yeniOdeme(id);
        h.setTutar(tutar);
        QCOMPARE(hareketKaydet(c(), h, h).durum, HareketSonucu::Tamam);
        QCOMPARE(v().bakiye(id), sonra);
        // Newest first, so first() reads the movement just saved and not the seed movement.
        const db::ResultSet rs = c().query(
            QStringLiteral(
                "SELECT TIPI, ACIKLAMA, BORC, ALACAK, SATIS_ID, TURU FROM CARI_HAREKET WHERE CARI_ID=? "
                "ORDER BY HAREKET_ID DESC"),
            {id});
        // A collection is written as a credit row and a payment as a debit row, each with its
        // fixed description and the other amount column zero.
        QCOMPARE(rs.first(QStringLiteral("TIPI")).toString(), tahsilat ? kAlacak : kBorc);
        QCOMPARE(rs.first(QStringLiteral("ACIKLAMA")).toString(),
                 tahsilat ? QStringLiteral("TAHSİLAT") : QStringLiteral("ÖDEME"));
        QCOMPARE(rs.first(tahsilat ? QStringLiteral("ALACAK") : QStringLiteral("BORC")).toDouble(), tutar);
        QCOMPARE(rs.first(tahsilat ? QStringLiteral("BORC") : QStringLiteral("ALACAK")).toDouble(), 0.0);
        // Movements entered here carry no sale link, unlike those written by v().satis.
        QVERIFY(rs.first(QStringLiteral("SATIS_ID")).isNull());
    }

    // Zero, a negative amount and one under one kuruş are all refused with TutarGecersiz.
    void gecersizTutarYazilmaz_data()
    {
        QTest::addColumn<double>("tutar");
        QTest::newRow("sıfır") << 0.0;
        QTest::newRow("eksi") << -5.0;
        QTest::newRow("kuruşun altında") << 0.004;
    }
    void gecersizTutarYazilmaz()
    {
        QFETCH(double, tutar);
        const qint64 id = v().cari(QStringLiteral("C1"), QStringLiteral("A"));
        Hareket h = yeniTahsilat(id);
        h.setTutar(tutar);
        QCOMPARE(hareketKaydet(c(), h, h).durum, HareketSonucu::TutarGecersiz);
        // A refused save writes no movement at all.
        QVERIFY(!hareketiVar(c(), id));
    }

    // The customer is deleted after the movement is built but before it is saved, so hareketKaydet
    // must check the customer at save time.
    void silinmisCariyeHareketYazilmaz()
    {
        const qint64 id = v().cari(QStringLiteral("C1"), QStringLiteral("A"));
        Hareket h = yeniOdeme(id);
        h.setTutar(10);
        c().execute(QStringLiteral("DELETE FROM CARI WHERE CARI_ID=?"), {id});
        QCOMPARE(hareketKaydet(c(), h, h).durum, HareketSonucu::CariYok);
        QVERIFY(!hareketiVar(c(), id));
    }

    // Deletion is blocked by the mere presence of a movement, even one with both amounts zero; a
    // customer with none is deleted.
    void sifirTutarliHareketSilmeyiEngeller()
    {
        const qint64 id = v().cari(QStringLiteral("C1"), QStringLiteral("A"));
        v().hareket(id, kBorc, 0, 0);
        QVERIFY(hareketiVar(c(), id));
        QVERIFY(!kartSil(c(), id));
        QVERIFY(kartOku(c(), id).has_value());
        const qint64 bos = v().cari(QStringLiteral("C2"), QStringLiteral("B"));
        QVERIFY(kartSil(c(), bos));
        QVERIFY(!kartOku(c(), bos).has_value());
    }

    // A movement that came from a sale can be neither deleted nor edited through these calls; the
    // edit reports Bulunamadi, not SatisHareketi, and the balance stays at the sale's 40.
    void satisHareketiBuradaDegismez()
    {
        const qint64 id = v().cari(QStringLiteral("C1"), QStringLiteral("A"));
        v().satis(id, 40);
        const qint64 hid =
            c().query(QStringLiteral("SELECT HAREKET_ID FROM CARI_HAREKET WHERE CARI_ID=?"), {id})
                .rows[0][0]
                .toLongLong();
        QCOMPARE(hareketSil(c(), hid).durum, HareketSonucu::SatisHareketi);
        Hareket h = *hareketOku(c(), hid);
        Hareket d = h;
        d.borc = 1;
        QCOMPARE(hareketKaydet(c(), h, d).durum, HareketSonucu::Bulunamadi);
        QCOMPARE(v().bakiye(id), 40.0);
    }

    // Worked: debit 100 and credit 30 give 70; raising the credit to 45 gives 55; deleting it
    // gives 100 again. Kind and date edits are stored too, and a second delete of the same id
    // reports Bulunamadi.
    void elleGirilenHareketDuzeltilirVeSilinir()
    {
        const qint64 id = v().cari(QStringLiteral("C1"), QStringLiteral("A"));
        v().borc(id, 100);
        const qint64 hid = v().alacak(id, 30);
        Hareket h = *hareketOku(c(), hid);
        Hareket d = h;
        d.alacak = 45;
        d.turu = QStringLiteral("K");
        d.tarih = QDate::currentDate().addDays(-1);
        QCOMPARE(hareketKaydet(c(), h, d).durum, HareketSonucu::Tamam);
        QCOMPARE(v().bakiye(id), 55.0);
        const Hareket okunan = *hareketOku(c(), hid);
        QCOMPARE(okunan.turu, QStringLiteral("K"));
        QCOMPARE(okunan.tarih, QDate::currentDate().addDays(-1));
        QCOMPARE(hareketSil(c(), hid).durum, HareketSonucu::Tamam);
        QCOMPARE(v().bakiye(id), 100.0);
        QCOMPARE(hareketSil(c(), hid).durum, HareketSonucu::Bulunamadi);
    }

    // A correction stores a changed amount to the kuruş it was checked at;
    // an amount left as it was stored (here with four decimals, from an older
    // entry) is not rewritten when only the description changes.
    void duzeltmeTutariKurusaYalnizDegisinceYazar_data()
    {
        QTest::addColumn<double>("girilen");
        QTest::addColumn<QString>("saklanan");
        // Worked rows: entering the stored 10.0049 again leaves the amount untouched; 10.005 is
        // written as 10.0100 and 2.3449 as 2.3400, the column keeping four decimals.
        QTest::newRow("tutar aynı") << 10.0049 << u"10.0049"_s;
        QTest::newRow("tutar 10,005") << 10.005 << u"10.0100"_s;
        QTest::newRow("tutar 2,3449") << 2.3449 << u"2.3400"_s;
    }
    void duzeltmeTutariKurusaYalnizDegisinceYazar()
    {
        QFETCH(double, girilen);
        QFETCH(QString, saklanan);
        const qint64 id = v().cari(QStringLiteral("C1"), QStringLiteral("A"));
        const qint64 hid = v().alacak(id, 10.0049);
        const Hareket h = *hareketOku(c(), hid);
        Hareket d = h;
        d.alacak = girilen;
        d.aciklama = QStringLiteral("DÜZELTME");
        QCOMPARE(hareketKaydet(c(), h, d).durum, HareketSonucu::Tamam);
        // The amount is read as text so the stored decimals are compared exactly, not through a
        // double.
        const db::ResultSet rs = c().query(
            QStringLiteral(
                "SELECT CAST(ALACAK AS VARCHAR(30)), ACIKLAMA FROM CARI_HAREKET WHERE HAREKET_ID=?"),
            {hid});
        QCOMPARE(rs.rows[0][0].toString(), saklanan);
        QCOMPARE(rs.rows[0][1].toString(), QStringLiteral("DÜZELTME"));
    }

    // Codes are upper-cased by Turkish rules (ı to I, ş to Ş) with quotes and hyphens kept, while
    // the name is stored as given; a new card starts with zero debit, credit and balance.
    void kartKodBuyukHarfVeTekil()
    {
        Kart k = yeniKart(c());
        k.kodu = QStringLiteral("ış'ık-1");
        k.adi = QStringLiteral("IŞIK O'NEİL");
        QCOMPARE(kartKaydet(c(), k, k).durum, KayitSonucu::Tamam);
        const Kart okunan = *kartOku(c(), k.id);
        QCOMPARE(okunan.kodu, QStringLiteral("IŞ'IK-1"));
        QCOMPARE(okunan.adi, QStringLiteral("IŞIK O'NEİL"));
        QCOMPARE(v().toplamlar(k.id), (QVector<QVariant>{0.0, 0.0, 0.0}));

        Kart ikinci = yeniKart(c());
        ikinci.kodu = QStringLiteral("IŞ'IK-1");
        ikinci.adi = QStringLiteral("BAŞKA");
        // A second card with the same code is refused, the result names the card that holds the
        // code, and the refused card is not stored.
        const KayitSonucu s = kartKaydet(c(), ikinci, ikinci);
        QCOMPARE(s.durum, KayitSonucu::KodKullanilmis);
        QCOMPARE(s.digerAdi, QStringLiteral("IŞIK O'NEİL"));
        QVERIFY(!kartOku(c(), ikinci.id));

        // Its own unchanged code is no clash.
        Kart d = okunan;
        d.adi = QStringLiteral("IŞIK");
        QCOMPARE(kartKaydet(c(), okunan, d).durum, KayitSonucu::Tamam);
        QCOMPARE(kartOku(c(), k.id)->adi, QStringLiteral("IŞIK"));
    }

    // The card writes only what the user changed: a movement written while
    // the card was open stays in the balance, and so does a change of
    // another field made meanwhile.
    void kartSadeceDegiseniYazar()
    {
        const qint64 id = v().cari(QStringLiteral("C1"), QStringLiteral("AHMET"));
        const Kart acik = *kartOku(c(), id);
        v().satis(id, 75);
        c().execute(QStringLiteral("UPDATE CARI SET TELEFON_1='555' WHERE CARI_ID=?"), {id});
        Kart d = acik;
        d.adi = QStringLiteral("AHMET YILMAZ");
        QCOMPARE(kartKaydet(c(), acik, d).durum, KayitSonucu::Tamam);
        // Totals of 75, 0, 75 show the save kept the sale made after the card was read, rather
        // than writing back the zeros the card was opened with.
        QCOMPARE(v().toplamlar(id), (QVector<QVariant>{75.0, 0.0, 75.0}));
        const Kart sonra = *kartOku(c(), id);
        QCOMPARE(sonra.adi, QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(sonra.telefon1, QStringLiteral("555"));
    }

    // Saving a card deleted meanwhile reports Bulunamadi whether or not anything was changed, and
    // does not bring the row back.
    void silinmisKartKaydedilmez()
    {
        const qint64 id = v().cari(QStringLiteral("C1"), QStringLiteral("A"));
        const Kart acik = *kartOku(c(), id);
        c().execute(QStringLiteral("DELETE FROM CARI WHERE CARI_ID=?"), {id});
        Kart d = acik;
        d.adi = QStringLiteral("B");
        QCOMPARE(kartKaydet(c(), acik, d).durum, KayitSonucu::Bulunamadi);
        QCOMPARE(kartKaydet(c(), acik, acik).durum, KayitSonucu::Bulunamadi);
        QVERIFY(!kartOku(c(), id));
    }

    // Rows: field, typed text, expected names in list order. Matching runs from the start of the
    // field and ignores Turkish case (i finds İ, ı finds I); % and _ work as wildcards; a blank
    // text lists every customer, the id-0 row too.
    void arama_data()
    {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("bulunan");
        QTest::newRow("i İ bulur") << "CARI_ADI"
                                   << "i" << QStringList{"İNCİ", "İPEK"};
        QTest::newRow("ı I bulur") << "CARI_ADI"
                                   << "ı" << QStringList{"IŞIK"};
        QTest::newRow("küçük ş") << "CARI_ADI"
                                 << "şe" << QStringList{"ŞEKER"};
        QTest::newRow("tırnak") << "CARI_ADI"
                                << "o'n" << QStringList{"O'NEİL"};
        // m1 finds M10 and M11 but not M2, M3 or M4, since codes also match from their start.
        QTest::newRow("kod küçük") << "CARI_KODU"
                                   << "m1" << QStringList{"İNCİ", "İPEK"};
        QTest::newRow("joker başta") << "CARI_ADI"
                                     << "%nc" << QStringList{"İNCİ"};
        QTest::newRow("joker ortada") << "CARI_ADI"
                                      << "i_e" << QStringList{"İPEK"};
        QTest::newRow("kod joker") << "CARI_KODU"
                                   << "_1" << QStringList{"İNCİ", "İPEK"};
        QTest::newRow("baştan eşleşir") << "CARI_ADI"
                                        << "NCİ" << QStringList{};
        QTest::newRow("boş hepsi") << "CARI_ADI"
                                   << "  "
                                   << QStringList{"NAKİT SATIŞ", "İNCİ", "İPEK", "IŞIK", "ŞEKER", "O'NEİL"};
    }
    void arama()
    {
        QFETCH(QString, kutu);
        QFETCH(QString, metin);
        QFETCH(QStringList, bulunan);
        v().cari(QStringLiteral("M10"), QStringLiteral("İNCİ"));
        v().cari(QStringLiteral("M11"), QStringLiteral("İPEK"));
        v().cari(QStringLiteral("M2"), QStringLiteral("IŞIK"));
        v().cari(QStringLiteral("M3"), QStringLiteral("ŞEKER"));
        v().cari(QStringLiteral("M4"), QStringLiteral("O'NEİL"));
        std::unique_ptr<SayfaliModel> liste(CariIslemleri::liste(c()));
        SayfaliModel& t = *liste;
        // A page of two rows means sayim must report the full match count before the later pages
        // are fetched.
        t.setSayfaBoyu(2);
        const Arama a = CariIslemleri::arama(kutu, metin);
        t.ac(a.kosul, a.parametreler);
        QCOMPARE(t.sayim(), bulunan.size());
        // Fetch every page so all matching names can be compared in order.
        while (t.canFetchMore({}))
            t.fetchMore({});
        QStringList adlar;
        for (int r = 0; r < t.rowCount(); ++r)
            adlar << t.deger(r, QStringLiteral("CARI_ADI")).toString();
        QCOMPARE(adlar, bulunan);
    }

    // Window runs round each sum to the kuruş with ties to even: 0.125 to 0.12 and 0.135 to 0.14;
    // the quick run keeps 0.125 as it is.
    void bakimToplamlariYenidenKurar_data()
    {
        QTest::addColumn<bool>("yuvarla");
        QTest::addColumn<double>("borc");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("pencere 0,125") << true << 0.125 << 0.12;
        QTest::newRow("hızlı 0,125") << false << 0.125 << 0.125;
        QTest::newRow("pencere 0,135") << true << 0.135 << 0.14;
    }
    void bakimToplamlariYenidenKurar()
    {
        QFETCH(bool, yuvarla);
        QFETCH(double, borc);
        QFETCH(double, beklenen);
        const qint64 a = v().cari(QStringLiteral("C1"), QStringLiteral("A"));
        const qint64 bos = v().cari(QStringLiteral("C2"), QStringLiteral("B"));
        v().borc(a, borc);
        v().alacak(a, 10);
        // Hand-made drift, and a movement whose kind counts in neither sum.
        v().hareket(a, QStringLiteral("DİĞER"), 5, 5);
        // Every row is drifted, the empty customer and id 0 too, so each must be rebuilt, back to
        // zeros where no movement counts.
        c().execute(QStringLiteral("UPDATE CARI SET BORC=99, ALACAK=1, BAKIYE=98"));
        CariBakim b(c());
        // One customer per batch, so the run crosses batch edges.
        b.setPartiBoyu(1);
        const int n = b.calistir(yuvarla ? CariBakim::Yontem::Yuvarlanmis : CariBakim::Yontem::Yuvarlanmamis);
        // Three customers: a, bos and the kept id 0.
        QCOMPARE(n, 3);
        // The DİĞER movement's 5 and 5 are left out: debit is the borc row alone, credit is 10,
        // and the balance is debit minus 10.
        QCOMPARE(v().toplamlar(a), (QVector<QVariant>{beklenen, 10.0, beklenen - 10.0}));
        QCOMPARE(v().toplamlar(bos), (QVector<QVariant>{0.0, 0.0, 0.0}));
        QCOMPARE(v().toplamlar(0), (QVector<QVariant>{0.0, 0.0, 0.0}));
    }

    void bakimSirasiVeIlerleme()
    {
        v().cari(QStringLiteral("C1"), QStringLiteral("ZEKİ"));
        v().cari(QStringLiteral("C2"), QStringLiteral("ÇETİN"));
        v().cari(QStringLiteral("C3"), QStringLiteral("CEM"));
        QStringList adlar;
        int son = -1;
        // The callback gets a position, the total and a name; adet stays 4 throughout, names
        // arrive while sira is below it, and one last call with sira equal to adet ends the run,
        // which son records.
        CariBakim(c()).calistir(CariBakim::Yontem::Yuvarlanmis, [&](int sira, int adet, const QString& ad) {
            if (sira < adet) adlar << ad;
            son = sira;
            QCOMPARE(adet, 4);
        });
        // Turkish order: C before Ç, N before Z.
        QCOMPARE(adlar, (QStringList{"CEM", "ÇETİN", "NAKİT SATIŞ", "ZEKİ"}));
        QCOMPARE(son, 4);
    }

    // The batched run against the totals of one customer at a time, taken
    // by the two sums of each customer as they always were, over a
    // generated set: halves of a kuruş either way, negative amounts, empty
    // amounts, movements of other kinds and of customers that are gone,
    // customers without movements, totals drifted or empty. Every row
    // must come out to the ten-thousandth.
    void bakimKumeselTekTekHesapIleAyni_data()
    {
        QTest::addColumn<bool>("yuvarla");
        QTest::addColumn<int>("parti");
        // A zero leaves setPartiBoyu uncalled, so the run picks its own batch sizes; the other
        // rows fix them at 7 and 1.
        QTest::newRow("pencere, partiler zamana göre") << true << 0;
        QTest::newRow("pencere, 7'şer") << true << 7;
        QTest::newRow("hızlı, partiler zamana göre") << false << 0;
        QTest::newRow("hızlı, 1'er") << false << 1;
    }
    void bakimKumeselTekTekHesapIleAyni()
    {
        QFETCH(bool, yuvarla);
        QFETCH(int, parti);
        // A fixed seed makes the generated set the same on every run.
        std::mt19937 rng(4242);
        // Draws a number from 0 to n-1.
        auto sec = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Amounts with half-kuruş ties both ways, sub-kuruş parts, a large value, zero and
        // negatives; each is used times 1, 2 or 3.
        const QList<double> tutarlar{0.125,  0.135,   -0.125,    0.005, 0.015, 0.0049,
                                     0.0001, 12.3456, 99999.995, 0,     1.5,   -0.135};
        const QStringList tipler{kBorc, kBorc, kAlacak, kAlacak, QStringLiteral("DİĞER")};
        // The kept customer 0 is in the list, so it is drawn for movements and checked like the
        // rest.
        QList<qint64> idler{0};
        c().write([&](db::Transaction& tx) {
            auto cari = c().prepare(
                QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, BORC, ALACAK, BAKIYE) "
                               "VALUES (GEN_ID(GEN_CARI_ID, 1), ?, ?, 0, 0, 0) RETURNING CARI_ID"));
            // Names repeat every 40 customers, so names are not unique in the set while codes are.
            for (int i = 0; i < 150; ++i)
                idler << cari->execute(tx,
                                       {QStringLiteral("K%1").arg(i), QStringLiteral("CARİ %1").arg(i % 40)})
                             .value(0)
                             .toLongLong();
            auto har = c().prepare(
                QStringLiteral("INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, BORC, ALACAK, TARIH) "
                               "VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, ?, ?, ?, CURRENT_DATE)"));
            for (int i = 0; i < 2000; ++i) {
                // Every fifth customer has no movements; a few rows belong
                // to no customer left.
                qint64 id = idler[sec(int(idler.size()))];
                // Skipped draws are not redrawn, so fewer than 2000 movements are written.
                if (id % 5 == 4) continue;
                if (i % 97 == 0) id = 900000 + i;
                const QString tipi = tipler[sec(int(tipler.size()))];
                // About one draw in 13 leaves the amount NULL, so the sums must pass over empty
                // amounts.
                const QVariant b =
                    sec(13) == 0 ? QVariant() : QVariant(tutarlar[sec(int(tutarlar.size()))] * (1 + sec(3)));
                const QVariant a =
                    sec(13) == 0 ? QVariant() : QVariant(tutarlar[sec(int(tutarlar.size()))] * (1 + sec(3)));
                har->execute(tx, {id, tipi, b, a});
            }
        });
        // Drift: some totals wrong, some empty, the rest as the database kept them.
        c().execute(QStringLiteral("UPDATE CARI SET BORC=BORC+1 WHERE MOD(CARI_ID,3)=0"));
        // Multiples of 7 get empty credit and balance; multiples of 21 also had their debit raised
        // by one.
        c().execute(QStringLiteral("UPDATE CARI SET ALACAK=NULL, BAKIYE=NULL WHERE MOD(CARI_ID,7)=0"));

        // Money columns read exactly, not through a double.
        auto oku = [&](const QString& sql, const QVariantList& p) {
            // Each call opens its own read transaction.
            db::Transaction tx(c(), db::Transaction::Kind::Read);
            return c().prepare(sql)->query(tx, p, db::Amounts::AsMoney);
        };
        // The totals one customer at a time, as the maintenance always took them.
        QHash<qint64, QList<Money>> beklenen;
        // Expected totals come from two separate SUM queries per customer, each over its own kind
        // only, so DİĞER rows and rows of customers that are gone never count.
        for (qint64 id : idler) {
            const Money borc = Money::fromVariant(
                oku(QStringLiteral("SELECT SUM(BORC) AS BORC FROM CARI_HAREKET WHERE CARI_ID=? AND TIPI=?"),
                    {id, kBorc})
                    .rows.value(0)
                    .value(0));
            const Money alacak = Money::fromVariant(
                oku(QStringLiteral(
                        "SELECT SUM(ALACAK) AS ALACAK FROM CARI_HAREKET WHERE CARI_ID=? AND TIPI=?"),
                    {id, kAlacak})
                    .rows.value(0)
                    .value(0));
            // Window mode expects each sum rounded to the kuruş with ties to even; quick mode
            // expects the raw sum.
            const Money b = yuvarla ? borc.roundedToKurus(Ties::ToEven) : borc;
            const Money a = yuvarla ? alacak.roundedToKurus(Ties::ToEven) : alacak;
            beklenen.insert(id, {b, a, b - a});
        }

        CariBakim bakim(c());
        if (parti) bakim.setPartiBoyu(parti);
        // The run returns the number of customers it went over: 151 here, the 150 generated plus
        // id 0.
        QCOMPARE(bakim.calistir(yuvarla ? CariBakim::Yontem::Yuvarlanmis : CariBakim::Yontem::Yuvarlanmamis),
                 int(idler.size()));
        // The drift above leaves rows to write, so a run that wrote nothing would fail here.
        QVERIFY(bakim.yazilan() > 0);
        const db::ResultSet rs = oku(QStringLiteral("SELECT CARI_ID, BORC, ALACAK, BAKIYE FROM CARI"), {});
        QCOMPARE(rs.rows.size(), idler.size());
        int yuvarlanan = 0;
        for (const auto& r : rs.rows) {
            const qint64 id = r.value(0).toLongLong();
            for (int k = 0; k < 3; ++k) {
                // No total may stay NULL, including those emptied by the drift.
                QVERIFY2(!r.value(k + 1).isNull(), qPrintable(QString::number(id)));
                // Compared as whole ten-thousandths, so no double rounding hides a difference.
                QCOMPARE(Money::fromVariant(r.value(k + 1)).tenThousandths(),
                         beklenen[id][k].tenThousandths());
            }
            // Counts expected debits off the kuruş: 0.125 is 1250 ten-thousandths, and 1250 % 100
            // is 50.
            if (beklenen[id][0].tenThousandths() % 100 != 0) ++yuvarlanan;
        }
        // The set holds sums off the kuruş, which only the quick run keeps.
        QCOMPARE(yuvarlanan == 0, yuvarla);

        // A second run finds nothing to write.
        bakim.calistir(yuvarla ? CariBakim::Yontem::Yuvarlanmis : CariBakim::Yontem::Yuvarlanmamis);
        // yazilan counts the rows the last run changed; a run over correct totals changes none.
        QCOMPARE(bakim.yazilan(), 0);
    }

    // secim 0 lists all, 1 debtors, 2 creditors, 3 zero balances, in Turkish order with Ö after N.
    // Worked sums: ÖMER's 100 and ALİ's 50.5 give 150.5 owed; BURCU's 25 is the credit; CEYDA's 10
    // and 10 cancel, so she is marked (S) with the id-0 row.
    void bakiyeListesi_data()
    {
        QTest::addColumn<int>("secim");
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QStringList>("isaretler");
        QTest::addColumn<double>("borclular");
        QTest::addColumn<double>("alacaklilar");
        QTest::newRow("Hepsi") << 0 << QStringList{"ALİ", "BURCU", "CEYDA", "NAKİT SATIŞ", "ÖMER"}
                               << QStringList{"(B)", "(A)", "(S)", "(S)", "(B)"} << 150.5 << 25.0;
        QTest::newRow("borçlular") << 1 << QStringList{"ALİ", "ÖMER"} << QStringList{"(B)", "(B)"} << 150.5
                                   << 0.0;
        QTest::newRow("alacaklılar") << 2 << QStringList{"BURCU"} << QStringList{"(A)"} << 0.0 << 25.0;
        QTest::newRow("sıfırlar") << 3 << QStringList{"CEYDA", "NAKİT SATIŞ"} << QStringList{"(S)", "(S)"}
                                  << 0.0 << 0.0;
    }
    // The list gives each balance as a non-negative BAKIYE_MUTLAK with a mark for its side, and
    // FARK equals debtors less creditors.
    void bakiyeListesi()
    {
        QFETCH(int, secim);
        QFETCH(QStringList, adlar);
        QFETCH(QStringList, isaretler);
        QFETCH(double, borclular);
        QFETCH(double, alacaklilar);
        v().borc(v().cari(QStringLiteral("K1"), QStringLiteral("ÖMER")), 100);
        v().borc(v().cari(QStringLiteral("K2"), QStringLiteral("ALİ")), 50.5);
        v().alacak(v().cari(QStringLiteral("K3"), QStringLiteral("BURCU")), 25);
        const qint64 ceyda = v().cari(QStringLiteral("K4"), QStringLiteral("CEYDA"));
        v().borc(ceyda, 10);
        v().alacak(ceyda, 10);
        const RaporVerisi r = CariRaporlari::bakiyeVerisi(c(), secim);
        const auto satirlar = r.veriSeti(QStringLiteral("CariLis"));
        QStringList a, i;
        for (const auto& s : satirlar) {
            a << s.value(QStringLiteral("CARI_ADI")).toString();
            i << s.value(QStringLiteral("ISARET")).toString();
            QVERIFY(s.value(QStringLiteral("BAKIYE_MUTLAK")).toDouble() >= 0);
        }
        QCOMPARE(a, adlar);
        QCOMPARE(i, isaretler);
        QCOMPARE(r.degisken(QStringLiteral("BORCLULAR")).toDouble(), borclular);
        QCOMPARE(r.degisken(QStringLiteral("ALACAKLILAR")).toDouble(), alacaklilar);
        QCOMPARE(r.degisken(QStringLiteral("FARK")).toDouble(), borclular - alacaklilar);
    }

    // The 500 debit two months back falls before the three-day window, so only the sale and the 15
    // credit are listed; the sale row carries one detail line and the credit none.
    void ekstreVerisiSatisSatirlariyla()
    {
        const qint64 id = v().cari(QStringLiteral("C1"), QStringLiteral("A"));
        const QDate once = QDate::currentDate().addMonths(-2);
        v().borc(id, 500, once);
        v().satis(id, 40);
        v().alacak(id, 15);
        CariRaporlari::Ekstre e;
        e.cariId = id;
        e.cariAdi = QStringLiteral("A");
        e.bas = QDate::currentDate().addDays(-3);
        e.bit = QDate::currentDate();
        e.tarih1 = TurkishDate::toText(e.bas);
        e.tarih2 = TurkishDate::toText(e.bit);
        // Header totals are supplied by the caller, not computed: 540 is 500 plus 40, and 525 is
        // 540 less 15; the report passes the balance through as BAKIYE.
        e.borc = 540;
        e.alacak = 15;
        e.bakiye = 525;
        const RaporVerisi r = CariRaporlari::ekstreVerisi(c(), e);
        const auto hareketler = r.veriSeti(QStringLiteral("CRHareketLis"));
        QCOMPARE(hareketler.size(), 2);
        QCOMPARE(hareketler[0].value(QStringLiteral("DetayLis")).toList().size(), 1);
        QCOMPARE(hareketler[1].value(QStringLiteral("DetayLis")).toList().size(), 0);
        QCOMPARE(r.veriSeti(QStringLiteral("DetayLis")).size(), 1);
        // TARARA joins the two Turkish date texts with a spaced hyphen.
        QCOMPARE(r.degisken(QStringLiteral("TARARA")).toString(),
                 e.tarih1 + QStringLiteral(" - ") + e.tarih2);
        QCOMPARE(r.degisken(QStringLiteral("BAKIYE")).toDouble(), 525.0);
    }
};

QTEST_MAIN(TstCariIslemleri)
#include "tst_cariislemleri.moc"
