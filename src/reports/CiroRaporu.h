#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class SayfaliModel;
class QObject;
namespace db {
class Connection;
struct ConnectParams;
} // namespace db

// The turnover and profit list: every sold line (stock movements going out,
// HAREKET_TIPI "C") of a date range with its cost at the purchase price
// stored on the line, its sales amount at the unit price stored on the line
// and the profit on it, with the sums of the three. A line a return brought
// back counts with a negative quantity, so the period's figures net out.
class CiroRaporu
{
public:
    // The calculated fields of one line; a null stored value counts as 0.
    struct Hesap
    {
        double maliyet = 0;    // MIKTAR x AL_FIYAT
        double satisTutar = 0; // MIKTAR x SAT_FIYAT
        double kar = 0;        // satisTutar - maliyet
    };
    static Hesap hesapla(const QVariant& miktar, const QVariant& alFiyat, const QVariant& satFiyat);

    // The list's model: "TARİH", "BARKODU", "ÜRÜN ADI", "MİKTAR", "MALİYET",
    // "SATIŞ", "KAR"; cost and sales with `kurus` decimals.
    static SayfaliModel* model(db::Connection& connection, int kurus, QObject* parent = nullptr);
    // Opens the model on the sold lines of the range (first page). Throws db::DbError.
    static void ac(SayfaliModel& model, const QDate& bas, const QDate& bit);

    struct Toplamlar
    {
        double maliyet = 0;
        double satis = 0;
        double kar = 0;
    };
    // The three sums over the whole open list, added up by the database
    // exactly (fixed point) when the list opened, not from the pages held.
    static Toplamlar toplamlar(const SayfaliModel& model);

    // The list as it is exported: the captions, then every line (all pages
    // read) with dates and texts as shown and figures as numbers rounded as
    // the list shows them (quantity to 3 decimals, cost and sales to `kurus`,
    // profit to 2), then the footer row with the sums of those cells, so
    // that the sheet adds up to what it shows. Throws db::DbError.
    static QStringList basliklar(const SayfaliModel& model);
    static QList<QVariantList> satirlar(SayfaliModel& model, int kurus);
    // The same lines and sums read on a connection of its own, so that a
    // long export runs off the window's thread: the sold lines of the range
    // in the list's order. `devam` is told the lines read so far now and
    // then; when it answers false the reading stops and `durdu` is set.
    // Throws db::DbError.
    static QList<QVariantList> satirlar(const db::ConnectParams& baglanti, const QDate& bas, const QDate& bit,
                                        int kurus, const std::function<bool(qint64)>& devam,
                                        bool* durdu = nullptr);
    // The number format of each exported column, in Excel's notation: the
    // decimals the list shows ("#,##0.00" for 2).
    static QStringList bicimler(int kurus);
};
