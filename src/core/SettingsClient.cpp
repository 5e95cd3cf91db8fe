/*
 * Loads Client.Ini's CLIENT section into a value struct and derives from it the connection's
 * database name, the machine role and a readability warning. load() only locates the file;
 * load(const IniFile&) does the reading, so the same parsing applies to any IniFile. Nothing here
 * writes the file.
 */
#include "SettingsClient.h"

#include "AppPaths.h"
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

ClientSettings ClientSettings::load()
{
    return load(IniFile::fromIniDir(fileName()));
}

ClientSettings ClientSettings::load(const IniFile& ini)
{
    const QString sec = section();
    ClientSettings s;
    s.terminal = ini.readBool(sec, QStringLiteral("DURUM"), false);
    s.ip = ini.readString(sec, QStringLiteral("IP")).trimmed();
    s.yol = ini.readString(sec, QStringLiteral("YOL")).trimmed();
    s.useServer = ini.readBool(sec, QStringLiteral("SUNUCU"), false);
    const QString user = ini.readString(sec, QStringLiteral("KULLANICI")).trimmed();
    // An empty KULLANICI keeps the SYSDBA default; passwords are taken untrimmed, exactly as
    // written.
    if (!user.isEmpty()) s.serverUser = user;
    s.serverPassword = ini.readString(sec, QStringLiteral("SIFRE"));
    s.defaultCashier = ini.readString(sec, QStringLiteral("VARSAYILAN_KASIYER")).trimmed();
    s.defaultPassword = ini.readString(sec, QStringLiteral("VARSAYILAN_SIFRE"));
    s.legacySignIn = ini.readBool(sec, QStringLiteral("ESKI_GIRIS"), false);
    // The column that keeps it holds 50 characters.
    s.kasaAdi = ini.readString(sec, QStringLiteral("KASA_ADI")).trimmed().left(50);
    if (s.kasaAdi.isEmpty()) s.kasaAdi = varsayilanKasaAdi();
    return s;
}

QString ClientSettings::databaseName() const
{
    if (!terminal) return AppPaths::localDatabase();
    QString folder = yol;
    const bool unixPath = folder.startsWith(QLatin1Char('/'));
    // Example: a YOL of "C:\Kasa\" becomes "C:\Kasa", giving IP:C:\Kasa\Dovrak\MELTANADB.FDB; a
    // YOL of just "/" is kept by the loop and then cleared, so the tail's slash is not doubled.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    if (folder == QLatin1String("/")) folder.clear();
    const QString tail =
        unixPath ? QStringLiteral("/Dovrak/MELTANADB.FDB") : QStringLiteral("\\Dovrak\\MELTANADB.FDB");
    return ip + QLatin1Char(':') + folder + tail;
}

QString ClientSettings::varsayilanKasaAdi()
{
    // Cut to 50 characters like KASA_ADI; "KASA" when the host name is empty.
    const QString ad = QSysInfo::machineHostName().trimmed().left(50);
    return ad.isEmpty() ? QStringLiteral("KASA") : ad;
}

QString ClientSettings::machineRole() const
{
    return terminal ? QStringLiteral("Terminal") : QStringLiteral("Ana Makine");
}

QString ClientSettings::permissionWarning()
{
    const QString path = IniFile::pathInIniDir(fileName());
    if (!QFile::exists(path)) return {};
    // Read afresh from the file rather than from the settings in use; there is no warning without
    // a stored password, or when neither group nor others may read the file.
    const ClientSettings s = load(IniFile(path));
    if (s.serverPassword.isEmpty() && s.defaultPassword.isEmpty()) return {};
    const QFileDevice::Permissions p = QFile::permissions(path);
    if (!(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther))) return {};
    return QStringLiteral(
               "%1 dosyasını bu makinedeki başka kullanıcılar da okuyabiliyor; içindeki veritabanı "
               "sunucusu şifresi korunmuyor.\n\nDosyayı yalnız kasanın kullanıcısı okuyabilsin "
               "(chmod 600 %1)..")
        .arg(QDir::toNativeSeparators(path));
}
