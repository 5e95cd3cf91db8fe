#pragma once

#include "data/FbConnection.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

// Restores a backup file with the gbak tool into a new database file and
// reads the facts both databases are compared by.
namespace BackupCheck {

inline QString gbakPath()
{
    QString p = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(
            QStringLiteral("gbak"),
            {QStringLiteral("/usr/bin"), QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/bin")});
    return p;
}

// Restores by the embedded engine of the gbak process; returns gbak's output
// when it fails, an empty text when it succeeds.
inline QString restore(const QString& backupFile, const QString& newDatabase)
{
    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(gbakPath(), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                            backupFile, newDatabase});
    if (!gbak.waitForFinished(300000)) return QStringLiteral("gbak did not finish");
    if (gbak.exitStatus() != QProcess::NormalExit || gbak.exitCode() != 0)
        return QString::fromLocal8Bit(gbak.readAll());
    return {};
}

// Row counts of a few tables and a few values, one text.
inline QString facts(db::Connection& c)
{
    QStringList parts;
    for (const char* table : {"STOK", "CARI", "KASIYER", "KDV_TANIM", "BIRIM_TANIM", "STOK_HAREKET"}) {
        const auto rs = c.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        parts << QStringLiteral("%1=%2").arg(QLatin1String(table), rs.rows.at(0).at(0).toString());
    }
    parts << c.query(QStringLiteral("SELECT SUM(SATIS_FIYATI), SUM(MEVCUT) FROM STOK"))
                 .rows.at(0)
                 .at(0)
                 .toString();
    parts << c.query(QStringLiteral("SELECT FIRST 1 CARI_ADI FROM CARI ORDER BY CARI_ID DESC"))
                 .rows.at(0)
                 .at(0)
                 .toString();
    return parts.join(QLatin1Char(' '));
}

} // namespace BackupCheck
