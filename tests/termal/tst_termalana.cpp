// A cashier at the main window with a thermal printer set in the settings
// (a socat listener standing in for it): barcodes typed into the barcode
// line, F9 and F6 pressed; the captured bytes decode to the receipt with its
// Turkish letters, and the drawer pulse comes with the cash sale only.
// MELTANA_EKRAN=<folder> also saves a picture of the window.
#include "../checkout/CheckoutTest.h"
#include "TermalTest.h"
#include "TestHome.h"
#include "app/AnaUnit.h"
#include "app/AyarUnit.h"
#include "checkout/BolumTanUnit.h"
#include "data/DmUnit.h"
#include "print/TermalYazici.h"
#include "sales/SatisEkrani.h"
#include "ui/MesajKaydi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace CheckoutTest;

namespace {

// The drawer pulse bytes that the cash sale's output must contain and the card sale's must lack.
// The length 5 is given explicitly because the literal holds a zero byte, which would otherwise
// end it early.
const QByteArray kCekmece("\x1bp\x00\x19\xfa", 5);

} // namespace

class TstTermalAna : public QObject
{
    Q_OBJECT
    TestHome m_home;
    // Holds the capture file that the socat listener writes what it receives into.
    QTemporaryDir m_dir;
    // Opened in the first test and reused by the second, whose department form is built on it.
    TDM m_dm;

private slots:
    void cashierSellsOnThermalPrinter()
    {
        if (TermalTest::socat().isEmpty()) QSKIP("socat is not installed");
        TermalTest::sablonlariKopyala();
        m_home.createDatabase(QStringLiteral("YÖNETİCİ"), QStringLiteral("1"));
        m_dm.openDatabase(m_home.params());
        const qint64 cay =
            urunEkle(m_dm.connection(), 50, QStringLiteral("ÇAYKUR FİLİZ ÇAYI 500 G"), 92.5, 70, 20);
        const qint64 lokum =
            urunEkle(m_dm.connection(), 50, QStringLiteral("GÜLLÜ LOKUM ŞEKERSİZ ığüşöç"), 45, 30, 1);

        const quint16 port = TermalTest::bosPort();
        TermalTest::SocatYazici yazici(port, m_dir.filePath(QStringLiteral("yazici.bin")));
        QVERIFY(yazici.calisiyor());
        const QString ad = QStringLiteral("escpos:127.0.0.1:%1").arg(port);
        TermalYazici y = TermalYazici::coz(ad);
        // The drawer is turned on in the saved printer definition, so a sale made with it can send
        // the pulse.
        y.cekmece = true;
        QVERIFY(y.kaydet());
        // Points the till's printer setting at the same listener address that was just saved as a
        // thermal printer.
        m_home.writeFile(QStringLiteral("IniFile/Ayarlar.ini"),
                         QStringLiteral("[AYAR]\nONIZLEME=0\nOTOYAZ=1\nPARAUSTU=0\nBOLUM=0\nYAZICI=%1\n")
                             .arg(ad)
                             .toUtf8());
        m_home.writeFile(QStringLiteral("IniFile/Firma.ini"), "[FIRMA]\nADI=ÖZGÜR ŞAHİN GIDA\n");

        Session s;
        s.cashierId = QStringLiteral("0");
        s.cashierName = QStringLiteral("YÖNETİCİ");
        s.machineRole = QStringLiteral("Ana Makine");
        s.loggedIn = true;
        TAnaForm w(m_dm, s);
        w.resize(1024, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* barkod = w.findChild<QLineEdit*>(QStringLiteral("BarkodEd"));
        QVERIFY(barkod);
        const auto okut = [&](qint64 id) {
            barkod->setFocus();
            // Types 8690000000000 plus the product id, so id 3 becomes 8690000000003, then Return
            // adds the item to the sale.
            QTest::keyClicks(barkod, QString::number(8690000000000LL + id));
            QTest::keyClick(barkod, Qt::Key_Return);
        };
        MesajKaydi kayit;

        okut(cay);
        okut(lokum);
        okut(lokum);
        if (qEnvironmentVariableIsSet("MELTANA_EKRAN"))
            w.grab().save(qEnvironmentVariable("MELTANA_EKRAN") + QStringLiteral("/satis.png"));
        // F9 is expected to end the sale, print it and pulse the drawer, with no further input.
        QTest::keyClick(barkod, Qt::Key_F9);
        QByteArray b = yazici.alinan();
        // No message was logged during the sale, so the print went through without an error
        // dialog.
        QCOMPARE(kayit.sayi(), 0);
        // The pulse must sit at offset 5, near the very start of the output, and not merely appear
        // somewhere in it.
        QCOMPARE(b.indexOf(kCekmece), 5);
        QString yazi = TermalTest::metin(b);
        for (const QString& parca :
             {QStringLiteral("ÖZGÜR ŞAHİN GIDA"), QStringLiteral("ÇAYKUR FİLİZ ÇAYI 500 G"),
              QStringLiteral("GÜLLÜ LOKUM ŞEKERSİZ ığüşöç"), QStringLiteral("2 X 45,00"),
              QStringLiteral("*182,50"), QStringLiteral("KASİYER : YÖNETİCİ")})
            QVERIFY2(yazi.contains(parca), qPrintable(parca + QStringLiteral("\n") + yazi));
        // The barcode line is emptied once the sale is finished.
        QVERIFY(barkod->text().isEmpty());

        // Drops the first receipt, so the checks below see only the card sale's bytes.
        yazici.temizle();
        okut(lokum);
        QTest::keyClick(barkod, Qt::Key_F6);
        b = yazici.alinan();
        QVERIFY(TermalTest::metin(b).contains(QStringLiteral("GÜLLÜ LOKUM ŞEKERSİZ ığüşöç")));
        QVERIFY(!b.contains(kCekmece));
        // Each of the two completed sales adds one row to SATIS.
        QCOMPARE(sayi(m_dm.connection(), QStringLiteral("SATIS")), 2LL);
        if (qEnvironmentVariableIsSet("MELTANA_EKRAN")) {
            QFile f(qEnvironmentVariable("MELTANA_EKRAN") + QStringLiteral("/fis.txt"));
            if (f.open(QIODevice::WriteOnly)) f.write(yazi.toUtf8());
        }
        // Rejects every modal dialog and answers no to the backup question, so closing the window
        // never blocks the test.
        w.setModalRunner([](QDialog*) { return int(QDialog::Rejected); });
        kayit.setVarsayilanCevap(false); // no backup at close
        w.close();
    }

    // Both places where printers are chosen list this till's thermal
    // printers and offer the button that defines one.
    void settingsScreensOfferThermalPrinters()
    {
        const QStringList termal = TermalYazici::tanimlilar();
        // QtTest runs slots in the order they are declared, so exactly one thermal printer exists
        // here: the one saved by the previous test.
        QCOMPARE(termal.size(), 1);
        TAyarForm a;
        QVERIFY(a.YaziciCb->findText(termal.first()) >= 0);
        // Preselected because the previous test wrote this printer into the settings file.
        QCOMPARE(a.YaziciCb->currentText(), termal.first());
        QVERIFY(a.findChild<QPushButton*>(QStringLiteral("TermalYaziciBtn")));
        TBolumTanForm b(m_dm);
        QVERIFY(b.YaziciCb->findText(termal.first()) >= 0);
        QVERIFY(b.findChild<QPushButton*>(QStringLiteral("TermalYaziciBtn")));
        if (qEnvironmentVariableIsSet("MELTANA_EKRAN")) {
            a.show();
            b.show();
            QTest::qWait(50);
            a.grab().save(qEnvironmentVariable("MELTANA_EKRAN") + QStringLiteral("/ayar.png"));
            b.grab().save(qEnvironmentVariable("MELTANA_EKRAN") + QStringLiteral("/bolum.png"));
        }
    }
};

QTEST_MAIN(TstTermalAna)
#include "tst_termalana.moc"
