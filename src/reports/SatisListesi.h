#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class SayfaliModel;
class QObject;
namespace db {
class Connection;
}

// The sales list: stored sale headers (SATIS) of a date range and kind, in
// date order, with the sum of their totals. Goods received ("ÜRÜN ALIŞ") are
// never listed. The kind is told by the sale's description.
class SatisListesi
{
public:
    // The choices of "Satış Türü", "Hepsi" first.
    static QStringList turler();
    static QString hepsi() { return QStringLiteral("Hepsi"); }
    // The description a choice lists; empty for "Hepsi" (all but goods received).
    static QString aciklama(const QString& tur);

    struct Filtre
    {
        QString kosul;
        QVariantList params;
        QDate bas, bit; // null: that end open
    };
    // The list as the screen opens: every sale ever stored, no date limit.
    static Filtre acilis();
    // A kind over a range, both days included. An unknown kind counts as "Hepsi".
    static Filtre filtre(const QString& tur, const QDate& bas, const QDate& bit);

    // The list's model with its columns "TARİH", "CARİ KODU", "CARİ ADI",
    // "TOPLAM", "AÇIKLAMA".
    static SayfaliModel* model(db::Connection& connection, QObject* parent = nullptr);
    // Opens the model on a filter (first page). Throws db::DbError.
    static void ac(SayfaliModel& model, const Filtre& filtre);
    // The sum of GENEL_TOPLAM over the whole open list, read by the
    // database when the list opened.
    static double toplam(const SayfaliModel& model);
};
