// The product and stock-count import on a real embedded database: the stock
// rules, new and existing products, only the chosen columns written, bad
// cells skipped and listed, a till's sale never overwritten.
#include "StockTest.h"
#include "TestHome.h"

#include "data/DmUnit.h"
#include "stock/ExcelAktarim.h"

#include <QtTest>

using namespace StockTest;
using Kural = ExcelAktarim::MiktarKurali;
Q_DECLARE_METATYPE(ExcelAktarim::MiktarKurali)

namespace {
// Columns of the test sheets: A barcode, B name, C purchase, D sale, E VAT, F unit, G quantity.
ExcelAktarim::Ayar tumKolonlar(int ilk, int son)
{
    ExcelAktarim::Ayar a;
    a.barkod = 0;
    a.stokAdi = 1;
    a.alisFiyati = 2;
    a.satisFiyati = 3;
    a.kdv = 4;
    a.birim = 5;
    a.miktar = 6;
    a.ilkSatir = ilk;
    a.sonSatir = son;
    return a;
}
} // namespace

class TstExcelAktarim : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;
    db::Connection* m_c = nullptr;
    int m_sira = 0;

    QString yeniBarkod() { return QStringLiteral("869%1").arg(++m_sira, 10, 10, QLatin1Char('0')); }

    // Count movements of a product as "TIPI MIKTAR".
    QStringList hareketler(qint64 id)
    {
        const auto rs =
            m_c->query(QStringLiteral("SELECT HAREKET_TIPI, MIKTAR FROM STOK_HAREKET WHERE STOK_ID=? AND "
                                      "SATIS_ID=-1 ORDER BY HAREKET_ID"),
                       {id});
        QStringList out;
        for (const auto& r : rs.rows)
            out << QStringLiteral("%1 %2").arg(r[0].toString()).arg(r[1].toDouble());
        return out;
    }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        m_c = &m_dm.connection();
    }

    void stockRules_data()
    {
        QTest::addColumn<double>("mevcut");
        QTest::addColumn<double>("sayim");
        QTest::addColumn<Kural>("kural");
        QTest::addColumn<QString>("beklenen"); // "" for no movement
        QTest::newRow("10, sheet 4: out 6") << 10.0 << 4.0 << Kural::Esitle << "C 6";
        QTest::newRow("10, sheet 15: in 5") << 10.0 << 15.0 << Kural::Esitle << "G 5";
        QTest::newRow("-3, sheet 4: in 7") << -3.0 << 4.0 << Kural::Esitle << "G 7";
        QTest::newRow("10, sheet 0: nothing") << 10.0 << 0.0 << Kural::Esitle << "";
        QTest::newRow("10, sheet -2: nothing") << 10.0 << -2.0 << Kural::Esitle << "";
        QTest::newRow("0, sheet 0: in 0") << 0.0 << 0.0 << Kural::Esitle << "G 0";
        QTest::newRow("0, sheet 4, add: in 4") << 0.0 << 4.0 << Kural::Ekle << "G 4";
        QTest::newRow("10, sheet 4, add: in 4") << 10.0 << 4.0 << Kural::Ekle << "G 4";
        QTest::newRow("-3, sheet 4, add: in 4") << -3.0 << 4.0 << Kural::Ekle << "G 4";
        QTest::newRow("10, sheet 0, add: nothing") << 10.0 << 0.0 << Kural::Ekle << "";
        QTest::newRow("equal: nothing") << 10.0 << 10.0 << Kural::Esitle << "";
        QTest::newRow("fractions to 3 decimals") << 2.5 << 1.2344 << Kural::Esitle << "C 1.266";
        QTest::newRow("equal after rounding") << 2.5 << 2.5004 << Kural::Esitle << "";
    }

    void stockRules()
    {
        QFETCH(double, mevcut);
        QFETCH(double, sayim);
        QFETCH(Kural, kural);
        QFETCH(QString, beklenen);
        const auto h = ExcelAktarim::sayimHareketi(mevcut, sayim, kural);
        QCOMPARE(h ? QStringLiteral("%1 %2").arg(h->tip).arg(h->miktar) : QString(), beklenen);
    }

    // The same rules through the database: the movements written and the
    // stock they leave.
    void countsOfExistingProducts_data() { stockRules_data(); }

    void countsOfExistingProducts()
    {
        QFETCH(double, mevcut);
        QFETCH(double, sayim);
        QFETCH(Kural, kural);
        QFETCH(QString, beklenen);
        const QString b = yeniBarkod();
        const qint64 id = urunEkle(*m_c, b, QStringLiteral("SAYIM ÜRÜNÜ"), mevcut);
        ExcelAktarim::Ayar a;
        a.barkod = 0;
        a.miktar = 1;
        a.stokAdi = 2;
        a.miktarKurali = kural;
        const auto s = ExcelAktarim(m_dm).aktar(sheet({{b, sayim}}), a);
        QVERIFY(s.hatalar.isEmpty());
        QCOMPARE(s.guncellenen, 1);
        QCOMPARE(hareketler(id), beklenen.isEmpty() ? QStringList() : QStringList{beklenen});
        const double fark = beklenen.isEmpty() ? 0
                                               : (beklenen.startsWith(QLatin1Char('C')) ? -1 : 1) *
                                                     beklenen.mid(2).toDouble();
        QCOMPARE(StockTest::mevcut(*m_c, id), mevcut + fark);
        // The stock ends at the sheet's figure whenever "Listedekine eşitle" books something.
        if (kural == Kural::Esitle && !beklenen.isEmpty())
            QCOMPARE(StockTest::mevcut(*m_c, id), std::round(sayim * 1000) / 1000);
    }

    void newProducts()
    {
        const QString b1 = yeniBarkod(), b2 = yeniBarkod(), b3 = yeniBarkod();
        const SheetData sh = sheet({
            {QStringLiteral("Barkod"), QStringLiteral("Stok Adı"), QStringLiteral("Alış"),
             QStringLiteral("Satış"), QStringLiteral("Kdv"), QStringLiteral("Birim"),
             QStringLiteral("Miktar")},
            {b1, QStringLiteral("İÇEL ŞEKER \"TOZ\" 1 KG"), 20.5, 25.75, 8, QStringLiteral("KG"), 10},
            {b2, QStringLiteral("ÇAY 'RİZE'"), QStringLiteral("40,5"), QStringLiteral("1.052,90"),
             QStringLiteral("18"), QStringLiteral("ADET"), 0},
            {b3, QVariant(), 1, 2, QVariant(), QVariant(), -4},
        });
        const auto s = ExcelAktarim(m_dm).aktar(sh, tumKolonlar(2, 4));
        QVERIFY2(s.hatalar.isEmpty(), qPrintable(s.hatalar.value(0).neden));
        QCOMPARE(s.yeniUrun, 3);
        QCOMPARE(s.hareket, 1); // only the positive figure
        const auto p = m_c->query(QStringLiteral("SELECT * FROM STOK WHERE BARKOD=?"), {b1});
        QCOMPARE(p.first(QStringLiteral("STOK_ADI")).toString(), QStringLiteral("İÇEL ŞEKER \"TOZ\" 1 KG"));
        QCOMPARE(p.first(QStringLiteral("ALIS_FIYATI")).toDouble(), 20.5);
        QCOMPARE(p.first(QStringLiteral("SATIS_FIYATI")).toDouble(), 25.75);
        QCOMPARE(p.first(QStringLiteral("KDV")).toInt(), 8);
        QCOMPARE(p.first(QStringLiteral("BIRIM")).toString(), QStringLiteral("KG"));
        QCOMPARE(p.first(QStringLiteral("MEVCUT")).toDouble(), 10.0);
        const auto q = m_c->query(QStringLiteral("SELECT * FROM STOK WHERE BARKOD=?"), {b2});
        QCOMPARE(q.first(QStringLiteral("ALIS_FIYATI")).toDouble(), 40.5);
        QCOMPARE(q.first(QStringLiteral("SATIS_FIYATI")).toDouble(), 1052.9);
        QCOMPARE(q.first(QStringLiteral("MEVCUT")).toDouble(), 0.0);
        const auto r = m_c->query(QStringLiteral("SELECT * FROM STOK WHERE BARKOD=?"), {b3});
        QCOMPARE(r.first(QStringLiteral("STOK_ADI")).toString(), QString());
        QVERIFY(r.first(QStringLiteral("KDV")).isNull());

        // The movement row as the movements window shows it.
        const auto h =
            m_c->query(QStringLiteral("SELECT * FROM STOK_HAREKET WHERE STOK_ID=?"), {idOf(*m_c, b1)});
        QCOMPARE(h.rows.size(), 1);
        QCOMPARE(h.first(QStringLiteral("HAREKET_TIPI")).toString(), QStringLiteral("G"));
        QCOMPARE(h.first(QStringLiteral("MIKTAR")).toDouble(), 10.0);
        QCOMPARE(h.first(QStringLiteral("SATIS_ID")).toInt(), -1);
        QCOMPARE(h.first(QStringLiteral("ACIKLAMA")).toString(),
                 QStringLiteral("EXCELDEN AKTARILAN MAL SAYIM"));
        QCOMPARE(h.first(QStringLiteral("BARKOD")).toString(), b1);
        QCOMPARE(h.first(QStringLiteral("STOK_ADI")).toString(), QStringLiteral("İÇEL ŞEKER \"TOZ\" 1 KG"));
        QCOMPARE(h.first(QStringLiteral("TARIH")).toDate(), QDate::currentDate());
        for (const char* k : {"SAT_FIYAT", "AL_FIYAT", "KDV", "KDV_TOPLAM", "ARA_TOPLAM", "GENEL_TOPLAM"})
            QCOMPARE(h.first(QString::fromLatin1(k)).toDouble(), 0.0);
    }

    // Control characters in a name, unit or barcode cell (a line break typed
    // with Alt+Enter, a tab pasted in) become one blank; a numeric barcode of
    // 16 digits comes in as its digits.
    void controlCharactersAndLongNumbers_data()
    {
        QTest::addColumn<QVariant>("barkod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("kayitliBarkod");
        QTest::addColumn<QString>("kayitliAd");
        QTest::addColumn<QString>("kayitliBirim");
        QTest::newRow("line break") << QVariant(QStringLiteral("8695000000001"))
                                    << QStringLiteral("ŞEKER\n1 KG") << QStringLiteral("KG\r\n")
                                    << QStringLiteral("8695000000001") << QStringLiteral("ŞEKER 1 KG")
                                    << QStringLiteral("KG");
        QTest::newRow("tabs and CR LF") << QVariant(QStringLiteral("\t8695000000002\r\n"))
                                        << QStringLiteral("\tÇAY\t\t'RİZE' \r\n500 G\n")
                                        << QStringLiteral("AD\x01"
                                                          "ET")
                                        << QStringLiteral("8695000000002")
                                        << QStringLiteral("ÇAY 'RİZE' 500 G") << QStringLiteral("AD ET");
        QTest::newRow("16-digit number")
            << QVariant(8695000000000123.0) << QStringLiteral("UZUN BARKOD") << QStringLiteral("ADET")
            << QStringLiteral("8695000000000123") << QStringLiteral("UZUN BARKOD") << QStringLiteral("ADET");
        QTest::newRow("20-digit number") << QVariant(12345678901234567890.0) << QStringLiteral("DAHA UZUN")
                                         << QStringLiteral("ADET") << QStringLiteral("12345678901234567000")
                                         << QStringLiteral("DAHA UZUN") << QStringLiteral("ADET");
    }

    void controlCharactersAndLongNumbers()
    {
        QFETCH(QVariant, barkod);
        QFETCH(QString, ad);
        QFETCH(QString, birim);
        QFETCH(QString, kayitliBarkod);
        QFETCH(QString, kayitliAd);
        QFETCH(QString, kayitliBirim);
        ExcelAktarim::Ayar a;
        a.barkod = 0;
        a.stokAdi = 1;
        a.birim = 2;
        a.ilkSatir = a.sonSatir = 1;
        const auto s = ExcelAktarim(m_dm).aktar(sheet({{barkod, ad, birim}}), a);
        QVERIFY2(s.hatalar.isEmpty(), qPrintable(s.hatalar.value(0).neden));
        QCOMPARE(s.yeniUrun, 1);
        const auto p =
            m_c->query(QStringLiteral("SELECT STOK_ADI, BIRIM FROM STOK WHERE BARKOD=?"), {kayitliBarkod});
        QCOMPARE(p.rows.size(), 1);
        QCOMPARE(p.first(QStringLiteral("STOK_ADI")).toString(), kayitliAd);
        QCOMPARE(p.first(QStringLiteral("BIRIM")).toString(), kayitliBirim);
    }

    // An existing product: the name and prices only when ticked, VAT and unit
    // whenever their columns are chosen, and nothing else of the row touched.
    void existingProductOnlyChosenColumns_data()
    {
        QTest::addColumn<bool>("adi");
        QTest::addColumn<bool>("alis");
        QTest::addColumn<bool>("satis");
        QTest::newRow("no tick") << false << false << false;
        QTest::newRow("name") << true << false << false;
        QTest::newRow("prices") << false << true << true;
        QTest::newRow("all") << true << true << true;
    }

    void existingProductOnlyChosenColumns()
    {
        QFETCH(bool, adi);
        QFETCH(bool, alis);
        QFETCH(bool, satis);
        const QString b = yeniBarkod();
        const qint64 id =
            urunEkle(*m_c, b, QStringLiteral("ESKİ AD"), 5, 1.5, 2.5, 18, QStringLiteral("ADET"));
        auto a = tumKolonlar(1, 1);
        a.miktar = -1;
        a.adiGuncelle = adi;
        a.alisGuncelle = alis;
        a.satisGuncelle = satis;
        const auto s = ExcelAktarim(m_dm).aktar(
            sheet({{b, QStringLiteral("YENİ AD"), 3, 4, QVariant(), QStringLiteral("KG")}}), a);
        QVERIFY(s.hatalar.isEmpty());
        const auto p = m_c->query(QStringLiteral("SELECT * FROM STOK WHERE STOK_ID=?"), {id});
        QCOMPARE(p.first(QStringLiteral("STOK_ADI")).toString(),
                 adi ? QStringLiteral("YENİ AD") : QStringLiteral("ESKİ AD"));
        QCOMPARE(p.first(QStringLiteral("ALIS_FIYATI")).toDouble(), alis ? 3.0 : 1.5);
        QCOMPARE(p.first(QStringLiteral("SATIS_FIYATI")).toDouble(), satis ? 4.0 : 2.5);
        QVERIFY(p.first(QStringLiteral("KDV")).isNull()); // an empty VAT cell clears the rate, tick or not
        QCOMPARE(p.first(QStringLiteral("BIRIM")).toString(), QStringLiteral("KG"));
        QCOMPARE(p.first(QStringLiteral("MEVCUT")).toDouble(), 5.0);
        QCOMPARE(p.first(QStringLiteral("YERLI")).toString(), QStringLiteral("E"));
        QCOMPARE(p.first(QStringLiteral("TERAZI_PLU")).toInt(), 77);
    }

    void sameBarcodeTwice_data()
    {
        QTest::addColumn<Kural>("kural");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<double>("stok");
        QTest::newRow("equalise") << Kural::Esitle << QStringList{QStringLiteral("G 4")} << 4.0;
        QTest::newRow("add") << Kural::Ekle << QStringList{QStringLiteral("G 4"), QStringLiteral("G 4")}
                             << 8.0;
    }

    void sameBarcodeTwice()
    {
        QFETCH(Kural, kural);
        QFETCH(QStringList, beklenen);
        QFETCH(double, stok);
        const QString b = yeniBarkod();
        auto a = tumKolonlar(1, 2);
        a.miktarKurali = kural;
        const auto s = ExcelAktarim(m_dm).aktar(
            sheet({{b, QStringLiteral("İKİ KEZ"), 1, 2, 8, QStringLiteral("ADET"), 4},
                   {b, QStringLiteral("İKİ KEZ"), 1, 2, 8, QStringLiteral("ADET"), 4}}),
            a);
        QCOMPARE(s.yeniUrun, 1);
        QCOMPARE(s.guncellenen, 1);
        const qint64 id = idOf(*m_c, b);
        QCOMPARE(hareketler(id), beklenen);
        QCOMPARE(mevcut(*m_c, id), stok);
        QCOMPARE(m_c->query(QStringLiteral("SELECT COUNT(*) AS N FROM STOK WHERE BARKOD=?"), {b})
                     .first(QStringLiteral("N"))
                     .toInt(),
                 1);
    }

    // Rows that cannot be imported are skipped and listed with their row,
    // column and reason; the rows around them are imported.
    void badCellsSkippedAndListed()
    {
        QList<QVariantList> rows;
        QStringList b;
        for (int i = 0; i < 9; ++i)
            b << yeniBarkod();
        rows << QVariantList{b[0], QStringLiteral("İYİ 1"), 1, 2, 8, QStringLiteral("ADET"), 1};
        rows << QVariantList{
            b[1], QStringLiteral("FİYAT YAZI"), QStringLiteral("abc"), 2, 8, QStringLiteral("ADET"), 1};
        rows << QVariantList{b[2], QStringLiteral("KDV KESİRLİ"), 1, 2, 8.5, QStringLiteral("ADET"), 1};
        rows << QVariantList{b[3], QStringLiteral("SATIŞ BOŞ"), 1, QVariant(), 8, QStringLiteral("ADET"), 1};
        rows << QVariantList{b[4], QString(101, QChar(u'Ş')), 1, 2, 8, QStringLiteral("ADET"), 1};
        rows << QVariantList{QStringLiteral("123456789012345678901"),
                             QStringLiteral("UZUN BARKOD"),
                             1,
                             2,
                             8,
                             QStringLiteral("ADET"),
                             1};
        rows << QVariantList{
            b[5], QStringLiteral("MİKTAR YAZI"), 1, 2, 8, QStringLiteral("ADET"), QStringLiteral("on")};
        rows << QVariantList{QVariant(), QStringLiteral("BARKODSUZ"), 1, 2, 8, QStringLiteral("ADET"), 1};
        rows << QVariantList{b[6], QStringLiteral("İYİ 2"), QStringLiteral("1.234,5"),
                             2,    QStringLiteral("18"),    QStringLiteral("ADET"),
                             2};
        const auto s = ExcelAktarim(m_dm).aktar(sheet(rows), tumKolonlar(1, 9));
        QCOMPARE(s.okunan, 9);
        QCOMPARE(s.yeniUrun, 2);
        QCOMPARE(s.bosBarkod, 1);
        QStringList liste;
        for (const auto& h : s.hatalar)
            liste << QStringLiteral("%1 %2 %3").arg(h.satir).arg(h.kolon, h.neden);
        QCOMPARE(liste, (QStringList{
                            QStringLiteral("2 C Alış fiyatı sayı değil: \"abc\""),
                            QStringLiteral("3 E Kdv tam sayı değil: \"8,5\""),
                            QStringLiteral("4 D Satış fiyatı boş"),
                            QStringLiteral("5 B Stok adı 100 karakterden uzun"),
                            QStringLiteral("6 A Barkod 20 karakterden uzun"),
                            QStringLiteral("7 G Miktar sayı değil: \"on\""),
                        }));
        // A listed row wrote nothing at all.
        for (int i : {1, 2, 3, 4, 5, 7})
            QCOMPARE(idOf(*m_c, b[i]), 0);
        QCOMPARE(mevcut(*m_c, idOf(*m_c, b[0])), 1.0);
        QCOMPARE(mevcut(*m_c, idOf(*m_c, b[6])), 2.0);
        QCOMPARE(m_c->query(QStringLiteral("SELECT ALIS_FIYATI FROM STOK WHERE BARKOD=?"), {b[6]})
                     .first(QStringLiteral("ALIS_FIYATI"))
                     .toDouble(),
                 1234.5);
    }

    // For an existing product an unticked price is never read, so a bad cell
    // there does not stop the row.
    void untickedBadPriceIgnoredForExistingProduct()
    {
        const QString b = yeniBarkod();
        const qint64 id = urunEkle(*m_c, b, QStringLiteral("VAR OLAN"), 3);
        auto a = tumKolonlar(1, 1);
        const auto s = ExcelAktarim(m_dm).aktar(sheet({{b, QStringLiteral("X"), QStringLiteral("abc"),
                                                        QStringLiteral("?"), 8, QStringLiteral("KG"), 5}}),
                                                a);
        QVERIFY(s.hatalar.isEmpty());
        QCOMPARE(mevcut(*m_c, id), 5.0);
    }

    void rangeEdges()
    {
        const QString b = yeniBarkod();
        const SheetData sh =
            sheet({{QStringLiteral("Barkod"), QStringLiteral("Stok Adı")}, {b, QStringLiteral("ARALIK")}});
        ExcelAktarim::Ayar a;
        a.barkod = 0;
        a.stokAdi = 1;
        // First row after the last: nothing is read.
        a.ilkSatir = 2;
        a.sonSatir = 1;
        auto s = ExcelAktarim(m_dm).aktar(sh, a);
        QCOMPARE(s.okunan, 0);
        QCOMPARE(idOf(*m_c, b), 0);
        // A range past the sheet's end: the missing rows are empty.
        a.sonSatir = 500;
        QList<int> ilerleme;
        s = ExcelAktarim(m_dm).aktar(sh, a, [&](int n) { ilerleme << n; });
        QCOMPARE(s.okunan, 499);
        QCOMPARE(s.yeniUrun, 1);
        QCOMPARE(s.bosBarkod, 498);
        QCOMPARE(ilerleme.last(), 499);
        // The heading read as a row becomes a product named after its heading.
        a.ilkSatir = 1;
        a.sonSatir = 1;
        s = ExcelAktarim(m_dm).aktar(sh, a);
        QCOMPARE(s.yeniUrun, 1);
        QCOMPARE(m_c->query(QStringLiteral("SELECT STOK_ADI FROM STOK WHERE BARKOD='Barkod'"))
                     .first(QStringLiteral("STOK_ADI"))
                     .toString(),
                 QStringLiteral("Stok Adı"));
    }

    // A till sells while the import runs: the import never writes the stock
    // back, so the sale stays counted, and an equalising count taken after the
    // sale still ends exactly at the counted figure.
    void tillSaleDuringImportIsKept()
    {
        const QString b1 = yeniBarkod(), b2 = yeniBarkod();
        const qint64 fiyat = urunEkle(*m_c, b1, QStringLiteral("FİYATI DEĞİŞEN"), 10);
        const qint64 sayim = urunEkle(*m_c, b2, QStringLiteral("SAYILAN"), 10);
        db::Connection kasa; // a second attachment, as another till
        kasa.open(m_home.params());
        auto sat = [&](qint64 id, double miktar) {
            kasa.execute(QStringLiteral(
                             "INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, HAREKET_TIPI, MIKTAR, SATIS_ID, "
                             "TARIH) VALUES (NEXT VALUE FOR GEN_STOK_HAREKET_ID, ?, 'C', ?, 0, ?)"),
                         {id, miktar, QDate::currentDate()});
        };
        auto a = tumKolonlar(1, 2);
        a.satisGuncelle = true;
        bool satildi = false;
        const auto s = ExcelAktarim(m_dm).aktar(
            sheet({{b1, QStringLiteral("FİYATI DEĞİŞEN"), 1, 9.5, 18, QStringLiteral("ADET"), 10},
                   {b2, QStringLiteral("SAYILAN"), 1, 2, 18, QStringLiteral("ADET"), 4}}),
            a, [&](int n) {
                // Between the rows: the first product is held by the import's
                // transaction, so the till sells 2 of the second one, which the
                // count then meets.
                if (n == 1 && !satildi) {
                    sat(sayim, 2);
                    satildi = true;
                }
            });
        QVERIFY2(s.hatalar.isEmpty(), qPrintable(s.hatalar.value(0).neden));
        sat(fiyat, 3); // after the import: the price change did not freeze the stock
        QCOMPARE(mevcut(*m_c, fiyat), 7.0);
        QCOMPARE(m_c->query(QStringLiteral("SELECT SATIS_FIYATI FROM STOK WHERE STOK_ID=?"), {fiyat})
                     .first(QStringLiteral("SATIS_FIYATI"))
                     .toDouble(),
                 9.5);
        QCOMPARE(mevcut(*m_c, sayim), 4.0);
        QCOMPARE(hareketler(sayim), QStringList{QStringLiteral("C 4")}); // 10 - 2 sold = 8, counted 4
    }
};

QTEST_GUILESS_MAIN(TstExcelAktarim)
#include "tst_excelaktarim.moc"
