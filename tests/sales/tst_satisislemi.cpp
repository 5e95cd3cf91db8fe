// The sale being made, on its own: its reset, the read-only recalled sale,
// the drawer decision per payment, the posting key and the receipt it gives.
#include "sales/SatisIslemi.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(SatisKaydi::Tur)
Q_DECLARE_METATYPE(PriceMode)

namespace {

// Builds a test product whose barcode and name are made from the id: id 3 gives barcode
// "869000000003" and name "ÜRÜN 3". KDV is always 20, and the sale and purchase prices are set
// separately.
SaleBasket::Product urun(qint32 id, double satis, double alis)
{
    SaleBasket::Product p;
    p.STOK_ID = id;
    p.BARKOD = QStringLiteral("86900000000%1").arg(id);
    p.STOK_ADI = QStringLiteral("ÜRÜN %1").arg(id);
    p.SATIS_FIYATI = satis;
    p.ALIS_FIYATI = alis;
    p.KDV = 20;
    return p;
}

// A sale with two lines, a customer, a note and purchase prices.
void doldur(SatisIslemi& s)
{
    // The purchase-price mode is chosen before the lines are added. With it the lines total 2 × 10
    // + 1 × 5 = 25, which postingAndItsKey expects as genelToplam. A failing QVERIFY here returns
    // only from doldur, so the caller goes on with a half-filled sale.
    QVERIFY(s.setFiyatModu(PriceMode::Alis));
    QVERIFY(s.urunEkle(urun(1, 12.5, 10), 2, false));
    QVERIFY(s.urunEkle(urun(2, 7, 5), 1, false));
    QVERIFY(s.cariSec(7, QStringLiteral("C007"), QStringLiteral("ŞÜKRÜ ÇAĞLAYAN")));
    QVERIFY(s.setAciklama(QStringLiteral("kapıya teslim")));
    // Totals are computed here, so that tests reading totals from the posting or the receipt see
    // the lines just added.
    s.toplamlariHesapla();
}

// One named change to a sale. yap returns whether the sale accepted the change, and ad becomes the
// data-row name.
struct Degisiklik
{
    const char* ad;
    std::function<bool(SatisIslemi&)> yap;
};

// The list is built once and kept for the whole run. A data row carries only an index into it, so
// its order must not change between the _data function and the test. Each change is expected to
// succeed on a sale filled by doldur.
const QList<Degisiklik>& degisiklikler()
{
    static const QList<Degisiklik> d{
        {"add a product", [](SatisIslemi& s) { return s.urunEkle(urun(3, 1, 1), 1, false); }},
        {"delete the current line", [](SatisIslemi& s) { return s.satirSil(); }},
        {"change a quantity", [](SatisIslemi& s) { return s.miktarDegistir(0, 9); }},
        {"change a price", [](SatisIslemi& s) { return s.fiyatDegistir(0, 99); }},
        {"discount", [](SatisIslemi& s) { return s.iskontoUygula(10, 2); }},
        {"any change of the lines",
         [](SatisIslemi& s) { return s.sepetiDegistir([](SaleBasket& b) { b.setPrice(1, 1); }); }},
        {"cancel", [](SatisIslemi& s) { return s.sepetiBosalt(); }},
        {"choose a customer", [](SatisIslemi& s) { return s.cariSec(9, "C009", "BAŞKA"); }},
        {"cash customer", [](SatisIslemi& s) { return s.nakitMusteri(); }},
        {"note", [](SatisIslemi& s) { return s.setAciklama(QStringLiteral("değişti")); }},
        {"price mode", [](SatisIslemi& s) { return s.setFiyatModu(PriceMode::Satis); }},
    };
    return d;
}

} // namespace

