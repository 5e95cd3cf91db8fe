/*
 * Checks how SalesSettings, FirmaSettings and ClientSettings read and write their ini files. Each
 * test gets its own SettingsHome, created in init and dropped in cleanup. Read rows compare two
 * results: load(), the values in use, and loadForScreen(), whose defaults differ in ADET, AYRI and
 * BOLUM. Write tests check exact bytes and key order, that the file's existing name is reused and
 * that keys the screen never writes survive a save. Client tests trace how the CLIENT section
 * decides the database name, the machine role, the sign-in values and the till name.
 */
#include "SettingsHome.h"
#include "data/FbConnection.h"

#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Settings.h"

#include <QTest>

#include <memory>

// Lets QCOMPARE on two SalesSettings print every field when they differ. QTest::toString returns a
// new[]-allocated string that testlib frees. Each chained arg fills the lowest remaining marker,
// so %10 receives portYolu.
char* toString(const SalesSettings& s)
{
    return QTest::toString(QStringLiteral("KURUS=%1 PORTNO=%2 ADET=%3 PARAUSTU=%4 OTOYAZ=%5 YAZICI=%6 "
                                          "ONIZLEME=%7 AYRI=%8 BOLUM=%9 PORTYOLU=%10")
                               .arg(s.kurus)
                               .arg(s.portNo)
                               .arg(s.adet)
                               .arg(s.paraUstu)
                               .arg(s.otoYaz)
                               .arg(s.yazici)
                               .arg(s.onizleme)
                               .arg(s.ayri)
                               .arg(s.bolum)
                               .arg(s.portYolu));
}

namespace {

// The in-use defaults are simply a default-constructed SalesSettings.
SalesSettings inUseDefaults()
{
    return SalesSettings();
}

// The screen starts from the in-use defaults with three fields changed.
SalesSettings screenDefaults()
{
    SalesSettings s;
    s.adet = QStringLiteral("29");
    s.ayri = true;
    s.bolum = true;
    return s;
}

// s is taken by value, so the defaults passed in stay untouched and only the returned copy carries
// the change.
template <typename F> SalesSettings with(SalesSettings s, F change)
{
    change(s);
    return s;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsHome> m_home;

private slots:
    void init() { m_home = std::make_unique<SettingsHome>(); }
    void cleanup() { m_home.reset(); }

    void salesSettingsRead_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no Ayarlar.ini at all
        QTest::addColumn<SalesSettings>("inUse");
        QTest::addColumn<SalesSettings>("onScreen");

        // A missing file and a file without an [AYAR] section both leave every default.
        QTest::newRow("no file") << QByteArray() << inUseDefaults() << screenDefaults();
        QTest::newRow("other section only")
            << QByteArray("[FIRMA]\nADI=x\n") << inUseDefaults() << screenDefaults();
        const SalesSettings all = [] {
            SalesSettings s;
            s.kurus = 3;
            s.portNo = 4;
            s.adet = QStringLiteral("27");
            s.paraUstu = false;
            s.otoYaz = true;
            s.yazici = QStringLiteral("Fiş Yazıcısı");
            s.onizleme = false;
            s.ayri = true;
            s.bolum = true;
            return s;
        }();
        // With every key present, both loaders agree with the file, so the screen-only defaults
        // are overridden.
        QTest::newRow("all keys")
            << QByteArray("[AYAR]\nKURUS=3\nADET=27\nPARAUSTU=0\nOTOYAZ=1\nYAZICI=Fiş Yazıcısı\nONIZLEME=0\n"
                          "AYRI=1\nBOLUM=1\nPORTNO=4\n")
            << all << all;
        // An out-of-range KURUS behaves unevenly. 9 is expected as 4, the top value, while 0 and
        // text fall back to the default, which the row name gives as 2.
        QTest::newRow("KURUS 9 taken as 4")
            << QByteArray("[AYAR]\nKURUS=9\n") << with(inUseDefaults(), [](auto& s) { s.kurus = 4; })
            << with(screenDefaults(), [](auto& s) { s.kurus = 4; });
        QTest::newRow("KURUS 0 taken as 2")
            << QByteArray("[AYAR]\nKURUS=0\n") << inUseDefaults() << screenDefaults();
        QTest::newRow("KURUS text") << QByteArray("[AYAR]\nKURUS=iki\n") << inUseDefaults()
                                    << screenDefaults();
        // 0, 16 and a non-number all keep the default. Valid values such as 3 and 4 are taken, so
        // accepted port numbers lie between 0 and 16.
        QTest::newRow("PORTNO 0") << QByteArray("[AYAR]\nPORTNO=0\n") << inUseDefaults() << screenDefaults();
        QTest::newRow("PORTNO 16") << QByteArray("[AYAR]\nPORTNO=16\n") << inUseDefaults()
                                   << screenDefaults();
        QTest::newRow("PORTNO text") << QByteArray("[AYAR]\nPORTNO=COM3\n") << inUseDefaults()
                                     << screenDefaults();
        // ADET 30 and an empty ADET keep the defaults, while 27 and 28 in other tests are taken as
        // written.
        QTest::newRow("ADET not a prefix")
            << QByteArray("[AYAR]\nADET=30\n") << inUseDefaults() << screenDefaults();
        QTest::newRow("ADET empty") << QByteArray("[AYAR]\nADET=\n") << inUseDefaults() << screenDefaults();
        // Any non-zero integer counts as yes. AYRI=-1 is therefore true, and the screen row only
        // needs otoYaz changed because its ayri is already true.
        QTest::newRow("yes as any non-zero")
            << QByteArray("[AYAR]\nOTOYAZ=2\nAYRI=-1\n")
            << with(inUseDefaults(), [](auto& s) { s.otoYaz = s.ayri = true; })
            << with(screenDefaults(), [](auto& s) { s.otoYaz = true; });
        // Words instead of numbers are not read as yes or no; each such key keeps its default.
        QTest::newRow("yes/no text gives default")
            << QByteArray("[AYAR]\nPARAUSTU=hayır\nAYRI=evet\nBOLUM=E\n") << inUseDefaults()
            << screenDefaults();
        QTest::newRow("serial device path") << QByteArray("[AYAR]\nPORTNO=3\nPORTYOLU=/dev/ttyUSB0\n")
                                            << with(inUseDefaults(),
                                                    [](auto& s) {
                                                        s.portNo = 3;
                                                        s.portYolu = QStringLiteral("/dev/ttyUSB0");
                                                    })
                                            << with(screenDefaults(), [](auto& s) {
                                                   s.portNo = 3;
                                                   s.portYolu = QStringLiteral("/dev/ttyUSB0");
                                               });
    }

