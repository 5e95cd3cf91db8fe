/*
 * Tests the database that Schema::create builds and the rules the database itself keeps.
 * initTestCase creates one template database, and init copies it into a new TempDatabase before
 * each test. cleanup deletes that copy, so no change carries over from one test to the next. The
 * helpers insert products, customers, sales and stock or account movements, taking their ids from
 * the generators. They read MEVCUT and the account totals back as text, so that the tests can
 * compare every decimal. The stock and balance tests check what the database does when rows are
 * inserted, updated or deleted. Further tests cover the daily sale number, including two threads
 * taking numbers at once, and Schema::split.
 */
#include "TempDatabase.h"

#include "data/DbError.h"

#include <QDate>
#include <QFileInfo>
#include <QSet>
#include <QtTest>
#include <thread>

// The layout of a new database, its expected rows, the rules the database
// keeps (stock on hand, account totals, removal of a deleted sale) and the
// daily sale number.
class SchemaTest : public QObject
{
    Q_OBJECT

private:
    // Holds the template for the whole run; QTemporaryDir removes the folder and the template when
    // the test object is destroyed.
    QTemporaryDir m_templateDir;
    QString m_template; // a new database, copied for each test
    // Owned by the test: created in init and deleted in cleanup, so it is non-null only while a
    // test function runs.
    TempDatabase* m_db = nullptr;

    // Runs on the per-test copy, so it may only be called between init and cleanup, like every
    // helper below.
    void exec(const QString& sql, const QVariantList& values = {}) { m_db->connection.execute(sql, values); }
    qlonglong next(const QString& generator) { return m_db->connection.nextValue(generator); }