class TstSatisIslemi : public QObject
{
    Q_OBJECT

private slots:
    void resetLeavesAnEmptyEntrySale_data()
    {
        QTest::addColumn<int>("neden");
        QTest::addColumn<bool>("geriCagrilan");
        QTest::addColumn<PriceMode>("mod");
        // After a posting the mode goes back to Satis, even though doldur chose Alis.
        QTest::newRow("after a posting") << int(SatisIslemi::Sifirlama::Kayit) << false << PriceMode::Satis;
        // A new sale keeps the Alis mode that doldur set.
        QTest::newRow("new sale, mode stays")
            << int(SatisIslemi::Sifirlama::YeniSatis) << false << PriceMode::Alis;
        QTest::newRow("new sale from a recalled sale")
            << int(SatisIslemi::Sifirlama::YeniSatis) << true << PriceMode::Alis;
    }
    void resetLeavesAnEmptyEntrySale()
    {
        QFETCH(int, neden);
        QFETCH(bool, geriCagrilan);
        QFETCH(PriceMode, mod);
        SatisIslemi s;
        doldur(s);
        s.setSatisNo(41);
        s.setParaUstu(Money::fromKurus(5000), Money::fromKurus(1500));
        if (geriCagrilan) {
            SatisIslemi kaynak;
            doldur(kaynak);
            // The filled basket is emptied first. Then kaynak's lines are recalled under id 12
            // with another customer and note.
            QVERIFY(s.sepetiBosalt());
            QVERIFY(s.geriYukle(12, kaynak.sepet().lines(), "C001", "AYŞE", "eski not"));
        }
        // The spy is made after all the set-up, so it counts only what sifirla emits. Exactly one
        // refresh is expected.
        QSignalSpy yenilendi(&s, &SatisIslemi::sepetYenilendi);

        s.sifirla(SatisIslemi::Sifirlama(neden));

        // Whatever the reason for the reset, the sale is back in entry. It has no recalled id, an
        // empty basket, the cash customer and no note.
        QVERIFY(s.giris());
        QCOMPARE(s.geriCagrilanId(), qint64(0));
        QVERIFY(s.sepet().isEmpty());
        QCOMPARE(yenilendi.count(), 1);
        QCOMPARE(s.cariId(), NakitMusteri::id);
        QCOMPARE(s.cariKodu(), QStringLiteral("NAKİT"));
        QCOMPARE(s.cariAdi(), QStringLiteral("NAKİT SATIŞ"));
        QVERIFY(s.aciklama().isEmpty());
        QCOMPARE(s.fiyatModu(), mod);
        // The number shown and the last change screen stay.
        QCOMPARE(s.satisNo(), qint64(41));
        // The collected 5000 kuruş and the 1500 kuruş change survive the reset.
        QCOMPARE(s.tahsilat(), Money::fromKurus(5000));
        QCOMPARE(s.paraUstu(), Money::fromKurus(1500));
    }

    void recalledSaleRefusesChanges_data()
    {
        QTest::addColumn<int>("i");
        // One row per change, named by its ad and carrying its index.
        for (int i = 0; i < degisiklikler().size(); ++i)
            QTest::newRow(degisiklikler().at(i).ad) << i;
    }
    void recalledSaleRefusesChanges()
    {
        QFETCH(int, i);
        const auto& yap = degisiklikler().at(i).yap;

        // In entry the change is made.
        SatisIslemi giris;
        // As a control, the same change succeeds on an entry sale. The refusal below is then due
        // to the recall, not to the change itself.
        doldur(giris);
        QVERIFY(yap(giris));

        SatisIslemi kaynak;
        doldur(kaynak);
        SatisIslemi s;
        QVERIFY(s.geriYukle(12, kaynak.sepet().lines(), "C001", "AYŞE", "eski not"));
        QVERIFY(s.geriCagrilan());
        QCOMPARE(s.geriCagrilanId(), qint64(12));
        // A recalled sale cannot be paid.
        QVERIFY(!s.odenebilir());
        // The lines are copied before the attempt and compared field by field afterwards.
        const QList<SaleBasket::Line> once = s.sepet().lines();

        QVERIFY(!yap(s));

        QCOMPARE(s.sepet().count(), once.size());
        for (int r = 0; r < once.size(); ++r) {
            QCOMPARE(s.sepet().line(r).MIKTAR, once.at(r).MIKTAR);
            QCOMPARE(s.sepet().line(r).FIYAT, once.at(r).FIYAT);
            QCOMPARE(s.sepet().line(r).TUTAR, once.at(r).TUTAR);
        }
        QCOMPARE(s.cariKodu(), QStringLiteral("C001"));
        QCOMPARE(s.cariAdi(), QStringLiteral("AYŞE"));
        QCOMPARE(s.aciklama(), QStringLiteral("eski not"));
        // s never had Alis set, so its mode is still Satis.
        QCOMPARE(s.fiyatModu(), PriceMode::Satis);
        // A second recall over it is refused too.
        QVERIFY(!s.geriYukle(13, {}, "C002", "X", "y"));
        // The refused recall leaves the first recalled id in place.
        QCOMPARE(s.geriCagrilanId(), qint64(12));
    }

