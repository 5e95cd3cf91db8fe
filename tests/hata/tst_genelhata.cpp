// The general error window: an error that no screen handles, thrown while
// an event is delivered, is shown and the program goes on. The real case is
// a Firebird server stopped under an open sales window, with a server of the
// test's own (the shared loopback server is never stopped).
#include "TcpProxy.h"
#include "TestHome.h"
#include "app/AnaUnit.h"
#include "core/AppPaths.h"
#include "data/DatabaseName.h"
#include "data/DatabaseSetup.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
#include "print/RaporOnizleme.h"
#include "sales/ButonTanUnit.h"
#include "sales/SatisEkrani.h"
#include "stock/TanimUnit.h"
#include "ui/MenuMetinleri.h"
#include "ui/MesajKaydi.h"
#include "ui/Uygulama.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A Firebird server of this test alone, on a port of its own.
class KendiSunucum
{
public:
    KendiSunucum()
    {
        m_ortam = QProcessEnvironment::systemEnvironment();
        m_ortam.insert(QStringLiteral("FB_TEST_DIR"), m_dizin.path());
        m_ortam.insert(QStringLiteral("FB_TEST_PORT"),
                       QString::number(3300 + QCoreApplication::applicationPid() % 600));
        m_ortam.insert(QStringLiteral("FB_TEST_PASSWORD"), QStringLiteral("genelhata1"));
        m_port = m_ortam.value(QStringLiteral("FB_TEST_PORT"));
        m_calisiyor = calistir(QStringLiteral("start"));
    }
    ~KendiSunucum()
    {
        if (m_calisiyor) durdur();
    }
    bool calisiyor() const { return m_calisiyor; }
    void durdur() { m_calisiyor = !calistir(QStringLiteral("stop")) && m_calisiyor; }
    db::ConnectParams params() const
    {
        db::ConnectParams p;
        p.database = QStringLiteral("127.0.0.1/") + m_port + QLatin1Char(':') + m_dizin.path() +
                     QStringLiteral("/data/genelhata.fdb");
        p.user = QStringLiteral("SYSDBA");
        p.password = QStringLiteral("genelhata1");
        return p;
    }

private:
    bool calistir(const QString& komut)
    {
        QProcess p;
        p.setProcessEnvironment(m_ortam);
        p.start(QStringLiteral("bash"), {QStringLiteral(MELTANA_FBSERVER_SCRIPT), komut});
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir m_dizin;
    QProcessEnvironment m_ortam;
    QString m_port;
    bool m_calisiyor = false;
};

} // namespace

