// Posting of sales and purchases, deletion, the daily number, the account
// checks and the sale search statements, on a real embedded database.
#include "CheckoutTest.h"
#include "TestHome.h"
#include "checkout/SatisArama.h"
#include "checkout/SatisKaydi.h"
#include "checkout/VeresiyeKontrol.h"
#include "data/DmUnit.h"

#include <QtTest>

using namespace CheckoutTest;
using Tur = SatisKaydi::Tur;

// Registers the sale kind with Qt's meta-type system, so that QTest data columns and QFETCH in
// modes_data and modes can carry a Tur value.
Q_DECLARE_METATYPE(SatisKaydi::Tur)

class TstSatisKaydi : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // Opened in initTestCase from the parameters of m_home's database, and used afterwards for
    // connection() and for the CariQR query that the account checks read.
    TDM m_dm;
    // Points into m_dm and is set in initTestCase, which runs before every other test. Every test
    // posts through this one connection, so rows from earlier tests stay in the database.
    db::Connection* m_c = nullptr;
    // Ids of the two products and the customer created in initTestCase. Tests share them, so each
    // test reads stock and balance before posting and compares differences rather than absolute
    // values.
    qint64 m_urunA = 0, m_urunB = 0, m_musteri = 0;

    // Builds a sale whose genelToplam is the sum of the line TUTAR values, for example 20 + 25.5 +
    // 10 = 55.5 in cashSaleOfCashCustomer. The default account, id 0 with code NAKİT, is the cash
    // customer.
    SatisKaydi::Satis satis(Tur tur, const QList<SaleBasket::Line>& satirlar, qint64 cariId = 0,
                            const QString& kod = QStringLiteral("NAKİT"),
                            const QString& ad = QStringLiteral("NAKİT SATIŞ"))
    {
        SatisKaydi::Satis s;
        s.tur = tur;
        s.satirlar = satirlar;
        for (const auto& l : satirlar)
            s.genelToplam += l.TUTAR;
        s.cariId = cariId;
        s.cariKodu = kod;
        s.cariAdi = ad;
        return s;
    }

    // Account rows of a sale as "TIPI|ACIKLAMA|BORC|ALACAK|TURU|CARI_ID", in the order written.
    QStringList cariSatirlari(qint64 satisId)
    {
        const auto rs = m_c->query(QStringLiteral("SELECT TIPI, ACIKLAMA, BORC, ALACAK, TURU, CARI_ID FROM "
                                                  "CARI_HAREKET WHERE SATIS_ID=? ORDER BY HAREKET_ID"),
                                   {satisId});
        QStringList r;
        for (const auto& row : rs.rows)
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(row[0].toString(), row[1].toString())
                     .arg(row[2].toDouble())
                     .arg(row[3].toDouble())
                     .arg(row[4].toString())
                     .arg(row[5].toLongLong());
        return r;
    }

