/*
 * Reads and writes the AYAR section through IniFile. One reader, read(), serves both kinds of
 * load, which differ only in the defaults it falls back to, and writeTo() is the single writer
 * that save() applies to the freshly loaded file.
 */
#include "SettingsSales.h"

#include "IniFile.h"

#include <algorithm>

namespace {

// Key names of the AYAR section, shared by reading and writing so that both use the same spelling.
const QString kKurus = QStringLiteral("KURUS");
const QString kPortNo = QStringLiteral("PORTNO");
const QString kAdet = QStringLiteral("ADET");
const QString kParaUstu = QStringLiteral("PARAUSTU");
const QString kOtoYaz = QStringLiteral("OTOYAZ");
const QString kYazici = QStringLiteral("YAZICI");
const QString kOnizleme = QStringLiteral("ONIZLEME");
const QString kAyri = QStringLiteral("AYRI");
const QString kBolum = QStringLiteral("BOLUM");
const QString kPortYolu = QStringLiteral("PORTYOLU");

bool isPrefix(const QString& s)
{
    return s == QLatin1String("27") || s == QLatin1String("28") || s == QLatin1String("29");
}

// Reads the file with the given defaults for missing or unreadable keys.
SalesSettings read(const IniFile& ini, const SalesSettings& def)
{
    const QString sec = SalesSettings::section();
    SalesSettings s;
    // Clamped, not reset: KURUS=6 reads as 4, KURUS=1 as 2.
    s.kurus =
        std::clamp(ini.readInteger(sec, kKurus, def.kurus), SalesSettings::KurusMin, SalesSettings::KurusMax);
    s.portNo = ini.readInteger(sec, kPortNo, def.portNo);
    // Unlike KURUS, a port out of range falls back to the default: PORTNO=20 gives 1.
    if (s.portNo < SalesSettings::PortMin || s.portNo > SalesSettings::PortMax) s.portNo = def.portNo;
    s.adet = ini.readString(sec, kAdet, def.adet).trimmed();
    // Trimmed before the check, so " 28 " is kept as "28"; "30" becomes "" for load() and "29" for
    // the settings screen.
    if (!isPrefix(s.adet)) s.adet = def.adet;
    s.paraUstu = ini.readBool(sec, kParaUstu, def.paraUstu);
    s.otoYaz = ini.readBool(sec, kOtoYaz, def.otoYaz);
    s.yazici = ini.readString(sec, kYazici, def.yazici);
    s.onizleme = ini.readBool(sec, kOnizleme, def.onizleme);
    s.ayri = ini.readBool(sec, kAyri, def.ayri);
    s.bolum = ini.readBool(sec, kBolum, def.bolum);
    // Has no default and is not written by writeTo(), so save() leaves a PORTYOLU set by hand in
    // the file.
    s.portYolu = ini.readString(sec, kPortYolu).trimmed();
    return s;
}

SalesSettings screenDefaults()
{
    SalesSettings s;
    s.adet = QStringLiteral("29");
    s.ayri = true;
    s.bolum = true;
    return s;
}

} // namespace

SalesSettings SalesSettings::load()
{
    return load(IniFile::fromIniDir(fileName()));
}

SalesSettings SalesSettings::load(const IniFile& ini)
{
    return read(ini, SalesSettings());
}

SalesSettings SalesSettings::loadForScreen()
{
    return loadForScreen(IniFile::fromIniDir(fileName()));
}

SalesSettings SalesSettings::loadForScreen(const IniFile& ini)
{
    return read(ini, screenDefaults());
}

bool SalesSettings::save() const
{
    IniFile ini = IniFile::fromIniDir(fileName());
    writeTo(ini);
    return ini.save();
}

void SalesSettings::writeTo(IniFile& ini) const
{
    const QString sec = section();
    ini.writeInteger(sec, kKurus, kurus);
    ini.writeString(sec, kAdet, adet);
    ini.writeBool(sec, kParaUstu, paraUstu);
    ini.writeBool(sec, kOtoYaz, otoYaz);
    ini.writeString(sec, kYazici, yazici);
    ini.writeBool(sec, kOnizleme, onizleme);
    ini.writeBool(sec, kAyri, ayri);
    ini.writeBool(sec, kBolum, bolum);
    ini.writeInteger(sec, kPortNo, portNo);
}

QString SalesSettings::scalePort() const
{
    if (!portYolu.isEmpty()) return portYolu;
    // Example: no PORTYOLU and PORTNO 3 give "COM3".
    return QStringLiteral("COM") + QString::number(portNo);
}