    void drawerAndReceiptPerPayment_data()
    {
        // Inputs are the payment type, the cash part in kuruş and the auto-print setting. Expected
        // results are whether the drawer opens, whether a receipt prints, whether the drawer opens
        // through the receipt, and whether it opens on its own.
        QTest::addColumn<SatisKaydi::Tur>("tur");
        QTest::addColumn<qint64>("nakitKurus");
        QTest::addColumn<bool>("otoYaz");
        QTest::addColumn<bool>("cekmece");
        QTest::addColumn<bool>("fis");
        QTest::addColumn<bool>("fisteCekmece");
        QTest::addColumn<bool>("cekmeceAyri");
        using T = SatisKaydi::Tur;
        QTest::newRow("cash, printed") << T::Nakit << 0LL << true << true << true << true << false;
        // For cash without a receipt, the drawer still opens, but separately rather than through
        // the receipt.
        QTest::newRow("cash, not printed") << T::Nakit << 0LL << false << true << false << false << true;
        // A split with 7025 kuruş in cash acts like cash. With 0 cash (row "split all by card")
        // the drawer stays shut.
        QTest::newRow("split with cash") << T::Parca << 7025LL << true << true << true << true << false;
        QTest::newRow("split with cash, not printed")
            << T::Parca << 7025LL << false << true << false << false << true;
        QTest::newRow("split all by card") << T::Parca << 0LL << true << false << true << false << false;
        QTest::newRow("card") << T::KrediKarti << 0LL << true << false << true << false << false;
        QTest::newRow("card, not printed")
            << T::KrediKarti << 0LL << false << false << false << false << false;
        QTest::newRow("on account") << T::Veresiye << 0LL << true << false << true << false << false;
        // A purchase prints nothing even with auto-print on.
        QTest::newRow("purchase never prints") << T::Alis << 0LL << true << false << false << false << false;
    }
    void drawerAndReceiptPerPayment()
    {
        QFETCH(SatisKaydi::Tur, tur);
        QFETCH(qint64, nakitKurus);
        QFETCH(bool, otoYaz);
        QFETCH(bool, cekmece);
        QFETCH(bool, fis);
        QFETCH(bool, fisteCekmece);
        QFETCH(bool, cekmeceAyri);
        const Money nakit = Money::fromKurus(nakitKurus);
        // Both decisions are static and need no sale object.
        QCOMPARE(SatisIslemi::cekmeceAcar(tur, nakit), cekmece);
        const SatisIslemi::OdemeOncesi o = SatisIslemi::odemeOncesi(tur, nakit, otoYaz);
        QCOMPARE(o.fis, fis);
        QCOMPARE(o.fisteCekmece, fisteCekmece);
        QCOMPARE(o.cekmeceAyri, cekmeceAyri);
    }

