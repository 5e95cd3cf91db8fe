// The shared data sets and one-shot queries over a real embedded database.
#include "TestHome.h"
#include "data/DatabaseSetup.h"
#include "data/DmUnit.h"

#include <QAbstractItemModelTester>
#include <QtTest>

class TstDataSet : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;

    qlonglong count(const QString& sql, const QVariantList& params = {})
    {
        db::Connection other; // a second till
        other.open(m_home.params());
        return other.query(sql, params).rows.value(0).value(0).toLongLong();
    }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
    }

    void appendKnowsKeyBeforePostAndOtherTillSeesIt()
    {
        DataSet& sat = *m_dm.SatTB;
        sat.reopen(QStringLiteral("SELECT first 1 * FROM SATIS"));
        const qint64 key = sat.append();
        QVERIFY(key > 0);
        QCOMPARE(sat.field(QStringLiteral("SATIS_ID")).toLongLong(), key);
        sat.setField(QStringLiteral("CARI_KODU"), QStringLiteral("NAKİT"));
        sat.setField(QStringLiteral("CARI_ADI"), QStringLiteral("NAKİT SATIŞ"));
        sat.setField(QStringLiteral("TARIH"), QDate(2024, 12, 31));
        sat.setField(QStringLiteral("GENEL_TOPLAM"), 12.5);
        sat.setField(QStringLiteral("CARI_ID"), 0);
        sat.post();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SATIS WHERE SATIS_ID=? AND GENEL_TOPLAM=12.5 "
                                      "AND CARI_ADI='NAKİT SATIŞ'"),
                       {key}),
                 1LL);
    }

    void cancelledAppendSpendsKey()
    {
        DataSet& kdv = *m_dm.KdvTB;
        kdv.open();
        const qint64 first = kdv.append();
        kdv.cancel();
        const qint64 second = kdv.append();
        QCOMPARE(second, first + 1);
        kdv.setField(QStringLiteral("KDV_ORANI"), 10);
        kdv.setField(QStringLiteral("ACIKLAMA"), QStringLiteral("%10"));
        kdv.post();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KDV_TANIM WHERE KDV_ID=?"), {first}), 0LL);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KDV_TANIM WHERE KDV_ID=?"), {second}), 1LL);
    }

    void reopenedWithWherePostsByKey()
    {
        DataSet& k = *m_dm.KasiyerTB;
        k.reopen(QStringLiteral("SELECT * FROM KASIYER WHERE KASIYER_ID=?"), {QStringLiteral("99")});
        QCOMPARE(k.recordCount(), 0);
        k.reopen(QStringLiteral("SELECT * FROM KASIYER WHERE KASIYER_ID=?"), {QStringLiteral("0")});
        QCOMPARE(k.recordCount(), 1);
        // Quotes, backslashes and Turkish letters are plain values.
        const QString name = QStringLiteral("O'NEİL \\ ĞÜŞİÖÇ ığüşöç");
        k.setField(QStringLiteral("KASIYER_ADI"), name);
        k.post();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KASIYER WHERE KASIYER_ADI=?"), {name}), 1LL);
        k.refresh();
        QCOMPARE(k.fieldText(QStringLiteral("KASIYER_ADI")), name);
    }

    void editCancelAndDelete()
    {
        DataSet& b = *m_dm.BirimTB;
        b.reopen(QStringLiteral("SELECT * FROM BIRIM_TANIM ORDER BY BIRIM_ID"));
        const int before = b.recordCount();
        QVERIFY(before > 0);
        const QString old = b.fieldText(QStringLiteral("BIRIM"));
        b.setField(QStringLiteral("BIRIM"), QStringLiteral("XX"));
        b.cancel();
        QCOMPARE(b.fieldText(QStringLiteral("BIRIM")), old);
        const qint64 key = b.append();
        b.setField(QStringLiteral("BIRIM"), QStringLiteral("DESTE"));
        b.post();
        QVERIFY(b.locate(QStringLiteral("BIRIM_ID"), key));
        b.remove();
        QCOMPARE(b.recordCount(), before);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM BIRIM_TANIM WHERE BIRIM_ID=?"), {key}), 0LL);
    }

    // The data set as a grid's model keeps Qt's model rules through every operation.
    void servesGridsAsAModel()
    {
        DataSet& b = *m_dm.BirimTB;
        QAbstractItemModelTester tester(&b, QAbstractItemModelTester::FailureReportingMode::QtTest);
        b.reopen(QStringLiteral("SELECT * FROM BIRIM_TANIM ORDER BY BIRIM_ID"));
        b.setCaption(QStringLiteral("BIRIM"), QStringLiteral("Birim"));
        QCOMPARE(b.headerData(b.columnIndex(QStringLiteral("BIRIM")), Qt::Horizontal).toString(), QStringLiteral("Birim"));
        b.append();
        b.setField(QStringLiteral("BIRIM"), QStringLiteral("ÇUVAL"));
        b.post();
        b.remove();
        b.append();
        b.cancel();
        b.refresh();
        b.close();
    }

    void detailFollowsMaster()
    {
        for (const QString& name : {QStringLiteral("KASA"), QStringLiteral("MUTFAK")}) {
            m_dm.BolumTB->open();
            m_dm.BolumTB->append();
            m_dm.BolumTB->setField(QStringLiteral("BOLUM_ADI"), name);
            m_dm.BolumTB->post();
        }
        m_dm.BolumTB->reopen(QStringLiteral("SELECT * FROM BOLUM ORDER BY BOLUM_ID"));
        m_dm.BolumYaziciTB->open();
        for (int i = 0; i < 2; ++i) {
            m_dm.BolumYaziciTB->append();
            m_dm.BolumYaziciTB->setField(QStringLiteral("BOLUM_ID"), m_dm.BolumTB->field(QStringLiteral("BOLUM_ID")));
            m_dm.BolumYaziciTB->setField(QStringLiteral("YAZICI"), QStringLiteral("Yazıcı %1").arg(i));
            m_dm.BolumYaziciTB->post();
        }
        m_dm.BolumYaziciTB->refresh();
        QCOMPARE(m_dm.BolumYaziciTB->recordCount(), 2);
        m_dm.BolumTB->next();
        QCOMPARE(m_dm.BolumYaziciTB->recordCount(), 0);
        m_dm.BolumTB->first();
        QCOMPARE(m_dm.BolumYaziciTB->recordCount(), 2);
    }

    void oneShotQuery()
    {
        m_dm.CariQR.exec(QStringLiteral("SELECT SUM(BORC) AS TOPLAM FROM CARI_HAREKET WHERE CARI_ID=?"), {-5});
        QCOMPARE(m_dm.CariQR.asFloat(QStringLiteral("TOPLAM")), 0.0);
        m_dm.StokQR.exec(QStringLiteral("SELECT * FROM STOK WHERE BARKOD=?"), {QStringLiteral("x' OR '1'='1")});
        QVERIFY(!m_dm.StokQR.found());
        m_dm.CariQR.exec(QStringLiteral("SELECT CARI_ADI FROM CARI WHERE CARI_ID=0"));
        QCOMPARE(m_dm.CariQR.asString(QStringLiteral("CARI_ADI")), QStringLiteral("NAKİT SATIŞ"));
    }

    // A connection cut off by the server (here: its attachment ended from
    // another connection) reconnects at the next use.
    void lostConnectionReconnects()
    {
        const qlonglong id = m_dm.connection()
                                 .query(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))
                                 .rows.value(0)
                                 .value(0)
                                 .toLongLong();
        db::Connection other;
        other.open(m_home.params());
        other.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID=?"), {id});
        m_dm.KasiyerTB->reopen(QStringLiteral("SELECT * FROM KASIYER"));
        QVERIFY(m_dm.KasiyerTB->recordCount() >= 1);
        m_dm.write([](db::Transaction& tx) {
            tx.connection().prepare(QStringLiteral("UPDATE KASIYER SET YONETICI='E' WHERE KASIYER_ID=0"))->execute(tx);
        });
    }

    void secondDatabaseCannotOverwriteFirst()
    {
        QVERIFY_THROWS_EXCEPTION(db::DbError, DatabaseSetup::create(m_home.params(), QStringLiteral("A"),
                                                                    QStringLiteral("B")));
    }
};

QTEST_GUILESS_MAIN(TstDataSet)
#include "tst_dataset.moc"
