#pragma once

// History for the report tests, written the way the program writes it:
// sales and purchases through the posting code, collections and payments as
// the account screens store them (single movements without a sale).
#include "checkout/IadeKaydi.h"
#include "checkout/SatisKaydi.h"
#include "data/FbConnection.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace RaporTest {

inline qint64 urunEkle(db::Connection& c, const QString& ad, double satis = 10, double alis = 6)
{
    const qint64 id = c.nextValue(QStringLiteral("GEN_STOK_ID"));
    c.execute(
        QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, BIRIM, "
                       "MEVCUT) VALUES (?, ?, ?, ?, ?, 8, 'ADET', 0)"),
        {id, QString::number(8690000000000LL + id), ad, alis, satis});
    return id;
}

inline SaleBasket::Line satir(qint64 stokId, const QString& ad, double miktar, double fiyat, double alis)
{
    SaleBasket::Line l;
    l.STOK_ID = qint32(stokId);
    l.URUN_ADI = ad;
    l.BARKOD = QString::number(8690000000000LL + stokId);
    l.MIKTAR = miktar;
    l.FIYAT = fiyat;
    l.TUTAR = miktar * fiyat;
    l.ALIS_FIYAT = alis;
    l.KDV = 8;
    return l;
}

// A posting of the given kind and lines on a day; the total is the lines' sum.
inline qint64 sat(db::Connection& c, SatisKaydi::Tur tur, const QDate& gun, const QList<SaleBasket::Line>& l,
                  qint64 cariId = 0, double nakit = 0, double kart = 0)
{
    SatisKaydi::Satis s;
    s.tur = tur;
    s.tarih = gun;
    s.satirlar = l;
    for (const auto& x : l)
        s.genelToplam += x.TUTAR;
    if (cariId != 0) {
        s.cariId = cariId;
        s.cariKodu = QStringLiteral("C%1").arg(cariId);
        s.cariAdi = QStringLiteral("MÜŞTERİ %1").arg(cariId);
    }
    s.nakit = nakit;
    s.kart = kart;
    return SatisKaydi(c).kaydet(s).satisId;
}

// A one-line posting of `tutar`.
inline qint64 satTutar(db::Connection& c, SatisKaydi::Tur tur, const QDate& gun, double tutar, qint64 urun,
                       qint64 cariId = 0)
{
    return sat(c, tur, gun, {satir(urun, QStringLiteral("ÜRÜN"), 1, tutar, tutar / 2)}, cariId);
}

// A return of a stored sale through the posting code: each pair names a
// line of the sale (in entry order) and the quantity taken back.
inline qint64 iadeAl(db::Connection& c, qint64 satisId, const QDate& gun, const QList<QPair<int, double>>& l,
                     IadeKaydi::Yol yol = IadeKaydi::Yol::Nakit, double nakit = 0, double kart = 0)
{
    const db::ResultSet rs =
        c.query(QStringLiteral("SELECT HAREKET_ID FROM STOK_HAREKET WHERE SATIS_ID=? ORDER BY HAREKET_ID"),
                {satisId});
    IadeKaydi::Iade i;
    i.satisId = satisId;
    i.tarih = gun;
    i.yol = yol;
    i.nakit = Money::fromDouble(nakit);
    i.kart = Money::fromDouble(kart);
    for (const auto& [n, miktar] : l)
        i.satirlar << IadeKaydi::Satir{rs.rows[n][0].toLongLong(), miktar};
    return IadeKaydi(c).kaydet(i).satisId;
}

inline qint64 cariEkle(db::Connection& c, const QString& kod)
{
    // Codes are unique: a test making a customer of a code made before by
    // another test gets that one.
    const db::ResultSet var = c.query(QStringLiteral("SELECT CARI_ID FROM CARI WHERE CARI_KODU=?"), {kod});
    if (!var.isEmpty()) return var.rows[0][0].toLongLong();
    const qint64 id = c.nextValue(QStringLiteral("GEN_CARI_ID"));
    c.execute(QStringLiteral("INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, BORC, ALACAK, BAKIYE) "
                             "VALUES (?, ?, ?, 0, 0, 0)"),
              {id, kod, kod});
    return id;
}

// A collection ("ALACAK") or a payment ("BORÇ") entered by hand: no sale,
// the amount on its side, the other side 0, kind "N" or "K".
inline void tahsilat(db::Connection& c, qint64 cariId, const QDate& gun, double tutar, const QString& turu,
                     const QString& aciklama = QStringLiteral("TAHSİLAT"))
{
    c.execute(QStringLiteral("INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, ACIKLAMA, BORC, ALACAK, "
                             "TARIH, TURU) VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, ?, ?, 0, ?, ?, ?)"),
              {cariId, QStringLiteral("ALACAK"), aciklama, tutar, gun, turu});
}

inline void odeme(db::Connection& c, qint64 cariId, const QDate& gun, double tutar, const QString& turu,
                  const QString& aciklama = QStringLiteral("ÖDEME"))
{
    c.execute(QStringLiteral("INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, ACIKLAMA, BORC, ALACAK, "
                             "TARIH, TURU) VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, ?, ?, ?, 0, ?, ?)"),
              {cariId, QStringLiteral("BORÇ"), aciklama, tutar, gun, turu});
}

inline void temizle(db::Connection& c)
{
    // Deleting the headers removes their movements; returns first, as a
    // returned sale cannot go while its return points at it.
    c.execute(QStringLiteral("DELETE FROM SATIS WHERE IADE_SATIS_ID IS NOT NULL"));
    c.execute(QStringLiteral("DELETE FROM SATIS"));
    c.execute(QStringLiteral("DELETE FROM CARI_HAREKET"));
    c.execute(QStringLiteral("DELETE FROM STOK_HAREKET"));
}

} // namespace RaporTest