    // The caller chooses the id, so no generator is used; the barcode and name are built from it,
    // e.g. id 1 gives "869000001" and "ÜRÜN 1". A null mevcut leaves the stock unset.
    void addProduct(qlonglong id, const QVariant& mevcut)
    {
        exec(QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, MEVCUT) VALUES (?, ?, ?, ?)"),
             {id, QStringLiteral("86900000%1").arg(id), QStringLiteral("ÜRÜN %1").arg(id), mevcut});
    }
    // The code doubles as the name; the id comes from GEN_CARI_ID, so it follows the seeded cash
    // account 0.
    qlonglong addCustomer(const QString& code)
    {
        const qlonglong id = next(QStringLiteral("GEN_CARI_ID"));
        exec(QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI) VALUES (?, ?, ?)"),
             {id, code, code});
        return id;
    }
    // Dated today; cariId 0 is the seeded cash account, and tipi is written as given.
    qlonglong addSale(qlonglong cariId, const QString& tipi, double total)
    {
        const qlonglong id = next(QStringLiteral("GEN_SATIS_ID"));
        exec(QStringLiteral(
                 "INSERT INTO SATIS (SATIS_ID, TARIH, CARI_ID, TIPI, GENEL_TOPLAM) VALUES (?, ?, ?, ?, ?)"),
             {id, QDate::currentDate(), cariId, tipi, total});
        return id;
    }
    // stokId and miktar are variants so tests can pass null. The tests show that "C" lowers MEVCUT
    // and "G" raises it, e.g. 5 and a "C" of 1.234 give 3.766. A satisId of -1 marks a count
    // adjustment that belongs to no sale.
    qlonglong stockMove(const QVariant& stokId, const QString& tipi, const QVariant& miktar,
                        qlonglong satisId)
    {
        const qlonglong id = next(QStringLiteral("GEN_STOK_HAREKET_ID"));
        exec(QStringLiteral(
                 "INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, HAREKET_TIPI, MIKTAR, SATIS_ID, TARIH) "
                 "VALUES (?, ?, ?, ?, ?, ?)"),
             {id, stokId, tipi, miktar, satisId, QDate::currentDate()});
        return id;
    }
    // Only "BORÇ" puts the amount in BORC; any other type puts it in ALACAK and writes 0 on the
    // other side. For example, ("ALACAK", 30) writes BORC 0 and ALACAK 30.
    qlonglong accountMove(const QVariant& cariId, const QString& tipi, double amount, const QVariant& satisId)
    {
        const qlonglong id = next(QStringLiteral("GEN_CARI_HAREKET_ID"));
        const bool borc = tipi == QStringLiteral("BORÇ");
        exec(QStringLiteral(
                 "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, BORC, ALACAK, SATIS_ID, TARIH) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {id, cariId, tipi, borc ? amount : 0.0, borc ? 0.0 : amount, satisId, QDate::currentDate()});
        return id;
    }
    // The cast shows three decimals ("3.766"). A null MEVCUT or an unknown product gives a null
    // variant, whose text is empty.
    QString mevcut(qlonglong stokId)
    {
        return m_db->text(QStringLiteral("SELECT CAST(MEVCUT AS VARCHAR(30)) FROM STOK WHERE STOK_ID = ?"),
                          {stokId});
    }
    // "BORC/ALACAK/BAKIYE" of an account, every decimal shown.
    QString totals(qlonglong cariId)
    {
        // BAKIYE is BORC minus ALACAK in the expected values, e.g. 100 debit and 30 credit give
        // "100.0000/30.0000/70.0000".
        const db::ResultSet rs = m_db->connection.query(
            QStringLiteral(
                "SELECT CAST(BORC AS VARCHAR(30)), CAST(ALACAK AS VARCHAR(30)), CAST(BAKIYE AS VARCHAR(30)) "
                "FROM CARI WHERE CARI_ID = ?"),
            {cariId});
        // A missing account yields an empty string rather than three empty fields.
        if (rs.isEmpty()) return {};
        return rs.rows[0][0].toString() + QLatin1Char('/') + rs.rows[0][1].toString() + QLatin1Char('/') +
               rs.rows[0][2].toString();
    }

private slots:
    // Built once for the whole run; each test works on a copy made in init, so the template itself
    // is never opened here.
    void initTestCase()
    {
        m_template = m_templateDir.filePath(QStringLiteral("template.fdb"));
        db::ConnectParams params;
        params.database = m_template;
        Schema::create(params, QStringLiteral("YÖNETİCİ"), QStringLiteral("$argon2id$özet"));
    }
    void init()
    {
        // copyOf creates the default folder, copies the template, gives the owner read and write
        // rights on the copy and opens it.
        m_db = new TempDatabase;
        m_db->copyOf(m_template);
    }
    void cleanup()
    {
        // The destructor closes the connection before the temporary folder and its file are
        // removed.
        delete m_db;
        m_db = nullptr;
    }

    // Uses a database of its own with a nested path, so Schema::create must make the missing
    // folders itself.
    void createMakesFolderAndExpectedRows()
    {
        TempDatabase fresh(QStringLiteral("Program/Dovrak/MELTANADB.FDB"));
        fresh.createNew();
        QVERIFY(QFileInfo::exists(fresh.params.database));
        auto& c = fresh.connection;
        // Forced writes, dialect 3 and the WIN1254 character set are read from the monitoring and
        // system tables of the new file.
        QCOMPARE(fresh.scalar(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt(), 1);
        QCOMPARE(fresh.scalar(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toInt(), 3);
        QCOMPARE(fresh.text(QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")),
                 QStringLiteral("WIN1254"));

        const db::ResultSet cash = c.query(QStringLiteral("SELECT CARI_KODU, CARI_ADI, BAKIYE FROM CARI"));
        // The seeded cash account, CARI_ID 0, is the only account in a new database.
        QCOMPARE(cash.rows.size(), 1);
        QCOMPARE(fresh.scalar(QStringLiteral("SELECT CARI_KODU FROM CARI WHERE CARI_ID = 0")).toString(),
                 QStringLiteral("NAKİT"));
        QCOMPARE(fresh.scalar(QStringLiteral("SELECT CARI_ADI FROM CARI WHERE CARI_ID = 0")).toString(),
                 QStringLiteral("NAKİT SATIŞ"));
        QCOMPARE(fresh.text(QStringLiteral("SELECT CAST(BAKIYE AS VARCHAR(30)) FROM CARI WHERE CARI_ID = 0")),
                 QStringLiteral("0.0000"));

        const db::ResultSet buttons = c.query(
            QStringLiteral("SELECT GRUP, BUTON_NO, DURUM, URUN_BARKOD FROM BUTON ORDER BY GRUP, BUTON_NO"));
        // Sixty buttons in three groups of twenty; row i has group i/20+1 and button i%20+1, e.g.
        // i = 25 gives group 2, button 6. Each one is "H" and has no barcode.
        QCOMPARE(buttons.rows.size(), 60);
        for (int i = 0; i < 60; ++i) {
            QCOMPARE(buttons.rows[i][0].toInt(), i / 20 + 1);
            QCOMPARE(buttons.rows[i][1].toInt(), i % 20 + 1);
            QCOMPARE(buttons.rows[i][2].toString(), QStringLiteral("H"));
            QVERIFY(buttons.rows[i][3].isNull());
        }

        const db::ResultSet rates =
            c.query(QStringLiteral("SELECT KDV_ORANI FROM KDV_TANIM ORDER BY KDV_ORANI"));
        QList<int> r;
        for (const auto& row : rates.rows)
            r << row[0].toInt();
        // The order comes from the query, so the list must match exactly and have no extra rates.
        QCOMPARE(r, (QList<int>{0, 1, 8, 10, 18, 20}));

        const db::ResultSet units = c.query(QStringLiteral("SELECT BIRIM FROM BIRIM_TANIM"));
        QStringList u;
        for (const auto& row : units.rows)
            u << row[0].toString();
        // Units are checked by containment, so further seeded units would still pass.
        for (const char* unit : {"ADET", "KG", "LT", "PAKET", "KOLİ"})
            QVERIFY2(u.contains(QString::fromUtf8(unit)), unit);

        const db::ResultSet admin = c.query(QStringLiteral("SELECT * FROM KASIYER"));
        // Exactly one cashier: id 0, with the name and password text passed to Schema::create.
        QCOMPARE(admin.rows.size(), 1);
        QCOMPARE(admin.first(QStringLiteral("KASIYER_ID")).toInt(), 0);
        QCOMPARE(admin.first(QStringLiteral("KASIYER_ADI")).toString(), QStringLiteral("YÖNETİCİ"));
        QCOMPARE(admin.first(QStringLiteral("KASIYER_SIFRE")).toString(), QStringLiteral("$argon2id$özet"));
        // Every one of the twelve rights of the seeded administrator must be "E".
        for (const char* flag : {"YONETICI", "STOK_KARTI_DUZELT", "STOK_KARTI_SIL", "CARI_KART_DUZELT",
                                 "CARI_KART_SIL", "SATIS_FIYAT_DEGISTIR", "SATIS_SIL", "CARI_HAREKET_DUZELT",
                                 "CARI_HAREKET_SIL", "TAHSILAT", "ODEME", "RAPORLAR"})
            QCOMPARE(admin.first(QString::fromLatin1(flag)).toString(), QStringLiteral("E"));
    }

    // Pairs each generator with the table and key it fills, including tables that start empty.
    void generatorsStartPastSeededRows_data()
    {
        QTest::addColumn<QString>("generator");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("cari") << "GEN_CARI_ID"
                              << "CARI"
                              << "CARI_ID";
        QTest::newRow("kasiyer") << "GEN_KASIYER_ID"
                                 << "KASIYER"
                                 << "KASIYER_ID";
        QTest::newRow("buton") << "GEN_BUTON_ID"
                               << "BUTON"
                               << "BUTON_ID";
        QTest::newRow("kdv") << "GEN_KDV_TANIM_ID"
                             << "KDV_TANIM"
                             << "KDV_ID";
        QTest::newRow("birim") << "GEN_BIRIM_TANIM_ID"
                               << "BIRIM_TANIM"
                               << "BIRIM_ID";
        QTest::newRow("stok") << "GEN_STOK_ID"
                              << "STOK"
                              << "STOK_ID";
        QTest::newRow("bolum") << "GEN_BOLUM_ID"
                               << "BOLUM"
                               << "BOLUM_ID";
    }
    void generatorsStartPastSeededRows()
    {
        QFETCH(QString, generator);
        QFETCH(QString, table);
        QFETCH(QString, key);
        // COALESCE makes an empty table count as 0, so its generator must return 1. If the highest
        // BUTON_ID were 60, the next value would have to be 61.
        const qlonglong highest =
            m_db->scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(key, table)).toLongLong();
        // next advances the generator, which is harmless because each test has its own copy.
        QCOMPARE(next(generator), highest + 1);
    }

    // The marked name shows afterwards that the existing file was left as it was.
    void createRefusesAnExistingFile()
    {
        exec(QStringLiteral("UPDATE CARI SET CARI_ADI = ? WHERE CARI_ID = 0"), {QStringLiteral("KALSIN")});
        // Closed first, so the file is not in use when Schema::create tries it.
        m_db->connection.close();
        // Creating over an existing file must throw DbError.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 Schema::create(m_db->params, QStringLiteral("A"), QStringLiteral("B")));
        m_db->connection.open(m_db->params);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT CARI_ADI FROM CARI WHERE CARI_ID = 0")).toString(),
                 QStringLiteral("KALSIN"));
    }

    void upperFollowsTurkishRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        // Turkish casing: "i" becomes dotted "İ" and "ı" becomes plain "I"; an upper-case input
        // must come back unchanged.
        QTest::newRow("dotted i") << "incir"
                                  << "İNCİR";
        QTest::newRow("dotless ı") << "ılık süt"
                                   << "ILIK SÜT";
        QTest::newRow("other letters") << "çğöşü çay"
                                       << "ÇĞÖŞÜ ÇAY";
        QTest::newRow("already upper") << "İNCİR"
                                       << "İNCİR";
    }
    void upperFollowsTurkishRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        // Only the id and the text are set, so the other columns get their defaults.
        exec(QStringLiteral("INSERT INTO STOK (STOK_ID, STOK_ADI) VALUES (1, ?)"), {text});
        exec(QStringLiteral("INSERT INTO SATIS (SATIS_ID, CARI_ADI, SATIS_ACIKLAMA) VALUES (1, ?, ?)"),
             {text, text});
        // UPPER is checked in all three text columns, which must follow the same rules.
        QCOMPARE(m_db->text(QStringLiteral("SELECT UPPER(STOK_ADI) FROM STOK")), upper);
        QCOMPARE(m_db->text(QStringLiteral("SELECT UPPER(CARI_ADI) FROM SATIS")), upper);
        QCOMPARE(m_db->text(QStringLiteral("SELECT UPPER(SATIS_ACIKLAMA) FROM SATIS")), upper);
        // A search typed in upper case finds the name.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE UPPER(STOK_ADI) LIKE ?"),
                              {QLatin1Char('%') + upper.left(3) + QLatin1Char('%')})
                     .toInt(),
                 1);
    }

    // A weighed quantity keeps three decimals and lowers the stock exactly: 5 minus 1.234 is
    // 3.766.
    void weighedSaleKeepsThreeDecimals()
    {
        addProduct(1, 5);
        const qlonglong sale = addSale(0, QStringLiteral("N"), 12.34);
        const qlonglong move = stockMove(1, QStringLiteral("C"), 1.234, sale);
        QCOMPARE(m_db->text(QStringLiteral(
                                "SELECT CAST(MIKTAR AS VARCHAR(30)) FROM STOK_HAREKET WHERE HAREKET_ID = ?"),
                            {move}),
                 QStringLiteral("1.234"));
        QCOMPARE(mevcut(1), QStringLiteral("3.766"));
    }

    // A sale of 2 from a stock of 5 leaves 3.000. Deleting the sale removes its stock and account
    // movements and restores the stock.
    void saleDeletionAndPurchaseMoveStock()
    {
        addProduct(1, 5);
        const qlonglong sale = addSale(0, QStringLiteral("N"), 20);
        stockMove(1, QStringLiteral("C"), 2, sale);
        accountMove(0, QStringLiteral("BORÇ"), 20, sale);
        accountMove(0, QStringLiteral("ALACAK"), 20, sale);
        QCOMPARE(mevcut(1), QStringLiteral("3.000"));

        exec(QStringLiteral("DELETE FROM SATIS WHERE SATIS_ID = ?"), {sale});
        QCOMPARE(mevcut(1), QStringLiteral("5.000"));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE SATIS_ID = ?"), {sale})
                     .toInt(),
                 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET WHERE SATIS_ID = ?"), {sale})
                     .toInt(),
                 0);
        // Both account movements of the sale are gone, so the cash account is back to zero.
        QCOMPARE(totals(0), QStringLiteral("0.0000/0.0000/0.0000"));

        const qlonglong purchase = addSale(0, QStringLiteral("A"), 10);
        stockMove(1, QStringLiteral("G"), 2, purchase);
        // The purchase "G" of 2 raises the restored 5 to 7.000.
        QCOMPARE(mevcut(1), QStringLiteral("7.000"));
    }

    void deletingASaleKeepsOtherSalesAndCounts()
    {
        addProduct(1, 10);
        const qlonglong first = addSale(0, QStringLiteral("N"), 1);
        const qlonglong second = addSale(0, QStringLiteral("N"), 1);
        stockMove(1, QStringLiteral("C"), 1, first);
        stockMove(1, QStringLiteral("C"), 2, second);
        // Stock moves 10 - 1 - 2 + 4 = 11.
        stockMove(1, QStringLiteral("G"), 4, -1); // count adjustment
        QCOMPARE(mevcut(1), QStringLiteral("11.000"));
        exec(QStringLiteral("DELETE FROM SATIS WHERE SATIS_ID = ?"), {first});
        // Only the first sale's 1 comes back (11 + 1 = 12); the second sale and the adjustment
        // with SATIS_ID -1 remain, which gives two rows.
        QCOMPARE(mevcut(1), QStringLiteral("12.000"));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET")).toInt(), 2);
    }

    void accountTotalsFollowMovements_data()
    {
        QTest::addColumn<QString>("tipi"); // sale type, "" for no sale
        QTest::addColumn<double>("total"); // debit row
        QTest::addColumn<double>("cash");  // credit rows
        QTest::addColumn<double>("card");
        QTest::addColumn<QString>("expected");
        // Each row adds one debit of total, an optional cash credit and an optional card credit.
        // For example, 100 - 40 - 30 leaves 30.
        QTest::newRow("on account, then collection")
            << "V" << 100.0 << 30.0 << 0.0 << "100.0000/30.0000/70.0000";
        QTest::newRow("split 100 = 40 cash + 30 card")
            << "P" << 100.0 << 40.0 << 30.0 << "100.0000/70.0000/30.0000";
        QTest::newRow("card sale") << "K" << 55.5 << 0.0 << 55.5 << "55.5000/55.5000/0.0000";
    }
    void accountTotalsFollowMovements()
    {
        QFETCH(QString, tipi);
        QFETCH(double, total);
        QFETCH(double, cash);
        QFETCH(double, card);
        QFETCH(QString, expected);
        const qlonglong cari = addCustomer(QStringLiteral("C1"));
        const qlonglong sale = addSale(cari, tipi, total);
        accountMove(cari, QStringLiteral("BORÇ"), total, sale);
        // A collection entered by hand has no SATIS_ID.
        if (cash > 0)
            accountMove(cari, QStringLiteral("ALACAK"), cash,
                        tipi == QStringLiteral("V") ? QVariant() : sale);
        if (card > 0) accountMove(cari, QStringLiteral("ALACAK"), card, sale);
        QCOMPARE(totals(cari), expected);
        // Movements on another account must leave the cash account at zero.
        QCOMPARE(totals(0), QStringLiteral("0.0000/0.0000/0.0000"));
    }

    void cashSaleLeavesCashCustomerBalance()
    {
        const qlonglong sale = addSale(0, QStringLiteral("N"), 50);
        accountMove(0, QStringLiteral("BORÇ"), 50, sale);
        accountMove(0, QStringLiteral("ALACAK"), 50, sale);
        // Cash sale: both sides hold 50, so the balance stays 0.
        QCOMPARE(totals(0), QStringLiteral("50.0000/50.0000/0.0000"));
    }

    void changedStockMovementUndoesOldAndAppliesNew_data()
    {
        QTest::addColumn<QString>("change");
        // Each row works out from the starting point 7 (10 - 3) by undoing the old move and then
        // applying the new one. For example, a quantity of 1.5 gives 10 - 1.5 = 8.5, and turning
        // the move into "G" gives 10 + 3 = 13.
        QTest::addColumn<QString>("first");  // MEVCUT of product 1 afterwards (was 10)
        QTest::addColumn<QString>("second"); // MEVCUT of product 2 afterwards (was 20)
        // Starting from a sale of 3 of product 1.
        QTest::newRow("quantity") << "MIKTAR = 1.5"
                                  << "8.500"
                                  << "20.000";
        QTest::newRow("direction") << "HAREKET_TIPI = 'G'"
                                   << "13.000"
                                   << "20.000";
        QTest::newRow("product") << "STOK_ID = 2"
                                 << "10.000"
                                 << "17.000";
        // Moving the product, the direction and the quantity at once gives back product 1's 3 and
        // adds 4 to product 2: 20 + 4 = 24.
        QTest::newRow("all three") << "STOK_ID = 2, HAREKET_TIPI = 'G', MIKTAR = 4"
                                   << "10.000"
                                   << "24.000";
        // Without a product only the undo applies, so product 1 returns to 10.
        QTest::newRow("product gone") << "STOK_ID = NULL"
                                      << "10.000"
                                      << "20.000";
        // An update that touches no stock column leaves the 7 as it is.
        QTest::newRow("nothing relevant") << "STOK_ADI = 'X'"
                                          << "7.000"
                                          << "20.000";
    }
    void changedStockMovementUndoesOldAndAppliesNew()
    {
        QFETCH(QString, change);
        QFETCH(QString, first);
        QFETCH(QString, second);
        addProduct(1, 10);
        addProduct(2, 20);
        const qlonglong move = stockMove(1, QStringLiteral("C"), 3, addSale(0, QStringLiteral("N"), 9));
        QCOMPARE(mevcut(1), QStringLiteral("7.000"));
        // The change is pasted into the SQL text, so each data row must be a valid SET list.
        exec(QStringLiteral("UPDATE STOK_HAREKET SET %1 WHERE HAREKET_ID = ?").arg(change), {move});
        QCOMPARE(mevcut(1), first);
        QCOMPARE(mevcut(2), second);
    }

    void changedAccountMovementUndoesOldAndAppliesNew_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("first"); // totals of the first account afterwards
        QTest::addColumn<QString>("second");
        // Starting from a collection ("ALACAK") of 30 on the first account.
        QTest::newRow("amount") << "ALACAK = 12.5"
                                << "0.0000/12.5000/-12.5000"
                                << "0.0000/0.0000/0.0000";
        QTest::newRow("account") << "CARI_ID = {B}"
                                 << "0.0000/0.0000/0.0000"
                                 << "0.0000/30.0000/-30.0000";
        QTest::newRow("into a payment") << "TIPI = 'BORÇ', BORC = 30, ALACAK = 0"
                                        << "30.0000/0.0000/30.0000"
                                        << "0.0000/0.0000/0.0000";
        QTest::newRow("account gone") << "CARI_ID = NULL"
                                      << "0.0000/0.0000/0.0000"
                                      << "0.0000/0.0000/0.0000";
    }
    void changedAccountMovementUndoesOldAndAppliesNew()
    {
        QFETCH(QString, change);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const qlonglong a = addCustomer(QStringLiteral("A"));
        const qlonglong b = addCustomer(QStringLiteral("B"));
        const qlonglong move = accountMove(a, QStringLiteral("ALACAK"), 30, QVariant());
        // The placeholder is replaced on a copy of the fetched text with account B's generated id.
        exec(QStringLiteral("UPDATE CARI_HAREKET SET %1 WHERE HAREKET_ID = ?")
                 .arg(QString(change).replace(QStringLiteral("{B}"), QString::number(b))),
             {move});
        QCOMPARE(totals(a), first);
        QCOMPARE(totals(b), second);
        // Deleting the changed movement must leave both accounts at zero, whichever one it ended
        // on.
        exec(QStringLiteral("DELETE FROM CARI_HAREKET WHERE HAREKET_ID = ?"), {move});
        QCOMPARE(totals(a), QStringLiteral("0.0000/0.0000/0.0000"));
        QCOMPARE(totals(b), QStringLiteral("0.0000/0.0000/0.0000"));
    }

    void deletingACountAdjustmentRestoresStock_data()
    {
        QTest::addColumn<QString>("tipi");
        QTest::addColumn<QString>("after");
        QTest::newRow("shortfall") << "C"
                                   << "3.750";
        // 1.25 taken from 5 gives 3.750, and 1.25 added gives 6.250; deleting the adjustment
        // restores 5 in both cases.
        QTest::newRow("surplus") << "G"
                                 << "6.250";
    }
    void deletingACountAdjustmentRestoresStock()
    {
        QFETCH(QString, tipi);
        QFETCH(QString, after);
        addProduct(1, 5);
        const qlonglong move = stockMove(1, tipi, 1.25, -1);
        QCOMPARE(mevcut(1), after);
        exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE HAREKET_ID = ?"), {move});
        QCOMPARE(mevcut(1), QStringLiteral("5.000"));
    }

    void rowsWithoutProductOrAccountChangeNothing()
    {
        addProduct(1, QVariant()); // a product whose stock was never set
        const qlonglong sale = addSale(0, QStringLiteral("N"), 5);
        const qlonglong noProduct = stockMove(QVariant(), QStringLiteral("C"), 2, sale);
        const qlonglong noAccount = accountMove(QVariant(), QStringLiteral("BORÇ"), 5, sale);
        stockMove(1, QStringLiteral("C"), QVariant(), sale); // no quantity
        // A move without a quantity leaves a null stock null.
        QCOMPARE(mevcut(1), QString());
        stockMove(1, QStringLiteral("G"), 2, sale);
        // A null stock is treated as zero when a quantity arrives: null plus 2 gives 2.000.
        QCOMPARE(mevcut(1), QStringLiteral("2.000"));
        // Updates of rows without a product or an account must not fail and must change no stock
        // or totals.
        exec(QStringLiteral("UPDATE STOK_HAREKET SET MIKTAR = 3 WHERE HAREKET_ID = ?"), {noProduct});
        exec(QStringLiteral("UPDATE CARI_HAREKET SET BORC = 3 WHERE HAREKET_ID = ?"), {noAccount});
        exec(QStringLiteral("DELETE FROM SATIS WHERE SATIS_ID = ?"), {sale});
        // Deleting the sale removes all three stock moves; undoing the "G" of 2 brings the stock
        // from 2 to 0, and the null-quantity move changes nothing.
        QCOMPARE(mevcut(1), QStringLiteral("0.000"));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET")).toInt(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM CARI_HAREKET")).toInt(), 0);
        QCOMPARE(totals(0), QStringLiteral("0.0000/0.0000/0.0000"));
    }

    void saleNumberCountsPerDay()
    {
        auto& c = m_db->connection;
        const QDate day(2024, 3, 1);
        const auto take = [&](const QDate& d) {
            // The statement returns the next number for the given date as its first value.
            return c.execute(Schema::takeSaleNumberSql(), {d}).value(0).toInt();
        };
        QCOMPARE(take(day), 1);
        QCOMPARE(take(day), 2);
        QCOMPARE(take(day), 3);
        // A new date starts again at 1, and going back to the first date continues from where it
        // stopped (4).
        QCOMPARE(take(day.addDays(1)), 1);
        QCOMPARE(take(day), 4);
        const db::ResultSet rows =
            c.query(QStringLiteral("SELECT TARIH, ARTAN_NO FROM SATIS_ARTAN ORDER BY TARIH"));
        // SATIS_ARTAN keeps one row per date holding the last number given: 4 for the first date
        // and 1 for the next.
        QCOMPARE(rows.rows.size(), 2);
        QCOMPARE(rows.rows[0][1].toInt(), 4);
        QCOMPARE(rows.rows[1][1].toInt(), 1);
        // A second row for a day is refused by the database itself.
        QVERIFY_THROWS_EXCEPTION(
            db::DbError, exec(QStringLiteral("INSERT INTO SATIS_ARTAN (SATIS_ARTAN_ID, TARIH, ARTAN_NO) "
                                             "VALUES (NEXT VALUE FOR GEN_SATIS_ARTAN_ID, ?, 0)"),
                              {day}));
    }

    void saleNumbersOfTwoTillsNeverRepeat()
    {
        // Two tills on one database, each with its connection, taking the
        // first numbers of a new day at the same time.
        const QDate day(2024, 5, 19);
        // The two tills together take 80 numbers for one date.
        constexpr int perTill = 40;
        // Each thread writes only its own slot of these arrays, indexed by its till number.
        QVector<int> numbers[2];
        QString failures[2];
        // Each till opens its own connection and takes each number inside its own write
        // transaction; a DbError is stored as text and checked on the main thread after both
        // threads have been joined.
        const auto till = [&](int t) {
            try {
                db::Connection c;
                c.open(m_db->params);
                for (int i = 0; i < perTill; ++i)
                    c.write([&](db::Transaction& tx) {
                        numbers[t]
                            << c.prepare(Schema::takeSaleNumberSql())->execute(tx, {day}).value(0).toInt();
                    });
            } catch (const db::DbError& e) {
                failures[t] = e.text();
            }
        };
        std::thread a(till, 0), b(till, 1);
        a.join();
        b.join();
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        QSet<int> all;
        for (const auto& v : numbers)
            for (int n : v)
                all.insert(n);
        // 80 distinct numbers whose maximum is 80 can only be 1 to 80 with no gap or repeat.
        QCOMPARE(all.size(), 2 * perTill);
        QCOMPARE(*std::max_element(all.begin(), all.end()), 2 * perTill);
        // Both tills share a single counter row for the date.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM SATIS_ARTAN")).toInt(), 1);
    }

    void splitHandlesTerminatorsStringsAndComments()
    {
        // The script mixes line and block comments, a semicolon and a comment marker inside quoted
        // strings, a doubled quote, and a switch of terminator with SET TERM.
        const QString script = QStringLiteral("-- heading; not a statement\n"
                                              "INSERT INTO T VALUES ('a;b', '--c', 'it''s');  -- tail\n"
                                              "/* block; */ SET TERM ^ ;\n"
                                              "CREATE TRIGGER X FOR T AS BEGIN DELETE FROM T; END^\n"
                                              "SET TERM ; ^\n"
                                              "SELECT 1 FROM RDB$DATABASE;\n");
        const QStringList parts = Schema::split(script);
        // Comment-only text and the SET TERM lines produce no statement.
        QCOMPARE(parts.size(), 3);
        // The terminator is removed, and a comment after it stays with the statement, separated by
        // one space.
        QCOMPARE(parts[0], QStringLiteral("INSERT INTO T VALUES ('a;b', '--c', 'it''s') -- tail"));
        // While "^" is the terminator, the semicolon inside the trigger body does not split the
        // statement.
        QCOMPARE(parts[1], QStringLiteral("CREATE TRIGGER X FOR T AS BEGIN DELETE FROM T; END"));
        QCOMPARE(parts[2], QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        // Text without a final terminator throws DbError instead of being returned.
        QVERIFY_THROWS_EXCEPTION(db::DbError, Schema::split(QStringLiteral("SELECT 1 FROM X")));
    }
};

// Supplies main without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
