#pragma once

#include "data/FbConnection.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// A database file of its own in a temporary folder, removed afterwards.
struct TempDatabase
{
    QTemporaryDir dir;
    db::ConnectParams params;
    db::Connection connection;

    explicit TempDatabase(const QString& file = QStringLiteral("Dovrak/MELTANADB.FDB"))
    {
        params.database = dir.filePath(file);
    }
    ~TempDatabase() { connection.close(); }

    void createNew()
    {
        Schema::create(params, QStringLiteral("YÖNETİCİ"), QStringLiteral("$argon2id$özet"));
        connection.open(params);
    }
    // A copy of a database made before, for tests that need a fresh one
    // but not its creation.
    void copyOf(const QString& file)
    {
        QDir().mkpath(QFileInfo(params.database).absolutePath());
        QVERIFY(QFile::copy(file, params.database));
        QFile(params.database).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        connection.open(params);
    }
    void createOld()
    {
        Schema::createOldLayout(params);
        connection.open(params);
    }

    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        const db::ResultSet rs = connection.query(sql, values);
        return rs.isEmpty() ? QVariant() : rs.rows.first().value(0);
    }
    // A fixed-point value as the database writes it, to see every decimal.
    QString text(const QString& sql, const QVariantList& values = {})
    {
        return scalar(sql, values).toString();
    }
};
