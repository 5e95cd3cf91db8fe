#pragma once

#include "data/SayfaliModel.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The filter of the product list as SQL with parameters. A name search finds
// the names whose upper-cased form begins with the text as typed (Turkish
// upper case); "%" and "_" typed by the user are wildcards. The text before
// the first wildcard is also given as a STARTING WITH bound on the indexed
// upper-cased name, so a typed beginning is answered by the index instead of
// a scan of every product. A barcode search is an exact match. An empty
// (blank) text lists every product. The order always ends in STOK_ID, so
// products of the same name keep one place each.
struct StokArama
{
    enum class Tur { Tumu, Ad, Barkod };

    Tur tur = Tur::Tumu;
    QString kosul;       // the condition, or empty
    QVariantList params; // the values of the "?" in kosul
    QStringList sira;    // the order's terms before STOK_ID
    SayfaliModel::Siralama siralama = SayfaliModel::Siralama::Dizin;

    static StokArama tumu();
    static StokArama ada(const QString& metin);
    static StokArama barkoda(const QString& metin);

    // The pattern a name text becomes: upper-cased the Turkish way, "%" appended.
    static QString desen(const QString& metin);
    // The beginning of a pattern before its first wildcard.
    static QString sabitBas(const QString& desen);
};
