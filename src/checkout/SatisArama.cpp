/*
 * Builds the SQL and the models used to search stored sales and to read back one sale's lines.
 * kosul turns the chosen kind into an ACIKLAMA condition. suz joins that condition with an
 * optional date range into a full SELECT over a shared column list. liste and ac feed the same
 * column list and condition to a paged SayfaliModel. satirlar maps the STOK_HAREKET rows of one
 * SATIS_ID into basket lines.
 */
#include "SatisArama.h"

#include "SatisKaydi.h"
#include "data/FbConnection.h"
#include "data/SayfaliModel.h"

QStringList SatisArama::tipler()
{
    // The kinds are the texts posting stores in SATIS.ACIKLAMA.
    return {hepsi(), SatisKaydi::kodlar(SatisKaydi::Tur::Nakit).aciklama,
            SatisKaydi::kodlar(SatisKaydi::Tur::Veresiye).aciklama,
            SatisKaydi::kodlar(SatisKaydi::Tur::Alis).aciklama};
}

namespace {

// One column list serves both suz and liste, so the plain query and the paged grid read the same
// fields; it is built once, on the first call.
const QStringList& kolonlar()
{
    static const QStringList k = {QStringLiteral("SATIS_ID"),      QStringLiteral("TARIH"),
                                  QStringLiteral("CARI_KODU"),     QStringLiteral("CARI_ADI"),
                                  QStringLiteral("GENEL_TOPLAM"),  QStringLiteral("ACIKLAMA"),
                                  QStringLiteral("SATIS_ACIKLAMA")};
    return k;
}

} // namespace

SatisArama::Sorgu SatisArama::kosul(const QString& tip)
{
    // An empty kind is treated like HEPSİ: no condition and no parameter.
    if (tip.isEmpty() || tip == hepsi()) return {};
    return {QStringLiteral("ACIKLAMA=?"), {tip}};
}

SatisArama::Sorgu SatisArama::suz(const QDate& bas, const QDate& bit, const QString& tip)
{
    QStringList kosullar;
    QVariantList params;
    // The range is added only when both ends are valid, so one empty date drops the whole range,
    // not just that end.
    if (bas.isValid() && bit.isValid()) {
        kosullar << QStringLiteral("TARIH>=? AND TARIH<=?");
        params << bas << bit;
    }
    const Sorgu tur = kosul(tip);
    if (!tur.sql.isEmpty()) {
        kosullar << tur.sql;
        params += tur.params;
    }
    QString sql = QStringLiteral("SELECT %1 FROM SATIS").arg(kolonlar().join(QStringLiteral(", ")));
    if (!kosullar.isEmpty()) sql += QStringLiteral(" WHERE ") + kosullar.join(QStringLiteral(" AND "));
    // Example: both dates given and the kind NAKİT SATIŞ give "... WHERE TARIH>=? AND TARIH<=? AND
    // ACIKLAMA=?", with the parameters bas, bit and the kind in that order.
    return {sql + QStringLiteral(" ORDER BY TARIH, SATIS_ID"), params};
}

SayfaliModel* SatisArama::liste(db::Connection& connection, QObject* parent)
{
    SayfaliModel::Tanim t;
    t.tablo = QStringLiteral("SATIS");
    t.alanlar = kolonlar();
    t.sira = QStringList{QStringLiteral("TARIH")};
    t.anahtar = QStringLiteral("SATIS_ID");
    t.toplamlar = QStringList{QStringLiteral("GENEL_TOPLAM")};
    auto* m = new SayfaliModel(connection, t, parent);
    using S = SayfaliModel::Sutun;
    // The total as "1.234,50", in the column's own alignment.
    S toplam = S::tutar(QStringLiteral("GENEL_TOPLAM"), QStringLiteral("TOPLAM"));
    toplam.hiza = Qt::AlignLeft | Qt::AlignVCenter;
    m->setSutunlar({S::tarih(QStringLiteral("TARIH"), QStringLiteral("TARİH")),
                    S::metin(QStringLiteral("CARI_KODU"), QStringLiteral("CARİ KODU")),
                    S::metin(QStringLiteral("CARI_ADI"), QStringLiteral("CARİ ADI")), toplam,
                    S::metin(QStringLiteral("ACIKLAMA"), QStringLiteral("AÇIKLAMA")),
                    S::metin(QStringLiteral("SATIS_ACIKLAMA"), QStringLiteral("SATIŞ AÇIKLAMASI"))});
    return m;
}

void SatisArama::ac(SayfaliModel& liste, const QDate& bas, const QDate& bit, const QString& tip)
{
    const Sorgu q = kosul(tip);
    const bool aralik = bas.isValid() && bit.isValid();
    // Only the kind condition goes as SQL. The date range goes as two separate arguments, and both
    // are null QVariants when either date is missing.
    liste.ac(q.sql, q.params, aralik ? QVariant(bas) : QVariant(), aralik ? QVariant(bit) : QVariant());
}

QList<SaleBasket::Line> SatisArama::satirlar(db::Connection& connection, qint64 satisId)
{
    const db::ResultSet rs = connection.query(
        QStringLiteral("SELECT STOK_ID, STOK_ADI, BARKOD, MIKTAR, SAT_FIYAT, AL_FIYAT, KDV, GENEL_TOPLAM "
                       "FROM STOK_HAREKET WHERE SATIS_ID=? ORDER BY HAREKET_ID"),
        {satisId});
    QList<SaleBasket::Line> r;
    r.reserve(rs.rows.size());
    for (int i = 0; i < rs.rows.size(); ++i) {
        SaleBasket::Line l;
        // STOK_ID and KDV are narrowed to the 32-bit fields of the basket line.
        l.STOK_ID = qint32(rs.value(i, QStringLiteral("STOK_ID")).toLongLong());
        l.URUN_ADI = rs.value(i, QStringLiteral("STOK_ADI")).toString();
        l.BARKOD = rs.value(i, QStringLiteral("BARKOD")).toString();
        l.MIKTAR = rs.value(i, QStringLiteral("MIKTAR")).toDouble();
        l.FIYAT = rs.value(i, QStringLiteral("SAT_FIYAT")).toDouble();
        l.ALIS_FIYAT = rs.value(i, QStringLiteral("AL_FIYAT")).toDouble();
        l.KDV = qint32(rs.value(i, QStringLiteral("KDV")).toLongLong());
        l.TUTAR = rs.value(i, QStringLiteral("GENEL_TOPLAM")).toDouble();
        r << l;
    }
    return r;
}
