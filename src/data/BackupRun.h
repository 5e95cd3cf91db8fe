#pragma once

#include "Backup.h"
#include "BackupSettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {

// One backup as the program makes it, daily or at close: written by the
// service, checked by restoring it into a temporary database, copied to the
// second folder, the old ones pruned, and the outcome logged in
// Yedek/yedek.log. Runs on any thread; touches no window.
class BackupRun
{
public:
    struct Result
    {
        bool written = false; // the backup file is there
        bool checked = false; // and restored whole
        QString file;         // as the machine that holds it names it
        qint64 size = -1;     // -1 when the file is on another machine
        QString error;        // why it was not written or not checked, in Turkish
        QString serverText;   // the server's own text, for the log
        QString copyNotice;   // a second folder that could not be written (shown once)
        QStringList removed;  // backups pruned
        bool ok() const { return written && checked; }
        // One line for the cashier.
        QString summary() const;
    };

    // `now` names the file and decides what is pruned.
    static Result run(const ConnectParams& params, const BackupSettings& settings, const QDateTime& now,
                      const Backup::LineHandler& onLine);

    // Whether the daily backup is to be made now, at `moment` (start or
    // close): the setting says so, the database is on this machine (a
    // terminal leaves it to the main machine), and Yedek holds no backup
    // made on now's day.
    static bool dailyDue(const ConnectParams& params, const BackupSettings& settings, const QDateTime& now,
                         BackupSettings::Zaman moment);

    // Copies a backup into the second folder; empty on success, else the
    // message. A message already given for the same folder is not given again
    // (it is remembered in Yedek/) until a copy has worked there.
    static QString copyToSecond(const QString& file, const BackupSettings& settings, const QDate& today,
                                bool* failed = nullptr);
};

} // namespace db
