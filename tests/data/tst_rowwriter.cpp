// The one writer of product and customer rows, over a real embedded
// database, with a second connection as the other till.
#include "TestHome.h"
#include "core/Money.h"
#include "data/FbConnection.h"
#include "data/RowWriter.h"

#include <QtTest>

// Tests of db::RowWriter against a database that TestHome creates. QtTest runs each slot once for
// every row of its _data table. m_conn plays the till that reads and writes. m_other plays a
// second till: it makes the concurrent change and reads back the outcome.
class TstRowWriter : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // Reads the row, runs the writer and its transactions, and answers the column-layout lookups.
    db::Connection m_conn;  // this till
    // Makes the "meanwhile" change and reads the results, so each check sees the row from outside
    // m_conn.
    db::Connection m_other; // another till

    // A default-constructed QVariant is invalid; the data rows use it to stand for SQL NULL.
    static QVariant null() { return {}; }

    // A product (stock 10) or a customer (balances 0) as this till reads it.
    qint64 fresh(const QString& table)
    {
        // Any table other than exactly "STOK" takes the CARI branch, so the helper only serves
        // these two tables.
        const bool stok = table == QLatin1String("STOK");
        // The key is drawn from the generator before the insert so it can also build the unique
        // code, e.g. id 42 gives "RW42".
        const qint64 id = m_conn.nextValue(stok ? QStringLiteral("GEN_STOK_ID") : QStringLiteral("GEN_CARI_ID"));
        // These starting values are the "row as read" that the update rows assume: name 'ESKİ',
        // purchase 5, sale 6.125, VAT 18, unit 'ADET', stock 10; or limit 100 with all balances 0.
        m_conn.execute(stok ? QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, "
                                             "SATIS_FIYATI, KDV, BIRIM, MEVCUT) "
                                             "VALUES (?, ?, 'ESKİ', 5, 6.125, 18, 'ADET', 10)")
                            : QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, RISK_LIMITI, BORC, "
                                             "ALACAK, BAKIYE) VALUES (?, ?, 'ESKİ', 100, 0, 0, 0)"),
                       {id, QStringLiteral("RW%1").arg(id)});
        return id;
    }

    // Table and key are spliced into the SQL text and only the id is bound. If no row matches,
    // rs.rows.value(0) gives an empty list, so every column maps to an invalid QVariant instead of
    // failing.
    QVariantMap row(db::Connection& c, const QString& table, const QString& key, qint64 id)
    {
        const db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(table, key), {id});
        QVariantMap m;
        for (int i = 0; i < rs.columns.size(); ++i)
            m.insert(rs.columns[i].name, rs.rows.value(0).value(i));
        return m;
    }

    // Every table that is not "STOK" gets CARI_ID.
    static QString keyOf(const QString& table)
    {
        return table == QLatin1String("STOK") ? QStringLiteral("STOK_ID") : QStringLiteral("CARI_ID");
    }

