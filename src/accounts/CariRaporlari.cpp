/*
 * Prepares the data for the customer statement and the balance list. The statement can be built
 * two ways. `ekstreVerisi` reads the movements and their sale lines in two queries and joins them
 * in memory by movement id. `ekstreKaynagi` gives a single LEFT JOIN select for row-by-row
 * printing, grouped by HAREKET_ID, with the "D_" columns making up the sub-set. Both ways build
 * their WHERE text and parameters with the same helpers, so placeholders and values match. The
 * balance list filters on the balance rounded to kuruş and adds a sign, an absolute value, an
 * alternating-row flag and kuruş-exact totals.
 */
#include "CariRaporlari.h"
#include "core/Money.h"

#include <QSet>

namespace CariRaporlari {

namespace {

// Turns each result row into a map from column name to value, keeping the row order.
QList<RaporVerisi::Satir> satirlar(const db::ResultSet& rs)
{
    QList<RaporVerisi::Satir> r;
    r.reserve(rs.rows.size());
    for (const auto& row : rs.rows) {
        RaporVerisi::Satir s;
        for (int c = 0; c < rs.columns.size(); ++c)
            s.insert(rs.columns[c].name, row.value(c));
        r << s;
    }
    return r;
}

// Adds a date range only when both ends are valid; otherwise every date is listed. Example: with
// "H." and both dates, the result is "WHERE H.CARI_ID=? AND H.TARIH>=? AND H.TARIH<=?".
QString aralikKosulu(const Ekstre& e, const QString& on)
{
    QString k = QStringLiteral("WHERE %1CARI_ID=?").arg(on);
    if (e.bas.isValid() && e.bit.isValid()) k += QStringLiteral(" AND %1TARIH>=? AND %1TARIH<=?").arg(on);
    return k;
}

QVariantList aralikDegerleri(const Ekstre& e)
{
    QVariantList p{e.cariId};
    // The values follow the placeholder order of `aralikKosulu`: customer, start, end.
    if (e.bas.isValid() && e.bit.isValid()) p << e.bas << e.bit;
    return p;
}

} // namespace

RaporVerisi ekstreDegiskenleri(const Ekstre& e)
{
    RaporVerisi v;
    // Built from the date fields' texts, not from `bas` and `bit`.
    v.setDegisken(QStringLiteral("TARARA"), e.tarih1 + QStringLiteral(" - ") + e.tarih2);
    v.setDegisken(QStringLiteral("CRAD"), e.cariAdi);
    v.setDegisken(QStringLiteral("BORC"), e.borc);
    v.setDegisken(QStringLiteral("ALACAK"), e.alacak);
    v.setDegisken(QStringLiteral("BAKIYE"), e.bakiye);
    return v;
}

RaporAkisi::Kaynak ekstreKaynagi(const db::ConnectParams& baglanti, const Ekstre& e)
{
    RaporAkisi::Kaynak k;
    k.baglanti = baglanti;
    // A movement without a sale comes once with empty line columns; a sale's
    // movement once per line, its lines in their order.
    k.sql =
        QStringLiteral(
            "SELECT H.HAREKET_ID,H.CARI_ID,H.TIPI,H.ACIKLAMA,H.BORC,H.ALACAK,H.TARIH,H.SATIS_ID,H.TURU,"
            "H.SATIS_ACIKLAMA,S.HAREKET_ID AS D_HAREKET_ID,S.STOK_ID AS D_STOK_ID,S.STOK_ADI AS D_STOK_ADI,"
            "S.HAREKET_TIPI AS D_HAREKET_TIPI,S.MIKTAR AS D_MIKTAR,S.SAT_FIYAT AS D_SAT_FIYAT,"
            "S.AL_FIYAT AS D_AL_FIYAT,S.KDV AS D_KDV,S.KDV_TOPLAM AS D_KDV_TOPLAM,"
            "S.ARA_TOPLAM AS D_ARA_TOPLAM,S.GENEL_TOPLAM AS D_GENEL_TOPLAM,S.SATIS_ID AS D_SATIS_ID,"
            "S.ACIKLAMA AS D_ACIKLAMA,S.BARKOD AS D_BARKOD,S.TARIH AS D_TARIH "
            "FROM CARI_HAREKET H LEFT JOIN STOK_HAREKET S ON S.SATIS_ID=H.SATIS_ID %1 "
            "ORDER BY H.TARIH,H.HAREKET_ID,S.HAREKET_ID")
            .arg(aralikKosulu(e, QStringLiteral("H.")));
    k.params = aralikDegerleri(e);
    k.veriSeti = QStringLiteral("CRHareketLis");
    // The printer groups rows by movement. Columns with the "D_" prefix form "DetayLis", and
    // D_HAREKET_ID is NULL for a movement without a sale.
    k.grupAlani = QStringLiteral("HAREKET_ID");
    k.altSet = QStringLiteral("DetayLis");
    k.altOnEk = QStringLiteral("D_");
    k.altAnahtar = QStringLiteral("D_HAREKET_ID");
    return k;
}

RaporVerisi ekstreVerisi(db::Connection& conn, const Ekstre& e, int enCok)
{
    // The same condition for the movements (no alias) and for the join (alias H).
    auto kosul = [&](const QString& on) { return aralikKosulu(e, on); };
    const QVariantList p = aralikDegerleri(e);
    // A negative `enCok` means no limit. `arg` fills %1 with the condition and %2 with the FIRST
    // clause.
    const QString ilk = enCok >= 0 ? QStringLiteral("FIRST %1 ").arg(enCok) : QString();
    const db::ResultSet hareketler = conn.query(
        QStringLiteral(
            "SELECT %2HAREKET_ID,CARI_ID,TIPI,ACIKLAMA,BORC,ALACAK,TARIH,SATIS_ID,TURU,SATIS_ACIKLAMA "
            "FROM CARI_HAREKET %1 ORDER BY TARIH,HAREKET_ID")
            .arg(kosul(QString()), ilk),
        p);
    // The sale lines of the listed movements in one read.
    const db::ResultSet detay = conn.query(
        QStringLiteral(
            "SELECT H.HAREKET_ID AS CARI_HAREKET_ID,S.HAREKET_ID,S.STOK_ID,S.STOK_ADI,S.HAREKET_TIPI,"
            "S.MIKTAR,S.SAT_FIYAT,S.AL_FIYAT,S.KDV,S.KDV_TOPLAM,S.ARA_TOPLAM,S.GENEL_TOPLAM,S.SATIS_ID,"
            "S.ACIKLAMA,S.BARKOD,S.TARIH FROM CARI_HAREKET H JOIN STOK_HAREKET S ON S.SATIS_ID=H.SATIS_ID "
            "%1 ORDER BY H.HAREKET_ID,S.HAREKET_ID")
            .arg(kosul(QStringLiteral("H."))),
        p);
    QList<RaporVerisi::Satir> liste = satirlar(hareketler);
    QSet<qint64> listede;
    for (const RaporVerisi::Satir& s : liste)
        listede.insert(s.value(QStringLiteral("HAREKET_ID")).toLongLong());
    QHash<qint64, QVariantList> satislar;
    QList<RaporVerisi::Satir> tumDetay;
    for (const RaporVerisi::Satir& s : satirlar(detay)) {
        const qint64 hareket = s.value(QStringLiteral("CARI_HAREKET_ID")).toLongLong();
        // The lines query has no FIRST, so lines of movements cut off by `enCok` are dropped here.
        if (!listede.contains(hareket)) continue;
        RaporVerisi::Satir d = s;
        d.remove(QStringLiteral("CARI_HAREKET_ID"));
        satislar[hareket] << d;
        tumDetay << d;
    }
    // A movement without sale lines gets an empty list as its "DetayLis".
    for (RaporVerisi::Satir& s : liste)
        s.insert(QStringLiteral("DetayLis"),
                 satislar.value(s.value(QStringLiteral("HAREKET_ID")).toLongLong()));
    RaporVerisi v = ekstreDegiskenleri(e);
    v.setVeriSeti(QStringLiteral("CRHareketLis"), liste);
    v.setVeriSeti(QStringLiteral("DetayLis"), tumDetay);
    return v;
}

QStringList bakiyeSecenekleri()
{
    return {QStringLiteral("Hepsi"), QStringLiteral("Sadece borcu olanlar"),
            QStringLiteral("Sadece Alacağı olanlar"), QStringLiteral("Bakiyesi sıfır olanlar")};
}

RaporVerisi bakiyeVerisi(db::Connection& conn, int secim)
{
    // Balances are compared in whole kurus, as shown.
    static const char* kosullar[] = {"", " WHERE ROUND(BAKIYE,2)>0", " WHERE ROUND(BAKIYE,2)<0",
                                     " WHERE ROUND(COALESCE(BAKIYE,0),2)=0"};
    const QString sql =
        QStringLiteral("SELECT CARI_ID,CARI_KODU,CARI_ADI,ADRES_1,ADRES_2,IL,ILCE,TELEFON_1,V_DAIRESI,"
                       "V_NO,BORC,ALACAK,BAKIYE,TELEFON_2,CEP_TEL_1,CEP_TEL_2 FROM CARI%1 "
                       "ORDER BY CARI_ADI")
            .arg(QString::fromLatin1(kosullar[std::clamp(secim, 0, 3)]));
    QList<RaporVerisi::Satir> liste = satirlar(conn.query(sql));
    qint64 borclular = 0, alacaklilar = 0;
    int sira = 0;
    for (RaporVerisi::Satir& s : liste) {
        // To the kuruş, so that sums and signs match what the cashier sees.
        const qint64 b = Money::fromVariant(s.value(QStringLiteral("BAKIYE"))).kurus();
        s.insert(QStringLiteral("BAKIYE_MUTLAK"), Money::fromKurus(b).abs().toDouble());
        s.insert(QStringLiteral("ISARET"), b > 0   ? QStringLiteral("(B)")
                                           : b < 0 ? QStringLiteral("(A)")
                                                   : QStringLiteral("(S)"));
        // True on the 2nd, 4th and later even-numbered rows.
        s.insert(QStringLiteral("CIFT"), (sira++ % 2) == 1);
        if (b > 0) borclular += b;
        if (b < 0) alacaklilar -= b;
    }
    RaporVerisi v;
    v.setVeriSeti(QStringLiteral("CariLis"), liste);
    // Totals are kept in whole kuruş and divided only at the end. Example: balances 150,00 and
    // -40,00 give BORCLULAR 150, ALACAKLILAR 40 and FARK 110.
    v.setDegisken(QStringLiteral("BORCLULAR"), static_cast<double>(borclular) / 100.0);
    v.setDegisken(QStringLiteral("ALACAKLILAR"), static_cast<double>(alacaklilar) / 100.0);
    v.setDegisken(QStringLiteral("FARK"), static_cast<double>(borclular - alacaklilar) / 100.0);
    return v;
}

} // namespace CariRaporlari
