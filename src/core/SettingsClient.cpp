#include "SettingsClient.h"

#include "AppPaths.h"
#include "IniFile.h"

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
    if (!user.isEmpty()) s.serverUser = user;
    s.serverPassword = ini.readString(sec, QStringLiteral("SIFRE"));
    s.defaultCashier = ini.readString(sec, QStringLiteral("VARSAYILAN_KASIYER")).trimmed();
    s.defaultPassword = ini.readString(sec, QStringLiteral("VARSAYILAN_SIFRE"));
    return s;
}

QString ClientSettings::databaseName() const
{
    if (!terminal) return AppPaths::localDatabase();
    QString folder = yol;
    const bool unixPath = folder.startsWith(QLatin1Char('/'));
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    if (folder == QLatin1String("/")) folder.clear();
    const QString tail =
        unixPath ? QStringLiteral("/Dovrak/MELTANADB.FDB") : QStringLiteral("\\Dovrak\\MELTANADB.FDB");
    return ip + QLatin1Char(':') + folder + tail;
}

QString ClientSettings::machineRole() const
{
    return terminal ? QStringLiteral("Terminal") : QStringLiteral("Ana Makine");
}
