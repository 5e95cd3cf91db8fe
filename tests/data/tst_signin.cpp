// How a till signs in to a Firebird server: SRP only and an encrypted wire,
// unless Client.Ini says otherwise. A server of the test's own that offers
// only the legacy sign-in without wire encryption is refused, so the server
// password (or a crackable hash of it) never goes to it.
#include "OwnFbServer.h"
#include "TestHome.h"
#include "core/SettingsClient.h"
#include "data/Backup.h"
#include "data/DatabaseName.h"
#include "data/DatabaseSetup.h"

#include <QtTest>
#include <unistd.h>

class TstSignIn : public QObject
{
    Q_OBJECT
    TestHome m_home;
    QTemporaryDir m_root;
    std::unique_ptr<OwnFbServer> m_legacy;
    db::ConnectParams m_legacyParams;

private slots:
    void initTestCase()
    {
        QProcessEnvironment settings;
        settings.insert(QStringLiteral("FB_TEST_LEGACY"), QStringLiteral("1"));
        m_legacy = std::make_unique<OwnFbServer>(m_root.path() + QStringLiteral("/fb"),
                                                 3000 + int(::getpid() % 400) + 174, settings);
        const QString started = m_legacy->start();
        if (!started.isEmpty()) QSKIP(qPrintable(QStringLiteral("kendi sunucusu başlamadı: ") + started));
        m_legacyParams.database =
            db::DatabaseName::onServer(m_legacy->server(), m_home.path() + QStringLiteral("/eski.fdb"));
        m_legacyParams.password = m_legacy->password();
        db::ConnectParams make = m_legacyParams;
        make.legacySignIn = true;
        DatabaseSetup::create(make, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
    }

    void cleanupTestCase() { m_legacy.reset(); }

    void legacyServerIsRefused()
    {
        db::Connection c;
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.open(m_legacyParams));
        QVERIFY(!c.isOpen());
    }

    void backupToLegacyServerIsRefused()
    {
        const db::Backup::Job job = db::Backup::prepare(m_legacyParams);
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::Backup::run(job, m_legacyParams, {}));
    }

    // ESKI_GIRIS=1 in Client.Ini lets the till reach such a server.
    void clientIniAllowsLegacy()
    {
        m_home.writeFile(QStringLiteral("IniFile/Client.Ini"),
                         QStringLiteral("[CLIENT]\nDURUM=1\nIP=%1\nYOL=%2\nESKI_GIRIS=1\n")
                             .arg(m_legacy->server(), m_home.path())
                             .toUtf8());
        db::ConnectParams p = db::ConnectParams::fromClient(ClientSettings::load());
        QVERIFY(p.legacySignIn);
        QCOMPARE(p.database, m_legacy->server() + QLatin1Char(':') + m_home.path() +
                                 QStringLiteral("/Dovrak/MELTANADB.FDB"));
        p.database = m_legacyParams.database;
        p.password = m_legacyParams.password;
        db::Connection c;
        c.open(p);
        QVERIFY(c.isOpen());
    }

    // The shop's server as README sets it up (SRP, wire encryption) is reached
    // with the secure defaults.
    void secureServerIsReached()
    {
        if (!TestHome::serverAvailable()) QSKIP("Firebird sunucusu yok (MELTANA_TEST_FBSERVER)");
        const db::ConnectParams p = m_home.serverParams(QStringLiteral("guvenli.fdb"));
        QVERIFY(!p.legacySignIn);
        DatabaseSetup::create(p, QStringLiteral("YÖNETİCİ"), QStringLiteral("1234"));
        db::Connection c;
        c.open(p);
        QCOMPARE(
            c.query(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'WIRE_ENCRYPTED') FROM RDB$DATABASE"))
                .rows.value(0)
                .value(0)
                .toString(),
            QStringLiteral("TRUE"));
    }
};

QTEST_GUILESS_MAIN(TstSignIn)
#include "tst_signin.moc"
