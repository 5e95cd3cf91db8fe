// The online product-name lookup against the MariaDB server on loopback
// started by the test script (MELTANA_TEST_MYSQL_*): latin5 names, quotes
// and backslashes as parameters, the card's lookup and report, and servers
// that refuse or never answer.
#include "StokTestOrtami.h"
#include "TcpProxy.h"

#include "core/IniFile.h"
#include "stock/UrunKaydi.h"
#include "stock/UrunUnit.h"
#include "stock/WebSorgu.h"
#include "ui/MesajKaydi.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

#include <mysql.h>

#include <memory>

// Each test gets a fresh StokTestOrtami and an empty remote stok table from init(). m_yonetim is
// the test's own connection, separate from any WebSorgu under test. It creates, fills, drops and
// reads the remote table, so the code under test is judged only by what the server actually holds.
class TstWebSorgu : public QObject
{
    Q_OBJECT

    std::unique_ptr<StokTestOrtami> m_ortam;
    // Opened once in initTestCase with the latin5 character set and closed in cleanupTestCase. It
    // stays null when the whole case is skipped for want of a server.
    MYSQL* m_yonetim = nullptr;

    // Builds the connection settings from the MELTANA_TEST_MYSQL_* variables. A missing or
    // non-numeric port variable comes out as 0 through qEnvironmentVariableIntValue.
    static WebAyarlari testAyarlari()
    {
        WebAyarlari a;
        a.sunucu = qEnvironmentVariable("MELTANA_TEST_MYSQL_HOST");
        a.port = qEnvironmentVariableIntValue("MELTANA_TEST_MYSQL_PORT");
        a.kullanici = qEnvironmentVariable("MELTANA_TEST_MYSQL_USER");
        a.sifre = qEnvironmentVariable("MELTANA_TEST_MYSQL_PASSWORD");
        a.veritabani = qEnvironmentVariable("MELTANA_TEST_MYSQL_DB");
        return a;
    }

    // A statement of the test's own, sent in the connection's latin5.
    void sql(const QString& metin)
    {
        // Turkish literals such as 'ŞEKER' in the test's INSERTs are turned into latin5 bytes
        // first, because the admin connection declared latin5 and the server reads the statement
        // in that set.
        const QByteArray b = WebSorgu::latin5(metin);
        // QVERIFY2 inside a helper returns only from the helper. The test is marked failed with
        // the server's error text, but the calling slot goes on running.
        QVERIFY2(mysql_real_query(m_yonetim, b.constData(), static_cast<unsigned long>(b.size())) == 0,
                 mysql_error(m_yonetim));
    }

