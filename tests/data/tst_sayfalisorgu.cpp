// A grid's rows read a page at a time (SayfaliSorgu) over a real embedded
// database: keyset paging across equal keys, counts and sums from the
// database, and the sales search's grid reading more as it scrolls.
#include "TestHome.h"

#include "checkout/SatisArama.h"
#include "checkout/SatisBulUnit.h"
#include "data/DmUnit.h"
#include "data/SayfaliSorgu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

class TstSayfaliSorgu : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        // 450 sales over three days, 150 a day: the date alone is no key.
        m_dm.connection().write([&](db::Transaction& tx) {
            auto st = m_dm.connection().prepare(QStringLiteral(
                "INSERT INTO SATIS (SATIS_ID, TARIH, GENEL_TOPLAM, ACIKLAMA, CARI_KODU, CARI_ADI) "
                "VALUES (GEN_ID(GEN_SATIS_ID, 1), ?, ?, ?, 'NAKİT', 'NAKİT SATIŞ')"));
            for (int i = 0; i < 450; ++i)
                st->execute(tx, {QDate(2024, 3, 1 + (i * 7) % 3), 1.25,
                                 i % 5 == 0 ? QStringLiteral("ÜRÜN ALIŞ") : QStringLiteral("NAKİT SATIŞ")});
        });
    }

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
        SayfaliSorgu m(m_dm.connection());
        m.ac(SatisArama::tanim(QDate(), QDate(), tip), 40);
        QCOMPARE(m.toplamSatir(), sayi);
        QCOMPARE(m.toplam(QStringLiteral("GENEL_TOPLAM")), sayi * 1.25);
        QCOMPARE(m.rowCount(), std::min(40, sayi));
        while (m.canFetchMore()) {
            const int once = m.rowCount();
            m.fetchMore();
            QVERIFY(m.rowCount() > once);
        }
        QCOMPARE(m.rowCount(), sayi);
        // Every sale once, by date and then by entry.
        QSet<qlonglong> gorulen;
        for (int r = 0; r < m.rowCount(); ++r) {
            gorulen.insert(m.fieldAt(r, QStringLiteral("SATIS_ID")).toLongLong());
            if (r == 0) continue;
            const QDate a = m.fieldAt(r - 1, QStringLiteral("TARIH")).toDate();
            const QDate b = m.fieldAt(r, QStringLiteral("TARIH")).toDate();
            QVERIFY(a < b || (a == b && m.fieldAt(r - 1, QStringLiteral("SATIS_ID")).toLongLong() <
                                            m.fieldAt(r, QStringLiteral("SATIS_ID")).toLongLong()));
        }
        QCOMPARE(gorulen.size(), sayi);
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

QTEST_MAIN(TstSayfaliSorgu)
#include "tst_sayfalisorgu.moc"
