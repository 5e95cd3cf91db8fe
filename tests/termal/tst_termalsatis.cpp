// Receipts of real sales on a thermal printer: the checkout panel over the
// sales window's centre and an embedded database, the receipt printed by the
// payment actions through the settings, a socat listener standing in for the
// printer. The drawer opens on cash only; a printer that cannot be reached
// costs the cashier a message, never the sale; a recalled sale prints again.
#include "../checkout/CheckoutTest.h"
#include "TermalTest.h"
#include "TestHome.h"
#include "checkout/OdemePaneli.h"
#include "checkout/ParcaUnit.h"
#include "data/DmUnit.h"
#include "print/FisYazici.h"
#include "print/MetinOnizleme.h"
#include "print/RaporTasarimci.h"
#include "print/TermalFis.h"
#include "print/TermalYazici.h"
#include "print/TermalYaziciUnit.h"
#include "sales/SatisEkrani.h"
#include "ui/MesajKaydi.h"
#include "ui/SayiKutusu.h"
#include "ui/Yetki.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace CheckoutTest;

namespace {

const QByteArray kCekmece("\x1bp\x00\x19\xfa", 5);

void modalda(const std::function<void(QWidget*)>& islem)
{
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, islem] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            t->stop();
            t->deleteLater();
            islem(w);
        }
    });
    t->start(10);
}

} // namespace

class TstTermalSatis : public QObject
{
    Q_OBJECT
    TestHome m_home;
    QTemporaryDir m_dir;
    TDM m_dm;
    std::unique_ptr<Yetki> m_yetki;
    std::unique_ptr<SatisEkrani> m_ekran;
    std::unique_ptr<OdemePaneli> m_panel;
    std::unique_ptr<TermalTest::SocatYazici> m_yazici;
    SalesSettings m_ayarlar;
    QString m_ad;
    qint64 m_cay = 0, m_sut = 0;
    QString m_bolum; // the department the chooser answers with

    db::Connection& c() { return m_dm.connection(); }
    qlonglong satislar() { return sayi(c(), QStringLiteral("SATIS")); }

    void ayarla(const QString& yazici, bool otoYaz = true)
    {
        m_ayarlar = SalesSettings();
        m_ayarlar.paraUstu = false;
        m_ayarlar.onizleme = false;
        m_ayarlar.otoYaz = otoYaz;
        m_ayarlar.yazici = yazici;
        m_ekran->ayarlariUygula(m_ayarlar);
    }

    void sat()
    {
        m_ekran->barkodGir(QString::number(8690000000000LL + m_cay));
        m_ekran->barkodGir(QString::number(8690000000000LL + m_sut));
    }

private slots:
    void initTestCase()
    {
        if (TermalTest::socat().isEmpty()) QSKIP("socat is not installed");
        TermalTest::sablonlariKopyala();
        m_home.createDatabase();
        m_dm.openDatabase(m_home.params());
        m_cay = urunEkle(c(), 100, QStringLiteral("ÇAYKUR RİZE ÇAYI İNCE ŞIK"), 150.25, 100, 20);
        m_sut = urunEkle(c(), 100, QStringLiteral("ığdır SÜT ŞİŞE ğüşöç"), 20, 15, 1);
        m_yetki = std::make_unique<Yetki>(m_dm);
        m_yetki->yukle(QStringLiteral("0"));
        const quint16 port = TermalTest::bosPort();
        m_yazici =
            std::make_unique<TermalTest::SocatYazici>(port, m_dir.filePath(QStringLiteral("yazici.bin")));
        QVERIFY(m_yazici->calisiyor());
        m_ad = QStringLiteral("escpos:127.0.0.1:%1").arg(port);
        TermalYazici y = TermalYazici::coz(m_ad);
        y.cekmece = true;
        QVERIFY(y.kaydet());
    }

    void init()
    {
        m_yazici->temizle();
        m_ekran = std::make_unique<SatisEkrani>(m_dm, *m_yetki);
        m_panel = std::make_unique<OdemePaneli>(m_dm, *m_ekran, *m_yetki);
        m_panel->setYazdirici([this](const FisBilgisi& f) {
            return FisYazici::yazdir(m_panel.get(), m_dm, m_ayarlar, f, [this](QWidget*) { return m_bolum; });
        });
        m_panel->setCekmeceAcici([this] { TermalFis::cekmeceAc(m_ayarlar.yazici); });
        ayarla(m_ad);
        m_panel->satisNoAl();
    }