    void salesSettingsRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(SalesSettings, inUse);
        QFETCH(SalesSettings, onScreen);
        // Rows with empty bytes test the case where no file exists at all.
        if (!file.isEmpty()) m_home->putIni(QStringLiteral("Ayarlar.ini"), file);
        QCOMPARE(SalesSettings::load(), inUse);
        QCOMPARE(SalesSettings::loadForScreen(), onScreen);
    }

    // save writes the keys in a fixed order: KURUS, ADET, PARAUSTU, OTOYAZ, YAZICI, ONIZLEME,
    // AYRI, BOLUM, PORTNO. Fields left unset appear as their defaults, for example PARAUSTU=1 and
    // BOLUM=0. The empty portYolu is not written.
    void salesSettingsWrittenInScreenOrder()
    {
        SalesSettings s;
        s.kurus = 3;
        s.portNo = 2;
        s.adet = QStringLiteral("28");
        s.yazici = QStringLiteral("Kasa Yazıcısı");
        s.ayri = true;
        QVERIFY(s.save());
        const QByteArray bytes = SettingsHome::readBytes(IniFile::pathInIniDir(SalesSettings::fileName()));
        QCOMPARE(bytes, QByteArray("[AYAR]\nKURUS=3\nADET=28\nPARAUSTU=1\nOTOYAZ=0\nYAZICI=Kasa Yazıcısı\n"
                                   "ONIZLEME=1\nAYRI=1\nBOLUM=0\nPORTNO=2\n"));
        // What was saved loads back unchanged.
        QCOMPARE(SalesSettings::load(), s);
    }

    void savingKeepsPortPath()
    {
        // The odd-case file name is still found by load, and save writes back to it instead of
        // creating Ayarlar.ini.
        m_home->putIni(QStringLiteral("ayarlar.INI"), "[AYAR]\nPORTYOLU=/dev/ttyS1\nKURUS=2\n");
        SalesSettings s = SalesSettings::load();
        s.kurus = 4;
        s.portYolu.clear(); // the screen never writes it
        QVERIFY(s.save());
        const SalesSettings again = SalesSettings::load();
        QCOMPARE(again.kurus, 4);
        // A PORTYOLU already in the file survives a save whose portYolu is empty, and scalePort
        // then prefers it.
        QCOMPARE(again.portYolu, QStringLiteral("/dev/ttyS1"));
        QCOMPARE(again.scalePort(), QStringLiteral("/dev/ttyS1"));
        QVERIFY(
            !QFile::exists(m_home->iniDir() + QStringLiteral("/Ayarlar.ini"))); // the existing name is kept
    }

    // scalePort gives "COM" plus portNo while portYolu is empty, starting from the default portNo
    // of 1. A set portYolu replaces the COM name.
    void scalePort()
    {
        SalesSettings s;
        QCOMPARE(s.scalePort(), QStringLiteral("COM1"));
        s.portNo = 12;
        QCOMPARE(s.scalePort(), QStringLiteral("COM12"));
        s.portYolu = QStringLiteral("/dev/ttyUSB0");
        QCOMPARE(s.scalePort(), QStringLiteral("/dev/ttyUSB0"));
    }

    void firmaName()
    {
        // Without Firma.ini the name reads as empty.
        QCOMPARE(FirmaSettings::readAdi(), QString());
        m_home->putIni(QStringLiteral("Firma.ini"), "[FIRMA]\r\nADI=Eski\r\nTEL=123\r\n");
        QCOMPARE(FirmaSettings::readAdi(), QStringLiteral("Eski"));
        QVERIFY(FirmaSettings::writeAdi(QStringLiteral("ÇAĞLAYAN ŞARKÜTERİ")));
        QCOMPARE(FirmaSettings::readAdi(), QStringLiteral("ÇAĞLAYAN ŞARKÜTERİ"));
        // writeAdi replaces only the ADI value. The CRLF line ends and the other key stay byte for
        // byte.
        QCOMPARE(SettingsHome::readBytes(m_home->iniDir() + QStringLiteral("/Firma.ini")),
                 QByteArray("[FIRMA]\r\nADI=ÇAĞLAYAN ŞARKÜTERİ\r\nTEL=123\r\n"));
    }

    void clientDatabase_data()
    {
        QTest::addColumn<QByteArray>("file");  // empty: no Client.Ini
        QTest::addColumn<QString>("database"); // "<local>": the program's own database file
        QTest::addColumn<QString>("role");
        const QString local = QStringLiteral("<local>");
        const QString ana = QStringLiteral("Ana Makine");
        const QString terminal = QStringLiteral("Terminal");
        // A missing file, a missing CLIENT section and DURUM=0 all mean the local database and the
        // role "Ana Makine", even when IP and YOL are given.
        QTest::newRow("no file") << QByteArray() << local << ana;
        QTest::newRow("no section") << QByteArray("[AYAR]\nDURUM=1\n") << local << ana;
        QTest::newRow("main machine with address")
            << QByteArray("[CLIENT]\nDURUM=0\nIP=10.0.0.5\nYOL=C:\\Market\n") << local << ana;
        // For a terminal the name is IP, a colon, then YOL joined to Dovrak and MELTANADB.FDB with
        // YOL's own separator. IP=A with YOL=C:\Market gives A:C:\Market\Dovrak\MELTANADB.FDB. A
        // trailing separator in YOL is not doubled.
        QTest::newRow("terminal, Windows main machine")
            << QByteArray("[CLIENT]\r\nDURUM=1\r\nIP=A\r\nYOL=C:\\Market\r\n")
            << QStringLiteral("A:C:\\Market\\Dovrak\\MELTANADB.FDB") << terminal;
        QTest::newRow("separator at the end of YOL")
            << QByteArray("[CLIENT]\nDURUM=1\nIP=kasa1\nYOL=D:\\Program Files\\Market\\\n")
            << QStringLiteral("kasa1:D:\\Program Files\\Market\\Dovrak\\MELTANADB.FDB") << terminal;
        QTest::newRow("terminal, Unix main machine")
            << QByteArray("[CLIENT]\nDURUM=1\nIP=192.0.2.7\nYOL=/opt/market/\n")
            << QStringLiteral("192.0.2.7:/opt/market/Dovrak/MELTANADB.FDB") << terminal;
        // Any non-zero integer DURUM means terminal; a word such as evet counts as not set.
        QTest::newRow("DURUM any non-zero") << QByteArray("[CLIENT]\nDURUM=2\nIP=A\nYOL=C:\\M\n")
                                            << QStringLiteral("A:C:\\M\\Dovrak\\MELTANADB.FDB") << terminal;
        QTest::newRow("DURUM text") << QByteArray("[CLIENT]\nDURUM=evet\nIP=A\nYOL=C:\\M\n") << local << ana;
    }

    void clientDatabase()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, database);
        QFETCH(QString, role);
        if (!file.isEmpty()) m_home->putIni(QStringLiteral("Client.Ini"), file);
        const ClientSettings c = ClientSettings::load();
        if (database == QLatin1String("<local>")) {
            QCOMPARE(c.databaseName(), AppPaths::localDatabase());
            // The local database lies under the SettingsHome path, matching
            // AppPaths::localDatabase.
            QCOMPARE(c.databaseName(), m_home->path() + QStringLiteral("/Dovrak/MELTANADB.FDB"));
        } else {
            QCOMPARE(c.databaseName(), database);
        }
        QCOMPARE(c.machineRole(), role);
    }

    void clientSignIn()
    {
        // With no file, only the user has a value: SYSDBA. There is no password, no default
        // account and useServer is false.
        ClientSettings none = ClientSettings::load();
        QCOMPARE(none.serverUser, QStringLiteral("SYSDBA"));
        QVERIFY(none.serverPassword.isEmpty()); // nothing built in
        QVERIFY(!none.hasDefaultAccount());
        QVERIFY(!none.useServer);

        // A lower-case file name is still found. The expected SIFRE keeps everything after the
        // first '=', including a later '='.
        m_home->putIni(QStringLiteral("client.ini"),
                       "[CLIENT]\nKULLANICI=MARKET\nSIFRE=s3cr=t\nVARSAYILAN_KASIYER=ADMİN\n"
                       "VARSAYILAN_SIFRE=Gizli1\nSUNUCU=1\n");
        const ClientSettings c = ClientSettings::load();
        QCOMPARE(c.serverUser, QStringLiteral("MARKET"));
        QCOMPARE(c.serverPassword, QStringLiteral("s3cr=t"));
        // hasDefaultAccount is true once both VARSAYILAN_KASIYER and VARSAYILAN_SIFRE are present.
        QVERIFY(c.hasDefaultAccount());
        QCOMPARE(c.defaultCashier, QStringLiteral("ADMİN"));
        QCOMPARE(c.defaultPassword, QStringLiteral("Gizli1"));
        QVERIFY(c.useServer);
    }

    void clientTillName_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("kasa");
        // kasaAdi is trimmed. A blank value falls back to varsayilanKasaAdi, and 60 characters are
        // cut to 50.
        QTest::newRow("yok") << QByteArray() << ClientSettings::varsayilanKasaAdi();
        QTest::newRow("boş") << QByteArray("[CLIENT]\nKASA_ADI=  \n") << ClientSettings::varsayilanKasaAdi();
        QTest::newRow("verilen") << QByteArray("[CLIENT]\nKASA_ADI= Kasa Ön \n") << QStringLiteral("Kasa Ön");
        QTest::newRow("uzun") << QByteArray("[CLIENT]\nKASA_ADI=" + QByteArray(60, 'K') + "\n")
                              << QString(50, QLatin1Char('K'));
    }
    void clientTillName()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, kasa);
        if (!file.isEmpty()) m_home->putIni(QStringLiteral("Client.Ini"), file);
        const ClientSettings c = ClientSettings::load();
        QCOMPARE(c.kasaAdi, kasa);
        QVERIFY(!c.kasaAdi.isEmpty());
        // ConnectParams::fromClient carries kasaAdi over as kasa unchanged.
        QCOMPARE(db::ConnectParams::fromClient(c).kasa, kasa);
    }
};

// No widgets are needed here, so no QApplication is made.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