    // The posting carries what the sale holds; an unknown outcome remembers
    // its key and knows the same sale again, not a changed one.
    void postingAndItsKey()
    {
        SatisIslemi s;
        doldur(s);
        // A split posting with 1000 kuruş cash and 2200 card, which appear in the posting as 10.0
        // and 22.0.
        const SatisKaydi::Satis k =
            s.kayit(SatisKaydi::Tur::Parca, Money::fromKurus(1000), Money::fromKurus(2200));
        QCOMPARE(k.satirlar.size(), 2);
        QCOMPARE(k.genelToplam, 25.0);
        QCOMPARE(k.cariId, qint64(7));
        QCOMPARE(k.cariKodu, QStringLiteral("C007"));
        QCOMPARE(k.aciklama, QStringLiteral("kapıya teslim"));
        QCOMPARE(k.nakit, 10.0);
        QCOMPARE(k.kart, 22.0);
        // The key is 36 characters long. Each call to kayit makes a new one, so the next posting's
        // key differs.
        QCOMPARE(k.anahtar.size(), 36);
        QVERIFY(s.kayit(SatisKaydi::Tur::Nakit).anahtar != k.anahtar);

        // Until belirsizKaldi stores a key, there is no unknown sale to match.
        QVERIFY(!s.belirsizSatisBuMu());
        s.belirsizKaldi(k.anahtar);
        QCOMPARE(s.belirsizAnahtar(), k.anahtar);
        QVERIFY(s.belirsizSatisBuMu());
        QVERIFY(s.miktarDegistir(1, 2));
        s.toplamlariHesapla();
        QVERIFY(!s.belirsizSatisBuMu());
        // belirsiziUnut drops the stored key.
        s.belirsiziUnut();
        QVERIFY(s.belirsizAnahtar().isEmpty());
    }

    // The receipt takes the store and the cashier from the sale, never from a
    // window.
    void receiptOfTheSale()
    {
        SatisIslemi s;
        doldur(s);
        s.setSatisNo(5);
        s.setMagazaAdi(QStringLiteral("GÜNEŞ MARKET"));
        s.setKasiyer(QStringLiteral("İLKNUR"));
        s.setParaUstu(Money::fromKurus(5000), Money::fromKurus(1800));
        // With true the receipt opens the drawer. The call on the last line of this test, with no
        // argument, gives false. The collected 5000 kuruş and 1800 change come out as 50.0 and
        // 18.0.
        const FisBilgisi f = s.fisBilgisi(true);
        QCOMPARE(f.satirlar.size(), 2);
        QCOMPARE(f.cariKodu, QStringLiteral("C007"));
        QCOMPARE(f.cariAdi, QStringLiteral("ŞÜKRÜ ÇAĞLAYAN"));
        QCOMPARE(f.satisNo, qint64(5));
        QCOMPARE(f.tahsilat, 50.0);
        QCOMPARE(f.paraUstu, 18.0);
        QCOMPARE(f.magazaAdi, QStringLiteral("GÜNEŞ MARKET"));
        QCOMPARE(f.kasiyer, QStringLiteral("İLKNUR"));
        QVERIFY(f.cekmece);
        QVERIFY(!f.geriCagrilan);
        QVERIFY(!s.fisBilgisi().cekmece);
    }

    // One action at a time: a second hold is refused while the first lives.
    void busyHold()
    {
        SatisIslemi s;
        {
            // Is holds the sale busy while it lives and converts to whether it got the hold. The
            // sale cannot be edited while it is held. The second hold fails, and leaving the block
            // releases the first.
            SatisIslemi::Is birinci(s);
            QVERIFY(birinci);
            QVERIFY(s.mesgul());
            QVERIFY(!s.duzenlenebilir());
            SatisIslemi::Is ikinci(s);
            QVERIFY(!ikinci);
        }
        QVERIFY(!s.mesgul());
        QVERIFY(s.duzenlenebilir());
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstSatisIslemi)
#include "tst_satisislemi.moc"