    void cleanup()
    {
        m_panel.reset();
        m_ekran.reset();
    }

    void cashSaleOpensTheDrawer()
    {
        const qlonglong once = satislar();
        sat();
        m_panel->KapatBtn->click();
        QCOMPARE(satislar(), once + 1);
        const QByteArray b = m_yazici->alinan();
        QCOMPARE(b.indexOf(kCekmece), 5);
        QCOMPARE(b.count(kCekmece), 1);
        const QString yazi = TermalTest::metin(b);
        QVERIFY2(yazi.contains(QStringLiteral("ÇAYKUR RİZE ÇAYI İNCE ŞIK")), qPrintable(yazi));
        QVERIFY(yazi.contains(QStringLiteral("ığdır SÜT ŞİŞE ğüşöç")));
        QVERIFY(yazi.contains(QStringLiteral("*170,25")));
        QVERIFY(yazi.contains(QStringLiteral("Muhtelif Müşteri")));
    }

    void cardSaleKeepsTheDrawerShut()
    {
        sat();
        m_panel->KartliBtn->click();
        const QByteArray b = m_yazici->alinan();
        QVERIFY(b.contains("\x1bt\x0d"));
        QVERIFY(!b.contains(kCekmece));
    }

    void splitSaleWithCashPartOpensTheDrawer()
    {
        sat();
        modalda([](QWidget* w) {
            auto* f = qobject_cast<TParcaForm*>(w);
            QVERIFY(f);
            f->NakitEd->setText(QStringLiteral("70,25"));
            f->KartEd->setText(QStringLiteral("100"));
            f->TamamBtn->click();
        });
        m_panel->AdvSmoothButton8->click();
        QVERIFY(m_yazici->alinan().contains(kCekmece));
    }

