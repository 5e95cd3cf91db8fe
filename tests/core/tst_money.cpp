#include "core/Money.h"
#include "core/TurkishNumber.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

// The one money type and the one rounding rule: halves away from zero (the
// shop's rule, and every figure shown), halves to even only where a rule
// names it (a discounted price, the balance maintenance's window run).
class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void toKurus_data()
    {
        QTest::addColumn<qint64>("onBinde");
        QTest::addColumn<qint64>("yariDisa");  // kuruş, halves away from zero
        QTest::addColumn<qint64>("yariCifte"); // kuruş, halves to even
        QTest::newRow("0,125") << 1250LL << 13LL << 12LL;
        QTest::newRow("0,135") << 1350LL << 14LL << 14LL;
        QTest::newRow("0,1251") << 1251LL << 13LL << 13LL;
        QTest::newRow("0,1249") << 1249LL << 12LL << 12LL;
        QTest::newRow("-0,125") << -1250LL << -13LL << -12LL;
        QTest::newRow("-0,135") << -1350LL << -14LL << -14LL;
        QTest::newRow("2,675") << 26750LL << 268LL << 268LL;
        QTest::newRow("1234567,005") << 12345670050LL << 123456701LL << 123456700LL;
        QTest::newRow("-0,005") << -50LL << -1LL << 0LL;
        QTest::newRow("0,0049") << 49LL << 0LL << 0LL;
        QTest::newRow("sıfır") << 0LL << 0LL << 0LL;
    }
    void toKurus()
    {
        QFETCH(qint64, onBinde);
        QFETCH(qint64, yariDisa);
        QFETCH(qint64, yariCifte);
        const Money m = Money::fromTenThousandths(onBinde);
        // The same amount typed or summed as a double (2,675 lies just below).
        QCOMPARE(Money::fromDouble(static_cast<double>(onBinde) / 10000.0), m);
        QCOMPARE(m.kurus(), yariDisa);
        QCOMPARE(m.roundedToKurus(), Money::fromKurus(yariDisa));
        QCOMPARE(m.roundedToKurus(Ties::ToEven), Money::fromKurus(yariCifte));
    }

    // A double reaches four decimals as the till shows it (its fifteen
    // significant digits), so a binary value just below a typed tie counts
    // as the tie.
    void fromDouble_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<qint64>("onBinde");
        QTest::newRow("1,005") << 1.005 << 10050LL;
        QTest::newRow("0,1 + 0,2") << 0.1 + 0.2 << 3000LL;
        QTest::newRow("70,1 + 29,9") << 70.1 + 29.9 << 1000000LL;
        QTest::newRow("649,8245") << 1.255 * 489.90 + 2 * 17.50 << 6498245LL;
        QTest::newRow("0,00005") << 0.00005 << 1LL;
        QTest::newRow("-0,00005") << -0.00005 << -1LL;
        QTest::newRow("0,333 x 1,125") << 0.333 * 1.125 << 3746LL;
        QTest::newRow("-12,5") << -12.5 << -125000LL;
        QTest::newRow("büyük") << 123456789.1234 << 1234567891234LL;
    }
    void fromDouble()
    {
        QFETCH(double, deger);
        QFETCH(qint64, onBinde);
        QCOMPARE(Money::fromDouble(deger).tenThousandths(), onBinde);
        QCOMPARE(Money::fromDouble(deger).toDouble(), static_cast<double>(onBinde) / 10000.0);
    }

    // Straight to the kuruş, rounded once: 0,05495 is 0,05 as shown, where
    // first four decimals (0,0550) and then two would give 0,06.
    void kurusOf_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("649,8245") << 1.255 * 489.90 + 2 * 17.50 << 64982LL << u"649,82"_s;
        QTest::newRow("0,05495") << 0.05495 << 5LL << u"0,05"_s;
        QTest::newRow("1,005") << 1.005 << 101LL << u"1,01"_s;
        QTest::newRow("-1,005") << -1.005 << -101LL << u"-1,01"_s;
        QTest::newRow("-0,004") << -0.004 << 0LL << u"0,00"_s;
        QTest::newRow("1234,5") << 1234.5 << 123450LL << u"1.234,50"_s;
    }
    void kurusOf()
    {
        QFETCH(double, deger);
        QFETCH(qint64, kurus);
        QFETCH(QString, gosterilen);
        const Money m = Money::kurusOf(deger);
        QCOMPARE(m, Money::fromKurus(kurus));
        QCOMPARE(TurkishNumber::amount(deger), gosterilen);
        QCOMPARE(TurkishNumber::amount(m), gosterilen);
        // The double kept by the collection window is the same kuruş.
        QCOMPARE(TurkishNumber::kurusa(deger), m.toDouble());
    }

    // Rounding each amount and then adding is not rounding the sum: the
    // figures below are the ones a statement and a total show.
    void sums_data()
    {
        QTest::addColumn<QList<qint64>>("tutarlar"); // ten-thousandths
        QTest::addColumn<qint64>("yuvarlananlarinToplami");
        QTest::addColumn<qint64>("toplaminYuvarlanmasi");
        QTest::newRow("iki yarım") << QList<qint64>{1250, 1250} << 26LL << 25LL;
        QTest::newRow("üç kere 0,3333") << QList<qint64>{3333, 3333, 3333} << 99LL << 100LL;
        QTest::newRow("eksiyle") << QList<qint64>{1250, -1250} << 0LL << 0LL;
        QTest::newRow("eksi yarımlar") << QList<qint64>{-1250, -1250} << -26LL << -25LL;
        QTest::newRow("tam kuruşlar") << QList<qint64>{6498200, 1200} << 64994LL << 64994LL;
    }
    void sums()
    {
        QFETCH(QList<qint64>, tutarlar);
        QFETCH(qint64, yuvarlananlarinToplami);
        QFETCH(qint64, toplaminYuvarlanmasi);
        Money yuvarlananlar, toplam;
        for (qint64 t : tutarlar) {
            const Money m = Money::fromTenThousandths(t);
            yuvarlananlar += m.roundedToKurus();
            toplam += m;
        }
        QCOMPARE(yuvarlananlar, Money::fromKurus(yuvarlananlarinToplami));
        QCOMPARE(toplam.kurus(), toplaminYuvarlanmasi);
    }

    // A weighed sale of 1,255 kg x 489,90 + 2 x 17,50 = 649,8245 is paid with
    // what the cashier sees, 649,82; what is stored keeps the fraction.
    void split_data()
    {
        QTest::addColumn<QString>("odenen");
        QTest::addColumn<bool>("esit");
        QTest::addColumn<qint64>("kalanOnBinde"); // stored total minus stored payment
        QTest::newRow("649,82") << u"649,82"_s << true << 45LL;
        QTest::newRow("649,8245") << u"649,8245"_s << true << 0LL;
        QTest::newRow("649.82") << u"649.82"_s << true << 45LL;
        QTest::newRow("649,825") << u"649,825"_s << false << -5LL;
        QTest::newRow("649,81") << u"649,81"_s << false << 145LL;
    }
    void split()
    {
        QFETCH(QString, odenen);
        QFETCH(bool, esit);
        QFETCH(qint64, kalanOnBinde);
        const double toplam = 1.255 * 489.90 + 2 * 17.50;
        const double o = TurkishNumber::parse(odenen).value();
        QCOMPARE(Money::kurusOf(o) == Money::kurusOf(toplam), esit);
        QCOMPARE((Money::fromDouble(toplam) - Money::fromDouble(o)).tenThousandths(), kalanOnBinde);
    }

    // Prices and quantities are no money: they round their doubles by the same
    // rule to their own decimals.
    void toDecimals_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<int>("ondalik");
        QTest::addColumn<bool>("cifte");
        QTest::addColumn<double>("sonuc");
        QTest::newRow("miktar 1,2345") << 1.2345 << 3 << false << 1.235;
        QTest::newRow("miktar -1,2345") << -1.2345 << 3 << false << -1.235;
        QTest::newRow("miktar 0,0004") << 0.0004 << 3 << false << 0.0;
        QTest::newRow("fiyat 0,125 çifte") << 0.125 << 2 << true << 0.12;
        QTest::newRow("fiyat 0,375 çifte") << 0.375 << 2 << true << 0.38;
        QTest::newRow("fiyat 0,125 dışa") << 0.125 << 2 << false << 0.13;
        QTest::newRow("fiyat 1,69915") << 1.69915 << 3 << true << 1.699;
        QTest::newRow("yedi hane") << 1.123456789 << 7 << false << 1.1234568;
        QTest::newRow("tam") << 99.5 << 0 << true << 100.0;
    }
    void toDecimals()
    {
        QFETCH(double, deger);
        QFETCH(int, ondalik);
        QFETCH(bool, cifte);
        QFETCH(double, sonuc);
        QCOMPARE(Rounding::toDecimals(deger, ondalik, cifte ? Ties::ToEven : Ties::AwayFromZero), sonuc);
    }

    void variants()
    {
        QCOMPARE(Money::fromVariant(QVariant()), Money());
        QCOMPARE(Money::fromVariant(QVariant(12)), Money::fromTenThousandths(120000));
        QCOMPARE(Money::fromVariant(QVariant(12.5)), Money::fromTenThousandths(125000));
        const QVariant v = Money::fromTenThousandths(6498245).toVariant();
        QCOMPARE(Money::fromVariant(v).tenThousandths(), 6498245LL);
        QCOMPARE(v.toDouble(), 649.8245);
        QVERIFY(v == Money::fromTenThousandths(6498245).toVariant());
        QVERIFY(Money::fromTenThousandths(1) > Money());
        QCOMPARE((-Money::fromKurus(5)).abs(), Money::fromKurus(5));
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
