// The report logic over a real database: the sales list (range, kinds, the
// page-by-page reading), the turnover figures, the period summary's cells
// and the best sellers.
#include "RaporTest.h"
#include "TestHome.h"
#include "data/DmUnit.h"
#include "data/Query.h"
#include "reports/CiroRaporu.h"
#include "reports/CokSatanlar.h"
#include "reports/RaporBicimi.h"
#include "reports/RaporTarihi.h"
#include "reports/SatisListesi.h"
#include "reports/SatisOzeti.h"
#include "data/SayfaliModel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace RaporTest;
using Tur = SatisKaydi::Tur;

class TstRaporlar : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;
    qint64 m_urun = 0;

    db::Connection& c() { return m_dm.connection(); }
    static QDate gun(int d, int m = 3) { return QDate(2025, m, d); }

    // Opens the sales list on a kind and range and reads every row.
    QList<qint64> liste(const QString& tur, const QDate& bas, const QDate& bit, double* toplam = nullptr,
                        int sayfa = 200)
    {
        std::unique_ptr<SayfaliModel> m(SatisListesi::model(c()));
        m->setSayfaBoyu(sayfa);
        SatisListesi::ac(*m, SatisListesi::filtre(tur, bas, bit));
        m->hepsiniOku();
        if (toplam) *toplam = SatisListesi::toplam(*m);
        QList<qint64> ids;
        for (int i = 0; i < m->satirSayisi(); ++i)
            ids << m->deger(i, QStringLiteral("SATIS_ID")).toLongLong();
        return ids;
    }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        m_urun = urunEkle(c(), QStringLiteral("ÜRÜN"));
    }

    void init() { temizle(c()); }

    void dateFields_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<int>("durum");
        QTest::newRow("both") << "01.03.2025"
                              << "31.03.2025" << int(RaporTarihi::Durum::Tamam);
        QTest::newRow("reversed is a valid, empty range") << "31.03.2025"
                                                          << "01.03.2025" << int(RaporTarihi::Durum::Tamam);
        QTest::newRow("with time") << "1.3.2025 10:15"
                                   << "31.03.2025" << int(RaporTarihi::Durum::Tamam);
        QTest::newRow("empty from") << ""
                                    << "31.03.2025" << int(RaporTarihi::Durum::Bos);
        QTest::newRow("blank to") << "01.03.2025"
                                  << "   " << int(RaporTarihi::Durum::Bos);
        QTest::newRow("no such day") << "31.02.2025"
                                     << "31.03.2025" << int(RaporTarihi::Durum::Gecersiz);
        QTest::newRow("text") << "01.03.2025"
                              << "dün" << int(RaporTarihi::Durum::Gecersiz);
        QTest::newRow("quote") << "01.03.2025'"
                               << "31.03.2025" << int(RaporTarihi::Durum::Gecersiz);
    }
    void dateFields()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(int, durum);
        QCOMPARE(int(RaporTarihi::oku(bas, bit).durum), durum);
    }

    void salesListBoundsAreInclusive_data()
    {
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QDate>("bit");
        QTest::addColumn<int>("adet");
        QTest::newRow("to day included") << gun(10) << gun(15) << 2;
        QTest::newRow("one day") << gun(15) << gun(15) << 1;
        QTest::newRow("day before first") << gun(8) << gun(9) << 1;
        QTest::newRow("wide") << gun(1) << gun(31) << 4;
        QTest::newRow("reversed") << gun(16) << gun(9) << 0;
    }
    void salesListBoundsAreInclusive()
    {
        QFETCH(QDate, bas);
        QFETCH(QDate, bit);
        QFETCH(int, adet);
        for (int d : {9, 10, 15, 16})
            satTutar(c(), Tur::Nakit, gun(d), d, m_urun);
        QCOMPARE(liste(SatisListesi::hepsi(), bas, bit).size(), adet);
    }

    // "Hepsi" equals the four kinds together; goods received never show.
    void allEqualsTheFourKinds()
    {
        const qint64 cari = cariEkle(c(), QStringLiteral("C1"));
        satTutar(c(), Tur::Nakit, gun(10), 100.10, m_urun);
        satTutar(c(), Tur::Nakit, gun(11), 20.05, m_urun);
        satTutar(c(), Tur::KrediKarti, gun(10), 55.55, m_urun);
        satTutar(c(), Tur::Veresiye, gun(12), 70, m_urun, cari);
        sat(c(), Tur::Parca, gun(12), {satir(m_urun, QStringLiteral("ÜRÜN"), 2, 50, 30)}, cari, 40, 30);
        satTutar(c(), Tur::Alis, gun(11), 999, m_urun, cari);
        satTutar(c(), Tur::Nakit, gun(20), 5, m_urun); // outside

        double hepsi = 0;
        QCOMPARE(liste(SatisListesi::hepsi(), gun(10), gun(12), &hepsi).size(), 5);
        double toplam = 0;
        int satirlar = 0;
        const QList<QPair<QString, double>> beklenen = {{QStringLiteral("Nakit Satışlar"), 120.15},
                                                        {QStringLiteral("Veresiye Satışlar"), 70},
                                                        {QStringLiteral("Kredi Kartlı Satışlar"), 55.55},
                                                        {QStringLiteral("Parça Tahsilatlı Sat."), 100}};
        for (const auto& [tur, tutar] : beklenen) {
            double t = 0;
            satirlar += int(liste(tur, gun(10), gun(12), &t).size());
            QCOMPARE(qRound64(t * 100), qRound64(tutar * 100));
            toplam += t;
        }
        QCOMPARE(satirlar, 5);
        QCOMPARE(qRound64(hepsi * 100), qRound64(toplam * 100));
        QCOMPARE(qRound64(hepsi * 100), 34570);

        // The opening list: every sale ever, goods received left out.
        std::unique_ptr<SayfaliModel> m(SatisListesi::model(c()));
        SatisListesi::ac(*m, SatisListesi::acilis());
        QCOMPARE(m->rowCount(), 6);
        QCOMPARE(qRound64(SatisListesi::toplam(*m) * 100), 35070);
    }

    // A return is a kind of its own, its total negative, and "Hepsi" nets it
    // out; the kinds of sales keep listing sales only.
    void returnsAreAKindOfTheirOwn()
    {
        const qint64 a = sat(c(), Tur::Nakit, gun(10), {satir(m_urun, QStringLiteral("ÜRÜN"), 3, 20, 12)});
        const qint64 k = satTutar(c(), Tur::KrediKarti, gun(10), 55.55, m_urun);
        const qint64 i = iadeAl(c(), a, gun(11), {{0, 1}});
        QVERIFY(SatisListesi::turler().contains(QStringLiteral("İadeler")));

        double hepsi = 0, iadeler = 0, nakit = 0;
        QCOMPARE(liste(SatisListesi::hepsi(), gun(10), gun(12), &hepsi), (QList<qint64>{a, k, i}));
        QCOMPARE(qRound64(hepsi * 100), 3 * 2000 + 5555 - 2000);
        QCOMPARE(liste(QStringLiteral("İadeler"), gun(10), gun(12), &iadeler), QList<qint64>{i});
        QCOMPARE(qRound64(iadeler * 100), -2000);
        QCOMPARE(liste(QStringLiteral("Nakit Satışlar"), gun(10), gun(12), &nakit), QList<qint64>{a});
        QCOMPARE(qRound64(nakit * 100), 6000);

        // The return's row shows its total as a negative amount.
        std::unique_ptr<SayfaliModel> m(SatisListesi::model(c()));
        SatisListesi::ac(*m, SatisListesi::filtre(QStringLiteral("İadeler"), gun(10), gun(12)));
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(qRound64(m->deger(0, QStringLiteral("GENEL_TOPLAM")).toDouble() * 100), -2000);
        QCOMPARE(m->index(0, 3).data().toString(), RaporBicimi::tutar(-20.0));
        QCOMPARE(m->index(0, 4).data().toString(), IadeKaydi::aciklama(IadeKaydi::Yol::Nakit));
    }

    // Pages continue after the last row read: every row once, in date order
    // and entry order within a day, whatever the page size; rows without a
    // date come first.
    void pagesReadEveryRowOnceInOrder_data()
    {
        QTest::addColumn<int>("sayfa");
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
        QTest::newRow("larger than the list") << 100;
    }
    void pagesReadEveryRowOnceInOrder()
    {
        QFETCH(int, sayfa);
        QList<qint64> beklenen;
        // Entered out of date order, several on one day.
        const QList<int> gunler = {12, 10, 12, 11, 10, 12, 12, 13, 10};
        QMap<QPair<QDate, qint64>, qint64> sira;
        for (int d : gunler) {
            const qint64 id = satTutar(c(), Tur::Nakit, gun(d), d, m_urun);
            sira.insert({gun(d), id}, id);
        }
        c().execute(QStringLiteral("INSERT INTO SATIS (SATIS_ID, ACIKLAMA, GENEL_TOPLAM, TIPI) "
                                   "VALUES (GEN_ID(GEN_SATIS_ID, 1), 'NAKİT SATIŞ', 1, 'N')"));
        const qint64 tarihsiz = c().query(QStringLiteral("SELECT SATIS_ID FROM SATIS WHERE TARIH IS NULL"))
                                    .first("SATIS_ID")
                                    .toLongLong();
        beklenen << tarihsiz << sira.values();

        std::unique_ptr<SayfaliModel> m(SatisListesi::model(c()));
        QAbstractItemModelTester tester(m.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m->setSayfaBoyu(sayfa);
        SatisListesi::ac(*m, SatisListesi::acilis());
        QCOMPARE(m->rowCount(), std::min(sayfa, int(beklenen.size())));
        while (m->canFetchMore({}))
            m->fetchMore({});
        QList<qint64> ids;
        for (int i = 0; i < m->rowCount(); ++i)
            ids << m->deger(i, QStringLiteral("SATIS_ID")).toLongLong();
        QCOMPARE(ids, beklenen);

        // With a range: the undated row is out, the pages stay inside the range.
        SatisListesi::ac(*m, SatisListesi::filtre(SatisListesi::hepsi(), gun(10), gun(12)));
        m->hepsiniOku();
        QCOMPARE(m->rowCount(), 8);
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("10.03.2025"));
        QCOMPARE(m->index(7, 0).data().toString(), QStringLiteral("12.03.2025"));
    }

    // Cost, sales and profit of a line from its stored quantity and prices.
    void turnoverFigures_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("alis");
        QTest::addColumn<QString>("maliyet");
        QTest::addColumn<QString>("satis");
        QTest::addColumn<QString>("kar");
        QTest::newRow("2,5 kg") << 2.5 << 10.0 << 6.0 << "15,00"
                                << "25,00"
                                << "10,00";
        QTest::newRow("below cost") << 3.0 << 4.0 << 5.0 << "15,00"
                                    << "12,00"
                                    << "-3,00";
        QTest::newRow("weighed grams") << 1.234 << 19.9 << 12.5 << "15,43"
                                       << "24,56"
                                       << "9,13";
        QTest::newRow("free") << 1.0 << 0.0 << 2.5 << "2,50"
                              << "0,00"
                              << "-2,50";
    }
    void turnoverFigures()
    {
        QFETCH(double, miktar);
        QFETCH(double, fiyat);
        QFETCH(double, alis);
        QFETCH(QString, maliyet);
        QFETCH(QString, satis);
        QFETCH(QString, kar);
        sat(c(), Tur::Nakit, gun(10), {satir(m_urun, QStringLiteral("DOMATES"), miktar, fiyat, alis)});
        std::unique_ptr<SayfaliModel> m(CiroRaporu::model(c(), 2));
        CiroRaporu::ac(*m, gun(10), gun(10));
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("DOMATES"));
        QCOMPARE(m->index(0, 4).data().toString(), maliyet);
        QCOMPARE(m->index(0, 5).data().toString(), satis);
        QCOMPARE(m->index(0, 6).data().toString(), kar);
        const CiroRaporu::Toplamlar t = CiroRaporu::toplamlar(*m);
        QCOMPARE(QString::number(t.kar, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')), kar);
    }

    // A returned line counts with a negative quantity at the prices stored on
    // the sold line (not the product's cost of today): cost, sales and profit
    // net out, on the screen's sums and in the export alike. Goods received
    // stay out.
    void turnoverNetsOutReturns()
    {
        const qint64 cari = cariEkle(c(), QStringLiteral("TEDARİKÇİ"));
        const qint64 a = sat(
            c(), Tur::Nakit, gun(10),
            {satir(m_urun, QStringLiteral("A"), 3, 20, 12), satir(m_urun, QStringLiteral("B"), 1.5, 10, 7)});
        sat(c(), Tur::Alis, gun(11), {satir(m_urun, QStringLiteral("ALINAN"), 100, 6, 6)}, cari);
        struct Beklenen
        {
            int satir;
            qint64 maliyet, satis, kar; // kuruş
        };
        const auto sina = [&](const Beklenen& b) {
            std::unique_ptr<SayfaliModel> m(CiroRaporu::model(c(), 2));
            CiroRaporu::ac(*m, gun(1), gun(31));
            QCOMPARE(m->rowCount(), b.satir);
            const CiroRaporu::Toplamlar t = CiroRaporu::toplamlar(*m);
            QCOMPARE(qRound64(t.maliyet * 100), b.maliyet);
            QCOMPARE(qRound64(t.satis * 100), b.satis);
            QCOMPARE(qRound64(t.kar * 100), b.kar);
            const QList<QVariantList> d = CiroRaporu::satirlar(m_home.params(), gun(1), gun(31), 2, {});
            QCOMPARE(d.size(), b.satir + 1);
            QCOMPARE(qRound64(d.last()[4].toDouble() * 100), b.maliyet);
            QCOMPARE(qRound64(d.last()[5].toDouble() * 100), b.satis);
            QCOMPARE(qRound64(d.last()[6].toDouble() * 100), b.kar);
        };
        // Sold: cost 3 x 12 + 1,5 x 7, sales 3 x 20 + 1,5 x 10.
        sina({2, 3600 + 1050, 6000 + 1500, 6000 + 1500 - 3600 - 1050});
        if (QTest::currentTestFailed()) return;

        iadeAl(c(), a, gun(12), {{0, 1}, {1, 0.5}});
        // Back: 1 x 12 + 0,5 x 7 of cost, 1 x 20 + 0,5 x 10 of sales.
        const qint64 maliyet = 3600 + 1050 - 1200 - 350;
        const qint64 satis = 6000 + 1500 - 2000 - 500;
        sina({4, maliyet, satis, satis - maliyet});
        if (QTest::currentTestFailed()) return;

        std::unique_ptr<SayfaliModel> m(CiroRaporu::model(c(), 2));
        CiroRaporu::ac(*m, gun(12), gun(12));
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(0, 3).data().toString(), RaporBicimi::miktar3(-1.0));
        QCOMPARE(m->index(0, 4).data().toString(), QStringLiteral("-12,00"));
        QCOMPARE(m->index(0, 5).data().toString(), QStringLiteral("-20,00"));
        QCOMPARE(m->index(0, 6).data().toString(), QStringLiteral("-8,00"));
    }

    // Only lines going out count; sums may be negative; a missing price is 0.
    void turnoverSumsAndGoodsReceived()
    {
        const qint64 cari = cariEkle(c(), QStringLiteral("TEDARİKÇİ"));
        sat(c(), Tur::Nakit, gun(10), {satir(m_urun, QStringLiteral("A"), 2.5, 10, 6)});
        sat(c(), Tur::KrediKarti, gun(11), {satir(m_urun, QStringLiteral("B"), 10, 3, 5)});
        sat(c(), Tur::Alis, gun(10), {satir(m_urun, QStringLiteral("ALINAN"), 100, 6, 6)}, cari);
        c().execute(QStringLiteral(
                        "INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, "
                        "SAT_FIYAT, AL_FIYAT, "
                        "TARIH) VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), ?, 'FİYATSIZ', 'C', 4, 2, NULL, ?)"),
                    {m_urun, gun(11)});
        std::unique_ptr<SayfaliModel> m(CiroRaporu::model(c(), 3));
        CiroRaporu::ac(*m, gun(1), gun(31));
        QCOMPARE(m->rowCount(), 3);
        for (int r = 0; r < m->rowCount(); ++r)
            QVERIFY(m->deger(r, QStringLiteral("STOK_ADI")).toString() != QStringLiteral("ALINAN"));
        QCOMPARE(m->index(0, 4).data().toString(), QStringLiteral("15,000")); // KURUS 3
        QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("2,500"));
        QCOMPARE(m->index(2, 4).data().toString(), QStringLiteral("0,000")); // no purchase price
        const CiroRaporu::Toplamlar t = CiroRaporu::toplamlar(*m);
        QCOMPARE(qRound64(t.maliyet * 100), 6500);
        QCOMPARE(qRound64(t.satis * 100), 6300);
        QCOMPARE(qRound64(t.kar * 100), -200);

        // The export table: captions, every line, the sums last.
        const QList<QVariantList> tablo = CiroRaporu::satirlar(*m, 3);
        QCOMPARE(CiroRaporu::basliklar(*m),
                 (QStringList{"TARİH", "BARKODU", "ÜRÜN ADI", "MİKTAR", "MALİYET", "SATIŞ", "KAR"}));
        QCOMPARE(tablo.size(), 4);
        QCOMPARE(tablo[0][0].toString(), QStringLiteral("10.03.2025"));
        QCOMPARE(tablo[3][6].toDouble(), -2.0);
    }

    // The period summary's cells from collections, payments, sales and goods received.
    void periodSummary()
    {
        const qint64 cari = cariEkle(c(), QStringLiteral("C1"));
        Query q(c());
        SatisOzeti bos = SatisOzeti::hesapla(q, gun(1), gun(31));
        QCOMPARE(bos.tahsilatToplam() + bos.odemeToplam() + bos.satisToplam() + bos.alis, 0.0);

        // Collections of 100 in cash and 50 by card.
        tahsilat(c(), cari, gun(10), 100, QStringLiteral("N"));
        tahsilat(c(), cari, gun(11), 50, QStringLiteral("K"));
        // Payments of 30 in cash and 20 by card; a cash debit described as a
        // card sale still counts as a cash payment, a card one does not.
        odeme(c(), cari, gun(10), 30, QStringLiteral("N"));
        odeme(c(), cari, gun(10), 20, QStringLiteral("K"));
        odeme(c(), cari, gun(10), 7, QStringLiteral("N"), QStringLiteral("KREDİ KARTLI SATIŞ"));
        odeme(c(), cari, gun(10), 9, QStringLiteral("K"), QStringLiteral("KREDİ KARTLI SATIŞ"));
        // Debits described as cash or split sales never count as payments.
        odeme(c(), cari, gun(10), 11, QStringLiteral("N"), QStringLiteral("NAKİT SATIŞ"));
        odeme(c(), cari, gun(10), 13, QStringLiteral("K"), QStringLiteral("PARÇA TAHSİLATLI SATIŞ"));
        // A credit described as goods received is no collection.
        tahsilat(c(), cari, gun(10), 17, QStringLiteral("N"), QStringLiteral("ÜRÜN ALIŞ"));
        // Outside the range.
        tahsilat(c(), cari, gun(1, 4), 1000, QStringLiteral("N"));

        QCOMPARE(SatisOzeti::hesapla(q, gun(1), gun(31)).tahsilatToplam(), 150.0);
        SatisOzeti o = SatisOzeti::hesapla(q, gun(1), gun(31));
        QCOMPARE(o.nakitTahsilat, 100.0);
        QCOMPARE(o.kartTahsilat, 50.0);
        QCOMPARE(o.nakitOdeme, 37.0);
        QCOMPARE(o.kartOdeme, 20.0);
        QCOMPARE(o.odemeToplam(), 57.0);
        QCOMPARE(o.satisToplam(), 0.0);

        // Sales through the posting code: each kind under its own row; the
        // cash and card parts the till takes are collections; goods
        // received only under "Alış".
        temizle(c());
        satTutar(c(), Tur::Nakit, gun(10), 40, m_urun);
        satTutar(c(), Tur::KrediKarti, gun(10), 25, m_urun);
        satTutar(c(), Tur::Veresiye, gun(10), 60, m_urun, cari);
        sat(c(), Tur::Parca, gun(10), {satir(m_urun, QStringLiteral("ÜRÜN"), 1, 100, 50)}, cari, 30, 45);
        satTutar(c(), Tur::Alis, gun(10), 500, m_urun, cari);
        o = SatisOzeti::hesapla(q, gun(10), gun(10));
        QCOMPARE(o.nakitTahsilat, 70.0); // 40 + 30
        QCOMPARE(o.kartTahsilat, 70.0);  // 25 + 45
        QCOMPARE(o.nakitOdeme, 0.0);
        QCOMPARE(o.kartOdeme, 0.0);
        QCOMPARE(o.nakitSatis, 40.0);
        QCOMPARE(o.kartSatis, 25.0);
        QCOMPARE(o.veresiyeSatis, 60.0);
        QCOMPARE(o.parcaSatis, 100.0);
        QCOMPARE(o.satisToplam(), 225.0);
        QCOMPARE(o.alis, 500.0);
        // Both ends included; the day after holds nothing.
        QCOMPARE(SatisOzeti::hesapla(q, gun(11), gun(12)).satisToplam(), 0.0);
        QCOMPARE(SatisOzeti::hesapla(q, gun(9), gun(10)).alis, 500.0);
    }

    // Returns of each kind in rows of their own, the existing cells keeping
    // their meaning: sales stay the sales' totals; a cash or card refund
    // paid out is a payment of that kind, so collections less payments is
    // still the cash the drawer keeps.
    void periodSummaryReturns()
    {
        const qint64 cari = cariEkle(c(), QStringLiteral("C1"));
        const qint64 n = satTutar(c(), Tur::Nakit, gun(10), 40, m_urun);
        const qint64 k = satTutar(c(), Tur::KrediKarti, gun(10), 25, m_urun);
        const qint64 v = satTutar(c(), Tur::Veresiye, gun(10), 60, m_urun, cari);
        // 100: 30 in cash, 45 by card, 25 on the account.
        const qint64 p =
            sat(c(), Tur::Parca, gun(10), {satir(m_urun, QStringLiteral("ÜRÜN"), 2, 50, 30)}, cari, 30, 45);
        Query q(c());
        const SatisOzeti once = SatisOzeti::hesapla(q, gun(10), gun(11));
        QCOMPARE(once.iadeToplam(), 0.0);
        QCOMPARE(once.netSatis(), 225.0);

        using Yol = IadeKaydi::Yol;
        iadeAl(c(), n, gun(11), {{0, 1}});
        iadeAl(c(), k, gun(11), {{0, 1}}, Yol::KrediKarti);
        iadeAl(c(), v, gun(11), {{0, 1}}, Yol::Veresiye);
        iadeAl(c(), p, gun(11), {{0, 1}}, Yol::Parca, 15, 22.5); // 50: 12,5 stays on the account
        const SatisOzeti o = SatisOzeti::hesapla(q, gun(10), gun(11));
        QCOMPARE(o.nakitIade, 40.0);
        QCOMPARE(o.kartIade, 25.0);
        QCOMPARE(o.veresiyeIade, 60.0);
        QCOMPARE(o.parcaIade, 50.0);
        QCOMPARE(o.iadeToplam(), 175.0);
        QCOMPARE(o.netSatis(), 225.0 - 175.0);
        // The sales' own cells as before.
        QCOMPARE(o.nakitSatis, once.nakitSatis);
        QCOMPARE(o.kartSatis, once.kartSatis);
        QCOMPARE(o.veresiyeSatis, once.veresiyeSatis);
        QCOMPARE(o.parcaSatis, once.parcaSatis);
        QCOMPARE(o.nakitTahsilat, once.nakitTahsilat);
        QCOMPARE(o.kartTahsilat, once.kartTahsilat);
        // Cash: 40 + 30 taken, 40 + 15 given back; card: 25 + 45, 25 + 22,5.
        QCOMPARE(o.nakitOdeme, once.nakitOdeme + 55.0);
        QCOMPARE(o.kartOdeme, once.kartOdeme + 47.5);
        QCOMPARE(o.nakitTahsilat - o.nakitOdeme, 40.0 + 30 - 40 - 15);
        // A day of returns alone: no sales, the returns in their rows.
        const SatisOzeti gun11 = SatisOzeti::hesapla(q, gun(11), gun(11));
        QCOMPARE(gun11.satisToplam(), 0.0);
        QCOMPARE(gun11.netSatis(), -175.0);
    }

    void bestSellersCountAndTies()
    {
        // 25 products, product i sold i times one piece; two ties at the top.
        QList<qint64> urunler;
        for (int i = 1; i <= 25; ++i)
            urunler << urunEkle(c(), QStringLiteral("ÜRÜN %1").arg(i, 2, 10, QLatin1Char('0')));
        QList<SaleBasket::Line> l;
        for (int i = 1; i <= 25; ++i)
            l << satir(urunler[i - 1], QStringLiteral("ÜRÜN %1").arg(i, 2, 10, QLatin1Char('0')), i, 1, 1);
        sat(c(), Tur::Nakit, gun(10), l);
        const qint64 cay = urunEkle(c(), QStringLiteral("ÇAY"));
        const qint64 cik = urunEkle(c(), QStringLiteral("CİKLET"));
        const qint64 zey = urunEkle(c(), QStringLiteral("ZEYTİN"));
        // Equal quantities: ordered by name as the database orders names (C before Ç before Z).
        sat(c(), Tur::Nakit, gun(10),
            {satir(zey, QStringLiteral("ZEYTİN"), 30, 1, 1), satir(cay, QStringLiteral("ÇAY"), 30, 1, 1),
             satir(cik, QStringLiteral("CİKLET"), 30, 1, 1)});

        DataSet& ds = *m_dm.StokHarQr;
        CokSatanlar::ac(ds, 10, gun(10), gun(10));
        QCOMPARE(ds.recordCount(), 10);
        QCOMPARE(ds.fieldAt(0, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("CİKLET"));
        QCOMPARE(ds.fieldAt(1, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("ÇAY"));
        QCOMPARE(ds.fieldAt(2, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("ZEYTİN"));
        QCOMPARE(ds.fieldAt(3, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("ÜRÜN 25"));
        QCOMPARE(ds.fieldAt(3, QStringLiteral("SATILAN")).toDouble(), 25.0);

        // Far more than there are products: every product sold, no error.
        CokSatanlar::ac(ds, 2000000000, gun(10), gun(10));
        QCOMPARE(ds.recordCount(), 28);
        // A day without sales: nothing.
        CokSatanlar::ac(ds, 10, gun(11), gun(11));
        QCOMPARE(ds.recordCount(), 0);
        ds.close();
    }

    // Kilograms summed as sold; goods received do not count; a renamed
    // product shows once per name.
    void bestSellersQuantities()
    {
        const qint64 peynir = urunEkle(c(), QStringLiteral("PEYNİR"));
        const qint64 cari = cariEkle(c(), QStringLiteral("T1"));
        sat(c(), Tur::Nakit, gun(10), {satir(peynir, QStringLiteral("PEYNİR"), 0.755, 200, 150)});
        sat(c(), Tur::Nakit, gun(11), {satir(peynir, QStringLiteral("PEYNİR"), 1.5, 200, 150)});
        sat(c(), Tur::Nakit, gun(11), {satir(peynir, QStringLiteral("BEYAZ PEYNİR"), 2, 200, 150)});
        sat(c(), Tur::Alis, gun(11), {satir(peynir, QStringLiteral("PEYNİR"), 50, 150, 150)}, cari);
        DataSet& ds = *m_dm.StokHarQr;
        CokSatanlar::ac(ds, 10, gun(10), gun(11));
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.fieldAt(0, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("PEYNİR"));
        QCOMPARE(ds.fieldAt(0, QStringLiteral("SATILAN")).toDouble(), 2.255);
        QCOMPARE(ds.fieldAt(1, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("BEYAZ PEYNİR"));
        ds.close();
    }

    // Net quantities: a return within the range takes its quantity off the
    // product's, and may change the ranking; one outside the range does not.
    void bestSellersNetOutReturns()
    {
        const qint64 peynir = urunEkle(c(), QStringLiteral("PEYNİR"));
        const qint64 zeytin = urunEkle(c(), QStringLiteral("ZEYTİN"));
        const qint64 s = sat(c(), Tur::Nakit, gun(10),
                             {satir(peynir, QStringLiteral("PEYNİR"), 2.5, 200, 150),
                              satir(zeytin, QStringLiteral("ZEYTİN"), 2, 100, 70)});
        iadeAl(c(), s, gun(11), {{0, 1.25}});
        const auto sira = [&](const QDate& bas, const QDate& bit) {
            DataSet& ds = *m_dm.StokHarQr;
            CokSatanlar::ac(ds, 10, bas, bit);
            QStringList r;
            for (int i = 0; i < ds.recordCount(); ++i)
                r << QStringLiteral("%1 %2")
                         .arg(ds.fieldAt(i, QStringLiteral("STOK_ADI")).toString())
                         .arg(ds.fieldAt(i, QStringLiteral("SATILAN")).toDouble());
            ds.close();
            return r;
        };
        QCOMPARE(sira(gun(10), gun(10)), (QStringList{"PEYNİR 2.5", "ZEYTİN 2"}));
        QCOMPARE(sira(gun(10), gun(11)), (QStringList{"ZEYTİN 2", "PEYNİR 1.25"}));
    }

    // "7 Gün" covers eight days: today and the seven before it.
    void quickRanges_data()
    {
        QTest::addColumn<int>("aralik");
        QTest::addColumn<int>("gunSayisi");
        QTest::newRow("Bugün") << int(CokSatanlar::Aralik::Bugun) << 1;
        QTest::newRow("7 Gün") << int(CokSatanlar::Aralik::YediGun) << 8;
        QTest::newRow("30 Gün") << int(CokSatanlar::Aralik::OtuzGun) << 31;
    }
    void quickRanges()
    {
        QFETCH(int, aralik);
        QFETCH(int, gunSayisi);
        const QDate bugun(2025, 3, 1);
        // One piece sold on each of the 40 days up to today, and one tomorrow.
        QList<SaleBasket::Line> l{satir(m_urun, QStringLiteral("ÜRÜN"), 1, 1, 1)};
        for (int d = -39; d <= 1; ++d)
            sat(c(), Tur::Nakit, bugun.addDays(d), l);
        const auto [bas, bit] = CokSatanlar::aralik(CokSatanlar::Aralik(aralik), bugun);
        QCOMPARE(bit, bugun);
        DataSet& ds = *m_dm.StokHarQr;
        CokSatanlar::ac(ds, 10, bas, bit);
        QCOMPARE(ds.fieldAt(0, QStringLiteral("SATILAN")).toDouble(), double(gunSayisi));
        ds.close();
    }
};

QTEST_MAIN(TstRaporlar)
#include "tst_raporlar.moc"