    // Receipts not printed at the sale: a cash sale still opens the drawer,
    // with nothing else sent.
    void noAutomaticReceiptStillOpensTheDrawer()
    {
        ayarla(m_ad, false);
        sat();
        m_panel->KapatBtn->click();
        QCOMPARE(m_yazici->alinan(kCekmece), QByteArray("\x1b@") + kCekmece);
        m_yazici->temizle();
        sat();
        m_panel->KartliBtn->click();
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("yazici.bin"))));
    }

    // The printer cannot be reached: the cashier is told within the bound,
    // the sale is stored, and the recalled sale prints later without
    // opening the drawer and with no tendered amount.
    void unreachablePrinterKeepsTheSaleAndReprints()
    {
        ayarla(QStringLiteral("escpos:127.0.0.1:%1").arg(TermalTest::bosPort()));
        MesajKaydi kayit;
        const qlonglong once = satislar();
        QSignalSpy kaydedildi(m_panel.get(), &OdemePaneli::satisKaydedildi);
        sat();
        QElapsedTimer t;
        t.start();
        m_panel->KapatBtn->click();
        QVERIFY(t.elapsed() < 5500);
        QCOMPARE(satislar(), once + 1);
        QCOMPARE(kayit.sayi(), 1);
        QVERIFY2(kayit.sonMetin().contains(QStringLiteral("fiş yazdırılamadı")),
                 qPrintable(kayit.sonMetin()));
        QCOMPARE(kaydedildi.size(), 1);

        ayarla(m_ad);
        QVERIFY(m_panel->geriCagir(kaydedildi[0][0].toLongLong()));
        QVERIFY(m_panel->fisYazdir());
        const QByteArray b = m_yazici->alinan();
        QVERIFY(!b.contains(kCekmece));
        const QString yazi = TermalTest::metin(b);
        QVERIFY(yazi.contains(QStringLiteral("ÇAYKUR RİZE ÇAYI İNCE ŞIK")));
        QVERIFY(yazi.contains(QStringLiteral("*0,00")));
    }

    // A department with a thermal and an unreachable thermal printer: one
    // receipt comes out, the other printer is named in the message.
    void departmentPrinters()
    {
        c().execute(QStringLiteral("INSERT INTO BOLUM (BOLUM_ID, BOLUM_ADI) VALUES (1, 'MUTFAK')"));
        const QString kapali = QStringLiteral("escpos:127.0.0.1:%1").arg(TermalTest::bosPort());
        c().execute(
            QStringLiteral("INSERT INTO BOLUM_YAZICI (BOLUM_YAZICI_ID, BOLUM_ID, YAZICI) VALUES (1, 1, ?)"),
            {m_ad});
        c().execute(
            QStringLiteral("INSERT INTO BOLUM_YAZICI (BOLUM_YAZICI_ID, BOLUM_ID, YAZICI) VALUES (2, 1, ?)"),
            {kapali});
        m_ayarlar.bolum = true;
        m_ekran->ayarlariUygula(m_ayarlar);
        m_bolum = QStringLiteral("MUTFAK");
        MesajKaydi kayit;
        sat();
        m_panel->KapatBtn->click();
        QVERIFY(TermalTest::metin(m_yazici->alinan()).contains(QStringLiteral("ığdır SÜT ŞİŞE ğüşöç")));
        QCOMPARE(kayit.sayi(), 1);
        QVERIFY(kayit.sonMetin().contains(kapali));
    }

    // Departments with the drawer on the till's own printer (YAZICI) and a
    // department printer without one: a cash sale's receipt goes to the
    // department, the drawer opens on YAZICI; a card sale opens nothing; a
    // cash sale whose department chooser is closed still opens the drawer.
    void departmentPrinterBesideTheDrawerPrinter()
    {
        c().execute(QStringLiteral("DELETE FROM BOLUM_YAZICI"));
        c().execute(QStringLiteral("DELETE FROM BOLUM"));
        c().execute(QStringLiteral("INSERT INTO BOLUM (BOLUM_ID, BOLUM_ADI) VALUES (2, 'KASAP')"));
        const quint16 port = TermalTest::bosPort();
        TermalTest::SocatYazici bolumYazicisi(port, m_dir.filePath(QStringLiteral("kasap.bin")));
        QVERIFY(bolumYazicisi.calisiyor());
        const QString kasap = QStringLiteral("escpos:127.0.0.1:%1").arg(port);
        c().execute(
            QStringLiteral("INSERT INTO BOLUM_YAZICI (BOLUM_YAZICI_ID, BOLUM_ID, YAZICI) VALUES (3, 2, ?)"),
            {kasap});
        m_ayarlar.bolum = true;
        m_ekran->ayarlariUygula(m_ayarlar);
        m_bolum = QStringLiteral("KASAP");
        MesajKaydi kayit;

        sat();
        m_panel->KapatBtn->click();
        const QByteArray fis = bolumYazicisi.alinan();
        QVERIFY(TermalTest::metin(fis).contains(QStringLiteral("ığdır SÜT ŞİŞE ğüşöç")));
        QVERIFY(!fis.contains(kCekmece));
        QCOMPARE(m_yazici->alinan(kCekmece), QByteArray("\x1b@") + kCekmece);
        QCOMPARE(kayit.sayi(), 0);

        m_yazici->temizle();
        bolumYazicisi.temizle();
        sat();
        m_panel->KartliBtn->click();
        QVERIFY(bolumYazicisi.alinan().endsWith(QByteArray("\x1d"
                                                           "VB\x00",
                                                           4)));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("yazici.bin"))));

        m_bolum.clear(); // the chooser closed without a choice
        sat();
        m_panel->KapatBtn->click();
        QCOMPARE(m_yazici->alinan(kCekmece), QByteArray("\x1b@") + kCekmece);
        m_ayarlar.bolum = false;
    }

    // The designer fits the screen it opens on (a till's may be 1024x768).
    void designerFitsTheScreen()
    {
        const QString yol = TermalFis::metinSablonuYolu();
        RaporTasarimci t(yol, TermalTest::turkceFis().raporVerisi(2));
        const QSize ekran = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(t.width() <= ekran.width() && t.height() <= ekran.height(),
                 qPrintable(QStringLiteral("%1x%2 > %3x%4")
                                .arg(t.width())
                                .arg(t.height())
                                .arg(ekran.width())
                                .arg(ekran.height())));
        if (qEnvironmentVariableIsSet("MELTANA_EKRAN")) {
            t.show();
            QTest::qWait(300);
            QProcess::execute(QStringLiteral("import"),
                              {QStringLiteral("-window"), QStringLiteral("root"),
                               qEnvironmentVariable("MELTANA_EKRAN") + QStringLiteral("/tasarimci-ekran.png")});
        }
        MesajKaydi kayit(false);
        t.reject();
    }

    // The designer shows the text template as the printer lays it out, at
    // the paper's width, and says where a template error is.
    void textTemplateDesigner()
    {
        const QString yol = TermalFis::metinSablonuYolu();
        QVERIFY(!yol.isEmpty());
        FisBilgisi f = TermalTest::turkceFis();
        RaporTasarimci t(yol, f.raporVerisi(2));
        QVERIFY(t.MetinOnizlemeW);
        QVERIFY(!t.OnizlemeW);
        QCOMPARE(t.DurumLbl->text(), QStringLiteral("Şablon hatasız."));
        QCOMPARE(t.MetinOnizlemeW->resim().width(), 576);
        t.MetinOnizlemeW->setKolon(32);
        QCOMPARE(t.MetinOnizlemeW->resim().width(), 384);
        const int yukseklik = t.MetinOnizlemeW->resim().height();
        t.KaynakEd->appendPlainText(QStringLiteral("EK SATIR"));
        t.yenile();
        QVERIFY(t.MetinOnizlemeW->resim().height() > yukseklik);
        if (qEnvironmentVariableIsSet("MELTANA_EKRAN")) {
            t.resize(1000, 700);
            t.show();
            QTest::qWait(100);
            t.grab().save(qEnvironmentVariable("MELTANA_EKRAN") + QStringLiteral("/tasarimci.png"));
        }
        t.KaynakEd->appendPlainText(QStringLiteral("{{#SatisLis}}"));
        t.yenile();
        QVERIFY2(t.DurumLbl->text().contains(QStringLiteral("SatFis.txt")), qPrintable(t.DurumLbl->text()));
        MesajKaydi kayit(false); // closing without saving
        t.reject();
    }

    // The printer screen keeps the settings under the name it builds, and
    // refuses an address that cannot be used.
    void printerScreen()
    {
        TTermalYaziciForm f;
        if (qEnvironmentVariableIsSet("MELTANA_EKRAN"))
            f.grab().save(qEnvironmentVariable("MELTANA_EKRAN") + QStringLiteral("/termalyazici.png"));
        MesajKaydi kayit;
        f.BaglantiCb->setCurrentIndex(1);
        f.AdresEd->setText(QStringLiteral("192.168.1.50 9100"));
        QVERIFY(!f.kaydet());
        QCOMPARE(kayit.sayi(), 1);
        f.AdresEd->setText(QStringLiteral("192.168.1.50:9101"));
        f.KolonCb->setCurrentIndex(0);
        f.KodSayfasiCb->setCurrentIndex(1);
        f.KodEd->setValue(61);
        f.CekmeceCb->setChecked(true);
        QVERIFY(f.kaydet());
        QCOMPARE(f.kaydedilenAd(), QStringLiteral("escpos:192.168.1.50:9101"));
        const TermalYazici y = TermalYazici::oku(f.kaydedilenAd());
        QCOMPARE(y.kolon, 32);
        QCOMPARE(y.nokta, 384);
        QCOMPARE(y.kodSayfasi, 61);
        QVERIFY(y.cekmece);
        QVERIFY(!y.resim);
        // Opened again, it shows what was kept.
        TTermalYaziciForm g(f.kaydedilenAd());
        QCOMPARE(g.AdresEd->text(), QStringLiteral("192.168.1.50:9101"));
        QCOMPARE(g.KodEd->value(), 61);
        QVERIFY(g.CekmeceCb->isChecked());
    }
};

QTEST_MAIN(TstTermalSatis)
#include "tst_termalsatis.moc"
