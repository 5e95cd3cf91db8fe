/*
 * Tests IniFile, the reader and writer of the program's INI files, on files written byte for byte.
 * The tests cover several encodings and line-end styles, section and key names compared without
 * ASCII case, and whole-number and yes/no parsing with defaults. They also cover finding a file in
 * the IniFile folder whatever the case of its name. Saving must leave untouched lines, comments
 * and line endings as they were. Changes stay in memory until save, which returns false with an
 * errorString when the folder cannot be made or the old file cannot be read.
 */
#include "SettingsHome.h"

#include "core/IniFile.h"

#include <QTest>

#include <memory>

class TestIniFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsHome> m_home;

private slots:
    void init() { m_home = std::make_unique<SettingsHome>(); }
    void cleanup() { m_home.reset(); }

    void turkishSectionsKeptByteForByte()
    {
        const QString path = m_home->iniDir() + QStringLiteral("/Formlar.ini");
        {
            // The path does not exist yet: existed() is false, and save has to create the IniFile
            // folder as well as the file.
            IniFile ini(path);
            QVERIFY(!ini.existed());
            ini.writeString(QStringLiteral("SATIŞ EKRANI"), QStringLiteral("NormPos"),
                            QStringLiteral("1,2,3,4"));
            ini.writeString(QStringLiteral("PAra ÜStü"), QStringLiteral("ShowCmd"), QStringLiteral("3"));
            ini.writeString(QStringLiteral("CARİ İŞLEMLERİ"), QStringLiteral("ShowCmd"), QStringLiteral("1"));
            QVERIFY2(ini.save(), qPrintable(ini.errorString()));
        }
        const QByteArray bytes = SettingsHome::readBytes(path);
        QVERIFY(bytes.startsWith("[SATIŞ EKRANI]\n"));               // no byte-order mark
        QVERIFY(bytes.contains("NormPos=1,2,3,4\n\n[PAra ÜStü]\n")); // one blank line between sections
        QVERIFY(bytes.contains("\n[CARİ İŞLEMLERİ]\n"));
        QVERIFY(bytes.contains("NormPos=1,2,3,4\n"));

        // Sections come back in the order they were first written.
        const IniFile again(path);
        QCOMPARE(again.sections(), QStringList({QStringLiteral("SATIŞ EKRANI"), QStringLiteral("PAra ÜStü"),
                                                QStringLiteral("CARİ İŞLEMLERİ")}));
        QCOMPARE(again.readString(QStringLiteral("SATIŞ EKRANI"), QStringLiteral("NormPos")),
                 QStringLiteral("1,2,3,4"));
        // Names match without regard to the case of ASCII letters.
        QCOMPARE(again.readInteger(QStringLiteral("pAra ÜSTü"), QStringLiteral("SHOWCMD"), 0), 3);
    }

    void readsFileForms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Every row below carries this same content, and each must read ADI and KURUS=3
        // identically.
        const QByteArray body = "[SATIŞ EKRANI]\nADI=Ayşe Market\nKURUS=3\n";
        QByteArray crlf = body;
        crlf.replace("\n", "\r\n");
        QTest::newRow("plain") << body;
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF") + body;
        QTest::newRow("crlf") << crlf;
        QTest::newRow("bom crlf") << QByteArray("\xEF\xBB\xBF") + crlf;
        // A leading ; comment, a blank line and spaces around the header, key and value are
        // ignored; one line ends in CRLF inside an LF file.
        QTest::newRow("blanks and comments")
            << QByteArray("; written by hand\n\n[SATIŞ EKRANI]  \n  ADI = Ayşe Market  \r\nKURUS= 3\n");
        // Surrounding double quotes are removed from the value.
        QTest::newRow("quoted") << QByteArray("[SATIŞ EKRANI]\nADI=\"Ayşe Market\"\nKURUS=3\n");
        // The same content in the single-byte windows-1254 form with CRLF endings must read back
        // as the same text.
        QTest::newRow("windows-1254") << QByteArray("[SATI\xDE EKRANI]\r\nADI=Ay\xFE"
                                                    "e Market\r\nKURUS=3\r\n");
        QString text = QString::fromUtf8(crlf);
        QByteArray utf16("\xFF\xFE");
        // The QString's 16-bit code units are appended raw after the FF FE mark, which gives
        // little-endian UTF-16 on a little-endian host.
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTest::newRow("utf-16 with mark") << utf16;
    }

    void readsFileForms()
    {
        QFETCH(QByteArray, bytes);
        const QString path = m_home->putIni(QStringLiteral("Firma.ini"), bytes);
        const IniFile ini(path);
        QVERIFY(ini.existed());
        QVERIFY(!ini.readFailed());
        QCOMPARE(ini.readString(QStringLiteral("SATIŞ EKRANI"), QStringLiteral("ADI")),
                 QStringLiteral("Ayşe Market"));
        QCOMPARE(ini.readInteger(QStringLiteral("SATIŞ EKRANI"), QStringLiteral("KURUS"), 0), 3);
    }

    void numbersAndYesNo_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("number"); // read with default 7
        QTest::addColumn<bool>("yesDefaultNo");
        QTest::addColumn<bool>("yesDefaultYes");
        // readBool takes any whole number as its truth value, non-zero meaning yes, and falls back
        // to the default for text, empty, the decimal comma in 1,5, or 99999999999, which exceeds
        // int; readInteger falls back to 7 in those same cases.
        QTest::newRow("1") << QByteArray("1") << 1 << true << true;
        QTest::newRow("0") << QByteArray("0") << 0 << false << false;
        QTest::newRow("any non-zero") << QByteArray("5") << 5 << true << true;
        QTest::newRow("negative") << QByteArray("-1") << -1 << true << true;
        QTest::newRow("text") << QByteArray("evet") << 7 << false << true;
        QTest::newRow("empty") << QByteArray("") << 7 << false << true;
        QTest::newRow("fraction") << QByteArray("1,5") << 7 << false << true;
        QTest::newRow("too large") << QByteArray("99999999999") << 7 << false << true;
    }

    void numbersAndYesNo()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, number);
        QFETCH(bool, yesDefaultNo);
        QFETCH(bool, yesDefaultYes);
        const IniFile ini(m_home->putIni(QStringLiteral("Ayarlar.ini"), "[AYAR]\nX=" + value + "\n"));
        QCOMPARE(ini.readInteger(QStringLiteral("AYAR"), QStringLiteral("X"), 7), number);
        QCOMPARE(ini.readBool(QStringLiteral("AYAR"), QStringLiteral("X"), false), yesDefaultNo);
        QCOMPARE(ini.readBool(QStringLiteral("AYAR"), QStringLiteral("X"), true), yesDefaultYes);
    }

    void missingKeysGiveDefaults()
    {
        // A file that does not exist gives the default for every kind of value.
        const IniFile none(m_home->iniDir() + QStringLiteral("/Yok.ini"));
        QVERIFY(!none.existed());
        QCOMPARE(none.readString(QStringLiteral("AYAR"), QStringLiteral("ADET"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(none.readInteger(QStringLiteral("AYAR"), QStringLiteral("KURUS"), 2), 2);
        QCOMPARE(none.readBool(QStringLiteral("AYAR"), QStringLiteral("PARAUSTU"), true), true);

        const IniFile ini(m_home->putIni(QStringLiteral("Ayarlar.ini"), "[AYAR]\nADET=\n"));
        // hasKey tells the absent KURUS apart from the present but empty ADET.
        QVERIFY(!ini.hasKey(QStringLiteral("AYAR"), QStringLiteral("KURUS")));
        QVERIFY(ini.hasKey(QStringLiteral("AYAR"), QStringLiteral("ADET")));
        // A key that is there but empty reads as empty text, not as the default.
        QCOMPARE(ini.readString(QStringLiteral("AYAR"), QStringLiteral("ADET"), QStringLiteral("29")),
                 QString());
        QVERIFY(!ini.hasSection(QStringLiteral("FIRMA")));
    }

    void fileNameMatchedWithoutCase()
    {
        // Both folder and file differ in case from IniFile and Client.Ini; fromIniDir still finds
        // them, and path() reports the name as it is on disk.
        QDir().mkpath(m_home->path() + QStringLiteral("/inifile"));
        QFile f(m_home->path() + QStringLiteral("/inifile/CLIENT.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[CLIENT]\nDURUM=1\n");
        f.close();
        const IniFile ini = IniFile::fromIniDir(QStringLiteral("Client.Ini"));
        QVERIFY(ini.existed());
        QCOMPARE(ini.path(), m_home->path() + QStringLiteral("/inifile/CLIENT.INI"));
        QVERIFY(ini.readBool(QStringLiteral("CLIENT"), QStringLiteral("DURUM"), false));
    }

    void writingKeepsTheRestOfTheFile()
    {
        // CRLF file with a leading comment, a lowercase key kurus and a second section.
        const QString path = m_home->putIni(
            QStringLiteral("Ayarlar.ini"),
            "; kasa 2\r\n[AYAR]\r\nkurus=3\r\nPORTYOLU=/dev/ttyUSB0\r\n\r\n[BAŞKA]\r\nA=b\r\n");
        IniFile ini(path);
        ini.writeInteger(QStringLiteral("AYAR"), QStringLiteral("KURUS"), 4);
        ini.writeBool(QStringLiteral("AYAR"), QStringLiteral("AYRI"), true);
        QVERIFY(ini.save());
        const QByteArray bytes = SettingsHome::readBytes(path);
        // kurus keeps its spelling and becomes 4, AYRI=1 is appended at the end of [AYAR], CRLF
        // stays throughout, and a blank line now separates the comment from [AYAR].
        QCOMPARE(bytes,
                 QByteArray("; kasa 2\r\n\r\n[AYAR]\r\nkurus=4\r\nPORTYOLU=/dev/ttyUSB0\r\nAYRI=1\r\n\r\n"
                            "[BAŞKA]\r\nA=b\r\n"));
    }

    void oneValueOneLine()
    {
        const QString path = m_home->iniDir() + QStringLiteral("/Firma.ini");
        IniFile ini(path);
        // The line break inside the value is saved as a space so the value stays on one line; the
        // spaces around iki survive the round trip.
        ini.writeString(QStringLiteral("FIRMA"), QStringLiteral("ADI"), QStringLiteral("Ayşe\nMarket"));
        ini.writeString(QStringLiteral("FIRMA"), QStringLiteral("BOS"), QStringLiteral("  iki  "));
        QVERIFY(ini.save());
        const IniFile again(path);
        QCOMPARE(again.readString(QStringLiteral("FIRMA"), QStringLiteral("ADI")),
                 QStringLiteral("Ayşe Market"));
        QCOMPARE(again.readString(QStringLiteral("FIRMA"), QStringLiteral("BOS")), QStringLiteral("  iki  "));
        // keys lists a section's keys in the order they were written.
        QCOMPARE(again.keys(QStringLiteral("FIRMA")),
                 QStringList({QStringLiteral("ADI"), QStringLiteral("BOS")}));
    }

    void failedSaveLeavesFileAlone()
    {
        // The folder cannot be made: a plain file stands where it should be.
        QFile blocker(m_home->path() + QStringLiteral("/engel"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        IniFile ini(m_home->path() + QStringLiteral("/engel/Ayarlar.ini"));
        ini.writeInteger(QStringLiteral("AYAR"), QStringLiteral("KURUS"), 3);
        // save reports failure and errorString is filled in.
        QVERIFY(!ini.save());
        QVERIFY(!ini.errorString().isEmpty());

        // A file that cannot be read is never replaced.
        QDir().mkpath(m_home->iniDir() + QStringLiteral("/Ayarlar.ini"));
        IniFile dir(m_home->iniDir() + QStringLiteral("/Ayarlar.ini"));
        dir.writeInteger(QStringLiteral("AYAR"), QStringLiteral("KURUS"), 3);
        QVERIFY(!dir.save());
    }

    void erasingKeysAndSections()
    {
        const QString path = m_home->putIni(QStringLiteral("Formlar.ini"), "[A]\nx=1\ny=2\n[B]\nz=3\n");
        IniFile ini(path);
        ini.deleteKey(QStringLiteral("A"), QStringLiteral("x"));
        ini.eraseSection(QStringLiteral("B"));
        QVERIFY(ini.save());
        // Removing x and all of [B] leaves only y, and no blank line is left where [B] was.
        QCOMPARE(SettingsHome::readBytes(path), QByteArray("[A]\ny=2\n"));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
