#pragma once

#include "FbConnection.h"

#include <QString>
#include <QList>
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

// At start: when something lacks (or a unique key below that can now be
// added), runs the upgrade (its statements are safe to repeat) and returns
// what still lacks afterwards, empty when the database is now complete.
QStringList tamamla(db::Connection& connection);

// What to tell the administrator when the upgrade could not complete the
// database (the connected user may not change its layout).
QString yoneticiMesaji(const QStringList& eksik);

// The unique keys of customer codes (UQ_CARI_KODU) and product barcodes
// (UQ_STOK_BARKOD). A database of the earlier version may already hold a
// code on several cards; the upgrade cannot add the key then, and the
// program keeps working with it missing (a look-up takes the card made
// first). tamamla() adds a missing key as soon as its column holds no
// repeat.
struct Tekrar
{
    QString anahtar;        // the key's name
    QString ne;             // "cari kodu", "barkod"
    QString kart;           // where to change it: "Cari Kartı", "Ürün Kartı"
    QStringList degerler;   // the first repeated values, each with its count
    int toplam = 0;         // how many values repeat
};
// The keys the database lacks because their column holds repeats.
QList<Tekrar> tekrarlar(db::Connection& connection);
// What to tell the administrator about them; empty when there are none.
QString tekrarMesaji(const QList<Tekrar>& tekrarlar);

} // namespace SemaDenetimi
