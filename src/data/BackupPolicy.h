#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// Which backups a folder keeps, when the daily one is due, and the record of
// what each backup's check found. Every rule takes the current time from the
// caller, so the tests run it on a clock of their own.
class BackupPolicy
{
public:
    // The moment a backup was made, read from its name (2024_3_5_9_7.fbk or
    // 2024_3_5_9_7_2.fbk); invalid for any other file.
    static QDateTime timeOf(const QString& fileName);

    // True when the folder holds no backup made on `today` (one whose check
    // failed does not count).
    static bool dailyDue(const QString& folder, const QDate& today);

    // Of the backup names given, the ones to remove on `today`: every backup
    // of the last `days` days (today counts) stays, and the newest of each of
    // the last `weeks` weeks (Monday to Sunday, this week counts). Names
    // that are not backups are never chosen.
    static QStringList toPrune(const QStringList& names, const QDate& today, int days, int weeks);
    // Removes them from the folder; returns the names removed.
    static QStringList prune(const QString& folder, const QDate& today, int days, int weeks,
                             const QString& keep = QString());

    // One line of the backup log (Yedek/yedek.log).
    struct Entry
    {
        QDateTime at;
        QString file; // file name in the folder
        qint64 size = -1;
        QString check; // "Sağlam", "Bozuk: ...", "Denetlenmedi"
        QString copy;  // what the copy to the second folder did, empty when none
    };
    static QString logPath(const QString& folder);
    static void log(const QString& folder, const Entry& entry);
    // The backups in the folder, newest first, each with its last logged check.
    static QList<Entry> list(const QString& folder);

    static QString saglam() { return QStringLiteral("Sağlam"); }
    static QString denetlenmedi() { return QStringLiteral("Denetlenmedi"); }
};

} // namespace db
