#pragma once

#include "FbConnection.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace db {

// The backup of the whole database made when the program closes: a Firebird
// backup (gbak format) run by a service manager, with its verbose lines
// handed to the caller as they come.
class Backup
{
public:
    // Where the backup runs and what it writes, as that service manager sees it.
    struct Job
    {
        QString serviceManager; // "service_mgr" (inside this process) or "host:service_mgr"
        QString database;       // the database path on the machine of the service manager
        QString backupFile;     // the backup file on that machine
        bool fileOnThisMachine = true;

        // A database name as the service manager's machine reaches it: the
        // plain path for this process's engine, else "host[/port]:path".
        QString nameThere(const QString& path) const;
    };

    using LineHandler = std::function<void(const QString& line)>;

    // The name of a backup made at the given moment: year, month, day, hour and
    // minute without leading zeros, joined by "_": 2024_3_5_9_7.fbk.
    static QString fileName(const QDateTime& at);

    // A path in folder for a backup made at `at` that names no existing file:
    // the plain name, or a second backup of the same minute as
    // 2024_3_5_9_7_2.fbk, _3 and so on. Creates the folder when it is missing.
    // Throws DbError when the folder cannot be made.
    static QString freePath(const QString& folder, const QDateTime& at);

    // Plans the backup of the database of a connection (its name as in use:
    // a local path, or host:path). A file on this machine goes to the folder
    // Yedek beside the program, made when missing.
    static Job prepare(const ConnectParams& params, const QDateTime& at = QDateTime::currentDateTime());

    // Runs the job with the connection's user name and password; each line of
    // the server's verbose output goes to onLine, on the calling thread, as it
    // comes. Blocks until the backup has ended. Throws DbError with the
    // server's text when the service cannot be reached or the backup fails.
    // Returns the backup file written (on a terminal a second backup of the
    // same minute gets a free name there).
    static QString run(const Job& job, const QString& user, const QString& password,
                       const LineHandler& onLine);
    // The same, signing in as the connection does (user, password, sign-in rules).
    // A file on this machine is made by the program first, with the mode and
    // group of the database file (see Backup.cpp), and removed again, with
    // whatever part of it was written, when the backup fails (a full disk).
    static QString run(const Job& job, const ConnectParams& signIn, const LineHandler& onLine);

    // Restores backupFile into a new database file `database` (both paths on
    // the service manager's machine) through that service manager. Throws
    // DbError when the file cannot be read back whole.
    static void restore(const QString& serviceManager, const QString& backupFile, const QString& database,
                        const ConnectParams& signIn, const LineHandler& onLine);
    // Removes a database through the engine that holds it (works for a file
    // on another machine too). Returns false when it could not.
    static bool dropDatabase(const QString& name, const ConnectParams& signIn);

    // Checks a written backup the only sure way: restores it into a
    // temporary database beside the live one, on the same machine, and
    // removes that again. Throws DbError when the backup does not restore.
    static void verify(const Job& job, const ConnectParams& signIn, const LineHandler& onLine);

    // A temporary database beside the live one (same folder, same machine).
    static QString besideDatabase(const QString& databasePath, const QString& stem);

private:
    static void runService(const Job& job, const ConnectParams& signIn, const LineHandler& onLine);
    // On another machine's server: makes the backup file there first, as an
    // empty database, which the server always creates for its own user and
    // group only (0660) whatever its umask; the backup then writes into that
    // file and keeps its mode. Returns the name used (a free one).
    static QString makeServerFile(Job& job, const ConnectParams& signIn);
};

} // namespace db
