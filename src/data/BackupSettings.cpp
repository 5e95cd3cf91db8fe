/*
 * Reads and writes the backup settings in the [YEDEK] section of Ayarlar.ini, with the struct's
 * defaults for keys that are missing.
 */
#include "BackupSettings.h"

#include "core/IniFile.h"

#include <algorithm>

namespace db {

namespace {
const QString kFile = QStringLiteral("Ayarlar.ini");
const QString kSection = QStringLiteral("YEDEK");
} // namespace

BackupSettings BackupSettings::load()
{
    const IniFile ini = IniFile::fromIniDir(kFile);
    BackupSettings s;
    const int z = ini.readInteger(kSection, QStringLiteral("OTOMATIK"), 1);
    // Any OTOMATIK value other than 0 or 2, including an unreadable one, means at start.
    s.otomatik = z == 0 ? Zaman::Kapali : z == 2 ? Zaman::Kapanista : Zaman::Acilista;
    // A hand-edited file may hold anything: counts stay within what a
    // folder of backups can sensibly keep.
    s.gunluk = std::clamp(ini.readInteger(kSection, QStringLiteral("GUNLUK"), 14), 1, 366);
    // HAFTALIK may be 0, which keeps no weekly backups, while GUNLUK is at least 1 so today's
    // backups always stay.
    s.haftalik = std::clamp(ini.readInteger(kSection, QStringLiteral("HAFTALIK"), 8), 0, 520);
    s.ikinciKlasor = ini.readString(kSection, QStringLiteral("KOPYA")).trimmed();
    return s;
}

bool BackupSettings::save() const
{
    IniFile ini = IniFile::fromIniDir(kFile);
    // The enum values are the numbers load() maps back.
    ini.writeInteger(kSection, QStringLiteral("OTOMATIK"), static_cast<int>(otomatik));
    ini.writeInteger(kSection, QStringLiteral("GUNLUK"), gunluk);
    ini.writeInteger(kSection, QStringLiteral("HAFTALIK"), haftalik);
    ini.writeString(kSection, QStringLiteral("KOPYA"), ikinciKlasor);
    return ini.save();
}

} // namespace db
