#include "SatisArama.h"

#include "SatisKaydi.h"
#include "data/FbConnection.h"

QStringList SatisArama::tipler()
{
    // The kinds are the texts posting stores in SATIS.ACIKLAMA.
    return {hepsi(), SatisKaydi::kodlar(SatisKaydi::Tur::Nakit).aciklama,
            SatisKaydi::kodlar(SatisKaydi::Tur::Veresiye).aciklama,
            SatisKaydi::kodlar(SatisKaydi::Tur::Alis).aciklama};
}

SatisArama::Sorgu SatisArama::suz(const QDate& bas, const QDate& bit, const QString& tip)
{
    QStringList kosullar;
    QVariantList params;
    if (bas.isValid() && bit.isValid()) {
        kosullar << QStringLiteral("TARIH>=? AND TARIH<=?");
        params << bas << bit;
    }
    if (!tip.isEmpty() && tip != hepsi()) {
        kosullar << QStringLiteral("ACIKLAMA=?");
        params << tip;
    }
    QString sql =
        QStringLiteral("SELECT SATIS_ID, TARIH, CARI_KODU, CARI_ADI, GENEL_TOPLAM, ACIKLAMA, SATIS_ACIKLAMA "
                       "FROM SATIS");
    if (!kosullar.isEmpty()) sql += QStringLiteral(" WHERE ") + kosullar.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY TARIH, SATIS_ID");
    return {sql, params};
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
