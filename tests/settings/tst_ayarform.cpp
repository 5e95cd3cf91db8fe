/*
 * Exercises the settings dialog TAyarForm inside a throwaway program folder that SettingsHome
 * creates before each test and removes after it. Each test may first seed IniFile/Ayarlar.ini with
 * exact bytes. It then builds the dialog, drives it with clicks or keys, and checks both the
 * widgets and the exact bytes written back, reading the saved values again through
 * SalesSettings::load. Only the Tamam button or F2 writes the file; Escape, Enter and a plain
 * close leave it untouched. A failed write raises one warning, recorded through MesajKaydi, and
 * the dialog stays open.
 */
#include "SettingsHome.h"

#include "app/AyarUnit.h"
#include "core/IniFile.h"
#include "core/SettingsSales.h"
#include "ui/MesajKaydi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

class TestAyarForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsHome> m_home;

    // Full path of the settings file under the current test's folder; only usable between init and
    // cleanup, because m_home is null outside them.
    QString ayarlar() const { return m_home->iniDir() + QStringLiteral("/Ayarlar.ini"); }

private slots:
    // A new SettingsHome per test points MELTANA_HOME at an empty temporary folder, so no test
    // sees another's Ayarlar.ini; cleanup destroys it, which unsets the variable and deletes the
    // folder.
    void init() { m_home = std::make_unique<SettingsHome>(); }
    void cleanup() { m_home.reset(); }

    void looksAsDescribed()
    {
        TAyarForm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Ayarlar - Sabit Tanımlar"));
        QStringList labels;
        for (QLabel* l : f.findChildren<QLabel*>())
            labels << l->text();
        // Labels are compared as whole texts, so the leading space on most captions is part of
        // what is checked.
        for (const char* text :
             {"Sabit Tanımlar", " Kuruş Hane Sayısı", " Terazi Com Port No", " Adetli Barkod Kodu",
              " Para Üstü Ekranı", " Otomatik Yazıdırma", " Varsayılan Yazıcı", " Yazdırırken Önizleme",
              " Aynı ürün farklı satır", " Yazdırırken Bölüm Seç"})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        // Kuruş digits are limited to 2..4 and port numbers to 1..15; oddValuesShownWithinRange
        // depends on these limits to clamp stored values.
        QCOMPARE(f.KurusEd->minimum(), 2);
        QCOMPARE(f.KurusEd->maximum(), 4);
        QCOMPARE(f.PortNoEd->minimum(), 1);
        QCOMPARE(f.PortNoEd->maximum(), 15);
        QCOMPARE(f.AdetCb->count(), 3);
        QCOMPARE(f.AdetCb->itemText(0), QStringLiteral("27"));
        QCOMPARE(f.AdetCb->itemText(2), QStringLiteral("29"));
        QVERIFY(!f.AdetCb->isEditable());
        QVERIFY(!f.YaziciCb->isEditable());
        // Every installed printer must be offered; the list may hold more entries, such as a
        // stored printer that is not installed here.
        const QStringList printers = QPrinterInfo::availablePrinterNames();
        for (const QString& p : printers)
            QVERIFY(f.YaziciCb->findText(p) >= 0);
        QCOMPARE(f.TamamBtn->text(), QStringLiteral("Tamam"));
        QCOMPARE(f.TamamBtn->toolTip(), QStringLiteral("F2 - Kaydet"));
        QCOMPARE(f.BolumTanimBtn->text(), QStringLiteral("Bölüm Tanımlama"));
        // The department button stays disabled until setBolumTanimlama supplies a handler.
        QVERIFY(!f.BolumTanimBtn->isEnabled());
    }

    // No Ayarlar.ini: AYRI is off in use, ticked on the screen, and 1 after "Tamam".
    void noFileScreenDefaultsThenTamam()
    {
        // With no file the loaded AYRI is false while the screen shows it ticked; the two defaults
        // differ, and saving makes the file match the screen.
        QVERIFY(!SalesSettings::load().ayri);
        TAyarForm f;
        QCOMPARE(f.KurusEd->value(), 2);
        QCOMPARE(f.PortNoEd->value(), 1);
        QCOMPARE(f.AdetCb->currentText(), QStringLiteral("29"));
        QVERIFY(f.ParaUstuCb->isChecked());
        QVERIFY(!f.OtoYazCb->isChecked());
        QCOMPARE(f.YaziciCb->currentText(), QString());
        QVERIFY(f.OnizlemeCb->isChecked());
        QVERIFY(f.AyriCb->isChecked());
        QVERIFY(f.BolumCb->isChecked());
        // Opening the dialog alone must not create the file.
        QVERIFY(!QFile::exists(ayarlar()));

        QTest::mouseClick(f.TamamBtn, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Keys go into a new [AYAR] section in this fixed order with LF endings, and YAZICI is
        // written even when empty.
        QCOMPARE(SettingsHome::readBytes(ayarlar()),
                 QByteArray(
                     "[AYAR]\nKURUS=2\nADET=29\nPARAUSTU=1\nOTOYAZ=0\nYAZICI=\nONIZLEME=1\nAYRI=1\nBOLUM=1\n"
                     "PORTNO=1\n"));
        QVERIFY(SalesSettings::load().ayri);
        QCOMPARE(SalesSettings::load().adet, QStringLiteral("29"));
    }

    void noAdetKey()
    {
        // KURUS but no ADET: load gives an empty adet, while the combo falls back to 29 and still
        // shows KURUS=3.
        m_home->putIni(QStringLiteral("Ayarlar.ini"), "[AYAR]\nKURUS=3\n");
        QCOMPARE(SalesSettings::load().adet, QString());
        TAyarForm f;
        QCOMPARE(f.AdetCb->currentText(), QStringLiteral("29"));
        QCOMPARE(f.KurusEd->value(), 3);
    }

    void oddValuesShownWithinRange()
    {
        // Out-of-range and non-numeric values with CRLF endings: KURUS=9 is clamped to the maximum
        // 4, PORTNO=0 to the minimum 1, ADET=x is not a listed code so 29 is shown, and AYRI=evet
        // leaves the box at its ticked default.
        m_home->putIni(QStringLiteral("Ayarlar.ini"),
                       "[AYAR]\r\nKURUS=9\r\nPORTNO=0\r\nADET=x\r\nAYRI=evet\r\n");
        TAyarForm f;
        QCOMPARE(f.KurusEd->value(), 4);
        QCOMPARE(f.PortNoEd->value(), 1);
        QCOMPARE(f.AdetCb->currentText(), QStringLiteral("29"));
        QVERIFY(f.AyriCb->isChecked());
    }

    void f2SavesEditedValues()
    {
        // Keys already in the file, including PORTYOLU which the dialog does not show, keep their
        // place; keys the file lacked are appended after them in the dialog's order.
        m_home->putIni(QStringLiteral("Ayarlar.ini"),
                       "[AYAR]\nPORTYOLU=/dev/ttyUSB0\nYAZICI=Depodaki Yazıcı\nOTOYAZ=1\n");
        TAyarForm f;
        // A printer that is not installed here stays selectable and is kept.
        QCOMPARE(f.YaziciCb->currentText(), QStringLiteral("Depodaki Yazıcı"));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.KurusEd->setFocus();
        // Selecting the text first makes the typed 3 replace the value instead of being appended
        // to it.
        f.KurusEd->selectAll();
        QTest::keyClicks(f.KurusEd, QStringLiteral("3"));
        f.PortNoEd->setValue(7);
        f.AdetCb->setCurrentIndex(f.AdetCb->findText(QStringLiteral("28")));
        // The click unticks ParaUstu and Space on the focused BolumCb unticks that box, giving
        // PARAUSTU=0 and BOLUM=0 below.
        QTest::mouseClick(f.ParaUstuCb, Qt::LeftButton);
        f.BolumCb->setFocus();
        QTest::keyClick(f.BolumCb, Qt::Key_Space);
        // F2 is sent to a child widget, so the shortcut has to work from anywhere in the dialog;
        // it saves, accepts and hides it.
        QTest::keyClick(f.KurusEd, Qt::Key_F2);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(
            SettingsHome::readBytes(ayarlar()),
            QByteArray("[AYAR]\nPORTYOLU=/dev/ttyUSB0\nYAZICI=Depodaki Yazıcı\nOTOYAZ=1\nKURUS=3\nADET=28\n"
                       "PARAUSTU=0\nONIZLEME=1\nAYRI=1\nBOLUM=0\nPORTNO=7\n"));
        const SalesSettings s = SalesSettings::load();
        QCOMPARE(s.kurus, 3);
        QCOMPARE(s.portNo, 7);
        // scalePort comes from the untouched PORTYOLU key, not from PORTNO=7.
        QCOMPARE(s.scalePort(), QStringLiteral("/dev/ttyUSB0"));
    }

    void closingOtherwiseWritesNothing()
    {
        TAyarForm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.KurusEd->setValue(4);
        // Escape rejects the dialog and the edited KURUS=4 is dropped.
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(ayarlar()));

        TAyarForm g;
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        QTest::keyClick(g.KurusEd, Qt::Key_Return); // Enter does not save
        // Closing without accepting writes nothing either.
        g.close();
        QVERIFY(!QFile::exists(ayarlar()));
    }

    void unwritableFileWarnsAndStays()
    {
        QDir().mkpath(ayarlar()); // a folder where the file should be
        // kayit collects the messages raised while it lives; exactly one warning with this title
        // and text start is expected, and the dialog must remain shown.
        MesajKaydi kayit;
        TAyarForm f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::mouseClick(f.TamamBtn, Qt::LeftButton);
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: UYARI ::."));
        QVERIFY(kayit.sonMetin().startsWith(QStringLiteral("Ayarlar Kaydedilemedi..")));
        QVERIFY(f.isVisible());
    }

    void departmentButtonOnceOffered()
    {
        TAyarForm f;
        QWidget* parentSeen = nullptr;
        // The handler receives the dialog as its parent; clicking the button calls it and writes
        // no settings.
        f.setBolumTanimlama([&](QWidget* parent) { parentSeen = parent; });
        QVERIFY(f.BolumTanimBtn->isEnabled());
        QTest::mouseClick(f.BolumTanimBtn, Qt::LeftButton);
        QCOMPARE(parentSeen, &f);
        QVERIFY(!QFile::exists(ayarlar()));
    }
};

QTEST_MAIN(TestAyarForm)
#include "tst_ayarform.moc"
