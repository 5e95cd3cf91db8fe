// The rights rule of the current cashier on a real embedded database.
#include "TestHome.h"
#include "data/DmUnit.h"
#include "ui/MesajKaydi.h"
#include "ui/Yetki.h"

#include <QtTest>

namespace {

// Every guarded action: its rights column and its refusal text.
const QList<QPair<QString, QString>>& korunanIsler()
{
    // The rights checks follow this order. kasiyerEkle writes one column per entry, in this order.
    // kural checks each entry with its own refusal text. silinenKasiyerYetkisiz takes the last
    // entry's text as the RAPORLAR refusal, so RAPORLAR has to stay last.
    static const QList<QPair<QString, QString>> l = {
        {"STOK_KARTI_DUZELT", "Stok Kartı Düzeltmeye Yetkiniz Bulunmamaktadır.."},
        {"STOK_KARTI_SIL", "Stok Kartı Silmeye Yetkiniz Bulunmamaktadır.."},
        {"CARI_KART_DUZELT", "Cari Kartı Düzeltmeye Yetkiniz Bulunmamaktadır.."},
        {"CARI_KART_SIL", "Cari Kartı Silmeye Yetkiniz Bulunmamaktadır.."},
        {"SATIS_FIYAT_DEGISTIR", "Fiyat Değişitirmeye Yetkiniz Bulunmamaktadır.."},
        {"SATIS_SIL", "Satış Silmeye Yetkiniz Bulunmamaktadır.."},
        {"CARI_HAREKET_DUZELT", "Cari Hareketi Düzeltmeye Yetkiniz Bulunmamaktadır.."},
        {"CARI_HAREKET_SIL", "Cari Hareketi Silmeye Yetkiniz Bulunmamaktadır.."},
        {"TAHSILAT", "Tahsilat Yapmaya Yetkiniz Bulunmamaktadır.."},
        {"ODEME", "Ödeme Yapmaya Yetkiniz Bulunmamaktadır.."},
        {"RAPORLAR", "Raporları Görmeye Yetkiniz Bulunmamaktadır.."},
    };
    // A function-local static is built on the first call and then reused, so every caller gets the
    // same eleven pairs in the same order.
    return l;
}

// This is the refusal for administrator-only sections. kural and silinenKasiyerYetkisiz compare it
// exactly against the text of the recorded box.
const QString kYoneticiRed = QStringLiteral("Bu bölüme girmeye yetkiniz bulunmamaktadır..");

} // namespace

