#pragma once

// Small helpers shared by the checkout tests: products and customers made
// directly in the database, basket lines, and single figures read back.
#include "core/SaleBasket.h"
#include "data/FbConnection.h"

#include <QString>
#include <QVariant>

namespace CheckoutTest {

inline qint64 urunEkle(db::Connection& c, double mevcut, const QString& ad = QStringLiteral("ÜRÜN"),
                       double satis = 10, double alis = 8, int kdv = 8)
{
    const qint64 id = c.nextValue(QStringLiteral("GEN_STOK_ID"));
    c.execute(
        QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, BIRIM, "
                       "MEVCUT) VALUES (?, ?, ?, ?, ?, ?, 'ADET', ?)"),
        {id, QString::number(8690000000000LL + id), ad, alis, satis, kdv, mevcut});
    return id;
}

inline qint64 cariEkle(db::Connection& c, const QString& kod, const QString& ad, double riskLimiti = 0,
                       const QString& karaListe = QStringLiteral("H"))
{
    // Codes are unique: a customer made before with the code (by an earlier
    // row of a test's data) gives it up to the new one.
    c.execute(QStringLiteral("UPDATE CARI SET CARI_KODU = CARI_KODU || '~' || CARI_ID WHERE CARI_KODU = ?"),
              {kod});
    const qint64 id = c.nextValue(QStringLiteral("GEN_CARI_ID"));
    c.execute(
        QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, BORC, ALACAK, BAKIYE, RISK_LIMITI, "
                       "KARA_LISTE) VALUES (?, ?, ?, 0, 0, 0, ?, ?)"),
        {id, kod, ad, riskLimiti, karaListe});
    return id;
}

// A basket line of a product as the sales window makes it.
inline SaleBasket::Line satir(qint64 stokId, double miktar, double fiyat,
                              const QString& ad = QStringLiteral("ÜRÜN"), int kdv = 8)
{
    SaleBasket::Line l;
    l.STOK_ID = qint32(stokId);
    l.URUN_ADI = ad;
    l.BARKOD = QString::number(8690000000000LL + stokId);
    l.MIKTAR = miktar;
    l.FIYAT = fiyat;
    l.TUTAR = miktar * fiyat;
    l.ALIS_FIYAT = 8;
    l.KDV = kdv;
    return l;
}

inline QVariant deger(db::Connection& c, const QString& sql, const QVariantList& params = {})
{
    return c.query(sql, params).rows.value(0).value(0);
}

inline double mevcut(db::Connection& c, qint64 stokId)
{
    return deger(c, QStringLiteral("SELECT MEVCUT FROM STOK WHERE STOK_ID=?"), {stokId}).toDouble();
}

inline double bakiye(db::Connection& c, qint64 cariId)
{
    return deger(c, QStringLiteral("SELECT BAKIYE FROM CARI WHERE CARI_ID=?"), {cariId}).toDouble();
}

inline qlonglong sayi(db::Connection& c, const QString& tablo)
{
    // Table names come from the tests themselves.
    return deger(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablo)).toLongLong();
}

} // namespace CheckoutTest
