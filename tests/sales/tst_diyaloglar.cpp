// The quantity/price entry dialog, the discount dialog and the basket grid's
// model on their own.
#include "core/SaleBasket.h"
#include "sales/GirisUnit.h"
#include "sales/IskUnit.h"
#include "sales/SepetModeli.h"
#include "ui/MesajKaydi.h"
#include "ui/SayiKutusu.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TstDiyaloglar : public QObject
{
    Q_OBJECT

    // Runs `islem` once the dialog is on screen, then returns exec()'s result.
    template <class D, class F> static int calistir(D& dlg, F islem)
    {
        // The zero-delay timer fires only once exec() has started its event loop, so `islem` acts
        // on a dialog that is already shown; tying the timer to `dlg` drops it if the dialog goes
        // away first, and `islem` is copied into the lambda.
        QTimer::singleShot(0, &dlg, [&dlg, islem] { islem(dlg); });
        // Blocks until `islem` (or the dialog itself) ends the dialog.
        return dlg.exec();
    }

private slots:
    // Under the Turkish locale the comma is the decimal mark and the dot groups thousands, which
    // the expected texts such as "0,00", "12,50" and "15.425,00" below depend on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void girisSonucu_data()
    {
        QTest::addColumn<QString>("yazilan");
        // Each case types `yazilan`, then ends the dialog in the named way; the last three rows
        // cancel instead of confirming.
        QTest::addColumn<QString>("bitis"); // "enter", "esc", "tamam", "vazgec", "kapat"
        QTest::addColumn<bool>("onay");
        QTest::addColumn<double>("deger");
        QTest::newRow("Enter") << "1,5"
                               << "enter" << true << 1.5;
        QTest::newRow("Tamam düğmesi") << "2"
                                       << "tamam" << true << 2.0;
        // Turkish grouping: the dot groups thousands and the comma holds the decimals, so the text
        // reads as 1234.567.
        QTest::newRow("binlik ayırıcılı") << "1.234,567"
                                          << "enter" << true << 1234.567;
        // A single dot with no comma is taken as the decimal point, giving 0.75 rather than 750.
        QTest::newRow("nokta ondalık") << "0.750"
                                       << "enter" << true << 0.75;
        // With both marks present, the comma groups and the dot is the decimal point, giving
        // 1234.5.
        QTest::newRow("virgül binlik, nokta ondalık") << "1,234.5"
                                                      << "enter" << true << 1234.5;
        // On a cancel the dialog is expected to report 0 and not the typed 3.
        QTest::newRow("Esc") << "3"
                             << "esc" << false << 0.0;
        QTest::newRow("Vazgeç düğmesi") << "3"
                                        << "vazgec" << false << 0.0;
        QTest::newRow("pencere kapatıldı") << "3"
                                           << "kapat" << false << 0.0;
    }
    void girisSonucu()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, bitis);
        QFETCH(bool, onay);
        QFETCH(double, deger);
        TGirisForm f;
        f.setEtiket(QStringLiteral("Miktar"));
        // Three decimals so that 1.234,567 and 0.750 keep all their digits.
        f.setOndalik(3);
        calistir(f, [&](TGirisForm& d) {
            QTest::keyClicks(d.alan(), yazilan);
            if (bitis == QLatin1String("enter"))
                QTest::keyClick(d.alan(), Qt::Key_Return);
            else if (bitis == QLatin1String("esc"))
                QTest::keyClick(d.alan(), Qt::Key_Escape);
            else if (bitis == QLatin1String("tamam"))
                QTest::mouseClick(d.tamamBtn(), Qt::LeftButton);
            else if (bitis == QLatin1String("vazgec"))
                QTest::mouseClick(d.vazgecBtn(), Qt::LeftButton);
            else
                d.close();
        });
        QCOMPARE(f.onaylandi(), onay);
        QCOMPARE(f.deger(), deger);
    }

    // The same form opened twice: the second opening must start from zero and not show the 5 from
    // the first.
    void girisHerAcilistaSifir()
    {
        TGirisForm f;
        f.setOndalik(2);
        QCOMPARE(f.windowTitle(), QStringLiteral("Giriş Ekranı"));
        QCOMPARE(f.tamamBtn()->text(), QStringLiteral("Tamam"));
        QCOMPARE(f.vazgecBtn()->text(), QStringLiteral("Vazgeç"));
        calistir(f, [](TGirisForm& d) {
            QTest::keyClicks(d.alan(), QStringLiteral("5"));
            QTest::keyClick(d.alan(), Qt::Key_Return);
        });
        QCOMPARE(f.deger(), 5.0);
        // Starts at -1 so that a read which never ran cannot pass as the expected 0.
        double acilis = -1;
        QString gorunen;
        calistir(f, [&](TGirisForm& d) {
            acilis = d.alan()->degerVeya(-1);
            gorunen = d.alan()->text();
            d.vazgec();
        });
        QCOMPARE(acilis, 0.0);
        // Two decimals from setOndalik(2) give "0,00".
        QCOMPARE(gorunen, QStringLiteral("0,00"));
        QVERIFY(!f.onaylandi());
    }

    // An unclear figure is refused with a warning before anything changes;
    // the dialog stays open for a clear one.
    void girisAnlasilmayanSayi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("1.234.5") << "1.234.5";
        QTest::newRow("1,2,3") << "1,2,3";
        QTest::newRow("12.34,5") << "12.34,5";
        // An empty entry counts as unclear too and must raise the same single warning.
        QTest::newRow("boş") << "";
    }
    void girisAnlasilmayanSayi()
    {
        QFETCH(QString, yazilan);
        // Records the message boxes shown while it lives, so the warning text can be checked
        // without a user clicking it away.
        MesajKaydi kayit;
        TGirisForm f;
        f.setOndalik(3);
        bool acikKaldi = false;
        calistir(f, [&](TGirisForm& d) {
            d.alan()->clear();
            QTest::keyClicks(d.alan(), yazilan);
            QTest::keyClick(d.alan(), Qt::Key_Return);
            // Taken right after the unclear Enter, before the clear figure is typed, to prove the
            // dialog stayed open and unconfirmed.
            acikKaldi = d.isVisible() && !d.onaylandi();
            // Selecting all makes the typed "2" replace the refused text instead of being appended
            // to it.
            d.alan()->selectAll();
            QTest::keyClicks(d.alan(), QStringLiteral("2"));
            QTest::keyClick(d.alan(), Qt::Key_Return);
        });
        QVERIFY(acikKaldi);
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QVERIFY(!kayit.sonMetin().isEmpty());
        QVERIFY(f.onaylandi());
        QCOMPARE(f.deger(), 2.0);
    }

    void iskontoOrani_data()
    {
        // A case stops at "esc", so anything listed after it would never be typed.
        QTest::addColumn<QStringList>("denemeler"); // each typed and confirmed with Enter; "esc" cancels
        QTest::addColumn<double>("oran");
        QTest::addColumn<int>("uyarilar");
        QTest::newRow("10") << QStringList{"10"} << 10.0 << 0;
        QTest::newRow("12.5 noktalı") << QStringList{"12.5"} << 12.5 << 0;
        // 0 is refused as "not written" (one warning), then 5,5 with a decimal comma is accepted.
        QTest::newRow("0, sonra 5,5") << QStringList{"0", "5,5"} << 5.5 << 1;
        // -3 is refused, then Escape cancels, leaving the rate at 0 with one warning.
        QTest::newRow("eksi, sonra vazgeç") << QStringList{"-3", "esc"} << 0.0 << 1;
        // 150 draws the over-100 warning, while 100 itself is accepted, so the limit is inclusive.
        QTest::newRow("100'ün üstü, sonra 100") << QStringList{"150", "100"} << 100.0 << 1;
    }
    void iskontoOrani()
    {
        QFETCH(QStringList, denemeler);
        QFETCH(double, oran);
        QFETCH(int, uyarilar);
        MesajKaydi kayit;
        TIskForm f;
        calistir(f, [&](TIskForm& d) {
            for (const QString& s : denemeler) {
                if (s == QLatin1String("esc")) {
                    QTest::keyClick(d.alan(), Qt::Key_Escape);
                    // Leaves only the lambda; Escape has already ended the dialog.
                    return;
                }
                d.alan()->selectAll();
                QTest::keyClicks(d.alan(), s);
                QTest::keyClick(d.alan(), Qt::Key_Return);
            }
        });
        QCOMPARE(f.oran(), oran);
        QCOMPARE(kayit.sayi(), uyarilar);
        for (const QString& m : kayit.metinler())
            QVERIFY2(m == QStringLiteral("İskonto Oranı Yazılmamış..") ||
                         m == QStringLiteral("İskonto Oranı 100'den büyük olamaz.."),
                     qPrintable(m));
    }

    void sepetModeli()
    {
        SaleBasket sepet;
        SepetModeli model(sepet);
        // Checks the model's row, index and signal consistency through every change below and
        // fails the test through QtTest.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        SaleBasket::Product p{7, QStringLiteral("869"), QStringLiteral("ÇAY"), 12.5, 10, 8};
        // Quantity 1234 at price 12.5 gives the amount 1234 × 12.5 = 15425, shown as "15.425,00".
        sepet.addProduct(p, 1234, PriceMode::Satis, false);
        // The row count follows the basket only after yenile().
        model.yenile();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.index(0, SepetModeli::UrunAdi).data().toString(), QStringLiteral("ÇAY"));
        QCOMPARE(model.index(0, SepetModeli::Kdv).data().toString(), QStringLiteral("8"));
        QCOMPARE(model.index(0, SepetModeli::Miktar).data().toString(), QStringLiteral("1234"));
        QCOMPARE(model.index(0, SepetModeli::Fiyat).data().toString(), QStringLiteral("12,50"));
        QCOMPARE(model.index(0, SepetModeli::Tutar).data().toString(), QStringLiteral("15.425,00"));
        QCOMPARE(model.index(0, SepetModeli::Tutar).data(Qt::EditRole).toDouble(), 15425.0);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        // Four decimal places for prices: 12.5 shows as "12,5000".
        model.setKurus(4);
        QCOMPARE(model.index(0, SepetModeli::Fiyat).data().toString(), QStringLiteral("12,5000"));
        // No yenile() here: the amount is expected to follow the changed quantity at once, -1 ×
        // 12.5 = -12.50.
        sepet.setQuantity(0, -1);
        QCOMPARE(model.index(0, SepetModeli::Tutar).data().toString(), QStringLiteral("-12,50"));
        sepet.clear();
        model.yenile();
        QCOMPARE(model.rowCount(), 0);
    }
};

// QTEST_MAIN builds a QApplication, which the dialogs and mouse and key clicks need.
QTEST_MAIN(TstDiyaloglar)
#include "tst_diyaloglar.moc"
