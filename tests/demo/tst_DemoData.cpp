#include "TestHome.h"
#include "core/DemoData.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(DemoProduct)

namespace {

bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return !s.isEmpty();
}

// Written independently of the product data, from the EAN-13 rule.
int eanCheck(const QString& twelve)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve.at(i).toLatin1() - '0') * (i % 2 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

bool isScaleCode(const QString& barkod)
{
    return barkod.startsWith(QLatin1String("27")) || barkod.startsWith(QLatin1String("28")) ||
           barkod.startsWith(QLatin1String("29"));
}

QString scaleLabel(const QString& key, const QString& amount)
{
    const QString twelve = key + amount;
    return twelve + QString::number(eanCheck(twelve));
}

} // namespace

class TestDemoData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void productsAreAShopfull();
    void barcodesAreUnique();
    void shelfBarcodesAreValidEan13();
    void rowsFitTheProductTable();
    void pricesAndVat();
    void scaleLabelsFindTheirProduct_data();
    void scaleLabelsFindTheirProduct();
    void scaleNumbersContinueWithoutGaps();
    void tillScaleProducts();
    void accounts();
    void demoShopStoresEveryAccountField();

private:
    QVector<DemoProduct> m_products;
};

void TestDemoData::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_products = DemoData::products();
}

void TestDemoData::productsAreAShopfull()
{
    QVERIFY(m_products.size() >= 300);
    int scale = 0;
    for (const DemoProduct& p : m_products)
        scale += isScaleCode(p.barkod) && p.birim == QLatin1String("KG");
    QVERIFY2(scale >= 18 && scale <= 26, qPrintable(QString::number(scale)));
}

void TestDemoData::barcodesAreUnique()
{
    QSet<QString> seen;
    QHash<QString, int> keys;
    for (const DemoProduct& p : m_products) {
        QVERIFY2(!seen.contains(p.barkod), qPrintable(p.barkod));
        seen.insert(p.barkod);
        ++keys[p.barkod.left(7)];
    }
    // The till looks scale labels up by their first seven characters and takes
    // the first row it gets, so no other product may share a scale product's key.
    for (const DemoProduct& p : m_products)
        if (isScaleCode(p.barkod)) QVERIFY2(keys.value(p.barkod.left(7)) == 1, qPrintable(p.barkod));
}

void TestDemoData::shelfBarcodesAreValidEan13()
{
    QCOMPARE(eanCheck(QStringLiteral("869123456780")), 7);
    for (const DemoProduct& p : m_products) {
        if (isScaleCode(p.barkod)) continue;
        QVERIFY2(p.barkod.size() == 13 && allDigits(p.barkod), qPrintable(p.barkod));
        QVERIFY2(p.barkod.startsWith(QLatin1String("869")), qPrintable(p.barkod));
        QVERIFY2(p.barkod.at(12).digitValue() == eanCheck(p.barkod.left(12)), qPrintable(p.barkod));
        QCOMPARE(p.teraziPlu, 0);
        QVERIFY(!p.veriAlma);
    }
}

void TestDemoData::rowsFitTheProductTable()
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QSet<QString> units{"ADET", "KG", "LT", "PAKET"};
    QSet<QString> names;
    for (const DemoProduct& p : m_products) {
        QVERIFY2(!p.stokAdi.trimmed().isEmpty() && p.stokAdi.size() <= 100, qPrintable(p.barkod));
        QVERIFY2(p.barkod.size() <= 20, qPrintable(p.barkod));
        // Names are typed as the shop types them: Turkish capitals (İ, not I for i).
        QVERIFY2(turkish.toUpper(p.stokAdi) == p.stokAdi, qPrintable(p.stokAdi));
        QVERIFY2(!names.contains(p.stokAdi), qPrintable(p.stokAdi));
        names.insert(p.stokAdi);
        QVERIFY2(units.contains(p.birim), qPrintable(p.stokAdi));
        QVERIFY2(p.mevcut > 0, qPrintable(p.stokAdi));
        QCOMPARE(qRound64(p.mevcut * 1000) / 1000.0, p.mevcut);
        QVERIFY2(!p.uretimYeri.isEmpty(), qPrintable(p.stokAdi));
        QCOMPARE(p.yerli, p.uretimYeri == QStringLiteral("TÜRKİYE"));
    }
}

void TestDemoData::pricesAndVat()
{
    // The rates in force since July 2023.
    const QSet<int> rates{0, 1, 10, 20};
    QSet<int> used;
    for (const DemoProduct& p : m_products) {
        QVERIFY2(rates.contains(p.kdv), qPrintable(p.stokAdi));
        used.insert(p.kdv);
        QVERIFY2(p.alisFiyati > 0 && p.satisFiyati > p.alisFiyati, qPrintable(p.stokAdi));
        const double margin = (p.satisFiyati - p.alisFiyati) / p.alisFiyati;
        QVERIFY2(margin >= 0.10 && margin <= 0.35,
                 qPrintable(p.stokAdi + QLatin1Char(' ') + QString::number(margin)));
        QCOMPARE(qRound64(p.alisFiyati * 100) / 100.0, p.alisFiyati);
        QCOMPARE(qRound64(p.satisFiyati * 100) / 100.0, p.satisFiyati);
    }
    QCOMPARE(used, rates);
}

void TestDemoData::scaleLabelsFindTheirProduct_data()
{
    QTest::addColumn<DemoProduct>("product");
    for (const DemoProduct& p : DemoData::products())
        if (isScaleCode(p.barkod)) QTest::newRow(qPrintable(p.stokAdi)) << p;
}

