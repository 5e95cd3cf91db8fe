// "Web Sorgu Ayarları" against the MariaDB server on loopback started by the
// test script (MELTANA_TEST_MYSQL_*): the connection tried with the fields
// as typed, the password kept owner-only and never shown back, an empty
// password field keeping the stored one, only the changed settings written,
// and the Turkish answers for a wrong password, a closed port and no server.
#include "StokTestOrtami.h"

#include "core/IniFile.h"
#include "stock/WebAyarUnit.h"
#include "ui/MesajKaydi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTcpServer>
#include <QtTest>

class TstWebAyar : public QObject
{
    Q_OBJECT
    StokTestOrtami o;

    static QString ortam(const char* ad) { return qEnvironmentVariable(ad); }

    static QString ini(const QString& anahtar)
    {
        return IniFile::fromIniDir(QStringLiteral("Ayarlar.ini"))
            .readString(QStringLiteral("WEB SORGU"), anahtar, QStringLiteral("<yok>"));
    }

    static void doldur(TWebAyarForm& f, const QString& sifre)
    {
        f.SunucuEd->setText(ortam("MELTANA_TEST_MYSQL_HOST"));
        f.PortEd->setValue(qEnvironmentVariableIntValue("MELTANA_TEST_MYSQL_PORT"));
        f.KullaniciEd->setText(ortam("MELTANA_TEST_MYSQL_USER"));
        f.SifreEd->setText(sifre);
        f.VeritabaniEd->setText(ortam("MELTANA_TEST_MYSQL_DB"));
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("MELTANA_TEST_MYSQL_HOST"))
            QSKIP("MariaDB test sunucusu yok (MELTANA_TEST_MYSQL_HOST)");
    }

    void bosSunucu()
    {
        MesajKaydi kayit;
        TWebAyarForm f;
        QVERIFY(f.SunucuEd->text().isEmpty());
        QCOMPARE(f.VeritabaniEd->text(), QStringLiteral("stoklar"));
        QVERIFY(!f.dene());
        QCOMPARE(kayit.sonMetin(), QStringLiteral("Lütfen sunucu adresini giriniz.."));
        // Nothing typed, nothing written.
        f.kaydet();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(!QFile::exists(IniFile::pathInIniDir(QStringLiteral("Ayarlar.ini"))) ||
                ini(QStringLiteral("SUNUCU")) == QStringLiteral("<yok>"));
        QVERIFY(!QFile::exists(WebAyarlari::sifreDosyasi()));
    }

    void deneVeKaydet()
    {
        MesajKaydi kayit;
        TWebAyarForm f;
        doldur(f, ortam("MELTANA_TEST_MYSQL_PASSWORD"));
        QVERIFY(f.dene());
        QCOMPARE(f.SonucLbl->text(), QStringLiteral("Bağlantı başarılı."));
        QVERIFY(kayit.sonMetin().startsWith(QStringLiteral("Bağlantı başarılı.")));
        f.kaydet();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(ini(QStringLiteral("SUNUCU")), ortam("MELTANA_TEST_MYSQL_HOST"));
        QCOMPARE(ini(QStringLiteral("PORT")), ortam("MELTANA_TEST_MYSQL_PORT"));
        QCOMPARE(ini(QStringLiteral("KULLANICI")), ortam("MELTANA_TEST_MYSQL_USER"));
        QCOMPARE(ini(QStringLiteral("VERITABANI")), ortam("MELTANA_TEST_MYSQL_DB"));
        // The password only in its owner-only file, never in Ayarlar.ini.
        QFile s(WebAyarlari::sifreDosyasi());
        QVERIFY(s.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(s.readAll()), ortam("MELTANA_TEST_MYSQL_PASSWORD"));
        QCOMPARE(s.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile a(IniFile::pathInIniDir(QStringLiteral("Ayarlar.ini")));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QVERIFY(!a.readAll().contains(ortam("MELTANA_TEST_MYSQL_PASSWORD").toUtf8()));
    }

    // Opened again: the password is not shown, the empty field keeps it (the
    // connection still works), and a save writes only what was changed.
    void yalnizDegisenYazilir()
    {
        MesajKaydi kayit;
        TWebAyarForm f;
        QVERIFY(f.SifreEd->text().isEmpty());
        QCOMPARE(f.SifreEd->echoMode(), QLineEdit::Password);
        for (QLineEdit* e : f.findChildren<QLineEdit*>())
            QVERIFY(!e->text().contains(ortam("MELTANA_TEST_MYSQL_PASSWORD")));
        QVERIFY(f.dene());
        // Meanwhile the user is changed in the file by another hand; the
        // screen changes only the database name and leaves the rest alone.
        IniFile i = IniFile::fromIniDir(QStringLiteral("Ayarlar.ini"));
        i.writeString(QStringLiteral("WEB SORGU"), QStringLiteral("KULLANICI"), QStringLiteral("baska"));
        QVERIFY(i.save());
        f.VeritabaniEd->setText(QStringLiteral("stoklar2"));
        f.kaydet();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(ini(QStringLiteral("KULLANICI")), QStringLiteral("baska"));
        QCOMPARE(ini(QStringLiteral("VERITABANI")), QStringLiteral("stoklar2"));
        QFile s(WebAyarlari::sifreDosyasi());
        QVERIFY(s.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(s.readAll()), ortam("MELTANA_TEST_MYSQL_PASSWORD"));
        // Put back for the cases that follow.
        i = IniFile::fromIniDir(QStringLiteral("Ayarlar.ini"));
        i.writeString(QStringLiteral("WEB SORGU"), QStringLiteral("KULLANICI"),
                      ortam("MELTANA_TEST_MYSQL_USER"));
        i.writeString(QStringLiteral("WEB SORGU"), QStringLiteral("VERITABANI"),
                      ortam("MELTANA_TEST_MYSQL_DB"));
        QVERIFY(i.save());
    }

    void basarisiz_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::newRow("yanlış şifre") << QStringLiteral("sifre");
        QTest::newRow("kapalı port") << QStringLiteral("port");
        QTest::newRow("cevap vermeyen sunucu") << QStringLiteral("sessiz");
    }
    void basarisiz()
    {
        QFETCH(QString, durum);
        MesajKaydi kayit;
        TWebAyarForm f;
        doldur(f, durum == QStringLiteral("sifre") ? QStringLiteral("yanlis'\\sifre") : QString());
        QTcpServer sessiz; // accepts and never answers
        if (durum == QStringLiteral("port")) {
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost));
            const quint16 p = s.serverPort();
            s.close();
            f.PortEd->setValue(p);
        } else if (durum == QStringLiteral("sessiz")) {
            QVERIFY(sessiz.listen(QHostAddress::LocalHost));
            f.PortEd->setValue(sessiz.serverPort());
        }
        QElapsedTimer t;
        t.start();
        QVERIFY(!f.dene());
        // Bounded by the lookup's time-outs (3 s to connect, 5 s a reply).
        QVERIFY2(t.elapsed() < 12000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(f.SonucLbl->text().startsWith(QStringLiteral("Bağlantı kurulamadı: ")),
                 qPrintable(f.SonucLbl->text()));
        QVERIFY(kayit.sonMetin().startsWith(QStringLiteral("Bağlantı kurulamadı..")));
        // A failed trial writes nothing; closing without saving neither.
        f.reject();
        QCOMPARE(ini(QStringLiteral("PORT")), ortam("MELTANA_TEST_MYSQL_PORT"));
        QFile s(WebAyarlari::sifreDosyasi());
        QVERIFY(s.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(s.readAll()), ortam("MELTANA_TEST_MYSQL_PASSWORD"));
    }
};

QTEST_MAIN(TstWebAyar)
#include "tst_webayar.moc"
