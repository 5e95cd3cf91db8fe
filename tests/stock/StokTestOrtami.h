#pragma once

#include "TestHome.h"
#include "data/DmUnit.h"
#include "ui/Yetki.h"

#include <QDate>

// A program folder with a fresh database, the data module opened on it and
// the rights of a cashier, with helpers that write products and movements
// the way the other parts of the program write them.
class StokTestOrtami
{
public:
    TestHome home;
    TDM dm;
    Yetki yetki{dm};

    StokTestOrtami()
    {
        home.createDatabase();
        dm.openDatabase(home.params());
        yetki.yukle(kasiyer(QStringLiteral("E"), QStringLiteral("H"), QStringLiteral("H")));
    }

    db::Connection& conn() { return dm.connection(); }

    qint64 urun(const QString& barkod, const QString& ad, double alis = 1, double satis = 2, int kdv = 20)
    {
        const qint64 id = conn().nextValue(QStringLiteral("GEN_STOK_ID"));
        conn().execute(
            QStringLiteral("INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, "
                           "KDV, BIRIM, MEVCUT) VALUES (?, ?, ?, ?, ?, ?, 'ADET', 0)"),
            {id, barkod, ad, alis, satis, kdv});
        return id;
    }

    // A movement row: "G" raises the stock, "C" lowers it (the database keeps MEVCUT).
    qint64 hareket(qint64 stokId, const QString& tip, double miktar, qint64 satisId = 0,
                   const QString& aciklama = QString())
    {
        const qint64 id = conn().nextValue(QStringLiteral("GEN_STOK_HAREKET_ID"));
        conn().execute(QStringLiteral("INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, HAREKET_TIPI, MIKTAR, "
                                      "SATIS_ID, ACIKLAMA, TARIH) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {id, stokId, tip, miktar, satisId, aciklama, QDate::currentDate()});
        return id;
    }

    QVariant stok(qint64 stokId, const QString& kolon)
    {
        const db::ResultSet rs =
            conn().query(QStringLiteral("SELECT %1 FROM STOK WHERE STOK_ID = ?").arg(kolon), {stokId});
        return rs.rows.isEmpty() ? QVariant() : rs.rows[0][0];
    }

    // A cashier with the given YONETICI, STOK_KARTI_DUZELT and STOK_KARTI_SIL flags.
    QString kasiyer(const QString& yonetici, const QString& duzelt, const QString& sil)
    {
        const qint64 id = conn().nextValue(QStringLiteral("GEN_KASIYER_ID"));
        conn().execute(QStringLiteral("INSERT INTO KASIYER (KASIYER_ID, KASIYER_ADI, YONETICI, "
                                      "STOK_KARTI_DUZELT, STOK_KARTI_SIL) VALUES (?, ?, ?, ?, ?)"),
                       {id, QStringLiteral("K%1").arg(id), yonetici, duzelt, sil});
        return QString::number(id);
    }
};
