// The shared data sets and one-shot queries over a real embedded database.
#include "TestHome.h"
#include "core/Money.h"
#include "core/TurkishText.h"
#include "data/DatabaseName.h"
#include "data/DatabaseSetup.h"
#include "data/DmUnit.h"
#include "data/RowWriter.h"
#include "data/Schema.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QtTest>

// Every slot works on one database that initTestCase creates, through the shared data module, so
// rows posted by one slot are still there for the slots after it. QtTest runs the slots in
// declaration order.
class TstDataSet : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // The data module whose data sets, one-shot queries and connection the slots exercise. It
    // stays open from initTestCase to the end, so its connection is the one the lost-connection
    // slot cuts off.
    TDM m_dm;

    // Each call opens its own connection, so a row counted here is one the data module made
    // visible outside its own connection, not one held only in its buffer. An empty result gives
    // 0, because value() on a missing row or column yields an empty QVariant.
    qlonglong count(const QString& sql, const QVariantList& params = {})
    {
        db::Connection other; // a second till
        other.open(m_home.params());
        return other.query(sql, params).rows.value(0).value(0).toLongLong();
    }

    // The key comes from the generator before the insert, and the barcode is derived from it: id 7
    // gives "8690000100007". The name 'ESKİ AD', purchase price 8 and sale price 10 are what later
    // slots compare against.
    qint64 newProduct(db::Connection& c, double stock)
    {
        const qint64 id = c.nextValue(QStringLiteral("GEN_STOK_ID"));
        c.execute(
            QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, MEVCUT) "
                           "VALUES (?, ?, 'ESKİ AD', 8, 10, ?)"),
            {id, QString::number(8690000100000 + id), stock});
        return id;
    }

    // The customer code is "T" followed by the id, and debt, credit and balance start at 0. A
    // later debt of 100 therefore shows as exactly 100.
    qint64 newCustomer(db::Connection& c)
    {
        const qint64 id = c.nextValue(QStringLiteral("GEN_CARI_ID"));
        c.execute(QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, BORC, ALACAK, BAKIYE) "
                                 "VALUES (?, ?, 'ESKİ AD', 0, 0, 0)"),
                  {id, QStringLiteral("T%1").arg(id)});
        return id;
    }

