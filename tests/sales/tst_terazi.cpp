// Reading the shop scale through a real pseudo-terminal pair: the test plays
// the scale's output and the sales window reads it as it would a serial port.
#include "SanalTerazi.h"
#include "SatisTestOrtami.h"

#include "core/SettingsSales.h"
#include "sales/SatisEkrani.h"
#include "sales/SatisIslemi.h"
#include "sales/Terazi.h"
#include "ui/MesajKaydi.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// The product's base code: a product marked VERI_ALMA = "E" asks the scale.
const QString kPeynir = QStringLiteral("2700003000000");
} // namespace

// Each test gets a fresh sales window and message log. The environment with its data module,
// rights and home folder is shared by the whole case.
class TstTerazi : public QObject
{
    Q_OBJECT

    std::unique_ptr<SatisTestOrtami> m_ortam;
    std::unique_ptr<SatisEkrani> m_ekran;
    // MesajKaydi records the message boxes shown. It is made before the window in init and
    // destroyed after it in cleanup.
    std::unique_ptr<MesajKaydi> m_kayit;

    // Applies settings in which only the port path is set. All other sales settings keep their
    // defaults.
    void portAyarla(const QString& yol)
    {
        SalesSettings a;
        a.portYolu = yol;
        m_ekran->ayarlariUygula(a);
    }
    // Types the text into the barcode field key by key and presses Return, as a scanner would.
    void okut(const QString& metin)
    {
        QLineEdit* ed = m_ekran->barkodEd();
        ed->clear();
        QTest::keyClicks(ed, metin);
        QTest::keyClick(ed, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        // The locale is set before the environment and windows are built, so they all use it.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_ortam = std::make_unique<SatisTestOrtami>();
    }
    void cleanupTestCase() { m_ortam.reset(); }
    void init()
    {
        m_kayit = std::make_unique<MesajKaydi>();
        m_ekran = std::make_unique<SatisEkrani>(m_ortam->dm, m_ortam->yetki);
        m_ekran->show();
    }
    void cleanup()
    {
        m_ekran.reset();
        m_kayit.reset();
    }

    void portAdlari_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QString>("cihaz");
#ifdef Q_OS_WIN
        QTest::newRow("COM1") << "COM1"
                              << "COM1";
#else
        QTest::newRow("COM1") << "COM1"
                              << "/dev/ttyS0";
        QTest::newRow("COM15") << "COM15"
                               << "/dev/ttyS14";
        QTest::newRow("küçük harf") << "com3"
                                    << "/dev/ttyS2";
        QTest::newRow("yol") << "/dev/ttyUSB0"
                             << "/dev/ttyUSB0";
#endif
    }
    void portAdlari()
    {
        QFETCH(QString, ayar);
        QFETCH(QString, cihaz);
        QCOMPARE(Terazi::sistemAdi(ayar), cihaz);
    }

    void ayardanPort()
    {
        SalesSettings a;
        // Port number 4 gives "COM4". Once a path is set, scalePort returns the path instead.
        a.portNo = 4;
        QCOMPARE(a.scalePort(), QStringLiteral("COM4"));
        a.portYolu = QStringLiteral("/dev/ttyUSB1");
        QCOMPARE(a.scalePort(), QStringLiteral("/dev/ttyUSB1"));
    }

    void okuma_data()
    {
        // The columns are the chunks the scale writes, whether it repeats them, and the weight
        // expected in the line. The last is the expected message: empty means no message box and
        // no error sound.
        QTest::addColumn<QList<QByteArray>>("parcalar");
        QTest::addColumn<bool>("tekrar");
        QTest::addColumn<double>("kg"); // below 0: nothing added
        QTest::addColumn<QString>("mesaj");

        const QString yok = QStringLiteral("TERAZİDEN BİLGİ ALINAMADI..");
        // The unstable U line is passed over and the stable 0.875 is taken.
        QTest::newRow("kararsız, sonra kararlı satırlar")
            << QList<QByteArray>{"U   0.870kg\r\n", "S   0.875kg\r\n"} << true << 0.875 << QString();
        // Lines split mid-number and between CR and LF are joined before being read. They are sent
        // only once.
        QTest::newRow("parça parça gelen satırlar")
            << QList<QByteArray>{"S   1.", "234kg\r", "\nS   1.2", "34kg\r\n"} << false << 1.234 << QString();
        QTest::newRow("yalnız kararsız satırlar")
            << QList<QByteArray>{"U   0.875kg\r\n"} << true << -1.0 << yok;
        // A single stable line sent once, then silence, counts as no reading.
        QTest::newRow("tek satır, sonra sessizlik")
            << QList<QByteArray>{"S   1.234kg\r\n"} << false << -1.0 << yok;
        QTest::newRow("satır sonu olmayan çöp")
            << QList<QByteArray>{QByteArray("\x01\x02\xff###", 6)} << true << -1.0 << yok;
        // A stable line whose weight cannot be read adds nothing, with no message and no sound.
        QTest::newRow("kararlı ama okunamayan ağırlık: sessizce boşaltılır")
            << QList<QByteArray>{"S   ABCkg\r\n"} << true << -1.0 << QString();
        // A weight no shop scale gives is refused with the scale's message:
        // a negative one would sell goods back into stock.
        QTest::newRow("eksi ağırlık") << QList<QByteArray>{"S  -1.500kg\r\n"} << true << -1.0 << yok;
        // Zero, like a negative weight, is refused with the scale's message.
        QTest::newRow("sıfır") << QList<QByteArray>{"S   0.000kg\r\n"} << true << -1.0 << yok;
        QTest::newRow("terazinin tartamayacağı")
            << QList<QByteArray>{"S 99999999.999kg\r\n"} << true << -1.0 << yok;
    }
    void okuma()
    {
        QFETCH(QList<QByteArray>, parcalar);
        QFETCH(bool, tekrar);
        QFETCH(double, kg);
        QFETCH(QString, mesaj);
        SanalTerazi terazi;
        // hazir is false when the pseudo-terminal pair could not be made.
        QVERIFY2(terazi.hazir(), "socat pseudo-terminal pair");
        portAyarla(terazi.port());
        QSignalSpy ses(m_ekran.get(), &SatisEkrani::hataSesiCalindi);

        terazi.gonder(parcalar, tekrar);
        okut(kPeynir);
        terazi.durdur();

        // The barcode field is cleared whatever the outcome.
        QVERIFY(m_ekran->barkodEd()->text().isEmpty());
        if (kg < 0) {
            QVERIFY(m_ekran->basket().isEmpty());
        } else {
            QCOMPARE(m_ekran->basket().count(), 1);
            QCOMPARE(m_ekran->basket().line(0).URUN_ADI, QStringLiteral("PEYNİR KG"));
            QCOMPARE(m_ekran->basket().line(0).BARKOD, kPeynir);
            // The line's quantity is the weight read, in kg.
            QCOMPARE(m_ekran->basket().line(0).MIKTAR, kg);
        }
        if (mesaj.isEmpty()) {
            QCOMPARE(m_kayit->sayi(), 0);
            QCOMPARE(ses.count(), 0);
        } else {
            QCOMPARE(m_kayit->sayi(), 1);
            QCOMPARE(m_kayit->sonMetin(), mesaj);
            // The box shown is a plain message, not a question.
            QVERIFY(!m_kayit->kutular().last().soru);
            QCOMPARE(ses.count(), 1);
        }
    }