    // The rows of the remote table as the server holds them: name bytes in hex.
    QStringList satirlar()
    {
        QStringList out;
        // HEX() makes the comparison byte-exact on the server side, whatever the client would
        // decode. A failing query, for example after the table was dropped, gives an empty list
        // rather than a test failure.
        if (mysql_query(m_yonetim, "SELECT barkod, HEX(stokadi) FROM stok ORDER BY id")) return out;
        MYSQL_RES* r = mysql_store_result(m_yonetim);
        while (MYSQL_ROW row = mysql_fetch_row(r))
            out << QString::fromLatin1(row[0]) + QLatin1Char('=') + QString::fromLatin1(row[1]);
        mysql_free_result(r);
        return out;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("MELTANA_TEST_MYSQL_HOST"))
            QSKIP("MariaDB test sunucusu yok (MELTANA_TEST_MYSQL_HOST)");
        const WebAyarlari a = testAyarlari();
        m_yonetim = mysql_init(nullptr);
        // The character set must be set before mysql_real_connect, or sql() would send latin5
        // bytes the server reads in another set.
        mysql_options(m_yonetim, MYSQL_SET_CHARSET_NAME, "latin5");
        QVERIFY2(mysql_real_connect(m_yonetim, a.sunucu.toUtf8().constData(),
                                    a.kullanici.toUtf8().constData(), a.sifre.toUtf8().constData(),
                                    a.veritabani.toUtf8().constData(), static_cast<unsigned>(a.port), nullptr,
                                    0),
                 mysql_error(m_yonetim));
    }
    void cleanupTestCase()
    {
        // Guarded because a skipped initTestCase leaves m_yonetim null.
        if (m_yonetim) mysql_close(m_yonetim);
    }

    void init()
    {
        // Replaces the previous test's environment; cleanup() has already destroyed it.
        m_ortam = std::make_unique<StokTestOrtami>();
        // A static of WebSorgu, reset so that no test sees the value an earlier one left behind.
        WebSorgu::WebBulunamadi = false;
        sql(QStringLiteral("DROP TABLE IF EXISTS stok"));
        // Recreated in latin5 for each test, so row counts and HEX(stokadi) values depend only on
        // the current test.
        sql(QStringLiteral(
            "CREATE TABLE stok (id INT AUTO_INCREMENT PRIMARY KEY, barkod VARCHAR(30), stokadi VARCHAR(100)) "
            "CHARACTER SET latin5"));
    }
    void cleanup() { m_ortam.reset(); }

    void latin5()
    {
        const QString metin = QStringLiteral("ŞEKER ığdır ĞÜÖÇİ şğüöçı");
        const QByteArray b = WebSorgu::latin5(metin);
        // Equal sizes prove one byte per character; for example, the 23 characters of metin give
        // 23 bytes.
        QCOMPARE(b.size(), metin.size());
        QCOMPARE(b.toHex().toUpper().left(10), QByteArray("DE454B4552"));
        QCOMPARE(WebSorgu::latin5ten(b), metin);
        // A character that latin5 lacks becomes a single '?' rather than being dropped or
        // expanded.
        QCOMPARE(WebSorgu::latin5(QStringLiteral("€")), QByteArray("?"));
    }

    // The hex column is the name's bytes as the server must store them, compared against
    // satirlar().
    void bildirVeAra_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("hex");
        QTest::newRow("Ş") << "8690000000011"
                           << "ŞEKER"
                           << "DE454B4552";
        QTest::newRow("ı ğ") << "8690000000028"
                             << "ığdır"
                             << "FDF064FD72";
        // A quote and a backslash in both barcode and name check that the values travel as
        // parameters and are stored verbatim.
        QTest::newRow("quote and backslash") << "A'B\\C"
                                             << "O'NEIL \\ ÇAY"
                                             << "4F274E45494C205C20C74159";
    }
    void bildirVeAra()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, ad);
        QFETCH(QString, hex);
        WebSorgu web(testAyarlari());
        // The table starts empty, so the first lookup must miss.
        QVERIFY(!web.ara(barkod).bulundu);
        // An empty string from bildir means the report was stored.
        QCOMPARE(web.bildir(barkod, ad), QString());
        // Exactly one row, holding the barcode unchanged and the name bytes given by hex.
        QCOMPARE(satirlar(), QStringList{barkod + QLatin1Char('=') + hex});
        const WebSorgu::Arama a = web.ara(barkod);
        QVERIFY(a.hata.isEmpty());
        QVERIFY(a.bulundu);
        QCOMPARE(a.ad, ad);
        // The row exists, so only a lookup that treats the whole appended text as part of the
        // barcode finds nothing here.
        QVERIFY(!web.ara(barkod + QStringLiteral("' OR '1'='1")).bulundu);
    }

    // A refused insert (the table gone) is reported; the lookup's failing
    // query too.
    void sunucuHatasi()
    {
        WebSorgu web(testAyarlari());
        // Connecting first makes the later failures come from the statements, not from the
        // connection.
        QVERIFY(web.baglan());
        sql(QStringLiteral("DROP TABLE stok"));
        QVERIFY(!web.bildir(QStringLiteral("1"), QStringLiteral("A")).isEmpty());
        QVERIFY(!web.ara(QStringLiteral("1")).hata.isEmpty());
    }

    void ulasilamaz()
    {
        WebAyarlari a = testAyarlari();
        // Nothing must answer on port 1, so connecting fails.
        a.port = 1;
        WebSorgu web(a);
        QString hata;
        // The failure reason comes back through the out-parameter.
        QVERIFY(!web.baglan(&hata));
        QVERIFY(!hata.isEmpty());
        // The report is dropped silently.
        QCOMPARE(web.bildir(QStringLiteral("1"), QStringLiteral("A")), QString());
    }

    // A server that takes the connection and never answers holds the card
    // for no more than the time-out.
    void cevapsizSunucu()
    {
        QTcpServer sessiz;
        // The listener completes the TCP handshake, but nothing ever sends the server's greeting.
        // baglan must therefore give up on its own time-out.
        QVERIFY(sessiz.listen(QHostAddress::LocalHost));
        WebAyarlari a = testAyarlari();
        a.port = sessiz.serverPort();
        WebSorgu web(a);
        QElapsedTimer t;
        t.start();
        QVERIFY(!web.baglan());
        QVERIFY2(t.elapsed() < 15000, QByteArray::number(t.elapsed()).constData());
    }

    // The card: leaving the barcode field of a new product fills the name;
    // an unknown barcode typed by hand is reported at save; a made one is not.
    void kart_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<bool>("uret");
        QTest::addColumn<QString>("beklenenAd");
        QTest::addColumn<int>("uzaktaSatir");
        QTest::newRow("known online") << "8690000000011" << false << "ŞEKER" << 1;
        QTest::newRow("unknown, typed") << "8690000000099" << false << "elle yazılan" << 2;
        QTest::newRow("unknown, made with 28") << "" << true << "elle yazılan" << 1;
    }
    void kart()
    {
        QFETCH(QString, barkod);
        QFETCH(bool, uret);
        QFETCH(QString, beklenenAd);
        QFETCH(int, uzaktaSatir);
        MesajKaydi kayit;
        sql(QStringLiteral("INSERT INTO stok (barkod, stokadi) VALUES ('8690000000011', 'ŞEKER')"));
        WebSorgu web(testAyarlari());
        UrunKaydi k(m_ortam->conn());
        const qint64 id = k.yeni();
        TUrunForm f(m_ortam->dm, k, 2);
        f.setWebSorgu(&web);
        f.show();
        // The name is typed first so the lookup's effect shows: a known barcode replaces it with
        // ŞEKER, an unknown one leaves it.
        f.AdEd->setText(QStringLiteral("elle yazılan"));
        f.BarkodEd->setFocus();
        if (uret)
            f.Btn28->click();
        else
            QTest::keyClicks(f.BarkodEd, barkod);
        // Called directly in place of focus leaving the field.
        f.barkodBirakildi();
        QCOMPARE(f.AdEd->text(), beklenenAd);
        // The wait panel must be hidden again once the lookup has returned.
        QVERIFY(!f.BeklePanel->isVisible());
        QVERIFY(f.kaydet());
        // No message at all, neither at the lookup nor at the save.
        QCOMPARE(kayit.sayi(), 0);
        QCOMPARE(m_ortam->stok(id, QStringLiteral("STOK_ADI")).toString(), beklenenAd);
        QCOMPARE(satirlar().size(), uzaktaSatir);
    }

    void kartSunucuYok()
    {
        MesajKaydi kayit;
        WebAyarlari a = testAyarlari();
        // An unreachable server: the lookup must show the Turkish message once.
        a.port = 1;
        WebSorgu web(a);
        UrunKaydi k(m_ortam->conn());
        const qint64 id = k.yeni();
        TUrunForm f(m_ortam->dm, k, 2);
        f.setWebSorgu(&web);
        f.BarkodEd->setText(QStringLiteral("123"));
        f.barkodBirakildi();
        QCOMPARE(kayit.sonMetin(), QStringLiteral("İnternet üzerindeki veritabanına bağlanılamadı.."));
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: ! ::."));
        QVERIFY(!f.BeklePanel->isVisible());
        f.AdEd->setText(QStringLiteral("ELLE"));
        QVERIFY(f.kaydet());
        // Still one message after saving, so the report to the unreachable server was dropped
        // without a second one.
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(m_ortam->stok(id, QStringLiteral("STOK_ADI")).toString(), QStringLiteral("ELLE"));
    }

    // A kept connection the server dropped ("Lost connection to server
    // during query" at the prepare) is made again silently: the lookup
    // fills the name without a message, the report is stored once.
    void kopanBaglanti()
    {
        MesajKaydi kayit;
        sql(QStringLiteral("INSERT INTO stok (barkod, stokadi) VALUES ('8690000000011', 'ŞEKER')"));
        WebAyarlari a = testAyarlari();
        // The proxy sits between WebSorgu and the real server so the test can cut a connection
        // that is already open.
        TcpProxy hat(a.sunucu, a.port);
        // WebSorgu is pointed at the proxy's loopback port instead of the server.
        a.sunucu = QStringLiteral("127.0.0.1");
        a.port = hat.port();
        WebSorgu web(a);
        // Connecting before the card opens makes the lookup run on a kept connection that the cut
        // then breaks.
        QVERIFY(web.baglan());
        UrunKaydi k(m_ortam->conn());
        k.yeni();
        TUrunForm f(m_ortam->dm, k, 2);
        f.setWebSorgu(&web);
        f.BarkodEd->setText(QStringLiteral("8690000000011"));
        hat.cutOnNextReply();
        f.barkodBirakildi();
        // One cut proves the reconnect path really ran; the filled name and zero messages prove it
        // was silent.
        QCOMPARE(hat.cuts(), 1);
        QVERIFY2(kayit.sayi() == 0, qPrintable(kayit.metinler().join(QLatin1Char('|'))));
        QCOMPARE(f.AdEd->text(), QStringLiteral("ŞEKER"));
        QVERIFY(!f.BeklePanel->isVisible());
        hat.cutOnNextReply();
        QCOMPARE(web.bildir(QStringLiteral("8690000000028"), QStringLiteral("ığdır")), QString());
        QCOMPARE(hat.cuts(), 2);
        // Two rows, the pre-inserted one and the report, so the retried insert was stored once,
        // neither lost nor doubled.
        QCOMPARE(satirlar().size(), 2);
        f.vazgec();
    }

    // The server's own English text never reaches the user.
    void turkceHata()
    {
        WebSorgu web(testAyarlari());
        QVERIFY(web.baglan());
        sql(QStringLiteral("DROP TABLE stok"));
        const WebSorgu::Arama a = web.ara(QStringLiteral("1"));
        // The connection itself is fine, so the failure is a query error and not reported as a
        // failed connection.
        QVERIFY(!a.baglanamadi);
        QCOMPARE(a.hata, QStringLiteral("İnternet üzerindeki veritabanında ürün sorgulanamadı.."));
        QCOMPARE(web.bildir(QStringLiteral("1"), QStringLiteral("A")),
                 QStringLiteral("Ürün internet üzerindeki veritabanına eklenemedi.."));
    }

    // Editing a stored product never asks the server.
    void duzeltmeSormaz()
    {
        // The product is stored locally under a different name from the remote one, so a lookup
        // would show up as a changed name.
        const qint64 id = m_ortam->urun(QStringLiteral("8690000000011"), QStringLiteral("YEREL AD"));
        sql(QStringLiteral("INSERT INTO stok (barkod, stokadi) VALUES ('8690000000011', 'ŞEKER')"));
        WebSorgu web(testAyarlari());
        UrunKaydi k(m_ortam->conn());
        QVERIFY(k.duzelt(id));
        TUrunForm f(m_ortam->dm, k, 2);
        f.setWebSorgu(&web);
        f.barkodBirakildi();
        QCOMPARE(f.AdEd->text(), QStringLiteral("YEREL AD"));
        // No connection was ever opened.
        QVERIFY(!web.bagli());
    }

    // The password stays out of Ayarlar.ini, in a file only its owner reads.
    void sifreDosyasi()
    {
        WebAyarlari a = testAyarlari();
        a.sifre = QStringLiteral("gizli-ş1fre");
        QString hata;
        // Writing returns false with a reason in hata, which is shown if it fails.
        QVERIFY2(a.yaz(false, &hata), qPrintable(hata));
        QFile f(WebAyarlari::sifreDosyasi());
        // ReadUser and WriteUser are masked out so only the owner, group and other bits are
        // compared, and these must be exactly read and write for the owner.
        QCOMPARE(f.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile ini(IniFile::pathInIniDir(QStringLiteral("Ayarlar.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // Not even part of the password may appear in the settings file.
        QVERIFY(!ini.readAll().contains("gizli"));
        QCOMPARE(WebAyarlari::oku().sifre, a.sifre);
        QCOMPARE(WebAyarlari::oku().sunucu, a.sunucu);
        // An empty password keeps the stored one.
        a.sifre.clear();
        // An empty password in the settings must leave the stored file as it was.
        QVERIFY(a.yaz(false, nullptr));
        QCOMPARE(WebAyarlari::oku().sifre, QStringLiteral("gizli-ş1fre"));
    }
};

// QTEST_MAIN builds main(), and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TstWebSorgu)
#include "tst_websorgu.moc"
