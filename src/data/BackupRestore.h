#pragma once

#include "Backup.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {

// Puts a backup back in place of the database, on the machine that holds the
// file (a single till, or the main machine of a shop). In three steps, so
// that nothing is replaced before the backup has proved whole:
//   1. otherTills: the restore is refused while another till is connected;
//   2. prepare: the backup is restored into a new file beside the database
//      (a damaged backup fails here and changes nothing);
//   3. swapIn, once the program has closed its own connection: the current
//      database is renamed aside (MELTANADB_<time>_onceki.FDB) and the new
//      file takes its name.
class BackupRestore
{
public:
    // The other connections to the database (the tills), each as
    // "host (address) program", empty when there is none.
    static QStringList otherTills(Connection& connection);

    // The database path on this machine, or an error text (in Turkish) when
    // the database is held by another machine (a terminal cannot restore).
    static QString localPath(const ConnectParams& params, QString* error);

    // Restores backupFile into a new file beside the database and returns
    // its path. Throws DbError (with a Turkish text) when the backup is
    // damaged or cannot be read; no file is left behind then.
    static QString prepare(const ConnectParams& params, const QString& backupFile,
                           const Backup::LineHandler& onLine);
    // Removes a file prepare() made (when the restore is given up).
    static void discard(const ConnectParams& params, const QString& restored);

    // Renames the database aside and the restored file into its place;
    // returns the path it was kept under. Throws DbError when the files
    // cannot be renamed; the database is then where it was.
    static QString swapIn(const QString& databasePath, const QString& restored, const QDateTime& now);
};

} // namespace db
