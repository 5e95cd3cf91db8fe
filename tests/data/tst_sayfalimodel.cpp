// The one paged list (SayfaliModel) over a real embedded database: keyset
// paging across equal order values, rows written while the list is open,
// a list opened around a row far down and read back to its start, counts
// and sums from the database, one row read again by its key, and the sales
// search's grid reading more as it scrolls.
#include "TestHome.h"

#include "checkout/SatisArama.h"
#include "checkout/SatisBulUnit.h"
#include "data/DmUnit.h"
#include "data/SayfaliModel.h"
#include "stock/StokListeModeli.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>

class TstSayfaliModel : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;

    db::Connection& c() { return m_dm.connection(); }

    // Products with these keys and names, in this order of writing.
    void urunler(const QList<QPair<int, QString>>& satirlar)
    {
        c().write([&](db::Transaction& tx) {
            auto st = c().prepare(
                QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, MEVCUT) VALUES (?, ?, ?, 0)"));
            for (const auto& [id, ad] : satirlar)
                st->execute(tx, {id, QStringLiteral("T%1").arg(id), ad});
        });
    }

    // (name, key) of every row held.
    static QList<QPair<QString, qint64>> tutulan(const StokListeModeli& m)
    {
        QList<QPair<QString, qint64>> r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << qMakePair(m.deger(i, QStringLiteral("STOK_ADI")).toString(), m.stokId(i));
        return r;
    }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        // 450 sales over three days, 150 a day: the date alone is no key.
        c().write([&](db::Transaction& tx) {
            auto st = c().prepare(QStringLiteral(
                "INSERT INTO SATIS (SATIS_ID, TARIH, GENEL_TOPLAM, ACIKLAMA, CARI_KODU, CARI_ADI) "
                "VALUES (GEN_ID(GEN_SATIS_ID, 1), ?, ?, ?, 'NAKİT', 'NAKİT SATIŞ')"));
            for (int i = 0; i < 450; ++i)
                st->execute(tx, {QDate(2024, 3, 1 + (i * 7) % 3), 1.25,
                                 i % 5 == 0 ? QStringLiteral("ÜRÜN ALIŞ") : QStringLiteral("NAKİT SATIŞ")});
        });
    }

    void cleanup() { c().execute(QStringLiteral("DELETE FROM STOK")); }

    void sayfaSayfa_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("sayi");
        QTest::newRow("hepsi") << SatisArama::hepsi() << 450;
        QTest::newRow("alış") << QStringLiteral("ÜRÜN ALIŞ") << 90;
    }
    void sayfaSayfa()
    {
        QFETCH(QString, tip);
        QFETCH(int, sayi);
        std::unique_ptr<SayfaliModel> m(SatisArama::liste(c()));
        m->setSayfaBoyu(40);
        SatisArama::ac(*m, QDate(), QDate(), tip);
        QCOMPARE(m->sayim(), sayi);
        QCOMPARE(m->toplam(QStringLiteral("GENEL_TOPLAM")), sayi * 1.25);
        QCOMPARE(m->rowCount(), std::min(40, sayi));
        while (m->canFetchMore()) {
            const int once = m->rowCount();
            m->fetchMore();
            QVERIFY(m->rowCount() > once);
        }
        QCOMPARE(m->rowCount(), sayi);
        // Every sale once, by date and then by entry.
        QSet<qlonglong> gorulen;
        for (int r = 0; r < m->rowCount(); ++r) {
            gorulen.insert(m->deger(r, QStringLiteral("SATIS_ID")).toLongLong());
            if (r == 0) continue;
            const QDate a = m->deger(r - 1, QStringLiteral("TARIH")).toDate();
            const QDate b = m->deger(r, QStringLiteral("TARIH")).toDate();
            QVERIFY(a < b || (a == b && m->deger(r - 1, QStringLiteral("SATIS_ID")).toLongLong() <
                                            m->deger(r, QStringLiteral("SATIS_ID")).toLongLong()));
        }
        QCOMPARE(gorulen.size(), sayi);
    }

    // Many products of one name, read in small pages (also from a place far
    // down, then back to the start, and with products of the same name
    // written in front while reading): every product exactly once, in name
    // order and by key among equal names.
    void esitAdlar_data()
    {
        QTest::addColumn<bool>("adla");    // a name search, else every product by key
        QTest::addColumn<int>("sayfa");    // rows a page
        QTest::addColumn<bool>("ortadan"); // opened around a product far down
        QTest::addColumn<int>("araya");    // products written in front after the first page
        QTest::newRow("name, pages of 7") << true << 7 << false << 0;
        QTest::newRow("name, pages of 1") << true << 1 << false << 0;
        QTest::newRow("name, a page is one name") << true << 40 << false << 0;
        QTest::newRow("name, written in front meanwhile") << true << 7 << false << 3;
        QTest::newRow("name, from far down and back") << true << 6 << true << 0;
        QTest::newRow("key, from far down and back") << false << 6 << true << 0;
        QTest::newRow("key, written meanwhile") << false << 7 << false << 3;
    }
    void esitAdlar()
    {
        QFETCH(bool, adla);
        QFETCH(int, sayfa);
        QFETCH(bool, ortadan);
        QFETCH(int, araya);
        // Keys written out of their order, so that the order a table or an
        // index keeps equal names in is not the keys' order: 60 "AYNI",
        // between a few "AYNA" and "AYNIYLA".
        QList<QPair<int, QString>> yazilacak;
        QList<QPair<QString, qint64>> beklenen;
        for (int i = 0; i < 80; ++i) {
            const int id = 1000 + (i * 37) % 80;
            const QString ad = id % 80 < 10   ? QStringLiteral("AYNA")
                               : id % 80 < 70 ? QStringLiteral("AYNI")
                                              : QStringLiteral("AYNIYLA");
            yazilacak << qMakePair(id, ad);
            beklenen << qMakePair(ad, qint64(id));
        }
        urunler(yazilacak);
        if (adla)
            std::sort(beklenen.begin(), beklenen.end());
        else
            std::sort(beklenen.begin(), beklenen.end(),
                      [](const auto& a, const auto& b) { return a.second < b.second; });

        StokListeModeli m(c());
        m.setSayfaBoyu(sayfa);
        m.ara(adla ? StokArama::ada(QStringLiteral("ayn")) : StokArama::tumu());
        QCOMPARE(m.rowCount(), sayfa);
        if (ortadan) {
            // The product at place 75 and the rows around it; the rows before
            // are read as the list is scrolled up.
            QVERIFY(m.yenile(beklenen[75].second) >= 0);
            QVERIFY(m.oncesiVar());
            while (m.oncesiVar())
                QVERIFY(m.oncesiniOku() > 0);
        }
        if (araya > 0) {
            QList<QPair<int, QString>> yeni;
            for (int i = 0; i < araya; ++i)
                yeni << qMakePair(900 + i, QStringLiteral("AYNA"));
            urunler(yeni);
        }
        while (m.canFetchMore())
            m.fetchMore();
        // Written in front of the rows read: not shown, nothing shown twice;
        // the count is of the rows shown.
        QCOMPARE(tutulan(m), beklenen);
        QCOMPARE(m.sayimYap(), qint64(beklenen.size()));
    }

    // One row read again by its key: its new values, or gone from the list
    // with the count following.
    void satiriYenile_data()
    {
        QTest::addColumn<bool>("silinir");
        QTest::newRow("changed") << false;
        QTest::newRow("deleted") << true;
    }
    void satiriYenile()
    {
        QFETCH(bool, silinir);
        urunler({{1, QStringLiteral("BİR")}, {2, QStringLiteral("İKİ")}, {3, QStringLiteral("ÜÇ")}});
        StokListeModeli m(c());
        m.ara(StokArama::tumu());
        QCOMPARE(m.sayimYap(), qint64(3));
        QCOMPARE(m.satirBul(2), 1);
        if (silinir)
            c().execute(QStringLiteral("DELETE FROM STOK WHERE STOK_ID = 2"));
        else
            c().execute(QStringLiteral("UPDATE STOK SET STOK_ADI = 'YENİ AD', MEVCUT = 4 WHERE STOK_ID = 2"));
        QCOMPARE(m.satiriYenile(1), !silinir);
        QCOMPARE(m.rowCount(), silinir ? 2 : 3);
        QCOMPARE(m.sayim(), qint64(silinir ? 2 : 3));
        if (silinir) {
            QCOMPARE(m.satirBul(2), -1);
            QCOMPARE(m.stokId(1), qint64(3));
        } else {
            QCOMPARE(m.hucreMetni(1, StokListeModeli::StokAdi), QStringLiteral("YENİ AD"));
            QCOMPARE(m.hucreMetni(1, StokListeModeli::Mevcut), QStringLiteral("4,000"));
        }
    }

    // With the dates emptied the search opens on one page of the history and
    // reads more as the grid scrolls down; the footer is the whole sum.
    void aramaKaydirdikcaOkur()
    {
        TSatisBulForm f(m_dm);
        f.resize(900, 520);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.BasTarihEd->clear();
        f.BitTarihEd->clear();
        f.SuzBtn->click();
        const int ilk = f.Grid->model()->rowCount();
        QVERIFY2(ilk < 450, qPrintable(QString::number(ilk)));
        QCOMPARE(f.ToplamLbl->text(), QStringLiteral(" 562,50"));
        for (int i = 0; i < 50 && f.Grid->model()->rowCount() < 450; ++i) {
            f.Grid->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(f.Grid->model()->rowCount(), 450);
    }
};

QTEST_MAIN(TstSayfaliModel)
#include "tst_sayfalimodel.moc"
