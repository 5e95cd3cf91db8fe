#pragma once

#include <QString>

namespace db {

// How the program keeps its backups, in Ayarlar.ini under [YEDEK]:
//
//   OTOMATIK=1      the daily backup: 0 none, 1 at the first start of a day,
//                   2 when the program closes (without the question)
//   GUNLUK=14       every backup of the last 14 days is kept
//   HAFTALIK=8      and the newest of each of the last 8 weeks; older go
//   KOPYA=/media/usb/yedek   a second folder each backup is copied to (empty: none)
struct BackupSettings
{
    enum class Zaman { Kapali = 0, Acilista = 1, Kapanista = 2 };
    Zaman otomatik = Zaman::Acilista;
    int gunluk = 14;
    int haftalik = 8;
    QString ikinciKlasor;

    static BackupSettings load();
    // False when the file could not be written.
    bool save() const;
};

} // namespace db
