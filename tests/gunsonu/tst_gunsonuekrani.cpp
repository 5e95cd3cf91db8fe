// The day-close screens through their widgets: the blind count of "Gün Sonu
// (Z)" typed by denomination, the refusals of a bad count, the expected
// figure shown only with its right, cash in and out, and the stored Z shown
// again in "Z Raporları"; the stored Z on a page and on a thermal printer.
#include "CheckoutTest.h"
#include "TermalTest.h"
#include "TestHome.h"
#include "checkout/KasaHareketUnit.h"
#include "checkout/SatisKaydi.h"
#include "data/DmUnit.h"
#include "print/Rapor.h"
#include "print/TermalFis.h"
#include "print/TermalYazici.h"
#include "print/ZRaporYazici.h"
#include "reports/ZListeUnit.h"
#include "reports/ZRaporUnit.h"
#include "ui/MesajKaydi.h"
#include "ui/SayiKutusu.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QtTest>

using namespace CheckoutTest;

// One TDM opened on KASA 1 is shared by every slot, so the slots build on each other in
// declaration order: storedZOnPageAndThermalPrinter prints the Z taken in
// blindCountByDenomination. m_yazilan counts the print requests across slots.
class TstGunSonuEkrani : public QObject
{
    Q_OBJECT
    TestHome m_home;
    TDM m_dm;
    int m_yazilan = 0;

    // The print callback handed to the forms only counts calls, so a test can see that a print was
    // asked for without any device.
    TZRaporForm::Yazdirici yazdirici()
    {
        return [this](QWidget*, const GunSonu::Baski&) { ++m_yazilan; };
    }
    // Focuses the box and selects its text so the typed keys replace what is there and pass
    // through the box's own key handling, as a user's typing would.
    static void yaz(QLineEdit* e, const QString& metin)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, metin);
    }

