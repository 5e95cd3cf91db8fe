/*
 * Works out the program folder and its subfolders, and fills a new program folder with the shipped
 * report templates. home picks the folder in this order: MELTANA_HOME, the user's data folder when
 * installed, the executable's folder, then the working folder. Each subfolder is found in it
 * without regard to case, so an existing folder named in another case is reused.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppPaths {

bool installed()
{
    // Without a QCoreApplication the executable's folder cannot be asked for, so the program
    // counts as not installed.
    if (!QCoreApplication::instance()) return false;
    const QDir bin(QCoreApplication::applicationDirPath());
    // Installed means the executable sits in a folder named bin, with the shipped folder under
    // ../share beside it.
    return bin.dirName() == QLatin1String("bin") &&
           QFileInfo(bin.absoluteFilePath(QStringLiteral("../share/meltana"))).isDir();
}

QString shippedDir()
{
    if (!QCoreApplication::instance()) return QDir::currentPath();
    const QString bin = QCoreApplication::applicationDirPath();
    if (installed()) return QDir::cleanPath(bin + QStringLiteral("/../share/meltana"));
    return bin;
}

QString home()
{
    const QByteArray env = qgetenv("MELTANA_HOME");
    // A relative path in the variable is made absolute against the working folder.
    if (!env.isEmpty()) return QDir(QString::fromLocal8Bit(env)).absolutePath();
    if (installed())
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/meltana");
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString findCaseInsensitive(const QString& folder, const QString& name)
{
    QDir dir(folder);
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    // With no match the name is returned as given, so a caller that creates the file uses that
    // case.
    return dir.filePath(name);
}

QString iniDir() { return findCaseInsensitive(home(), QStringLiteral("IniFile")); }
QString reportsDir() { return findCaseInsensitive(home(), QStringLiteral("Raporlar")); }
QString backupDir() { return findCaseInsensitive(home(), QStringLiteral("Yedek")); }
QString databaseDir() { return findCaseInsensitive(home(), QStringLiteral("Dovrak")); }
QString localDatabase() { return findCaseInsensitive(databaseDir(), QStringLiteral("MELTANADB.FDB")); }

void installShippedTemplates()
{
    if (!QCoreApplication::instance()) return;
    const QDir from(shippedDir());
    const QDir shipped(from.filePath(QStringLiteral("Raporlar")));
    const QString target = reportsDir();
    // Nothing is copied when no templates are shipped, or when the shipped folder is the target
    // itself (run from the program folder), since each file would be copied onto itself.
    if (!shipped.exists() || QFileInfo(shipped.absolutePath()) == QFileInfo(target)) return;
    QDir().mkpath(target);
    const QString beep = findCaseInsensitive(home(), QStringLiteral("beep.wav"));
    if (!QFileInfo::exists(beep) && from.exists(QStringLiteral("beep.wav")))
        QFile::copy(from.filePath(QStringLiteral("beep.wav")), beep);
    for (const QString& f : shipped.entryList(QDir::Files)) {
        const QString to = findCaseInsensitive(target, f);
        // An existing file, in any case of its name, is kept.
        if (!QFileInfo::exists(to)) QFile::copy(shipped.filePath(f), to);
    }
}

} // namespace AppPaths