// initTestCase creates the database once, and every slot then adds its own cashier rows to it.
// Rows pile up across data rows and slots, so each check works only on the id it just inserted.
class TstYetki : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // m_dm is opened on the test database. Its connection is used for direct SQL, and the test
    // hands m_dm to each Yetki.
    TDM m_dm;

    // A cashier whose eleven rights all hold hak (an invalid value is NULL).
    QString kasiyerEkle(const QVariant& yonetici, const QVariant& hak)
    {
        // Each id comes from the GEN_KASIYER_ID generator, so every call makes a new row and never
        // collides with a cashier left by an earlier row or slot.
        const qint64 id = m_dm.connection().nextValue(QStringLiteral("GEN_KASIYER_ID"));
        QStringList kolonlar = {QStringLiteral("KASIYER_ID"), QStringLiteral("KASIYER_ADI"),
                                QStringLiteral("YONETICI")};
        QVariantList degerler = {id, QStringLiteral("KASİYER %1").arg(id), yonetici};
        // The loop adds the same number of columns and values, so the two lists stay matched: 3
        // fixed plus 11 rights gives 14 of each.
        for (const auto& is : korunanIsler()) {
            kolonlar << is.first;
            degerler << hak;
        }
        // There is one "?" per column, so only the values are bound. The column names come from
        // the fixed list above.
        QStringList isaretler;
        for (int i = 0; i < kolonlar.size(); ++i)
            isaretler << QStringLiteral("?");
        m_dm.connection().execute(QStringLiteral("INSERT INTO KASIYER (%1) VALUES (%2)")
                                      .arg(kolonlar.join(QLatin1Char(',')), isaretler.join(QLatin1Char(','))),
                                  degerler);
        // The id is returned as text because that is the form Yetki::yukle and kasiyerId use.
        return QString::number(id);
    }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
    }

    // izinli is the expected result of kontrol for every guarded action, and yoneticiMi is the
    // expected result of yoneticiKontrol. Any YONETICI value other than an exact "H" counts as an
    // administrator, and an administrator is allowed even when every right is "H".
    void kural_data()
    {
        QTest::addColumn<QVariant>("yonetici");
        QTest::addColumn<QVariant>("hak");
        QTest::addColumn<bool>("izinli");
        QTest::addColumn<bool>("yoneticiMi");
        // A default QVariant is invalid, so kasiyerEkle binds it as a database NULL.
        const QVariant null;
        QTest::newRow("yönetici E, haklar H: her şey serbest")
            << QVariant("E") << QVariant("H") << true << true;
        QTest::newRow("yönetici H, haklar H: hepsi reddedilir")
            << QVariant("H") << QVariant("H") << false << false;
        QTest::newRow("yönetici H, haklar E") << QVariant("H") << QVariant("E") << true << false;
        QTest::newRow("yönetici boş: yönetici sayılır") << QVariant("") << QVariant("H") << true << true;
        QTest::newRow("yönetici NULL: yönetici sayılır") << null << QVariant("H") << true << true;
        QTest::newRow("yönetici H, hak boş: serbest") << QVariant("H") << QVariant("") << true << false;
        QTest::newRow("yönetici H, hak NULL: serbest") << QVariant("H") << null << true << false;
        // Only an exact "H" refuses.
        QTest::newRow("küçük h reddetmez") << QVariant("h") << QVariant("h") << true << true;
    }

    void kural()
    {
        QFETCH(QVariant, yonetici);
        QFETCH(QVariant, hak);
        QFETCH(bool, izinli);
        QFETCH(bool, yoneticiMi);
        // A new Yetki is built for each data row and loaded with that row's freshly inserted
        // cashier.
        Yetki yetki(m_dm);
        yetki.yukle(kasiyerEkle(yonetici, hak));
        for (const auto& is : korunanIsler()) {
            // A new recorder for each action makes each count cover only this one kontrol call.
            MesajKaydi kayit;
            QCOMPARE(yetki.kontrol(nullptr, is.first, is.second), izinli);
            if (izinli) {
                QCOMPARE(kayit.sayi(), 0);
                continue;
            }
            // A refusal shows exactly one warning box. It carries the action's own text and the
            // ".:: ! ::." title, and it is not a question.
            QCOMPARE(kayit.sayi(), 1);
            QCOMPARE(kayit.sonMetin(), is.second);
            QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
            QCOMPARE(kayit.kutular().last().ikon, QMessageBox::Warning);
            QVERIFY(!kayit.kutular().last().soru);
        }

        // This is a separate recorder, so any box from yoneticiKontrol is counted apart from the
        // action checks.
        MesajKaydi kayit;
        QCOMPARE(yetki.yoneticiKontrol(nullptr), yoneticiMi);
        if (yoneticiMi) {
            QCOMPARE(kayit.sayi(), 0);
        } else {
            QCOMPARE(kayit.sayi(), 1);
            QCOMPARE(kayit.sonMetin(), kYoneticiRed);
            QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
            QCOMPARE(kayit.kutular().last().ikon, QMessageBox::Warning);
        }
    }

    // The flags are read when an action is attempted, from the row as last
    // loaded: a change in the database applies after the row is re-read.
    void degisiklikYenileninceGecerli()
    {
        Yetki yetki(m_dm);
        const QString id = kasiyerEkle(QStringLiteral("H"), QStringLiteral("E"));
        yetki.yukle(id);
        // The row changes after yukle, so the loaded Yetki still holds the old "E" flag until
        // yenile reads the row again.
        m_dm.connection().execute(QStringLiteral("UPDATE KASIYER SET RAPORLAR='H' WHERE KASIYER_ID=?"), {id});
        QVERIFY(yetki.izinli(QStringLiteral("RAPORLAR")));
        yetki.yenile();
        QVERIFY(!yetki.izinli(QStringLiteral("RAPORLAR")));
        // ODEME was not touched by the update, so it stays allowed after the re-read. yenile also
        // keeps the same cashier id.
        QVERIFY(yetki.izinli(QStringLiteral("ODEME")));
        QCOMPARE(yetki.kasiyerId(), id);
    }

    // A cashier deleted during the run is not taken for an administrator
    // because his row, and so his flags, are gone.
    void silinenKasiyerYetkisiz()
    {
        Yetki yetki(m_dm);
        const QString id = kasiyerEkle(QStringLiteral("E"), QStringLiteral("E"));
        yetki.yukle(id);
        QVERIFY(yetki.yonetici());
        m_dm.connection().execute(QStringLiteral("DELETE FROM KASIYER WHERE KASIYER_ID=?"), {id});
        // The re-read finds no row, and with no flags left both checks refuse.
        yetki.yenile();
        MesajKaydi kayit;
        QVERIFY(!yetki.kontrol(nullptr, QStringLiteral("RAPORLAR"), korunanIsler().last().second));
        QVERIFY(!yetki.yoneticiKontrol(nullptr));
        // One recorder spans both calls, so the two refusal texts appear in call order.
        QCOMPARE(kayit.metinler(), QStringList({korunanIsler().last().second, kYoneticiRed}));
    }

    // Re-reading before any cashier was loaded is harmless.
    void yuklemedenYenile()
    {
        // The table is closed first so the check below can only pass if yenile itself left it
        // closed, whatever earlier slots did with it.
        m_dm.YetkiTB->close();
        Yetki yetki(m_dm);
        yetki.yenile();
        QVERIFY(!m_dm.YetkiTB->isActive());
    }
};

QTEST_MAIN(TstYetki)
#include "tst_yetki.moc"
