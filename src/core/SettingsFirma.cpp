/*
 * Reads and writes keys of Firma.ini's FIRMA section; each call opens the file anew, and
 * writeAdi() loads the whole file before saving, so its other keys stay.
 */
#include "SettingsFirma.h"

#include "IniFile.h"

QString FirmaSettings::readAdi()
{
    return IniFile::fromIniDir(fileName()).readString(section(), QStringLiteral("ADI"));
}

bool FirmaSettings::writeAdi(const QString& adi)
{
    IniFile ini = IniFile::fromIniDir(fileName());
    ini.writeString(section(), QStringLiteral("ADI"), adi);
    return ini.save();
}

QString FirmaSettings::readWebSitesi()
{
    return IniFile::fromIniDir(fileName()).readString(section(), QStringLiteral("WEB"),
                                                      QStringLiteral("https://www.kolvex.com.tr"));
}