private slots:
    // Runs once for all slots. Rows from fresh() pile up in the shared database, but each data row
    // works on its own new key.
    void initTestCase()
    {
        m_home.createDatabase();
        m_conn.open(m_home.params());
        m_other.open(m_home.params());
    }

    // One equality per column kind of the database's layout.
    void sameValue_data()
    {
        // Each row compares a and b by the rule of the column's kind, and the test checks both
        // orders, so every rule must be symmetric.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("same");
        const QVariant cay = QStringLiteral("ÇAY");
        QTest::newRow("text, same") << "STOK" << "STOK_ADI" << cay << QVariant(QStringLiteral("ÇAY")) << true;
        QTest::newRow("text, case") << "STOK" << "STOK_ADI" << cay << QVariant(QStringLiteral("Çay")) << false;
        // A trailing blank counts as a difference.
        QTest::newRow("text, blank at the end")
            << "STOK" << "STOK_ADI" << cay << QVariant(QStringLiteral("ÇAY ")) << false;
        // For text, NULL equals the empty string.
        QTest::newRow("text, NULL and empty") << "CARI" << "IL" << null() << QVariant(QString()) << true;
        QTest::newRow("text, NULL and a text") << "CARI" << "IL" << null() << cay << false;
        QTest::newRow("amount, as stored") << "STOK" << "SATIS_FIYATI" << QVariant(6.125) << QVariant(6.125) << true;
        // The comparison uses the column's four decimals, not the two shown: 6.1250 against 6.1300
        // differ.
        QTest::newRow("amount, shown to the kuruş")
            << "STOK" << "SATIS_FIYATI" << QVariant(6.125) << QVariant(6.13) << false;
        // fromTenThousandths(25000) is 25000 / 10000 = 2.5, so a Money variant matches the plain
        // double 2.5.
        QTest::newRow("amount, Money and double")
            << "STOK" << "SATIS_FIYATI" << QVariant(2.5) << Money::fromTenThousandths(25000).toVariant() << true;
        // 1.23451 rounds to 1.2345 at ten-thousandths and matches; 1.2346 stays one step apart.
        QTest::newRow("amount, beyond ten-thousandths")
            << "STOK" << "ALIS_FIYATI" << QVariant(1.23451) << QVariant(1.2345) << true;
        QTest::newRow("amount, one ten-thousandth")
            << "STOK" << "ALIS_FIYATI" << QVariant(1.2346) << QVariant(1.2345) << false;
        // A numeric string is compared by its value.
        QTest::newRow("amount, numeric text") << "CARI" << "RISK_LIMITI" << QVariant(9.5)
                                              << QVariant(QStringLiteral("9.5")) << true;
        // Unlike text, a NULL amount is not the same as 0.
        QTest::newRow("amount, NULL and 0") << "CARI" << "RISK_LIMITI" << null() << QVariant(0.0) << false;
        // A whole column compares 18 and 18.0 as equal.
        QTest::newRow("whole, 18 and 18.0") << "STOK" << "KDV" << QVariant(18LL) << QVariant(18.0) << true;
        QTest::newRow("whole, 18 and 8") << "STOK" << "KDV" << QVariant(18LL) << QVariant(8) << false;
        // Quantities are taken to three decimals: 1.0004 becomes 1.000 and matches 1.0, while
        // 1.001 does not.
        QTest::newRow("quantity, below its decimals")
            << "STOK_HAREKET" << "MIKTAR" << QVariant(1.0004) << QVariant(1.0) << true;
        QTest::newRow("quantity, one thousandth")
            << "STOK_HAREKET" << "MIKTAR" << QVariant(1.001) << QVariant(1.0) << false;
        QTest::newRow("date") << "CARI_HAREKET" << "TARIH" << QVariant(QDate(2025, 1, 2))
                              << QVariant(QDate(2025, 1, 2)) << true;
    }
    void sameValue()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, same);
        // The table in each data row decides which layout, and therefore which rule, sameValue
        // applies to the column.
        const db::RowWriter w(m_conn, table, QStringLiteral("ID"));
        QCOMPARE(w.sameValue(column, a, b), same);
        QCOMPARE(w.sameValue(column, b, a), same);
    }

    // An update writes only what differs from the row as read: a column
    // another till changed meanwhile and this one left alone stays theirs,
    // and stock and balances are never written, even when passed.
    void updateWritesOnlyWhatChanged_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("wanted");   // over the row as read
        QTest::addColumn<QString>("meanwhile");    // the other till; one parameter, the key
        QTest::addColumn<QVariantMap>("expected"); // the row afterwards
        QTest::addColumn<bool>("wrote");
        // %1, %2 and %3 take table, column and key. The key stays a placeholder, so the id is the
        // one parameter passed to the other till's statement.
        const QString renamed = QStringLiteral("UPDATE %1 SET %2='DİĞER' WHERE %3=?");
        // A 'C' movement of 3. The expected stock of 7.0 (10 read, 3 moved) shows that stock
        // follows movements, not the writer.
        const QString sale = QStringLiteral("INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, HAREKET_TIPI, MIKTAR) "
                                            "VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), ?, 'C', 3)");
        // A 'BORÇ' of 100, which the expected row shows as BORC 100, ALACAK 0 and BAKIYE 100.
        const QString debt = QStringLiteral("INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, BORC, ALACAK) "
                                            "VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, 'BORÇ', 100, 0)");
        const QString stokRenamed = renamed.arg(QStringLiteral("STOK"), QStringLiteral("STOK_ADI"),
                                                QStringLiteral("STOK_ID"));
        const QString cariRenamed = renamed.arg(QStringLiteral("CARI"), QStringLiteral("CARI_ADI"),
                                                QStringLiteral("CARI_ID"));
        // Every wanted value equals the read one (18.0 matches the stored 18), so nothing is
        // written and the other till's 'DİĞER' survives.
        QTest::newRow("product, nothing changed")
            << "STOK"
            << QVariantMap{{"STOK_ADI", "ESKİ"}, {"SATIS_FIYATI", 6.125}, {"KDV", 18.0}, {"BIRIM", "ADET"}}
            << stokRenamed << QVariantMap{{"STOK_ADI", "DİĞER"}, {"SATIS_FIYATI", 6.125}} << false;
        // Only the sale price differs; purchase 5 and name 'ESKİ' equal what was read, so they are
        // not sent.
        QTest::newRow("product, price changed")
            << "STOK" << QVariantMap{{"STOK_ADI", "ESKİ"}, {"SATIS_FIYATI", 7.5}, {"ALIS_FIYATI", 5}}
            << stokRenamed << QVariantMap{{"STOK_ADI", "DİĞER"}, {"SATIS_FIYATI", 7.5}, {"ALIS_FIYATI", 5.0}}
            << true;
        // 'ADET' to NULL is a change and is written.
        QTest::newRow("product, text emptied")
            << "STOK" << QVariantMap{{"BIRIM", QVariant()}} << stokRenamed
            << QVariantMap{{"STOK_ADI", "DİĞER"}, {"BIRIM", QVariant()}} << true;
        // The passed stock of 55.5 is dropped. The name is still written, and stock ends at the
        // 7.0 left by the sale.
        QTest::newRow("product, stock passed")
            << "STOK" << QVariantMap{{"MEVCUT", 55.5}, {"STOK_ADI", "YENİ"}} << sale
            << QVariantMap{{"MEVCUT", 7.0}, {"STOK_ADI", "YENİ"}} << true;
        // Once the stock is dropped nothing is left to write, so wrote is false.
        QTest::newRow("product, only stock passed")
            << "STOK" << QVariantMap{{"MEVCUT", 55.5}} << sale << QVariantMap{{"MEVCUT", 7.0}} << false;
        QTest::newRow("customer, balances passed")
            << "CARI" << QVariantMap{{"BAKIYE", 55.5}, {"BORC", 9}, {"ALACAK", 1}, {"CARI_ADI", "YENİ"}} << debt
            << QVariantMap{{"BAKIYE", 100.0}, {"BORC", 100.0}, {"ALACAK", 0.0}, {"CARI_ADI", "YENİ"}} << true;
        // fromKurus(25050) is 250.50, which differs from the 100 read, so only the limit is
        // written.
        QTest::newRow("customer, limit changed")
            << "CARI" << QVariantMap{{"CARI_ADI", "ESKİ"}, {"RISK_LIMITI", Money::fromKurus(25050).toVariant()}}
            << cariRenamed << QVariantMap{{"CARI_ADI", "DİĞER"}, {"RISK_LIMITI", 250.5}} << true;
    }
    void updateWritesOnlyWhatChanged()
    {
        QFETCH(QString, table);
        QFETCH(QVariantMap, wanted);
        QFETCH(QString, meanwhile);
        QFETCH(QVariantMap, expected);
        QFETCH(bool, wrote);
        const QString key = keyOf(table);
        // Each data row gets its own new row, so earlier rows' changes cannot leak in.
        const qint64 id = fresh(table);
        // This snapshot is taken before the other till's change, so it is stale by the time the
        // update runs.
        const QVariantMap read = row(m_conn, table, key, id);
        m_other.execute(meanwhile, {id});
        // The update compares wanted against this stale read, not against the row as it now
        // stands.
        const db::RowWriter::Update u = db::RowWriter(m_conn, table, key).update(id, read, wanted);
        QCOMPARE(u.wrote, wrote);
        QVERIFY(u.found);
        const QVariantMap now = row(m_other, table, key, id);
        // Only the columns named in expected are checked, each by its column's rule (5 matches
        // 5.0, 250.5 matches the Money value). A failure names the column and the value read.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(db::RowWriter::sameValue(*m_conn.columnLayout(table, it.key()), now.value(it.key()),
                                              it.value()),
                     qPrintable(it.key() + QStringLiteral(": ") + now.value(it.key()).toString()));
    }

    // A new row starts with stock and balances at 0, whatever was passed.
    void insertStartsKeptColumnsAtZero_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("generator");
        QTest::addColumn<QVariantMap>("values");
        QTest::newRow("product") << "STOK" << "GEN_STOK_ID"
                                 << QVariantMap{{"BARKOD", "RWYENI"}, {"STOK_ADI", "YENİ"}, {"MEVCUT", 55.5}};
        QTest::newRow("customer") << "CARI" << "GEN_CARI_ID"
                                  << QVariantMap{{"CARI_KODU", "RWYENI"},
                                                 {"CARI_ADI", "YENİ"},
                                                 {"BORC", 9},
                                                 {"BAKIYE", 9}};
    }
    void insertStartsKeptColumnsAtZero()
    {
        QFETCH(QString, table);
        QFETCH(QString, generator);
        QFETCH(QVariantMap, values);
        const QString key = keyOf(table);
        db::RowWriter w(m_conn, table, key);
        qint64 id = -1;
        // The first value returned by insert is taken as the new key. If nothing comes back, id
        // stays -1 and the check below fails.
        m_conn.write([&](db::Transaction& tx) { id = w.insert(tx, values, generator).value(0).toLongLong(); });
        QVERIFY(id > 0);
        const QVariantMap now = row(m_other, table, key, id);
        // Every column keptColumns gives must be present and 0, even though the data rows pass
        // 55.5 or 9 for them.
        for (const QString& k : db::RowWriter::keptColumns(table)) {
            QVERIFY2(!now.value(k).isNull(), qPrintable(k));
            QCOMPARE(now.value(k).toDouble(), 0.0);
        }
        // The name still goes in, so only the kept columns are overridden.
        QCOMPARE(now.value(table == QLatin1String("STOK") ? QStringLiteral("STOK_ADI") : QStringLiteral("CARI_ADI"))
                     .toString(),
                 QStringLiteral("YENİ"));
    }

    // The widths of the columns come from the database's layout.
    void layoutOfColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("scale");
        using K = db::ColumnLayout::Kind;
        QTest::newRow("barcode") << "STOK" << "BARKOD" << int(K::Text) << 20 << 0;
        // Lower-case table and column names find the same layout.
        QTest::newRow("product name") << "stok" << "stok_adi" << int(K::Text) << 100 << 0;
        QTest::newRow("customer code") << "CARI" << "CARI_KODU" << int(K::Text) << 30 << 0;
        QTest::newRow("place of make") << "STOK" << "URETIM_YERI" << int(K::Text) << 50 << 0;
        QTest::newRow("printer") << "BOLUM_YAZICI" << "YAZICI" << int(K::Text) << 175 << 0;
        // Fixed columns report length 0 and carry their decimals as scale (4 for price, 3 for
        // stock); Whole has neither.
        QTest::newRow("price") << "STOK" << "SATIS_FIYATI" << int(K::Fixed) << 0 << 4;
        QTest::newRow("stock") << "STOK" << "MEVCUT" << int(K::Fixed) << 0 << 3;
        QTest::newRow("VAT") << "STOK" << "KDV" << int(K::Whole) << 0 << 0;
    }
    void layoutOfColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, kind);
        QFETCH(int, length);
        QFETCH(int, scale);
        // An empty optional means the column is unknown, as the "YOK" check below shows.
        const std::optional<db::ColumnLayout> c = m_conn.columnLayout(table, column);
        QVERIFY(c);
        QCOMPARE(int(c->kind), kind);
        QCOMPARE(c->length, length);
        QCOMPARE(c->scale, scale);
        // textLength agrees with the layout's length, so it is 0 for columns that are not text.
        QCOMPARE(m_conn.textLength(table, column), length);
        QVERIFY(!m_conn.columnLayout(table, QStringLiteral("YOK")));
    }
};

QTEST_GUILESS_MAIN(TstRowWriter)
#include "tst_rowwriter.moc"
