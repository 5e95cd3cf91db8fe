// The number entry on its own: what can be typed, how a value shows, and the
// refusal of an unclear figure.
#include "ui/MesajKaydi.h"
#include "ui/SayiKutusu.h"

#include <QSignalSpy>
#include <QtTest>

// Tests the number entry widget on its own under a Turkish default locale, where the dot groups
// thousands and the comma marks decimals. Each slot builds its own SayiKutusu and checks a
// different part of it: filtering while typing, display for a given number of decimals, refusal of
// empty or out-of-range text, the warning from denetle (captured by MesajKaydi), the change
// signal, and reformatting when focus leaves. initTestCase must run first, because every expected
// text depends on that locale.
class TstSayiKutusu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void yazilabilenler()
    {
        SayiKutusu e;
        e.show();
        e.setFocus();
        // Letters are dropped as they are typed, so "1a.2b34,5x6" leaves "1.234,56", which reads
        // back as 1234.56.
        QTest::keyClicks(&e, QStringLiteral("1a.2b34,5x6"));
        QCOMPARE(e.text(), QStringLiteral("1.234,56"));
        QCOMPARE(e.deger(), std::optional<double>(1234.56));
    }

    void gosterim_data()
    {
        QTest::addColumn<int>("ondalik");
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("metin");
        QTest::newRow("miktar") << 3 << 0.75 << "0,750";
        QTest::newRow("tutar binlikli") << 2 << 1234.5 << "1.234,50";
        // No thousands dot without decimals: "1.234" would read back as 1,234.
        QTest::newRow("ondalıksız") << 0 << 1234.0 << "1234";
        QTest::newRow("eksi") << 2 << -3.0 << "-3,00";
    }
    void gosterim()
    {
        QFETCH(int, ondalik);
        QFETCH(double, deger);
        QFETCH(QString, metin);
        SayiKutusu e;
        e.setOndalik(ondalik);
        e.setDeger(deger);
        QCOMPARE(e.text(), metin);
        QCOMPARE(e.deger(), std::optional<double>(deger));
    }

    void bosVeAralik()
    {
        SayiKutusu e;
        e.setText(QString());
        // Empty text gives no value and an error until setBosSifir makes empty count as zero.
        QVERIFY(!e.deger());
        QVERIFY(!e.hata().isEmpty());
        e.setBosSifir(true);
        QCOMPARE(e.deger(), std::optional<double>(0));
        e.setAralik(0, 100);
        // 150 lies outside 0..100, so there is no value and the error names the range.
        e.setText(QStringLiteral("150"));
        QVERIFY(!e.deger());
        QVERIFY(e.hata().contains(QStringLiteral("arasında")));
        // This text is still accepted and reads back as 99.5.
        e.setText(QStringLiteral("99.5"));
        QCOMPARE(e.deger(), std::optional<double>(99.5));
    }

    void denetleUyarir()
    {
        MesajKaydi kayit;
        SayiKutusu e;
        e.show();
        // This text is refused by denetle, which shows one warning quoting it and selects it for
        // the cashier to retype.
        e.setText(QStringLiteral("1.234.5"));
        QVERIFY(!e.denetle());
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QCOMPARE(kayit.kutular().last().ikon, QMessageBox::Warning);
        QVERIFY(kayit.sonMetin().contains(QStringLiteral("1.234.5")));
        QCOMPARE(e.selectedText(), QStringLiteral("1.234.5"));
        e.setText(QStringLiteral("1.5"));
        QCOMPARE(e.denetle(), std::optional<double>(1.5));
        // A figure that can be read raises no further warning, so the count stays at one.
        QCOMPARE(kayit.sayi(), 1);
    }

    void degisimSinyali()
    {
        SayiKutusu e;
        QSignalSpy spy(&e, &SayiKutusu::degerDegisti);
        e.setText(QStringLiteral("2,5"));
        // Each setText emits once; the trailing comma makes the second text unreadable, so it
        // carries an empty optional.
        e.setText(QStringLiteral("2,5,"));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).value<std::optional<double>>(), std::optional<double>(2.5));
        QVERIFY(!spy.at(1).at(0).value<std::optional<double>>());
    }

    // Leaving the field shows the figure in the program's format, but never
    // drops digits that were typed.
    void odaktanCikinca()
    {
        QWidget w;
        auto* e = new SayiKutusu(&w);
        auto* diger = new SayiKutusu(&w);
        e->setOndalik(2);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        e->setFocus();
        e->setText(QStringLiteral("1234.5"));
        diger->setFocus();
        QCOMPARE(e->text(), QStringLiteral("1.234,50"));
        e->setFocus();
        // The four typed decimals survive leaving the field even with setOndalik(2), while
        // "1234.5" above was grouped and padded to "1.234,50".
        e->setText(QStringLiteral("649,8245"));
        diger->setFocus();
        QCOMPARE(e->text(), QStringLiteral("649,8245"));
    }
};

QTEST_MAIN(TstSayiKutusu)
#include "tst_sayikutusu.moc"