private slots:
    // Runs once before all other tests. It creates the database, opens it, and adds the two
    // products and the one customer that the later tests post against.
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        m_c = &m_dm.connection();
        m_urunA = urunEkle(*m_c, 100, QStringLiteral("ÇAY 1000 G"));
        m_urunB = urunEkle(*m_c, 50, QStringLiteral("ŞEKER 1 KG"));
        m_musteri = cariEkle(*m_c, QStringLiteral("C001"), QStringLiteral("AYŞE ÖZTÜRK"));
    }

    // A cash sale to the cash customer must leave the cash account's balance unchanged, lower
    // stock by the quantities sold, and stamp today's date on the header.
    void cashSaleOfCashCustomer()
    {
        SatisKaydi k(*m_c);
        const double kasaOnce = bakiye(*m_c, 0);
        const double aOnce = mevcut(*m_c, m_urunA), bOnce = mevcut(*m_c, m_urunB);
        // The same product on two lines stays two movements.
        auto s =
            satis(Tur::Nakit, {satir(m_urunA, 2, 10), satir(m_urunB, 1, 25.5, QStringLiteral("ŞEKER 1 KG")),
                               satir(m_urunA, 1, 10)});
        // The three lines add up to 2×10 + 25.5 + 10 = 55.5, and the header's GENEL_TOPLAM checks
        // that figure.
        const auto r = k.kaydet(s);
        QVERIFY(r.satisId > 0);

        const auto h = m_c->query(QStringLiteral("SELECT * FROM SATIS WHERE SATIS_ID=?"), {r.satisId});
        QCOMPARE(h.rows.size(), 1);
        QCOMPARE(h.first(QStringLiteral("CARI_ID")).toLongLong(), 0LL);
        QCOMPARE(h.first(QStringLiteral("CARI_KODU")).toString(), QStringLiteral("NAKİT"));
        QCOMPARE(h.first(QStringLiteral("CARI_ADI")).toString(), QStringLiteral("NAKİT SATIŞ"));
        QCOMPARE(h.first(QStringLiteral("TIPI")).toString(), QStringLiteral("N"));
        QCOMPARE(h.first(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("NAKİT SATIŞ"));
        QCOMPARE(h.first(QStringLiteral("GENEL_TOPLAM")).toDouble(), 55.5);
        QCOMPARE(h.first(QStringLiteral("TARIH")).toDate(), QDate::currentDate());
        // The header leaves ARA_TOPLAM unset, because the sale never fills a subtotal.
        QVERIFY(h.first(QStringLiteral("ARA_TOPLAM")).isNull());

        const auto m = m_c->query(QStringLiteral("SELECT STOK_ID, HAREKET_TIPI, ACIKLAMA, MIKTAR, SAT_FIYAT, "
                                                 "GENEL_TOPLAM, STOK_ADI FROM STOK_HAREKET WHERE SATIS_ID=? "
                                                 "ORDER BY HAREKET_ID"),
                                  {r.satisId});
        // Three rows, not two: the two lines of product A are not merged. Each row is an outgoing
        // movement "C" that carries the sale's description.
        QCOMPARE(m.rows.size(), 3);
        for (const auto& row : m.rows) {
            QCOMPARE(row[1].toString(), QStringLiteral("C"));
            QCOMPARE(row[2].toString(), QStringLiteral("NAKİT SATIŞ"));
        }
        QCOMPARE(m.value(1, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("ŞEKER 1 KG"));
        QCOMPARE(m.value(1, QStringLiteral("GENEL_TOPLAM")).toDouble(), 25.5);

        // On the cash account, a debit for the sale is followed by an equal credit for the
        // collection. The two cancel, which is why the balance check that follows expects no
        // change.
        QCOMPARE(cariSatirlari(r.satisId), (QStringList{QStringLiteral("BORÇ|NAKİT SATIŞ|55.5|0|N|0"),
                                                        QStringLiteral("ALACAK|NAKİT TAHSİLAT|0|55.5|N|0")}));
        QCOMPARE(bakiye(*m_c, 0), kasaOnce);
        // Product A was sold on two lines, 2 + 1, so its stock drops by 3.
        QCOMPARE(mevcut(*m_c, m_urunA), aOnce - 3);
        QCOMPARE(mevcut(*m_c, m_urunB), bOnce - 1);
    }

    // Each row gives the sale kind, the cash and card parts, the expected header TIPI and stock
    // movement type, the customer's account rows without their CARI_ID, the change in the
    // customer's balance and the change in product A's stock. modes appends the customer id to
    // each expected account row.
    void modes_data()
    {
        QTest::addColumn<Tur>("tur");
        QTest::addColumn<double>("nakit");
        QTest::addColumn<double>("kart");
        QTest::addColumn<QString>("tipi");
        QTest::addColumn<QString>("hareketTipi");
        QTest::addColumn<QStringList>("cari");
        QTest::addColumn<double>("bakiyeFarki");
        QTest::addColumn<double>("stokFarki");

        // A basket of 100 on the customer's account (10 x 10).
        QTest::newRow("kredi kartı") << Tur::KrediKarti << 0.0 << 0.0 << "K"
                                     << "C"
                                     << QStringList{"BORÇ|KREDİ KARTLI SATIŞ|100|0|K",
                                                    "ALACAK|KREDİ KARTI İLE TAHSİLAT|0|100|K"}
                                     << 0.0 << -10.0;
        QTest::newRow("veresiye") << Tur::Veresiye << 0.0 << 0.0 << "V"
                                  << "C" << QStringList{"BORÇ|VERESİYE SATIŞ|100|0|V"} << 100.0 << -10.0;
        // In a split sale of 100 with 30 paid in cash, the account gets a debit of 100 and a cash
        // credit of 30. The remaining 70 stays on the customer's balance.
        QTest::newRow("parça 30/0/70")
            << Tur::Parca << 30.0 << 0.0 << "P"
            << "C" << QStringList{"BORÇ|PARÇA TAHSİLATLI SATIŞ|100|0|N", "ALACAK|NAKİT TAHSİLAT|0|30|N"}
            << 70.0 << -10.0;
        // 40 in cash and 30 by card leave 100 − 40 − 30 = 30 on the balance. Each part gets its
        // own credit row, and the card row has TURU K.
        QTest::newRow("parça 40/30/30")
            << Tur::Parca << 40.0 << 30.0 << "P"
            << "C"
            << QStringList{"BORÇ|PARÇA TAHSİLATLI SATIŞ|100|0|N", "ALACAK|NAKİT TAHSİLAT|0|40|N",
                           "ALACAK|KREDİ KARTI İLE TAHSİLAT|0|30|K"}
            << 30.0 << -10.0;
        // With no cash part there is no cash credit row. Here the card covers the whole 100, so
        // the balance does not change.
        QTest::newRow("parça 0/100/0")
            << Tur::Parca << 0.0 << 100.0 << "P"
            << "C"
            << QStringList{"BORÇ|PARÇA TAHSİLATLI SATIŞ|100|0|N", "ALACAK|KREDİ KARTI İLE TAHSİLAT|0|100|K"}
            << 0.0 << -10.0;
        // A purchase writes an incoming movement "G" that adds 10 to stock. It also writes a
        // single credit of 100, so the customer's balance falls by 100.
        QTest::newRow("ürün alış") << Tur::Alis << 0.0 << 0.0 << "A"
                                   << "G" << QStringList{"ALACAK|ÜRÜN ALIŞ|0|100|N"} << -100.0 << 10.0;
    }

    // Posts a 10 × 10 sale of product A to the test customer for each row, then checks the header,
    // the stock movement type, the account rows, the balance change and the stock change.
    void modes()
    {
        QFETCH(Tur, tur);
        QFETCH(double, nakit);
        QFETCH(double, kart);
        QFETCH(QString, tipi);
        QFETCH(QString, hareketTipi);
        QFETCH(QStringList, cari);
        QFETCH(double, bakiyeFarki);
        QFETCH(double, stokFarki);

        SatisKaydi k(*m_c);
        const double bakiyeOnce = bakiye(*m_c, m_musteri), stokOnce = mevcut(*m_c, m_urunA);
        auto s = satis(tur, {satir(m_urunA, 10, 10)}, m_musteri, QStringLiteral("C001"),
                       QStringLiteral("AYŞE ÖZTÜRK"));
        s.nakit = nakit;
        s.kart = kart;
        const auto r = k.kaydet(s);

        const auto h = m_c->query(
            QStringLiteral("SELECT TIPI, ACIKLAMA, CARI_ID, CARI_KODU FROM SATIS WHERE SATIS_ID=?"),
            {r.satisId});
        QCOMPARE(h.first(QStringLiteral("TIPI")).toString(), tipi);
        // The expected description comes from SatisKaydi::kodlar for the kind, so this row checks
        // that the header uses that mapping.
        QCOMPARE(h.first(QStringLiteral("ACIKLAMA")).toString(), SatisKaydi::kodlar(tur).aciklama);
        QCOMPARE(h.first(QStringLiteral("CARI_ID")).toLongLong(), m_musteri);
        QCOMPARE(h.first(QStringLiteral("CARI_KODU")).toString(), QStringLiteral("C001"));
        QCOMPARE(
            deger(*m_c, QStringLiteral("SELECT HAREKET_TIPI FROM STOK_HAREKET WHERE SATIS_ID=?"), {r.satisId})
                .toString(),
            hareketTipi);
        QStringList beklenen;
        // cariSatirlari ends each row with CARI_ID, and every row of this sale belongs to the test
        // customer.
        for (const QString& c : cari)
            beklenen << c + QStringLiteral("|%1").arg(m_musteri);
        QCOMPARE(cariSatirlari(r.satisId), beklenen);
        QCOMPARE(bakiye(*m_c, m_musteri), bakiyeOnce + bakiyeFarki);
        QCOMPARE(mevcut(*m_c, m_urunA), stokOnce + stokFarki);
    }

    // A split sale of 0 with every part 0 writes only its debit row.
    void splitOfZeroWritesOnlyDebit()
    {
        SatisKaydi k(*m_c);
        // The single line is 1 × 0, so the total and both parts are 0. The expected output is a
        // debit of 0 and no credit row at all.
        const auto r = k.kaydet(satis(Tur::Parca, {satir(m_urunA, 1, 0)}));
        QCOMPARE(cariSatirlari(r.satisId),
                 QStringList{QStringLiteral("BORÇ|PARÇA TAHSİLATLI SATIŞ|0|0|N|0")});
    }

    // A note is stored trimmed on the header and on the sale's first account row. A purchase's
    // single account row also gets the trimmed note.
    void noteStoredTrimmed()
    {
        SatisKaydi k(*m_c);
        auto s = satis(Tur::Nakit, {satir(m_urunB, 1, 5)});
        s.aciklama = QStringLiteral("  kapıya teslim  ");
        const auto r = k.kaydet(s);
        QCOMPARE(deger(*m_c, QStringLiteral("SELECT SATIS_ACIKLAMA FROM SATIS WHERE SATIS_ID=?"), {r.satisId})
                     .toString(),
                 QStringLiteral("kapıya teslim"));
        const auto c = m_c->query(
            QStringLiteral("SELECT SATIS_ACIKLAMA FROM CARI_HAREKET WHERE SATIS_ID=? ORDER BY HAREKET_ID"),
            {r.satisId});
        QCOMPARE(c.value(0, QStringLiteral("SATIS_ACIKLAMA")).toString(), QStringLiteral("kapıya teslim"));
        // Only the debit row carries the note; the cash credit row that follows it leaves
        // SATIS_ACIKLAMA empty.
        QVERIFY(c.value(1, QStringLiteral("SATIS_ACIKLAMA")).isNull());

        auto alis = satis(Tur::Alis, {satir(m_urunB, 1, 5)}, m_musteri, QStringLiteral("C001"),
                          QStringLiteral("AYŞE ÖZTÜRK"));
        alis.aciklama = QStringLiteral(" fatura 12 ");
        const auto ra = k.kaydet(alis);
        QCOMPARE(deger(*m_c, QStringLiteral("SELECT SATIS_ACIKLAMA FROM CARI_HAREKET WHERE SATIS_ID=?"),
                       {ra.satisId})
                     .toString(),
                 QStringLiteral("fatura 12"));
    }

    // A weighed quantity of 1.234 must come back from the stock movement unchanged, and stock must
    // drop by exactly that amount. QCOMPARE on doubles compares fuzzily.
    void weighedQuantityKeepsThreeDecimals()
    {
        SatisKaydi k(*m_c);
        const double once = mevcut(*m_c, m_urunB);
        const auto r = k.kaydet(satis(Tur::Nakit, {satir(m_urunB, 1.234, 40)}));
        QCOMPARE(deger(*m_c, QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE SATIS_ID=?"), {r.satisId})
                     .toDouble(),
                 1.234);
        QCOMPARE(mevcut(*m_c, m_urunB), once - 1.234);
    }

    // Lines are written in order of STOK_ID, but their keys follow the
    // basket, so a recalled sale lists them as they were entered.
    void linesReadBackInBasketOrder()
    {
        SatisKaydi k(*m_c);
        // ELMA is created after A and B, yet it is entered first in the basket, so the order of
        // reading back can be told apart from the order of products.
        const qint64 c = urunEkle(*m_c, 10, QStringLiteral("ELMA"));
        const auto r = k.kaydet(satis(Tur::Nakit, {satir(c, 1, 3, QStringLiteral("ELMA")),
                                                   satir(m_urunA, 1, 10, QStringLiteral("ÇAY 1000 G")),
                                                   satir(m_urunB, 1, 25, QStringLiteral("ŞEKER 1 KG"))}));
        const auto satirlar = SatisArama::satirlar(*m_c, r.satisId);
        QCOMPARE(satirlar.size(), 3);
        QCOMPARE(satirlar[0].URUN_ADI, QStringLiteral("ELMA"));
        QCOMPARE(satirlar[1].URUN_ADI, QStringLiteral("ÇAY 1000 G"));
        QCOMPARE(satirlar[2].URUN_ADI, QStringLiteral("ŞEKER 1 KG"));
        QCOMPARE(satirlar[2].TUTAR, 25.0);
    }

    // A recalled line carries the stored amount, not quantity x price.
    void recalledLineKeepsStoredAmount()
    {
        // 3 × 3.33 would give 9.99. The line's TUTAR is forced to 10, and reading back must return
        // 10 beside the unchanged price and quantity.
        SatisKaydi k(*m_c);
        auto l = satir(m_urunA, 3, 3.33);
        l.TUTAR = 10;
        const auto r = k.kaydet(satis(Tur::Nakit, {l}));
        const auto satirlar = SatisArama::satirlar(*m_c, r.satisId);
        QCOMPARE(satirlar.value(0).TUTAR, 10.0);
        QCOMPARE(satirlar.value(0).FIYAT, 3.33);
        QCOMPARE(satirlar.value(0).MIKTAR, 3.0);
    }

    // A credit sale of 2×10 + 1×5 = 25 raises the customer's balance by 25. Deleting it must
    // restore stock and balance and remove every movement, account row and header it wrote.
    void deletingRestoresStockAndBalance()
    {
        SatisKaydi k(*m_c);
        const double stokOnce = mevcut(*m_c, m_urunA), bakiyeOnce = bakiye(*m_c, m_musteri);
        const qlonglong hareketOnce = sayi(*m_c, QStringLiteral("STOK_HAREKET"));
        const qlonglong cariOnce = sayi(*m_c, QStringLiteral("CARI_HAREKET"));
        const auto r = k.kaydet(satis(Tur::Veresiye, {satir(m_urunA, 2, 10), satir(m_urunB, 1, 5)}, m_musteri,
                                      QStringLiteral("C001"), QStringLiteral("AYŞE ÖZTÜRK")));
        QCOMPARE(bakiye(*m_c, m_musteri), bakiyeOnce + 25);
        k.sil(r.satisId);
        QCOMPARE(mevcut(*m_c, m_urunA), stokOnce);
        QCOMPARE(bakiye(*m_c, m_musteri), bakiyeOnce);
        QCOMPARE(sayi(*m_c, QStringLiteral("STOK_HAREKET")), hareketOnce);
        QCOMPARE(sayi(*m_c, QStringLiteral("CARI_HAREKET")), cariOnce);
        QCOMPARE(deger(*m_c, QStringLiteral("SELECT COUNT(*) FROM SATIS WHERE SATIS_ID=?"), {r.satisId})
                     .toLongLong(),
                 0LL);
    }

    // A purchase of 10 × 7 adds 10 to stock and lowers the balance by 70. Deleting it reverses
    // both, just as deleting a sale does.
    void purchaseDeletedLikeSale()
    {
        SatisKaydi k(*m_c);
        const double stokOnce = mevcut(*m_c, m_urunB), bakiyeOnce = bakiye(*m_c, m_musteri);
        const auto r = k.kaydet(satis(Tur::Alis, {satir(m_urunB, 10, 7)}, m_musteri, QStringLiteral("C001"),
                                      QStringLiteral("AYŞE ÖZTÜRK")));
        QCOMPARE(mevcut(*m_c, m_urunB), stokOnce + 10);
        QCOMPARE(bakiye(*m_c, m_musteri), bakiyeOnce - 70);
        k.sil(r.satisId);
        QCOMPARE(mevcut(*m_c, m_urunB), stokOnce);
        QCOMPARE(bakiye(*m_c, m_musteri), bakiyeOnce);
    }

    // The expectations show that each call to satisNoAl also takes a number. ilk is taken first,
    // the two sales get ilk+1 and ilk+2, and the final call returns ilk+3.
    void numberGrowsByOneAndRestartsOnNewDay()
    {
        SatisKaydi k(*m_c);
        const qint64 ilk = k.satisNoAl();
        const auto r1 = k.kaydet(satis(Tur::Nakit, {satir(m_urunA, 1, 10)}));
        QCOMPARE(r1.satisNo, ilk + 1);
        const auto r2 = k.kaydet(satis(Tur::KrediKarti, {satir(m_urunA, 1, 10)}));
        QCOMPARE(r2.satisNo, ilk + 2);

        // The first posting dated on a new day takes that day's number 1.
        auto yarin = satis(Tur::Nakit, {satir(m_urunA, 1, 10)});
        // A date with no sales yet starts its own count. After its first sale takes 1, drawing a
        // number for that date gives 2, and SATIS_ARTAN holds exactly one row for it.
        yarin.tarih = QDate::currentDate().addDays(1);
        QCOMPARE(k.kaydet(yarin).satisNo, 1LL);
        QCOMPARE(k.satisNoAl(yarin.tarih), 2LL);
        QCOMPARE(deger(*m_c, QStringLiteral("SELECT COUNT(*) FROM SATIS_ARTAN WHERE TARIH=?"), {yarin.tarih})
                     .toLongLong(),
                 1LL);
        // Posting on the other day leaves today's count where it was.
        QCOMPARE(k.satisNoAl(), ilk + 3);
    }

    // With no lines, kaydet returns satisId 0 and writes no header.
    void emptyBasketWritesNothing()
    {
        SatisKaydi k(*m_c);
        const qlonglong once = sayi(*m_c, QStringLiteral("SATIS"));
        const auto r = k.kaydet(satis(Tur::Nakit, {}));
        QCOMPARE(r.satisId, 0LL);
        QCOMPARE(sayi(*m_c, QStringLiteral("SATIS")), once);
    }

    // A line that the database refuses after three lines were written (its
    // name is longer than the column) leaves no trace: no header, no
    // movement, no account row, no stock change, no sale number used.
    void failureAfterThirdLineLeavesNoTrace()
    {
        SatisKaydi k(*m_c);
        const qint64 son = urunEkle(*m_c, 10, QStringLiteral("SON"));
        const qint64 no = k.satisNoAl();
        const QStringList tablolar{QStringLiteral("SATIS"), QStringLiteral("STOK_HAREKET"),
                                   QStringLiteral("CARI_HAREKET")};
        QList<qlonglong> once;
        for (const auto& t : tablolar)
            once << sayi(*m_c, t);
        const double aOnce = mevcut(*m_c, m_urunA), bOnce = mevcut(*m_c, m_urunB);

        // A 150-character name, which the column cannot hold. It is first in the basket but is
        // written last, because lines go in STOK_ID order and this product was created last.
        auto bozuk = satir(son, 1, 5, QString(150, QLatin1Char('X')));
        auto s =
            satis(Tur::Veresiye, {bozuk, satir(m_urunA, 1, 10), satir(m_urunB, 1, 5), satir(m_urunA, 2, 10)},
                  m_musteri, QStringLiteral("C001"), QStringLiteral("AYŞE ÖZTÜRK"));
        const double bakiyeOnce = bakiye(*m_c, m_musteri);
        // The database error must come out of kaydet as db::DbError. Everything written before it
        // is then checked to be gone.
        QVERIFY_THROWS_EXCEPTION(db::DbError, k.kaydet(s));

        for (int i = 0; i < tablolar.size(); ++i)
            QCOMPARE(sayi(*m_c, tablolar[i]), once[i]);
        QCOMPARE(mevcut(*m_c, m_urunA), aOnce);
        QCOMPARE(mevcut(*m_c, m_urunB), bOnce);
        QCOMPARE(bakiye(*m_c, m_musteri), bakiyeOnce);
        // The failed posting used no number, so the next draw is just one past the number taken
        // before it.
        QCOMPARE(k.satisNoAl(), no + 1);
    }

    // The failure text names what could not be saved (a sale or a product purchase), says that
    // nothing was written, and ends with the error text it was given.
    void failureMessageSaysNothingWasSaved()
    {
        const QString m = SatisKaydi::kaydedilemediMetni(Tur::Nakit, QStringLiteral("hata"));
        QVERIFY(m.startsWith(QStringLiteral("Satış kaydedilemedi")));
        QVERIFY(m.contains(QStringLiteral("hiçbir kayıt yazılmadı")));
        QVERIFY(m.endsWith(QStringLiteral("hata")));
        QVERIFY(SatisKaydi::kaydedilemediMetni(Tur::Alis, {})
                    .startsWith(QStringLiteral("Ürün alışı kaydedilemedi")));
    }

    // Rows for the credit-sale check. For example, with a limit of 100, a balance of 70.1 plus
    // 29.9 reaches exactly 100 and passes, but 70 plus 30.01 gives 100.01 and is a risk excess. A
    // limit of 0 or below is never checked, and a blacklist flag of "E" refuses the sale even when
    // the limit would also be exceeded.
    void accountChecks_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QString>("karaListe");
        QTest::addColumn<double>("bakiye");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<bool>("nakitDenetle");
        QTest::addColumn<int>("sonuc");

        using S = VeresiyeKontrol::Sonuc;
        // The cash customer is refused for credit unless nakitDenetle is false, as it is for the
        // cash check of a split sale.
        QTest::newRow("nakit müşteri")
            << "NAKİT" << 0.0 << "H" << 0.0 << 10.0 << true << int(S::NakitMusteri);
        QTest::newRow("parçada nakit denetlenmez")
            << "NAKİT" << 0.0 << "H" << 0.0 << 10.0 << false << int(S::Uygun);
        QTest::newRow("kara liste") << "K1" << 0.0 << "E" << 0.0 << 10.0 << true << int(S::KaraListe);
        QTest::newRow("kara liste limitten önce")
            << "K1" << 50.0 << "E" << 100.0 << 10.0 << true << int(S::KaraListe);
        QTest::newRow("limit 0 hiç sormaz") << "K1" << 0.0 << "H" << 1e6 << 10.0 << true << int(S::Uygun);
        QTest::newRow("eksi limit hiç sormaz") << "K1" << -5.0 << "H" << 1e6 << 10.0 << true << int(S::Uygun);
        QTest::newRow("limite eşit geçer") << "K1" << 100.0 << "H" << 70.1 << 29.9 << true << int(S::Uygun);
        QTest::newRow("limit aşılır") << "K1" << 100.0 << "H" << 70.0 << 30.01 << true << int(S::RiskAsimi);
        QTest::newRow("boş kara liste") << "K1" << 0.0 << "" << 0.0 << 10.0 << true << int(S::Uygun);
    }

    void accountChecks()
    {
        QFETCH(QString, kod);
        QFETCH(double, limit);
        QFETCH(QString, karaListe);
        QFETCH(double, bakiye);
        QFETCH(double, tutar);
        QFETCH(bool, nakitDenetle);
        QFETCH(int, sonuc);

        // The cash customer keeps id 0 and gets no account. Any other code gets a new account with
        // the row's limit and blacklist flag, and its balance is then set directly.
        qint64 id = 0;
        if (kod != QStringLiteral("NAKİT")) {
            id = cariEkle(*m_c, kod, QStringLiteral("DENEME"), limit, karaListe);
            m_c->execute(QStringLiteral("UPDATE CARI SET BAKIYE=? WHERE CARI_ID=?"), {bakiye, id});
        }
        const auto k = VeresiyeKontrol::denetle(m_dm.CariQR, id, kod, tutar, nakitDenetle);
        QCOMPARE(int(k.sonuc), sonuc);
    }

    void missingCustomerRefused()
    {
        // An id with no account row gives CariYok, and the refusal text for it must not be empty.
        const auto k = VeresiyeKontrol::denetle(m_dm.CariQR, 999999, QStringLiteral("YOK"), 10, true);
        QCOMPARE(k.sonuc, VeresiyeKontrol::Sonuc::CariYok);
        QVERIFY(!VeresiyeKontrol::redMetni(k.sonuc).isEmpty());
    }

    // The risk question writes numbers with a decimal comma (1234.5 appears as "1234,5") and
    // breaks lines with CR LF.
    void riskQuestionText()
    {
        VeresiyeKontrol::Karar k;
        k.limit = 1000;
        k.sonBakiye = 1234.5;
        QCOMPARE(VeresiyeKontrol::riskSorusu(k),
                 QStringLiteral(
                     "Müşteri Risk Limiti Aşılıyor...\r\nLimit =1000\r\nİşlem Sonu Bakiye =1234,5\r\n\r\n"
                     "İşleme Devam Edilsin mi ?"));
        QCOMPARE(VeresiyeKontrol::redMetni(VeresiyeKontrol::Sonuc::NakitMusteri),
                 QStringLiteral("NAKİT SATIŞ Kartına veresiye satış yapılamaz.."));
        QCOMPARE(VeresiyeKontrol::redMetni(VeresiyeKontrol::Sonuc::KaraListe),
                 QStringLiteral("KARA LİSTEDEKİ CARİYE VERESİYE SATIŞ YAPILAMAZ.."));
    }

    // Five sales, one of each kind, on one day and one purchase on the next. These fix the counts
    // below: all five for the day, one purchase for the day, two purchases over both days, and one
    // cash sale.
    void searchFilters()
    {
        // A day of its own, so other tests' sales do not count.
        const QDate gun(2020, 2, 29);
        SatisKaydi k(*m_c);
        QList<Tur> turler{Tur::Nakit, Tur::KrediKarti, Tur::Veresiye, Tur::Parca, Tur::Alis};
        for (Tur t : turler) {
            auto s = satis(t, {satir(m_urunA, 1, 10)}, m_musteri, QStringLiteral("C001"),
                           QStringLiteral("AYŞE ÖZTÜRK"));
            s.tarih = gun;
            k.kaydet(s);
        }
        auto gunSonra = satis(Tur::Alis, {satir(m_urunA, 1, 10)}, m_musteri, QStringLiteral("C001"),
                              QStringLiteral("AYŞE ÖZTÜRK"));
        gunSonra.tarih = gun.addDays(1);
        k.kaydet(gunSonra);

        // Runs a search statement with its bound values and counts the rows it returns.
        auto satirSayisi = [&](const SatisArama::Sorgu& q) {
            return m_c->query(q.sql, q.params).rows.size();
        };
        QCOMPARE(satirSayisi(SatisArama::suz(gun, gun, SatisArama::hepsi())), 5);
        QCOMPARE(satirSayisi(SatisArama::suz(gun, gun, QStringLiteral("ÜRÜN ALIŞ"))), 1);
        QCOMPARE(satirSayisi(SatisArama::suz(gun, gun.addDays(1), QStringLiteral("ÜRÜN ALIŞ"))), 2);
        QCOMPARE(satirSayisi(SatisArama::suz(gun, gun, QStringLiteral("NAKİT SATIŞ"))), 1);
        // One date missing: only the kind filters.
        const auto q = SatisArama::suz(gun, QDate(), QStringLiteral("ÜRÜN ALIŞ"));
        // When one end of the range is missing there is no date condition at all, so the count
        // must equal the number of purchases on any date.
        QVERIFY(!q.sql.contains(QStringLiteral("TARIH>=")));
        QCOMPARE(satirSayisi(q),
                 int(m_c->query(QStringLiteral("SELECT COUNT(*) FROM SATIS WHERE ACIKLAMA='ÜRÜN ALIŞ'"))
                         .rows[0][0]
                         .toLongLong()));
        // A pattern typed by the user is a value, never SQL.
        QCOMPARE(satirSayisi(SatisArama::suz(gun, gun, QStringLiteral("' OR 1=1 --"))), 0);
        // The list of kinds offered for searching starts with the "all" entry.
        QCOMPARE(SatisArama::tipler(),
                 (QStringList{QStringLiteral("HEPSİ"), QStringLiteral("NAKİT SATIŞ"),
                              QStringLiteral("VERESİYE SATIŞ"), QStringLiteral("ÜRÜN ALIŞ")}));
    }
};

QTEST_GUILESS_MAIN(TstSatisKaydi)
#include "tst_satiskaydi.moc"
