/*
 * Gives a test binary a private program folder by pointing MELTANA_HOME at a QTemporaryDir for the
 * object's lifetime and restoring the old value afterwards. It also sets the Turkish locale as the
 * default. It builds connection parameters either for an embedded database file in that folder or
 * for a file in the same folder reached through the test server named by environment variables.
 */
#include "TestHome.h"

#include "core/AppPaths.h"
#include "data/DatabaseSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

TestHome::TestHome()
{
    m_oldHome = qgetenv("MELTANA_HOME");
    qputenv("MELTANA_HOME", m_dir.path().toLocal8Bit());
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The server process must be able to open files made here.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
}

TestHome::~TestHome()
{
    // A MELTANA_HOME that was set but empty is unset rather than restored, since qgetenv cannot
    // tell empty from unset.
    if (m_oldHome.isEmpty())
        qunsetenv("MELTANA_HOME");
    else
        qputenv("MELTANA_HOME", m_oldHome);
}

QString TestHome::databasePath() const
{
    return m_dir.path() + QStringLiteral("/Dovrak/MELTANADB.FDB");
}

db::ConnectParams TestHome::params() const
{
    db::ConnectParams p;
    p.database = databasePath();
    return p;
}

void TestHome::createDatabase(const QString& adminName, const QString& password, bool demo)
{
    DatabaseSetup::create(params(), adminName, password, demo);
}

void TestHome::writeFile(const QString& relativePath, const QByteArray& content) const
{
    const QString full = m_dir.path() + QLatin1Char('/') + relativePath;
    // Any missing folders of the relative path are made first; for "a/b.ini", folder a is created.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    // Private to the test's user, as a till's settings files should be.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool TestHome::serverAvailable()
{
    return !qEnvironmentVariableIsEmpty("MELTANA_TEST_FBSERVER");
}

db::ConnectParams TestHome::serverParams(const QString& fileName) const
{
    db::ConnectParams p;
    // The server name and a colon come before the local path, so the server process opens the file
    // in this folder; that is why the constructor opens the folder to others.
    p.database = qEnvironmentVariable("MELTANA_TEST_FBSERVER") + QLatin1Char(':') + m_dir.path() +
                 QLatin1Char('/') + fileName;
    // The user falls back to SYSDBA when MELTANA_TEST_FBUSER is unset; a missing password gives an
    // empty one.
    p.user = qEnvironmentVariable("MELTANA_TEST_FBUSER", QStringLiteral("SYSDBA"));
    p.password = qEnvironmentVariable("MELTANA_TEST_FBPASSWORD");
    return p;
}
