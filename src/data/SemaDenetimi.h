#pragma once

#include "FbConnection.h"

#include <QString>
#include <QStringList>

// Whether the open database holds what this version of the program needs:
// the tables, columns and generators that "Versiyon Geçiş İşlemi" adds to a
// database of the earlier version, and the procedure SATIS_NO_AL that gives
// the day's sale numbers. A database opened without the upgrade would
// otherwise fail at every sale ("Procedure unknown SATIS_NO_AL").
namespace SemaDenetimi {

// What the database lacks, as "TABLE", "TABLE.COLUMN", "generator NAME" and
// "procedure NAME"; empty when nothing lacks.
QStringList eksikler(db::Connection& connection);

// At start: when something lacks, runs the upgrade (its statements are safe
// to repeat) and returns what still lacks afterwards, empty when the
// database is now complete.
QStringList tamamla(db::Connection& connection);

// What to tell the administrator when the upgrade could not complete the
// database (the connected user may not change its layout).
QString yoneticiMesaji(const QStringList& eksik);

} // namespace SemaDenetimi
