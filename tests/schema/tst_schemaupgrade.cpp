#include "TempDatabase.h"

#include "data/DmUnit.h"
#include "data/SchemaUpgrade.h"
#include "data/SemaDenetimi.h"
#include "sales/SatisGirisi.h"

#include <QDate>
#include <QtTest>

// "Versiyon Geçiş İşlemi" on a database of the earlier layout, on a current
// one, and twice in a row.
class SchemaUpgradeTest : public QObject
{
    Q_OBJECT

private:
    // The layout of a database as sorted lines: columns with their types,
    // indexes with their fields, generators, constraints, triggers and
    // procedures. Names the server makes up (RDB$nn, INTEG_nn) are left out.
    static QStringList layoutOf(db::Connection& c)
    {
        QStringList out;
        const auto add = [&](const QString& kind, const QString& sql) {
            for (const auto& row : c.query(sql).rows) {
                QStringList cells;
                for (const QVariant& v : row)
                    cells << v.toString().trimmed();
                out << kind + QLatin1Char(' ') + cells.join(QLatin1Char('|'));
            }
        };
        add(QStringLiteral("column"),
            QStringLiteral(
                "SELECT rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, rf.RDB$FIELD_POSITION, "
                "CASE WHEN rf.RDB$FIELD_SOURCE STARTING WITH 'RDB$' THEN '' ELSE rf.RDB$FIELD_SOURCE END, "
                "f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE, "
                "f.RDB$FIELD_PRECISION, f.RDB$CHARACTER_LENGTH, f.RDB$CHARACTER_SET_ID, "
                "f.RDB$COLLATION_ID, rf.RDB$NULL_FLAG, rf.RDB$COLLATION_ID, "
                "CAST(rf.RDB$DEFAULT_SOURCE AS VARCHAR(100)), CAST(f.RDB$DEFAULT_SOURCE AS VARCHAR(100)) "
                "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0"));
        add(QStringLiteral("domain"),
            QStringLiteral(
                "SELECT RDB$FIELD_NAME, RDB$FIELD_TYPE, RDB$FIELD_LENGTH, RDB$FIELD_SCALE, "
                "RDB$CHARACTER_LENGTH, RDB$COLLATION_ID FROM RDB$FIELDS "
                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'"));
        add(QStringLiteral("index"),
            QStringLiteral(
                "SELECT i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, i.RDB$UNIQUE_FLAG, s.RDB$FIELD_NAME, "
                "s.RDB$FIELD_POSITION FROM RDB$INDICES i "
                "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
                "WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0"));
        add(QStringLiteral("generator"), QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS "
                                                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        add(QStringLiteral("constraint"),
            QStringLiteral(
                "SELECT CASE WHEN rc.RDB$CONSTRAINT_TYPE = 'NOT NULL' THEN '' ELSE rc.RDB$CONSTRAINT_NAME "
                "END, rc.RDB$CONSTRAINT_TYPE, rc.RDB$RELATION_NAME, rc.RDB$INDEX_NAME, cc.RDB$TRIGGER_NAME "
                "FROM RDB$RELATION_CONSTRAINTS rc LEFT JOIN RDB$CHECK_CONSTRAINTS cc "
                "ON cc.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
                "AND rc.RDB$CONSTRAINT_TYPE = 'NOT NULL'"));
        add(QStringLiteral("trigger"),
            QStringLiteral(
                "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_INACTIVE "
                "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        add(QStringLiteral("procedure"), QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES "
                                                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        out.sort();
        return out;
    }

    static int countOf(const QStringList& layout, const QString& kind)
    {
        return static_cast<int>(std::count_if(layout.begin(), layout.end(),
                                              [&](const QString& l) { return l.startsWith(kind + ' '); }));
    }

    static QStringList expectedCaptions()
    {
        QStringList captions;
        for (const auto& s : SchemaUpgrade::steps())
            captions << s.caption;
        for (const auto& s : SchemaUpgrade::followUpSteps())
            captions << s.caption;
        captions << QStringLiteral("Bitti");
        return captions;
    }

private slots:
    void upgradeBringsOlderDatabaseToCurrentLayout()
    {
        TempDatabase current;
        current.createNew();
        const QStringList want = layoutOf(current.connection);

        TempDatabase old;
        old.createOld();
        old.connection.execute(QStringLiteral("INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, KASIYER_SIFRE) "
                                              "VALUES (0, ?, ?)"),
                               {QStringLiteral("ESKİ"), QStringLiteral("1234")});
        const QStringList before = layoutOf(old.connection);
        // The earlier layout still has its triggers: the stock and balance
        // rules and the sale deletion (the upgrade replaces the first two by
        // their deferring versions and adds the rule applied at commit), and
        // the seven of the day close (till and time of the postings, the
        // guards of the deleted-sales trace and of the stored closes), and the
        // guard that keeps a returned sale from being deleted.
        QCOMPARE(countOf(before, QStringLiteral("trigger")), 3);
        QCOMPARE(countOf(want, QStringLiteral("trigger")), 12);
        QCOMPARE(countOf(before, QStringLiteral("procedure")), 0);

        QStringList captions;
        const int applied =
            SchemaUpgrade::run(old.connection, [&](const QString& caption) { captions << caption; });
        QCOMPARE(SchemaUpgrade::steps().size(), 33);
        QCOMPARE(applied, SchemaUpgrade::steps().size() + SchemaUpgrade::followUpSteps().size());
        QCOMPARE(captions, expectedCaptions());
        QCOMPARE(layoutOf(old.connection), want);

        // Existing cashiers get empty rights (no default) and keep the rest.
        const db::ResultSet cashier = old.connection.query(QStringLiteral("SELECT * FROM KASIYER"));
        QCOMPARE(cashier.rows.size(), 1);
        QCOMPARE(cashier.first(QStringLiteral("KASIYER_ADI")).toString(), QStringLiteral("ESKİ"));
        QVERIFY(cashier.first(QStringLiteral("YONETICI")).isNull());
        QVERIFY(cashier.first(QStringLiteral("RAPORLAR")).isNull());
        QCOMPARE(old.scalar(QStringLiteral("SELECT COUNT(*) FROM BUTON")).toInt(), 60);

        // The sales window can take its first number, departments can be defined.
        QCOMPARE(old.connection.execute(Schema::takeSaleNumberSql(), {QDate(2024, 1, 2)}).value(0).toInt(),
                 1);
        old.connection.execute(QStringLiteral("INSERT INTO BOLUM (BOLUM_ID, BOLUM_ADI) "
                                              "VALUES (NEXT VALUE FOR GEN_BOLUM_ID, ?)"),
                               {QStringLiteral("ŞARKÜTERİ")});
        QCOMPARE(old.scalar(QStringLiteral("SELECT BOLUM_ID FROM BOLUM")).toInt(), 1);

        // Running it again changes nothing.
        const QStringList once = layoutOf(old.connection);
        captions.clear();
        QCOMPARE(SchemaUpgrade::run(old.connection, [&](const QString& caption) { captions << caption; }), 0);
        QCOMPARE(captions.last(), QStringLiteral("Bitti"));
        QCOMPARE(layoutOf(old.connection), once);
    }

    void everyStepFailsQuietlyOnCurrentDatabase()
    {
        TempDatabase current;
        current.createNew();
        // Statements prepared before the upgrade stay usable.
        auto cashiers = current.connection.prepare(QStringLiteral("SELECT KASIYER_ADI FROM KASIYER"));
        const QStringList before = layoutOf(current.connection);
        QStringList captions;
        QCOMPARE(SchemaUpgrade::run(current.connection, [&](const QString& caption) { captions << caption; }),
                 0);
        QCOMPARE(captions, expectedCaptions());
        QCOMPARE(layoutOf(current.connection), before);
        db::Transaction tx(current.connection, db::Transaction::Kind::Read);
        QCOMPARE(cashiers->query(tx).rows.size(), 1);
    }

    // An older database whose customer codes and barcodes already repeat
    // cannot take their unique keys: it keeps working, every look-up takes
    // the card made first, the administrator is told which codes repeat, and
    // the keys come at the first start after the repeats are gone.
    void repeatedCodesKeepOlderDatabaseWorking()
    {
        TempDatabase old;
        old.createOld();
        // Written once, without the retries of a till's write.
        const auto yaz = [&](const QString& sql, const QVariantList& p) {
            db::Transaction tx(old.connection);
            old.connection.prepare(sql)->execute(tx, p);
            tx.commit();
        };
        const auto cari = [&](int id, const QString& kod, const QString& ad) {
            yaz(QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI) VALUES (?, ?, ?)"), {id, kod, ad});
        };
        const auto urun = [&](int id, const QString& barkod, const QString& ad) {
            yaz(QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, SATIS_FIYATI) VALUES (?, ?, ?, 1)"),
                {id, barkod, ad});
        };
        cari(7, QStringLiteral("DUP1"), QStringLiteral("SONRAKİ"));
        cari(3, QStringLiteral("DUP1"), QStringLiteral("İLK"));
        cari(5, QStringLiteral("TEK"), QStringLiteral("TEK"));
        urun(9, QStringLiteral("8690000000017"), QStringLiteral("SONRAKİ ÇAY"));
        urun(4, QStringLiteral("8690000000017"), QStringLiteral("İLK ÇAY"));
        urun(6, QStringLiteral("8690000000024"), QStringLiteral("ŞEKER"));

        QVERIFY(SemaDenetimi::tamamla(old.connection).isEmpty());
        const QList<SemaDenetimi::Tekrar> tekrar = SemaDenetimi::tekrarlar(old.connection);
        QCOMPARE(tekrar.size(), 2);
        QCOMPARE(tekrar[0].anahtar, QStringLiteral("UQ_CARI_KODU"));
        QCOMPARE(tekrar[0].degerler, QStringList{QStringLiteral("DUP1 (2 kart)")});
        QCOMPARE(tekrar[1].anahtar, QStringLiteral("UQ_STOK_BARKOD"));
        QCOMPARE(tekrar[1].degerler, QStringList{QStringLiteral("8690000000017 (2 kart)")});
        const QString mesaj = SemaDenetimi::tekrarMesaji(tekrar);
        QVERIFY(mesaj.contains(QStringLiteral("Tekrarlanan cari kodu (1 tane): DUP1 (2 kart)")));
        QVERIFY(mesaj.contains(QStringLiteral("Tekrarlanan barkod (1 tane): 8690000000017 (2 kart)")));

        {
            TDM dm;
            dm.openDatabase(old.params);
            SatisGirisi giris(dm);
            QCOMPARE(giris.urunBul(QStringLiteral("8690000000017"))->STOK_ID, 4);
            QCOMPARE(giris.cariBul(QStringLiteral("DUP1"))->id, 3);
            QCOMPARE(giris.cariBulBenzer(QStringLiteral("%UP1"))->id, 3);
        }

        // The administrator changes one code; the barcode repeats on.
        old.connection.execute(QStringLiteral("UPDATE CARI SET CARI_KODU='DUP2' WHERE CARI_ID=7"));
        QVERIFY(SemaDenetimi::tamamla(old.connection).isEmpty());
        QCOMPARE(SemaDenetimi::tekrarlar(old.connection).size(), 1);
        QVERIFY_THROWS_EXCEPTION(db::DbError, cari(8, QStringLiteral("TEK"), QStringLiteral("İKİNCİ")));
        urun(10, QStringLiteral("8690000000024"), QStringLiteral("İKİNCİ ŞEKER"));

        old.connection.execute(QStringLiteral("DELETE FROM STOK WHERE STOK_ID IN (9, 10)"));
        QVERIFY(SemaDenetimi::tamamla(old.connection).isEmpty());
        QVERIFY(SemaDenetimi::tekrarlar(old.connection).isEmpty());
        QVERIFY(SemaDenetimi::tekrarMesaji({}).isEmpty());
        QVERIFY_THROWS_EXCEPTION(db::DbError, urun(11, QStringLiteral("8690000000024"), QStringLiteral("X")));
    }

    void doesNothingWithoutConnection()
    {
        db::Connection closed;
        QStringList captions;
        QCOMPARE(SchemaUpgrade::run(closed, [&](const QString& caption) { captions << caption; }), 0);
        QVERIFY(captions.isEmpty());
    }
};

QTEST_GUILESS_MAIN(SchemaUpgradeTest)
#include "tst_schemaupgrade.moc"