void TestDemoData::scaleLabelsFindTheirProduct()
{
    QFETCH(DemoProduct, product);
    const bool counted = product.barkod.startsWith(QLatin1String("29"));

    // Stored the way the product card makes it: prefix, five-digit PLU, six zeros.
    QCOMPARE(product.barkod.size(), 13);
    QVERIFY(allDigits(product.barkod));
    QVERIFY(product.barkod.endsWith(QLatin1String("000000")));
    QCOMPARE(product.barkod.mid(2, 5).toInt(), product.teraziPlu);
    QVERIFY(product.teraziPlu > 0);
    QCOMPARE(product.birim, counted ? QStringLiteral("ADET") : QStringLiteral("KG"));

    // A label printed by the scale: key, amount, check digit. The till looks
    // the product up by the label's first seven characters and "000000", and
    // reads the amount from positions 8-12 (kilograms and grams, or a count
    // when the prefix is the counted one, "29").
    const QString label = scaleLabel(product.barkod.left(7), counted ? "00012" : "01250");
    QCOMPARE(label.size(), 13);
    QCOMPARE(label.left(7) + QStringLiteral("000000"), product.barkod);
    const double amount =
        counted ? label.mid(7, 5).toInt() : label.mid(7, 2).toInt() + label.mid(9, 3).toInt() / 1000.0;
    QCOMPARE(amount, counted ? 12.0 : 1.25);
}

void TestDemoData::scaleNumbersContinueWithoutGaps()
{
    // The product card proposes the highest number of a prefix plus one, so the
    // demo numbers run 1..n for each prefix.
    for (const char* prefix : {"27", "28", "29"}) {
        QList<int> plus;
        for (const DemoProduct& p : m_products)
            if (p.barkod.startsWith(QLatin1String(prefix))) plus.append(p.teraziPlu);
        QVERIFY2(!plus.isEmpty(), prefix);
        std::sort(plus.begin(), plus.end());
        for (int i = 0; i < plus.size(); ++i)
            QCOMPARE(plus.at(i), i + 1);
    }
}

void TestDemoData::tillScaleProducts()
{
    // Products weighed at the till are entered as their own barcode: the key
    // followed by "000000", which is what makes the till read the scale.
    int count = 0;
    for (const DemoProduct& p : m_products) {
        if (!p.veriAlma) continue;
        ++count;
        QVERIFY2(isScaleCode(p.barkod) && !p.barkod.startsWith(QLatin1String("29")), qPrintable(p.stokAdi));
        QCOMPARE(p.barkod.mid(7), QStringLiteral("000000"));
        QCOMPARE(p.birim, QStringLiteral("KG"));
    }
    QVERIFY(count >= 1 && count <= 2);
}

void TestDemoData::accounts()
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QVector<DemoAccount> accounts = DemoData::accounts();
    QSet<QString> codes;
    int customers = 0, suppliers = 0, blacklisted = 0, withLimit = 0;
    for (const DemoAccount& a : accounts) {
        QVERIFY2(!codes.contains(a.kod), qPrintable(a.kod));
        codes.insert(a.kod);
        // Codes are stored upper case and never collide with the cash customer.
        QCOMPARE(turkish.toUpper(a.kod), a.kod);
        QVERIFY(a.kod != QStringLiteral("NAKİT"));
        QVERIFY(!a.adi.isEmpty() && !a.adres1.isEmpty() && !a.il.isEmpty() && !a.ilce.isEmpty());
        QVERIFY(!a.telefon.isEmpty() || !a.cepTel.isEmpty());
        QCOMPARE(turkish.toUpper(a.adi), a.adi);
        QVERIFY(a.riskLimiti >= 0);
        if (a.supplier) {
            ++suppliers;
            QVERIFY(a.kod.startsWith(QLatin1Char('T')));
            QVERIFY(!a.karaListe);
            QVERIFY2(a.vergiNo.size() == 10 && allDigits(a.vergiNo), qPrintable(a.kod));
            QVERIFY(!a.vergiDairesi.isEmpty());
        } else {
            ++customers;
            QVERIFY(a.kod.startsWith(QLatin1Char('C')));
            withLimit += a.riskLimiti > 0;
        }
        blacklisted += a.karaListe;
    }
    QVERIFY(customers >= 8 && customers <= 12);
    QVERIFY(suppliers >= 3 && suppliers <= 4);
    QCOMPARE(blacklisted, 1);
    QVERIFY(withLimit >= 3 && withLimit < customers);
}

// A demo shop made by the first setup holds each account as the demo data
// gives it, the mobile phone and the second address line included.
void TestDemoData::demoShopStoresEveryAccountField()
{
    TestHome home;
    home.createDatabase(QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"), true);
    db::Connection c;
    c.open(home.params());
    for (const DemoAccount& a : DemoData::accounts()) {
        const db::ResultSet rs = c.query(
            QStringLiteral("SELECT ADRES_1, ADRES_2, TELEFON_1, CEP_TEL_1 FROM CARI WHERE CARI_KODU = ?"), {a.kod});
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.rows[0][0].toString(), a.adres1);
        QCOMPARE(rs.rows[0][1].toString(), a.adres2);
        QCOMPARE(rs.rows[0][2].toString(), a.telefon);
        QCOMPARE(rs.rows[0][3].toString(), a.cepTel);
    }
    const db::ResultSet dolu = c.query(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM CARI WHERE CEP_TEL_1 <> ''), (SELECT COUNT(*) FROM CARI WHERE ADRES_2 <> '') "
        "FROM RDB$DATABASE"));
    QVERIFY(dolu.rows[0][0].toInt() > 5);
    QVERIFY(dolu.rows[0][1].toInt() > 0);
}

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_DemoData.moc"
