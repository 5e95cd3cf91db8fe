#pragma once

#include "data/FbConnection.h"

#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test binary: MELTANA_HOME points at it,
// so IniFile/, Raporlar/, Yedek/ and Dovrak/ are the test's own.
class TestHome
{
public:
    TestHome();
    ~TestHome();

    QString path() const { return m_dir.path(); }
    QString databasePath() const;
    db::ConnectParams params() const;
    // A fresh database from the creation script, with the administrator
    // KASIYER_ID 0 named adminName.
    void createDatabase(const QString& adminName = QStringLiteral("YÖNETİCİ"),
                        const QString& password = QStringLiteral("1234"), bool demo = false);
    void writeFile(const QString& relativePath, const QByteArray& content) const;

    // The Firebird server on loopback started by the test script, if any.
    static bool serverAvailable();
    // Names a database file in this folder as reached through that server.
    db::ConnectParams serverParams(const QString& fileName = QStringLiteral("server.fdb")) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
};