class TstGenelHata : public QObject
{
    Q_OBJECT

private slots:
    // No display name: window titles stay exactly as each window sets them.
    void pencereBasligindaEkYok()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Meltana Barkodlu Satış"));
        QCoreApplication::setApplicationName(QStringLiteral("deneme"));
        // Without a display name of its own, the display name follows the name.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("deneme"));
        QCoreApplication::setApplicationName(QStringLiteral("Meltana Barkodlu Satış"));
    }

    void olayDongusundekiHataGosterilir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("veritabanı hatası") << 0 << QStringLiteral("connection shutdown");
        QTest::newRow("başka bir hata") << 1 << QStringLiteral("beklenmeyen");
        // Running out of memory is said as what it is, never as a database error.
        QTest::newRow("bellek") << 2 << QStringLiteral("Bellek yetersiz");
        QTest::newRow("motorun belleği") << 3 << QStringLiteral("Bellek yetersiz");
    }
    void olayDongusundekiHataGosterilir()
    {
        QFETCH(int, tur);
        QFETCH(QString, beklenen);
        MesajKaydi kayit;
        QPushButton b;
        QObject::connect(&b, &QPushButton::clicked, [tur] {
            if (tur == 0) throw db::DbError(QStringLiteral("connection shutdown"));
            if (tur == 2) throw std::bad_alloc();
            if (tur == 3) throw db::DbError(QStringLiteral("unable to allocate memory from operating system"),
                                            {db::gds::outOfMemory});
            throw std::runtime_error("beklenmeyen");
        });
        b.show();
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(kayit.sayi(), 1);
        QCOMPARE(kayit.sonBaslik(), QStringLiteral(".:: HATA ::."));
        QCOMPARE(kayit.kutular().last().ikon, QMessageBox::Critical);
        QVERIFY2(kayit.sonMetin().contains(beklenen), qPrintable(kayit.sonMetin()));
        if (tur >= 2) QVERIFY(!kayit.sonMetin().contains(QStringLiteral("veritabanına ulaşılamadı")));
        // The event loop goes on.
        bool sonraki = false;
        QTimer::singleShot(0, [&] { sonraki = true; });
        QTRY_VERIFY(sonraki);
    }

    // The line to the server is lost under two screens that catch the
    // error themselves (the quick-sale buttons' list, the VAT rates) and
    // under an action no screen guards: the three boxes read the same, with
    // the title and the text of the general error window.
    void kopanBaglantiHerEkrandaAyni()
    {
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        TestHome home;
        const db::ConnectParams p = home.serverParams(QStringLiteral("kopanbaglanti.fdb"));
        DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        const db::DatabaseName sunucu =
            db::DatabaseName::parse(qEnvironmentVariable("MELTANA_TEST_FBSERVER") + QStringLiteral(":x"));
        auto proxy =
            std::make_unique<TcpProxy>(sunucu.host, sunucu.port.isEmpty() ? 3050 : sunucu.port.toInt());
        db::ConnectParams uzerinden = p;
        uzerinden.database =
            db::DatabaseName::onServer(proxy->server(), db::DatabaseName::parse(p.database).path);
        TDM dm;
        dm.openDatabase(uzerinden);
        proxy.reset(); // every line closed, and no new one is answered

        MesajKaydi kayit;
        TButonTanForm butonlar(dm, {});
        butonlar.listele();
        TKdvForm kdv(dm.KdvTB);
        QPushButton b;
        QObject::connect(&b, &QPushButton::clicked, [&dm] { dm.kdvOranlari(); });
        b.show();
        QTest::mouseClick(&b, Qt::LeftButton);

        QVERIFY2(kayit.sayi() >= 3, qPrintable(QString::number(kayit.sayi())));
        const Mesaj::Kutu genel = kayit.kutular().last();
        QCOMPARE(genel.baslik, QStringLiteral(".:: HATA ::."));
        QCOMPARE(genel.ikon, QMessageBox::Critical);
        QVERIFY2(genel.metin.startsWith(Mesaj::hataMetni(QString())), qPrintable(genel.metin));
        for (const Mesaj::Kutu& k : kayit.kutular()) {
            QCOMPARE(k.baslik, genel.baslik);
            QCOMPARE(k.ikon, genel.ikon);
            QCOMPARE(k.metin, genel.metin);
        }
    }

    // The server stops under the open sales window; "Kasiyer Tanımları" and
    // "Ürün Listesi Raporu" then fail in the database. The error window
    // shows the server's text; the window and its basket stay.
    void sunucuDurunca()
    {
        KendiSunucum sunucu;
        if (!sunucu.calisiyor()) QSKIP("no Firebird server could be started for this test");
        TestHome home;
        {
            // A new database on this server, with the administrator.
            db::ConnectParams p = sunucu.params();
            home.createDatabase();
            QFile::copy(home.databasePath(), p.database.section(QLatin1Char(':'), 1));
        }
        AppPaths::installShippedTemplates();
        TDM dm;
        dm.openDatabase(sunucu.params());
        dm.connection().execute(
            QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, SATIS_FIYATI, ALIS_FIYATI, KDV) "
                           "VALUES (GEN_ID(GEN_STOK_ID, 1), '8690000000011', 'SÜT', 25, 20, 1)"));
        Session s;
        s.cashierId = QStringLiteral("0");
        s.cashierName = QStringLiteral("YÖNETİCİ");
        s.loggedIn = true;
        MesajKaydi kayit;
        TAnaForm w(dm, s);
        w.setModalRunner([](QDialog*) { return int(QDialog::Rejected); });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.satisEkrani()->barkodGir(QStringLiteral("8690000000011"));
        QCOMPARE(w.satisEkrani()->basket().count(), 1);
        kayit.temizle();

        sunucu.durdur();
        QVERIFY(!sunucu.calisiyor());
        for (const auto& [ust, alt] : {std::pair{MenuMetni::ayarlar(), MenuMetni::kasiyerTanimlari()}}) {
            kayit.temizle();
            bool bitti = false;
            QTimer::singleShot(0, &w, [&, ust = ust, alt = alt] {
                bitti = true;
                w.menuSecildi(ust, alt);
            });
            QTRY_VERIFY(bitti);
            QTRY_VERIFY_WITH_TIMEOUT(kayit.sayi() >= 1, 30000);
            QVERIFY2(kayit.sonBaslik() == QStringLiteral(".:: HATA ::."),
                     qPrintable(alt + QStringLiteral(": ") + kayit.sonBaslik() + QLatin1Char(' ') +
                                kayit.sonMetin()));
            QVERIFY(w.isVisible());
            QCOMPARE(w.satisEkrani()->basket().count(), 1);
            QCOMPARE(w.satisEkrani()->basket().line(0).URUN_ADI, QStringLiteral("SÜT"));
        }

        // The product list is read on a connection of the report's own: its
        // error comes within seconds, and the preview closes.
        kayit.temizle();
        QElapsedTimer sure;
        sure.start();
        QPointer<RaporOnizleme> onizleme;
        QTimer izle;
        QObject::connect(&izle, &QTimer::timeout, [&] {
            if (!onizleme) onizleme = qobject_cast<RaporOnizleme*>(QApplication::activeModalWidget());
        });
        izle.start(20);
        bool bitti = false;
        QTimer::singleShot(0, &w, [&] {
            w.menuSecildi(MenuMetni::raporlar(), MenuMetni::urunListesiRaporu());
            bitti = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(bitti, 30000);
        QVERIFY2(sure.elapsed() < 15000, qPrintable(QString::number(sure.elapsed())));
        QVERIFY(kayit.sayi() >= 1);
        QVERIFY2(kayit.sonBaslik() == QStringLiteral(".:: HATA ::."),
                 qPrintable(kayit.sonBaslik() + QLatin1Char(' ') + kayit.sonMetin()));
        QVERIFY(w.isVisible());
        QCOMPARE(w.satisEkrani()->basket().count(), 1);
    }
};

int main(int argc, char** argv)
{
    Uygulama app(argc, argv);
    TstGenelHata t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_genelhata.moc"