private slots:
    void initTestCase()
    {
        m_home.createDatabase();
        db::ConnectParams p = m_home.params();
        p.kasa = QStringLiteral("KASA 1");
        m_dm.openDatabase(p);
    }

    void cashInAndOutThroughTheDialog_data()
    {
        QTest::addColumn<bool>("giris");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<qint64>("kurus");
        // A comma and a point are both read as the decimal separator: 150,5 gives 15050 kuruş and
        // 20.25 gives 2025. A kuruş of 0 marks a row that must be refused, and "*" accepts any
        // message text.
        QTest::newRow("giriş virgül") << true << "150,5"
                                      << "ACILIS" << QString() << qint64(15050);
        QTest::newRow("çıkış nokta") << false << "20.25"
                                     << "BANKA" << QString() << qint64(2025);
        // A blank description is refused with this exact message.
        QTest::newRow("açıklama yok") << true << "10"
                                      << "  " << QStringLiteral("Lütfen bir açıklama giriniz..") << qint64(0);
        QTest::newRow("eksi") << false << "-5"
                              << "X" << QString("*") << qint64(0);
    }
    void cashInAndOutThroughTheDialog()
    {
        QFETCH(bool, giris);
        QFETCH(QString, tutar);
        QFETCH(QString, aciklama);
        QFETCH(QString, mesaj);
        QFETCH(qint64, kurus);
        MesajKaydi kayit;
        // Taken before saving so that a refused row can be shown to have written nothing.
        const int once = sayi(m_dm.connection(), QStringLiteral("KASA_HAREKET"));
        TKasaHareketForm f(m_dm, QStringLiteral("0"));
        (giris ? f.GirisRb : f.CikisRb)->setChecked(true);
        QCOMPARE(f.windowTitle(),
                 giris ? QStringLiteral("Kasaya Para Girişi") : QStringLiteral("Kasadan Para Çıkışı"));
        yaz(f.TutarEd, tutar);
        yaz(f.AciklamaEd, aciklama);
        QTest::mouseClick(f.KaydetBtn, Qt::LeftButton);
        // A refusal shows exactly one message and adds no row.
        if (kurus == 0) {
            QCOMPARE(kayit.sayi(), 1);
            if (mesaj != QLatin1String("*")) QCOMPARE(kayit.sonMetin(), mesaj);
            QCOMPARE(sayi(m_dm.connection(), QStringLiteral("KASA_HAREKET")), once);
            return;
        }
        QCOMPARE(kayit.sayi(), 0);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // The newest row by id is the one just saved; its till and cashier name come from the
        // connection and the cashier id "0".
        const db::ResultSet rs = m_dm.connection().query(QStringLiteral(
            "SELECT FIRST 1 YON, TUTAR, KASA, KASIYER_ADI FROM KASA_HAREKET ORDER BY KASA_HAREKET_ID DESC"));
        QCOMPARE(rs.first(QStringLiteral("YON")).toString(),
                 giris ? QStringLiteral("G") : QStringLiteral("C"));
        QCOMPARE(Money::fromVariant(rs.first(QStringLiteral("TUTAR"))), Money::fromKurus(kurus));
        QCOMPARE(rs.first(QStringLiteral("KASA")).toString(), QStringLiteral("KASA 1"));
        QCOMPARE(rs.first(QStringLiteral("KASIYER_ADI")).toString(), QStringLiteral("YÖNETİCİ"));
    }

    void refusedCounts_data()
    {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("metin");
        // Boxes are found by object name; KupurEd10000 is the 100 TL denomination, its value
        // written in kuruş.
        QTest::newRow("eksi sayım") << "SayilanEd"
                                    << "-10";
        QTest::newRow("eksi kupür") << "KupurEd10000"
                                    << "-1";
        QTest::newRow("bozuk sayı") << "BirakilanEd"
                                    << "1.234.5";
    }
    void refusedCounts()
    {
        QFETCH(QString, kutu);
        QFETCH(QString, metin);
        MesajKaydi kayit;
        GunSonu g(m_dm.connection(), QStringLiteral("KASA 1"));
        const int once = g.sonZNo();
        // The fourth argument false opens the form without the right to see the expected figure;
        // expectedShownWithItsRight passes true.
        TZRaporForm f(m_dm, QStringLiteral("KASA 1"), QStringLiteral("0"), false, yazdirici());
        f.show();
        yaz(f.findChild<SayiKutusu*>(kutu), metin);
        QTest::mouseClick(f.ZAlBtn, Qt::LeftButton);
        // A refused count leaves the form without a Z, shows one message and keeps the Z number.
        QVERIFY(!f.alindi());
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(g.sonZNo(), once);
    }

    void blindCountByDenomination()
    {
        SatisKaydi s(m_dm.connection());
        const qint64 urun = urunEkle(m_dm.connection(), 100);
        SatisKaydi::Satis satis;
        satis.satirlar = {satir(urun, 3, 10)};
        // A sale of 3 x 10 whose total is set to match its line, so the close has something to
        // report.
        satis.genelToplam = 30;
        s.kaydet(satis);
        GunSonu g(m_dm.connection(), QStringLiteral("KASA 1"));
        // Worked out before the form opens, so the Z's expected figure can be compared with it.
        const Money beklenen = g.x().beklenen();

        MesajKaydi kayit;
        TZRaporForm f(m_dm, QStringLiteral("KASA 1"), QStringLiteral("0"), false, yazdirici());
        f.show();
        // Blind: nothing of the expected figure is on the window.
        QVERIFY(!f.BeklenenLbl->isVisible());
        for (QLabel* l : f.findChildren<QLabel*>())
            QVERIFY(!l->isVisible() || !l->text().contains(QStringLiteral("Beklenen")));
        // 1 x 100 TL, 2 x 20 TL, 3 x 50 Kr: 141,50; 100 left in the drawer.
        yaz(f.findChild<SayiKutusu*>(QStringLiteral("KupurEd10000")), QStringLiteral("1"));
        yaz(f.findChild<SayiKutusu*>(QStringLiteral("KupurEd2000")), QStringLiteral("2"));
        yaz(f.findChild<SayiKutusu*>(QStringLiteral("KupurEd50")), QStringLiteral("3"));
        // The counted amount is filled in from the denominations: 100 + 2 x 20 + 3 x 0,50 =
        // 141,50.
        QCOMPARE(f.SayilanEd->deger().value_or(-1), 141.5);
        yaz(f.BirakilanEd, QStringLiteral("100"));
        QTest::mouseClick(f.ZAlBtn, Qt::LeftButton);
        QVERIFY(f.alindi());
        QCOMPARE(kayit.sayi(), 1); // the one question
        const GunSonu::Rapor& r = f.sonuc().rapor;
        QCOMPARE(r.sayilan, Money::fromKurus(14150));
        QCOMPARE(r.birakilan, Money::fromKurus(10000));
        QCOMPARE(r.beklenen(), beklenen);
        // After the Z the report, with its expected figure, is shown; only the count before it was
        // blind.
        QVERIFY(f.RaporEd->isVisible());
        QVERIFY(f.RaporEd->toPlainText().contains(QStringLiteral("Beklenen nakit")));
        QVERIFY(f.RaporEd->toPlainText().contains(QStringLiteral("3 x 50 Kr")));
        QTest::mouseClick(f.YazdirBtn, Qt::LeftButton);
        QCOMPARE(m_yazilan, 1);

        // The list shows it and reprints it as stored.
        TZListeForm liste(m_dm, yazdirici());
        QVERIFY(liste.Liste->rowCount() >= 1);
        // The list selects the Z just taken.
        QCOMPARE(liste.secilen().zNo, r.zNo);
        QCOMPARE(GunSonu::metin(liste.secilen()), GunSonu::metin(GunSonu::baski(r)));
        QTest::mouseClick(liste.YazdirBtn, Qt::LeftButton);
        QCOMPARE(m_yazilan, 2);
    }

    void storedZOnPageAndThermalPrinter_data()
    {
        QTest::addColumn<bool>("termal");
        QTest::newRow("sayfa") << false;
        QTest::newRow("termal") << true;
    }
    void storedZOnPageAndThermalPrinter()
    {
        QFETCH(bool, termal);
        // Uses the first Z of the list, which the checks below expect to be the one from
        // blindCountByDenomination (141,50 with 3 x 50 Kr).
        const QList<GunSonu::ZOzeti> liste = GunSonu::zListesi(m_dm.connection());
        QVERIFY(!liste.isEmpty());
        const GunSonu::Baski b = GunSonu::kayitliZ(m_dm.connection(), liste.first().zId);
        QFile html(QStringLiteral(MELTANA_RAPORLAR "/ZRapor.html"));
        QFile txt(QStringLiteral(MELTANA_RAPORLAR "/ZRapor.txt"));
        QVERIFY(html.open(QIODevice::ReadOnly) && txt.open(QIODevice::ReadOnly));
        Rapor rapor;
        rapor.setSablon(QString::fromUtf8(html.readAll()), QStringLiteral("ZRapor.html"));
        rapor.veri() = ZRaporYazici::veri(b, QStringLiteral("ÇAĞLAYAN MARKET"));
        QVERIFY2(rapor.hazirlaSessiz(), qPrintable(rapor.hata()));
        QString yazi;
        if (termal) {
            const TermalYazici y = TermalYazici::coz(QStringLiteral("escpos:127.0.0.1:9100"));
            // The ESC/POS bytes are decoded back to text, so the page and the thermal output are
            // checked against the same strings.
            const TermalFis::Baytlar bytes =
                TermalFis::hazirla(y, QString::fromUtf8(txt.readAll()), rapor, false);
            QVERIFY2(bytes.hata.isEmpty(), qPrintable(bytes.hata));
            yazi = TermalTest::metin(bytes.veri);
        } else {
            yazi = rapor.belge()->toPlainText();
        }
        for (const QString& beklenen : {QStringLiteral("GÜN SONU (Z)"), QStringLiteral("ÇAĞLAYAN MARKET"),
                                        QStringLiteral("Sayılan nakit"), QStringLiteral("141,50"),
                                        QStringLiteral("3 x 50 Kr"), QStringLiteral("Z NO : %1").arg(b.zNo)})
            QVERIFY2(yazi.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n") + yazi));
    }

    void expectedShownWithItsRight()
    {
        // With the right given, the expected figure is shown beside the count.
        TZRaporForm f(m_dm, QStringLiteral("KASA 1"), QStringLiteral("0"), true, yazdirici());
        f.show();
        QVERIFY(f.BeklenenLbl->isVisible());
        QVERIFY(f.BeklenenLbl->text().startsWith(QStringLiteral("Beklenen nakit: ")));
    }
};

// QTEST_MAIN, not the GUI-less form, because these tests create and click widgets.
QTEST_MAIN(TstGunSonuEkrani)
#include "tst_gunsonuekrani.moc"
