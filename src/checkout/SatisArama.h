#pragma once

#include "core/SaleBasket.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QObject;
class SayfaliModel;
namespace db {
class Connection;
}

// The statements of the sale search and of recalling a stored sale: the
// filter of the search dialog (dates and kind as parameters), the header of
// the chosen sale and its lines.
class SatisArama
{
public:
    // The kinds the search offers, "HEPSİ" first (no filter).
    static QStringList tipler();
    static QString hepsi() { return QStringLiteral("HEPSİ"); }

    struct Sorgu
    {
        QString sql;
        QVariantList params;
    };

    // The search: the date range (both ends included) when both dates are
    // given (a null date drops the range), and the kind unless "HEPSİ".
    // Ordered by date, then by entry.
    static Sorgu suz(const QDate& bas, const QDate& bit, const QString& tip);
    // The kind's condition ("" for "HEPSİ") and its value.
    static Sorgu kosul(const QString& tip);
    // The same search for a grid that reads as it scrolls, with the count
    // and the sum of GENEL_TOPLAM from the database: "TARİH", "CARİ KODU",
    // "CARİ ADI", "TOPLAM", "AÇIKLAMA", "SATIŞ AÇIKLAMASI".
    static SayfaliModel* liste(db::Connection& connection, QObject* parent = nullptr);
    // Opens the grid's model on the search. Throws db::DbError.
    static void ac(SayfaliModel& liste, const QDate& bas, const QDate& bit, const QString& tip);

    // The header of one sale; one parameter, the SATIS_ID.
    static QString baslikSql() { return QStringLiteral("SELECT * FROM SATIS WHERE SATIS_ID=?"); }

    // The lines of a stored sale as basket lines, in the order they were
    // entered; TUTAR is the stored line amount. Throws db::DbError.
    static QList<SaleBasket::Line> satirlar(db::Connection& connection, qint64 satisId);
};
