/*
 * Computes the period summary with three queries run one after another on the same Query, each
 * closed before the next. The first is one aggregate over CARI_HAREKET for the four money flows,
 * the second groups SATIS by TIPI, and the third groups the returns by description. Every field
 * starts at 0, so a kind with no rows in the range stays 0.
 */
#include "SatisOzeti.h"

#include "checkout/IadeKaydi.h"
#include "data/Query.h"

namespace {

const QString kUrunAlis = QStringLiteral("ÜRÜN ALIŞ");
const QString kNakitSatis = QStringLiteral("NAKİT SATIŞ");
const QString kParcaSatis = QStringLiteral("PARÇA TAHSİLATLI SATIŞ");
const QString kKartSatis = QStringLiteral("KREDİ KARTLI SATIŞ");

// The four account sums in one pass; a CASE without ELSE gives NULL, which
// SUM leaves out, so each sum sees only its own rows.
const QString kCariSql = QStringLiteral(
    "SELECT "
    "SUM(CASE WHEN TURU=? AND ACIKLAMA<>? THEN ALACAK END) AS Q1, "
    "SUM(CASE WHEN TURU=? AND ACIKLAMA<>? THEN ALACAK END) AS Q2, "
    "SUM(CASE WHEN TURU=? AND ACIKLAMA<>? AND ACIKLAMA<>? THEN BORC END) AS Q3, "
    "SUM(CASE WHEN TURU=? AND ACIKLAMA<>? AND ACIKLAMA<>? AND ACIKLAMA<>? THEN BORC END) AS Q4 "
    "FROM CARI_HAREKET WHERE TARIH>=? AND TARIH<=?");

const QString kSatisSql = QStringLiteral("SELECT TIPI, SUM(GENEL_TOPLAM) AS TOPLAM FROM SATIS "
                                         "WHERE TARIH>=? AND TARIH<=? GROUP BY TIPI");

const QString kIadeSql = QStringLiteral("SELECT ACIKLAMA, SUM(GENEL_TOPLAM) AS TOPLAM FROM SATIS "
                                        "WHERE TIPI=? AND TARIH>=? AND TARIH<=? GROUP BY ACIKLAMA");

} // namespace

SatisOzeti SatisOzeti::hesapla(Query& q, const QDate& bas, const QDate& bit)
{
    SatisOzeti o;
    const QString n = QStringLiteral("N");
    const QString k = QStringLiteral("K");
    // The parameters follow the placeholders in order: 2 for Q1, 2 for Q2, 3 for Q3 and 4 for Q4,
    // then the two range ends, 13 in all. Adding a condition to a sum means inserting its value at
    // the same place.
    q.exec(kCariSql, {n, kUrunAlis, k, kUrunAlis, n, kNakitSatis, kParcaSatis, k, kNakitSatis, kParcaSatis,
                      kKartSatis, bas, bit});
    o.nakitTahsilat = q.asFloat(QStringLiteral("Q1"));
    o.kartTahsilat = q.asFloat(QStringLiteral("Q2"));
    o.nakitOdeme = q.asFloat(QStringLiteral("Q3"));
    o.kartOdeme = q.asFloat(QStringLiteral("Q4"));
    q.close();

    q.exec(kSatisSql, {bas, bit});
    const db::ResultSet& rs = q.result();
    // There is one row per TIPI present; a type not named below, such as the returns' own, is
    // passed over here.
    for (int i = 0; i < rs.rows.size(); ++i) {
        const QString tipi = rs.value(i, QStringLiteral("TIPI")).toString();
        const double t = rs.value(i, QStringLiteral("TOPLAM")).toDouble();
        if (tipi == QLatin1String("N"))
            o.nakitSatis = t;
        else if (tipi == QLatin1String("K"))
            o.kartSatis = t;
        else if (tipi == QLatin1String("V"))
            o.veresiyeSatis = t;
        else if (tipi == QLatin1String("P"))
            o.parcaSatis = t;
        else if (tipi == QLatin1String("A"))
            o.alis = t;
    }
    q.close();

    using Yol = IadeKaydi::Yol;
    q.exec(kIadeSql, {IadeKaydi::tipi(), bas, bit});
    const db::ResultSet& iadeler = q.result();
    for (int i = 0; i < iadeler.rows.size(); ++i) {
        const QString yol = iadeler.value(i, QStringLiteral("ACIKLAMA")).toString();
        const double t = iadeler.value(i, QStringLiteral("TOPLAM")).toDouble();
        // Each group's description is matched to a refund way, and a description that matches none
        // is ignored.
        if (yol == IadeKaydi::aciklama(Yol::Nakit))
            o.nakitIade = t;
        else if (yol == IadeKaydi::aciklama(Yol::KrediKarti))
            o.kartIade = t;
        else if (yol == IadeKaydi::aciklama(Yol::Veresiye))
            o.veresiyeIade = t;
        else if (yol == IadeKaydi::aciklama(Yol::Parca))
            o.parcaIade = t;
    }
    q.close();
    return o;
}