private slots:
    // The database must exist before the data module opens it. Every slot depends on both steps.
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
    }

    // append() hands out the new key before post(), and the SATIS_ID field already holds it. After
    // post, a separate connection must find the row with the values set here.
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
        // CARI_ID 0 is the customer row that oneShotQuery later reads as 'NAKİT SATIŞ'.
        sat.setField(QStringLiteral("CARI_ID"), 0);
        sat.post();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SATIS WHERE SATIS_ID=? AND GENEL_TOPLAM=12.5 "
                                      "AND CARI_ADI='NAKİT SATIŞ'"),
                       {key}),
                 1LL);
    }

    // Money reaches a NUMERIC(18,4) column and comes back as the exact count
    // of ten-thousandths, also beyond what a double holds exactly (2^53).
    void moneyIsBoundAndReadExactly_data()
    {
        QTest::addColumn<qint64>("onBinde");
        QTest::newRow("649,8245") << 6498245LL;
        QTest::newRow("eksi 0,0001") << -1LL;
        QTest::newRow("sıfır") << 0LL;
        // 2^53 + 1 cannot be held by a double, so this row fails if the value passes through a
        // double anywhere on the way.
        QTest::newRow("2^53 + 1") << 9007199254740993LL;
        // Eighteen digits, the full precision of the NUMERIC(18,4) column.
        QTest::newRow("en büyük") << 922337203685477580LL;
    }
    void moneyIsBoundAndReadExactly()
    {
        QFETCH(qint64, onBinde);
        db::Connection& c = m_dm.connection();
        const qint64 id = newCustomer(c);
        const Money m = Money::fromTenThousandths(onBinde);
        // The amount is bound through toVariant(), not as a double, so the column receives the
        // exact count of ten-thousandths.
        c.execute(QStringLiteral("UPDATE CARI SET RISK_LIMITI=? WHERE CARI_ID=?"), {m.toVariant(), id});
        Money okunan;
        c.write([&](db::Transaction& tx) {
            // The read uses a prepared statement inside a write transaction with Amounts::AsMoney,
            // so both columns come back as money rather than doubles. The second column also
            // checks a money parameter in server-side arithmetic. For 2^53 + 1 it must give
            // 9007199254740992, a difference a double could not show.
            const db::ResultSet rs =
                c.prepare(
                     QStringLiteral("SELECT RISK_LIMITI, RISK_LIMITI + CAST(? AS NUMERIC(18,4)) FROM CARI "
                                    "WHERE CARI_ID=?"))
                    ->query(tx, {Money::fromTenThousandths(-1).toVariant(), id}, db::Amounts::AsMoney);
            okunan = Money::fromVariant(rs.rows.value(0).value(0));
            QCOMPARE(Money::fromVariant(rs.rows.value(0).value(1)), m - Money::fromTenThousandths(1));
        });
        // okunan is checked after the transaction, once the lambda that filled it by reference has
        // returned.
        QCOMPARE(okunan.tenThousandths(), onBinde);
        // The screens' reading stays a double.
        QCOMPARE(c.query(QStringLiteral("SELECT RISK_LIMITI FROM CARI WHERE CARI_ID=?"), {id})
                     .rows.value(0)
                     .value(0)
                     .typeId(),
                 int(QMetaType::Double));
    }

    // The key is taken at append(), and cancel() does not give it back, so the next append gets
    // the next value. second == first + 1 holds only if nothing else drew from that generator in
    // between.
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
        // The cancelled key was never written, and only the posted one exists.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KDV_TANIM WHERE KDV_ID=?"), {first}), 0LL);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KDV_TANIM WHERE KDV_ID=?"), {second}), 1LL);
    }

    void reopenedWithWherePostsByKey()
    {
        DataSet& k = *m_dm.KasiyerTB;
        // The key is passed as a string parameter. Cashier 99 must not exist and cashier 0 must,
        // for the two counts below.
        k.reopen(QStringLiteral("SELECT * FROM KASIYER WHERE KASIYER_ID=?"), {QStringLiteral("99")});
        QCOMPARE(k.recordCount(), 0);
        k.reopen(QStringLiteral("SELECT * FROM KASIYER WHERE KASIYER_ID=?"), {QStringLiteral("0")});
        QCOMPARE(k.recordCount(), 1);
        // Quotes, backslashes and Turkish letters are plain values.
        const QString name = QStringLiteral("O'NEİL \\ ĞÜŞİÖÇ ığüşöç");
        k.setField(QStringLiteral("KASIYER_ADI"), name);
        // The post goes through the row's key, and the separate connection must find exactly one
        // row with this name.
        k.post();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KASIYER WHERE KASIYER_ADI=?"), {name}), 1LL);
        // refresh() re-reads the row from the database, so matching text means the quote,
        // backslash and Turkish letters survived the round trip unchanged.
        k.refresh();
        QCOMPARE(k.fieldText(QStringLiteral("KASIYER_ADI")), name);
    }

    // cancel() after an edit must restore the shown value. Then an appended and posted row, once
    // located and removed, must leave the count where it started.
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
        // locate() moves the cursor onto the new row, so remove() deletes that row and not the
        // current one.
        QVERIFY(b.locate(QStringLiteral("BIRIM_ID"), key));
        b.remove();
        QCOMPARE(b.recordCount(), before);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM BIRIM_TANIM WHERE BIRIM_ID=?"), {key}), 0LL);
    }

    // The data set as a grid's model keeps Qt's model rules through every operation.
    void servesGridsAsAModel()
    {
        DataSet& b = *m_dm.BirimTB;
        // The tester is attached before reopen(), so it checks the model signals of every step
        // below, including the reset on reopen and close. Any breach fails the slot through
        // QtTest.
        QAbstractItemModelTester tester(&b, QAbstractItemModelTester::FailureReportingMode::QtTest);
        b.reopen(QStringLiteral("SELECT * FROM BIRIM_TANIM ORDER BY BIRIM_ID"));
        b.setCaption(QStringLiteral("BIRIM"), QStringLiteral("Birim"));
        // setCaption() must change the horizontal header that a grid shows for that column.
        QCOMPARE(b.headerData(b.columnIndex(QStringLiteral("BIRIM")), Qt::Horizontal).toString(),
                 QStringLiteral("Birim"));
        b.append();
        b.setField(QStringLiteral("BIRIM"), QStringLiteral("ÇUVAL"));
        b.post();
        b.remove();
        b.append();
        b.cancel();
        b.refresh();
        b.close();
    }

    // Two sections are added on every run, so the master holds at least two rows after the reopen
    // below.
    void detailFollowsMaster()
    {
        for (const QString& name : {QStringLiteral("KASA"), QStringLiteral("MUTFAK")}) {
            m_dm.BolumTB->open();
            m_dm.BolumTB->append();
            m_dm.BolumTB->setField(QStringLiteral("BOLUM_ADI"), name);
            m_dm.BolumTB->post();
        }
        // After the reopen the master stands on its first row by BOLUM_ID. Both printers below
        // take that row's key.
        m_dm.BolumTB->reopen(QStringLiteral("SELECT * FROM BOLUM ORDER BY BOLUM_ID"));
        m_dm.BolumYaziciTB->open();
        for (int i = 0; i < 2; ++i) {
            m_dm.BolumYaziciTB->append();
            m_dm.BolumYaziciTB->setField(QStringLiteral("BOLUM_ID"),
                                         m_dm.BolumTB->field(QStringLiteral("BOLUM_ID")));
            m_dm.BolumYaziciTB->setField(QStringLiteral("YAZICI"), QStringLiteral("Yazıcı %1").arg(i));
            m_dm.BolumYaziciTB->post();
        }
        m_dm.BolumYaziciTB->refresh();
        QCOMPARE(m_dm.BolumYaziciTB->recordCount(), 2);
        // Moving the master to the next row must re-filter the detail to that section, which has
        // no printers.
        m_dm.BolumTB->next();
        QCOMPARE(m_dm.BolumYaziciTB->recordCount(), 0);
        // Moving back must bring the two printers back without an explicit refresh.
        m_dm.BolumTB->first();
        QCOMPARE(m_dm.BolumYaziciTB->recordCount(), 2);
    }

    void oneShotQuery()
    {
        // SUM over no rows is NULL in SQL. asFloat must give it as 0.0.
        m_dm.CariQR.exec(QStringLiteral("SELECT SUM(BORC) AS TOPLAM FROM CARI_HAREKET WHERE CARI_ID=?"),
                         {-5});
        QCOMPARE(m_dm.CariQR.asFloat(QStringLiteral("TOPLAM")), 0.0);
        // The barcode is bound as a parameter, so the quote text is a plain value and matches no
        // product.
        m_dm.StokQR.exec(QStringLiteral("SELECT * FROM STOK WHERE BARKOD=?"),
                         {QStringLiteral("x' OR '1'='1")});
        QVERIFY(!m_dm.StokQR.found());
        m_dm.CariQR.exec(QStringLiteral("SELECT CARI_ADI FROM CARI WHERE CARI_ID=0"));
        QCOMPARE(m_dm.CariQR.asString(QStringLiteral("CARI_ADI")), QStringLiteral("NAKİT SATIŞ"));
    }

    // A look-up finds what is there now, after a hit and after a miss alike;
    // a miss after a hit is no row, never the previous row again.
    void lookupHitAndMiss()
    {
        // FIRST 1 keeps one row even when several rates are equal.
        const QString sql = QStringLiteral("SELECT FIRST 1 * FROM KDV_TANIM WHERE KDV_ORANI=?");
        // The rate is taken from the table as it stands, so the hit does not depend on which rates
        // the database was created with or which rates earlier slots added.
        const db::ResultSet once = m_dm.connection().query(QStringLiteral("SELECT KDV_ORANI FROM KDV_TANIM"));
        QVERIFY(!once.isEmpty());
        const int oran = once.rows.first().first().toInt();
        // Two rounds check a hit after a miss as well as a miss after a hit, both on the same
        // query object.
        for (int tur = 0; tur < 2; ++tur) {
            m_dm.GecisQR.lookup(sql, {oran});
            QVERIFY(m_dm.GecisQR.found());
            QCOMPARE(m_dm.GecisQR.asInteger(QStringLiteral("KDV_ORANI")), oran);
            m_dm.GecisQR.lookup(sql, {-77});
            QVERIFY(!m_dm.GecisQR.found());
        }
        m_dm.GecisQR.lookup(QStringLiteral("SELECT FIRST 1 * FROM STOK WHERE BARKOD=?"),
                            {QStringLiteral("x' OR '1'='1")});
        QVERIFY(!m_dm.GecisQR.found());
    }

    // A connection cut off by the server (here: its attachment ended from
    // another connection) reconnects at the next use.
    void lostConnectionReconnects()
    {
        // The data module's own attachment id, read through its connection.
        const qlonglong id = m_dm.connection()
                                 .query(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))
                                 .rows.value(0)
                                 .value(0)
                                 .toLongLong();
        db::Connection other;
        other.open(m_home.params());
        // Deleting the row from the server's monitoring table ends that attachment from the other
        // connection.
        other.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID=?"), {id});
        // The first use after the cut, a read, must reconnect on its own. The write below must
        // then also succeed, since any exception fails the slot.
        m_dm.KasiyerTB->reopen(QStringLiteral("SELECT * FROM KASIYER"));
        QVERIFY(m_dm.KasiyerTB->recordCount() >= 1);
        m_dm.write([](db::Transaction& tx) {
            tx.connection()
                .prepare(QStringLiteral("UPDATE KASIYER SET YONETICI='E' WHERE KASIYER_ID=0"))
                ->execute(tx);
        });
    }

    // A card saved on one till keeps the stock or balance that another till's
    // sale changed after the card was read, even when the card also carries
    // a typed stock or balance.
    void postKeepsWhatAnotherTillChanged_data()
    {
        // Each row names the table, the movement the other till runs, the column the database's
        // rules change, the value that column must end at, and whether the card also sets that
        // column.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("movement"); // run on the other till; one parameter, the row's key
        QTest::addColumn<QString>("kept");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("typedKept");
        // A sale of 3 on a product that newProduct starts at 10 must leave stock 7.
        const QString sale =
            QStringLiteral("INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, HAREKET_TIPI, MIKTAR) "
                           "VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), ?, 'C', 3)");
        // A debt of 100 on a customer that newCustomer starts at zero must leave both balance and
        // debt at 100.
        const QString debt =
            QStringLiteral("INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, BORC, ALACAK) "
                           "VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, 'BORÇ', 100, 0)");
        QTest::newRow("stok") << "STOK" << sale << "MEVCUT" << 7.0 << false;
        QTest::newRow("stok, stok yazılmış") << "STOK" << sale << "MEVCUT" << 7.0 << true;
        QTest::newRow("cari bakiye") << "CARI" << debt << "BAKIYE" << 100.0 << false;
        QTest::newRow("cari borç") << "CARI" << debt << "BORC" << 100.0 << false;
        QTest::newRow("cari, bakiye yazılmış") << "CARI" << debt << "BAKIYE" << 100.0 << true;
    }

    void postKeepsWhatAnotherTillChanged()
    {
        QFETCH(QString, table);
        QFETCH(QString, movement);
        QFETCH(QString, kept);
        QFETCH(double, expected);
        QFETCH(bool, typedKept);
        db::Connection other; // the second till
        other.open(m_home.params());
        const bool stok = table == QLatin1String("STOK");
        // The row is created on the other till, so the data module first meets it at the reopen.
        const qint64 key = stok ? newProduct(other, 10) : newCustomer(other);
        const QString keyField = stok ? QStringLiteral("STOK_ID") : QStringLiteral("CARI_ID");
        DataSet& ds = stok ? *m_dm.StokTB : *m_dm.CariTB;
        ds.reopen(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(table, keyField), {key});
        QCOMPARE(ds.recordCount(), 1);

        // The movement runs after the card was read, so the loaded row still holds the old stock
        // or balance.
        other.execute(movement, {key});

        ds.setField(stok ? QStringLiteral("STOK_ADI") : QStringLiteral("CARI_ADI"),
                    QStringLiteral("YENİ ÇİĞDEM"));
        // The typed 55.5 must not reach the database, and the value written by the database's
        // rules must win.
        if (typedKept) ds.setField(kept, 55.5);
        ds.post();

        const db::ResultSet rs =
            other.query(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(table, keyField), {key});
        // Read on the other till, the kept column shows the movement's effect, while the name
        // change from the card has arrived.
        QCOMPARE(rs.first(kept).toDouble(), expected);
        QCOMPARE(rs.first(stok ? QStringLiteral("STOK_ADI") : QStringLiteral("CARI_ADI")).toString(),
                 QStringLiteral("YENİ ÇİĞDEM"));
        // The row on screen shows what the database holds.
        QCOMPARE(ds.field(kept).toDouble(), expected);
    }

    // A price changed on one till survives a card saved on another till that
    // changed only the name (and set the price to the value it had read).
    void updateWritesOnlyChangedColumns()
    {
        db::Connection other;
        other.open(m_home.params());
        const qint64 key = newProduct(other, 10);
        DataSet& ds = *m_dm.StokTB;
        ds.reopen(QStringLiteral("SELECT * FROM STOK WHERE STOK_ID=?"), {key});
        // The price changes after the card was read, so the card still holds 10.
        other.execute(QStringLiteral("UPDATE STOK SET SATIS_FIYATI=12.75 WHERE STOK_ID=?"), {key});
        // Setting the value that was read counts as no change. The column is left out of the
        // update, and 12.75 survives.
        ds.setField(QStringLiteral("SATIS_FIYATI"), 10); // as read: no change
        // A text value for a numeric column must be stored as the number 9.5.
        ds.setField(QStringLiteral("ALIS_FIYATI"), QStringLiteral("9.5"));
        ds.post();
        const db::ResultSet rs = other.query(QStringLiteral("SELECT * FROM STOK WHERE STOK_ID=?"), {key});
        QCOMPARE(rs.first(QStringLiteral("SATIS_FIYATI")).toDouble(), 12.75);
        QCOMPARE(rs.first(QStringLiteral("ALIS_FIYATI")).toDouble(), 9.5);
        // The name was never set, so it keeps newProduct's value.
        QCOMPARE(rs.first(QStringLiteral("STOK_ADI")).toString(), QStringLiteral("ESKİ AD"));
    }

    // A new row writes what was given; the rest takes the table's defaults
    // (a new product's stock is 0, not empty).
    void insertLeavesUnsetColumnsToDefaults()
    {
        DataSet& ds = *m_dm.StokTB;
        // FIRST 1 loads a single row, and append() works on that.
        ds.reopen(QStringLiteral("SELECT first 1 * FROM STOK"));
        const qint64 key = ds.append();
        ds.setField(QStringLiteral("STOK_ADI"), QStringLiteral("YENİ ÜRÜN"));
        ds.setField(QStringLiteral("BARKOD"), QStringLiteral("8690000999990"));
        // Only STOK_ID, STOK_ADI and BARKOD are set, so MEVCUT must come from the table's default.
        ds.post();
        const db::ResultSet rs = m_dm.connection().query(
            QStringLiteral("SELECT MEVCUT, STOK_ADI FROM STOK WHERE STOK_ID=?"), {key});
        QVERIFY(!rs.first(QStringLiteral("MEVCUT")).isNull());
        QCOMPARE(rs.first(QStringLiteral("MEVCUT")).toDouble(), 0.0);
        // The data set's row must also show the default, not an empty field, so the inserted row
        // is re-read after post.
        QCOMPARE(ds.field(QStringLiteral("MEVCUT")).toDouble(), 0.0);
        QVERIFY(!ds.field(QStringLiteral("MEVCUT")).isNull());
    }

    // Every column a rule of the database writes (triggers, the sale-number
    // procedure) is one that a post leaves alone.
    void keptColumnsCoverTheDatabaseRules()
    {
        // Each match is one UPDATE inside a trigger or procedure. Group 1 is the table, and group
        // 2 is the SET list up to the first WHERE, where the lazy match stops.
        static const QRegularExpression update(QStringLiteral("UPDATE\\s+(\\w+)\\s+SET\\s+(.*?)\\s+WHERE"),
                                               QRegularExpression::DotMatchesEverythingOption |
                                                   QRegularExpression::CaseInsensitiveOption);
        // A column name is taken where it starts the SET list or follows a comma and precedes '='.
        static const QRegularExpression assigned(QStringLiteral("(?:^|,)\\s*(\\w+)\\s*="));
        int found = 0;
        for (const QString& st : Schema::statements()) {
            if (!st.contains(QStringLiteral("CREATE TRIGGER")) &&
                !st.contains(QStringLiteral("CREATE PROCEDURE")))
                continue;
            for (auto m = update.globalMatch(st); m.hasNext();) {
                const auto u = m.next();
                for (auto a = assigned.globalMatch(u.captured(2)); a.hasNext();) {
                    const QString col = a.next().captured(1);
                    // Every column a rule assigns must be one that RowWriter keeps out of a post
                    // for that table, compared case-insensitively. The failure message names
                    // table.column.
                    QVERIFY2(db::RowWriter::keptColumns(u.captured(1)).contains(col, Qt::CaseInsensitive),
                             qPrintable(u.captured(1) + QLatin1Char('.') + col));
                    ++found;
                }
            }
        }
        // At least three hits ensures the parse really matched something, so an empty match cannot
        // pass silently.
        QVERIFY(found >= 3); // the parse saw the stock and balance rules
    }

    // The one reading of database names, used by the data module, the
    // schema tool and the backup.
    void databaseNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("service");
        QTest::newRow("unix file") << "/opt/m/Dovrak/MELTANADB.FDB"
                                   << ""
                                   << ""
                                   << "/opt/m/Dovrak/MELTANADB.FDB"
                                   << "service_mgr";
        // A colon inside a path with no host in front is not read as a host separator.
        QTest::newRow("unix file with colon") << "/opt/a:b/x.fdb"
                                              << ""
                                              << ""
                                              << "/opt/a:b/x.fdb"
                                              << "service_mgr";
        // A single drive letter before the colon is part of the path, not a host.
        QTest::newRow("windows drive") << "C:\\Market\\Dovrak\\MELTANADB.FDB"
                                       << ""
                                       << ""
                                       << "C:\\Market\\Dovrak\\MELTANADB.FDB"
                                       << "service_mgr";
        QTest::newRow("relative") << "Dovrak/x.fdb"
                                  << ""
                                  << ""
                                  << "Dovrak/x.fdb"
                                  << "service_mgr";
        // With a host, the service manager name keeps the same "host:" prefix.
        QTest::newRow("host") << "192.168.1.10:/opt/m/x.fdb"
                              << "192.168.1.10"
                              << ""
                              << "/opt/m/x.fdb"
                              << "192.168.1.10:service_mgr";
        QTest::newRow("host windows path") << "kasa1:C:\\Market\\x.fdb"
                                           << "kasa1"
                                           << ""
                                           << "C:\\Market\\x.fdb"
                                           << "kasa1:service_mgr";
        // Host and port are separated by '/', and the service name keeps "host/port:".
        QTest::newRow("host and port") << "127.0.0.1/3051:/tmp/x.fdb"
                                       << "127.0.0.1"
                                       << "3051"
                                       << "/tmp/x.fdb"
                                       << "127.0.0.1/3051:service_mgr";
        QTest::newRow("ipv6") << "[::1]/3051:/tmp/x.fdb"
                              << "[::1]"
                              << "3051"
                              << "/tmp/x.fdb"
                              << "[::1]/3051:service_mgr";
        // In the URL form the port follows ':' and the path starts after the "//" that ends the
        // authority.
        QTest::newRow("url") << "inet://h:3051//tmp/x.fdb"
                             << "h"
                             << "3051"
                             << "/tmp/x.fdb"
                             << "inet://h:3051/service_mgr";
    }
    void databaseNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, path);
        QFETCH(QString, service);
        const db::DatabaseName n = db::DatabaseName::parse(name);
        QCOMPARE(n.host, host);
        QCOMPARE(n.port, port);
        QCOMPARE(n.path, path);
        // A name counts as local exactly when no host was parsed.
        QCOMPARE(n.isLocal(), host.isEmpty());
        QCOMPARE(n.serviceManager(), service);
    }

    // The program's own test for texts the database can hold agrees with
    // the database, character by character: Latin-1 and Latin Extended, the
    // general punctuation and symbols, and a few letters of other scripts.
    void codePageCheckAgreesWithDatabase()
    {
        // 0x80 to 0x2FF and 0x2000 to 0x21FF, plus five single letters, give the characters to
        // check.
        QList<char32_t> karakterler;
        for (char32_t c = 0x80; c < 0x300; ++c)
            karakterler << c;
        for (char32_t c = 0x2000; c < 0x2200; ++c)
            karakterler << c;
        karakterler << 0x3A9 << 0x44F << 0x5D0 << 0x4E00 << 0x1F95B;
        // Each character is put into a WIN1254 variable in a block of its own
        // that records whether the database took it; SQL written by the test,
        // with literals, so that it reaches the server as it is.
        for (qsizetype bas = 0; bas < karakterler.size(); bas += 200) {
            // Chunks of 200 match R VARCHAR(200), one flag per character.
            const QList<char32_t> parca = karakterler.mid(bas, 200);
            QString sql = QStringLiteral("EXECUTE BLOCK RETURNS (R VARCHAR(200)) AS "
                                         "DECLARE X VARCHAR(1) CHARACTER SET WIN1254; BEGIN R = '';");
            QString beklenen;
            for (const char32_t c : parca) {
                // Each character gets its own BEGIN block with WHEN ANY, so a refused character
                // records '0' and the block goes on with the next one.
                sql += QStringLiteral(" BEGIN X = '%1'; R = R || '1'; WHEN ANY DO R = R || '0'; END")
                           .arg(QString::fromUcs4(&c, 1));
                // The program's verdict for the same character, in the same position.
                beklenen += TurkishText::win1254(c) ? QLatin1Char('1') : QLatin1Char('0');
            }
            sql += QStringLiteral(" SUSPEND; END");
            // The block SUSPENDs once, so the flags are in the single row and single column.
            const QString sonuc = m_dm.connection().query(sql).rows.value(0).value(0).toString();
            for (qsizetype i = 0; i < parca.size(); ++i)
                QVERIFY2(sonuc.at(i) == beklenen.at(i),
                         qPrintable(QStringLiteral("U+%1: veritabanı %2, program %3")
                                        .arg(quint32(parca[i]), 4, 16, QLatin1Char('0'))
                                        .arg(sonuc.at(i))
                                        .arg(beklenen.at(i))));
        }
    }

    // Such a text as a statement parameter is refused in Turkish, naming the
    // character, before it reaches the server; a text longer than its column
    // is refused by the server, also in Turkish.
    void textTheDatabaseCannotHoldIsRefusedInTurkish()
    {
        try {
            // Ω is the character the message below must name. The statement must be refused before
            // it reaches the server.
            m_dm.connection().execute(QStringLiteral("UPDATE CARI SET CARI_ADI=? WHERE CARI_ID=0"),
                                      {QStringLiteral("NAKİT Ω")});
            QFAIL("kabul edildi");
        } catch (const db::DbError& e) {
            QVERIFY(e.has(db::gds::outsideCodePage));
            QVERIFY2(e.text().startsWith(QStringLiteral(
                         "Yazılan metinde Türkçe kod sayfasında (WIN1254) bulunmayan karakter var: \"Ω\"")),
                     qPrintable(e.text()));
        }
        // The refused update left the cash customer's name as it was.
        QCOMPARE(m_dm.connection().query(QStringLiteral("SELECT CARI_ADI FROM CARI WHERE CARI_ID=0")).rows[0][0],
                 QVariant(QStringLiteral("NAKİT SATIŞ")));
        // textLength accepts lower-case table and column names, and gives 0 for a column that is
        // not text.
        const int genislik = m_dm.connection().textLength(QStringLiteral("cari"), QStringLiteral("cari_kodu"));
        QCOMPARE(genislik, 30);
        QCOMPARE(m_dm.connection().textLength(QStringLiteral("CARI"), QStringLiteral("BAKIYE")), 0);
        try {
            // One character over the width, 31, makes the server refuse the parameter with a
            // string truncation.
            m_dm.connection().query(QStringLiteral("SELECT 1 FROM CARI WHERE CARI_KODU = ?"),
                                    {QString(genislik + 1, QLatin1Char('K'))});
            QFAIL("kabul edildi");
        } catch (const db::DbError& e) {
            QVERIFY(e.has(db::gds::stringTruncation));
            // The message carries the width read from the column, 30.
            QCOMPARE(e.text(), QStringLiteral("Yazılan metin alanın alabileceğinden uzun (en çok 30 karakter); "
                                              "metni kısaltınız. Hiçbir şey değişmedi.."));
        }
    }

    void secondDatabaseCannotOverwriteFirst()
    {
        // Creating a database where the first one already lives must throw, not overwrite it.
        QVERIFY_THROWS_EXCEPTION(
            db::DbError, DatabaseSetup::create(m_home.params(), QStringLiteral("A"), QStringLiteral("B")));
    }
};

// A main without a GUI application. The moc include is needed because Q_OBJECT is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TstDataSet)
#include "tst_dataset.moc"
