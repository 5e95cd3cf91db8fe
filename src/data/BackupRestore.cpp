/*
 * Puts a backup in place of the live database on the machine that stores it, and leaves the
 * database untouched until a copy has restored whole. otherTills reads the server's
 * MON$ATTACHMENTS table so the caller can refuse while other users are attached. localPath rejects
 * databases reached on another host. prepare restores into a new file beside the database and
 * removes that file again if the restore fails. swapIn then renames the live file aside and the
 * restored one into its place, and undoes the first rename if the second one fails.
 */
#include "BackupRestore.h"

#include "DatabaseName.h"
#include "DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace db {

namespace {

// A database counts as on this machine when DatabaseName reports it local, or when its host is a
// loopback name or this computer's own host name, compared case-insensitively.
bool onThisMachine(const DatabaseName& loc)
{
    if (loc.isLocal()) return true;
    const QString h = loc.host.toLower();
    return h == QLatin1String("localhost") || h == QLatin1String("127.0.0.1") || h == QLatin1String("::1") ||
           h == QSysInfo::machineHostName().toLower();
}

// Through the engine that holds the file: the server when the program
// reaches its database through one, else the engine in this process.
QString serviceFor(const ConnectParams& params)
{
    return DatabaseName::parse(params.database).serviceManager();
}

// Keeps the rest of the parsed configured name and swaps only the file path, so the restored file
// is reached the same way as the live one.
QString nameFor(const ConnectParams& params, const QString& path)
{
    DatabaseName loc = DatabaseName::parse(params.database);
    loc.path = path;
    return loc.toString();
}

} // namespace

QStringList BackupRestore::otherTills(Connection& connection)
{
    // MON$SYSTEM_FLAG = 0 leaves out the server's own attachments, and CURRENT_CONNECTION leaves
    // out this program's connection. COALESCE and TRIM turn missing values into empty strings.
    const ResultSet rs = connection.query(
        QStringLiteral("SELECT TRIM(COALESCE(MON$REMOTE_HOST, '')), TRIM(COALESCE(MON$REMOTE_ADDRESS, '')), "
                       "TRIM(COALESCE(MON$REMOTE_PROCESS, '')) FROM MON$ATTACHMENTS "
                       "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    QStringList out;
    for (const auto& row : rs.rows) {
        const QString host = row.value(0).toString();
        // The address comes as "192.168.1.11/52044": the port says nothing to a person.
        const QString address = row.value(1).toString().section(QLatin1Char('/'), 0, 0);
        // Only the file name of the remote process path is kept.
        const QString program = QFileInfo(row.value(2).toString()).fileName();
        // A till is named by its host, with the address added in brackets when the two differ. The
        // address alone is used when no host is known, and the fixed text when both are empty. For
        // example, host KASA2 with address A running kasa.exe gives "KASA2 (A) kasa.exe".
        QString name = host.isEmpty() ? address : host;
        if (!host.isEmpty() && !address.isEmpty() && host != address)
            name += QStringLiteral(" (%1)").arg(address);
        if (name.isEmpty()) name = QStringLiteral("bu makine");
        if (!program.isEmpty()) name += QLatin1Char(' ') + program;
        out << name;
    }
    return out;
}

QString BackupRestore::localPath(const ConnectParams& params, QString* error)
{
    const DatabaseName loc = DatabaseName::parse(params.database);
    // A terminal reaching the database on another host gets the error text and an empty path, and
    // callers treat the empty path as a refusal.
    if (!onThisMachine(loc)) {
        if (error)
            *error = QStringLiteral("Bu kasa bir terminal: yedek, veritabanının bulunduğu ana makinede geri "
                                    "yüklenir..");
        return {};
    }
    return loc.path;
}

QString BackupRestore::prepare(const ConnectParams& params, const QString& backupFile,
                               const Backup::LineHandler& onLine)
{
    QString error;
    const QString live = localPath(params, &error);
    if (live.isEmpty()) throw DbError(error);
    // A missing or zero-byte backup is refused before anything is created.
    if (!QFileInfo(backupFile).isFile() || QFileInfo(backupFile).size() == 0)
        throw DbError(QStringLiteral("Yedek dosyası bulunamadı ya da boş: %1..")
                          .arg(QDir::toNativeSeparators(backupFile)));
    // The restore target is a new file beside the live database, named by Backup::besideDatabase.
    const QString restored = Backup::besideDatabase(live, QStringLiteral("geri_yukleme"));
    try {
        // Any DbError from the restore first removes the partial target, then is replaced by a
        // fixed Turkish message. The live file has not been touched at this point.
        Backup::restore(serviceFor(params), backupFile, restored, params, onLine);
    } catch (const DbError&) {
        discard(params, restored);
        throw DbError(QStringLiteral("Yedek dosyası bozuk ya da okunamıyor; geri yüklenmedi, veritabanı "
                                     "değiştirilmedi.."));
    }
    return restored;
}

void BackupRestore::discard(const ConnectParams& params, const QString& restored)
{
    // The file is first dropped through the engine; only if that reports failure is it deleted
    // directly.
    if (!Backup::dropDatabase(nameFor(params, restored), params)) QFile::remove(restored);
}

QString BackupRestore::swapIn(const QString& databasePath, const QString& restored, const QDateTime& now)
{
    const QFileInfo fi(databasePath);
    // The old file is kept beside the new one as <base>_<time>_onceki.<suffix>, so restores made
    // in different seconds do not collide.
    const QString aside = fi.dir().filePath(
        QStringLiteral("%1_%2_onceki.%3")
            .arg(fi.completeBaseName(), now.toString(QStringLiteral("yyyy_M_d_H_m_s")), fi.suffix()));
    if (!QFile::rename(databasePath, aside))
        throw DbError(QStringLiteral("Veritabanı kenara alınamadı (%1 klasörüne yazma izni yok mu?); geri "
                                     "yükleme yapılmadı..")
                          .arg(QDir::toNativeSeparators(fi.absolutePath())));
    // If the restored file cannot take the name, the old database is renamed back so the path
    // still holds it.
    if (!QFile::rename(restored, databasePath)) {
        QFile::rename(aside, databasePath);
        throw DbError(QStringLiteral("Geri yüklenen dosya yerine konamadı; veritabanı değiştirilmedi.."));
    }
    return aside;
}

} // namespace db