    // Each reading opens the port and closes it again: a second reading of
    // the same product adds to its line.
    void ikiOkuma()
    {
        SanalTerazi terazi;
        QVERIFY(terazi.hazir());
        portAyarla(terazi.port());
        // Each round sends 0.500 kg again, so two scans add up to 1.0 in one line with no message.
        for (int i = 0; i < 2; ++i) {
            terazi.gonder({"S   0.500kg\r\n"}, true);
            okut(kPeynir);
            terazi.durdur();
        }
        QCOMPARE(m_ekran->basket().count(), 1);
        QCOMPARE(m_ekran->basket().line(0).MIKTAR, 1.0);
        QCOMPARE(m_kayit->sayi(), 0);
    }

    void baglantiYok()
    {
        // A path under the test home that does not exist gives the connection message and an error
        // sound, and nothing is added.
        portAyarla(m_ortam->home.path() + QStringLiteral("/olmayan-terazi"));
        QSignalSpy ses(m_ekran.get(), &SatisEkrani::hataSesiCalindi);
        okut(kPeynir);
        QCOMPARE(m_kayit->sayi(), 1);
        QCOMPARE(m_kayit->sonMetin(), QStringLiteral("TERAZİYE BAĞLANTI SAĞLANAMADI.."));
        QCOMPARE(ses.count(), 1);
        QVERIFY(m_ekran->basket().isEmpty());
        QVERIFY(m_ekran->barkodEd()->text().isEmpty());
    }

    // While the reading waits, the window keeps working: a second Enter is
    // not taken as a second entry, and the function keys wait as well.
    void okumaSirasindaPencere()
    {
        SanalTerazi terazi;
        QVERIFY(terazi.hazir());
        portAyarla(terazi.port());
        QSignalSpy odeme(m_ekran.get(), &SatisEkrani::odemeTusu);
        bool calisti = false;
        bool mesgul = false;
        // The timer fires at 300 ms, while the reading is still waiting. The window reports itself
        // busy. A basket change, a cancel, a barcode entry and F9 are all tried. In the end none
        // of them leaves a trace: one line of 0.25 kg and no payment signal.
        QTimer::singleShot(300, m_ekran.get(), [&] {
            calisti = true;
            mesgul = m_ekran->mesgul();
            m_ekran->satis().sepetiDegistir([](SaleBasket& b) { b.appendStored({}); });
            m_ekran->vazgec();
            m_ekran->satis().sepetiDegistir([](SaleBasket& b) { b.clear(); });
            m_ekran->barkodGir(QStringLiteral("8690000000011"));
            QKeyEvent f9 = tusBirak(Qt::Key_F9);
            QVERIFY(!m_ekran->tusIsle(&f9));
        });
        terazi.gonder({"S   0.250kg\r\n"}, true, 600);
        okut(kPeynir);
        terazi.durdur();
        QVERIFY(calisti);
        QVERIFY(mesgul);
        QVERIFY(!m_ekran->mesgul());
        QCOMPARE(m_kayit->sayi(), 0);
        QCOMPARE(odeme.count(), 0);
        QCOMPARE(m_ekran->basket().count(), 1);
        QCOMPARE(m_ekran->basket().line(0).MIKTAR, 0.25);
    }
};

// A full application is created, since the window is shown and typed into.
QTEST_MAIN(TstTerazi)
#include "tst_terazi.moc"
