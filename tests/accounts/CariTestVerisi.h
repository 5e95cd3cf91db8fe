/*
 * Writes customers, account movements and sales straight into the database with plain INSERTs on a
 * borrowed connection. Each new id is taken from a generator first, so the caller gets it back.
 * CARI totals start at zero and are left to the database as movements are inserted; toplamlar and
 * bakiye read them back for comparison.
 */
#pragma once

#include "data/FbConnection.h"

#include <QDate>

// Customers and account movements written straight into a test database.
struct CariTestVerisi
{
    // Because this is a reference, the struct is a short-lived helper made around a connection it
    // does not own.
    db::Connection& c;

    qint64 cari(const QString& kod, const QString& adi, const QString& karaListe = QStringLiteral("H"))
    {
        const qint64 id = c.nextValue(QStringLiteral("GEN_CARI_ID"));
        c.execute(QStringLiteral(
                      "INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, KARA_LISTE, BORC, ALACAK, BAKIYE) "
                      "VALUES (?, ?, ?, ?, 0, 0, 0)"),
                  {id, kod, adi, karaListe});
        return id;
    }
    // A movement; the database moves the customer's totals.
    qint64 hareket(qint64 cariId, const QString& tipi, double borc, double alacak,
                   const QDate& tarih = QDate::currentDate(), const QVariant& satisId = {},
                   const QString& aciklama = QStringLiteral("TEST"))
    {
        const qint64 id = c.nextValue(QStringLiteral("GEN_CARI_HAREKET_ID"));
        c.execute(QStringLiteral(
                      "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, TIPI, ACIKLAMA, BORC, ALACAK, TARIH, "
                      "SATIS_ID, TURU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                  {id, cariId, tipi, aciklama, borc, alacak, tarih, satisId});
        return id;
    }
    qint64 borc(qint64 cariId, double t, const QDate& tarih = QDate::currentDate())
    {
        return hareket(cariId, QStringLiteral("BORÇ"), t, 0, tarih);
    }
    qint64 alacak(qint64 cariId, double t, const QDate& tarih = QDate::currentDate())
    {
        return hareket(cariId, QStringLiteral("ALACAK"), 0, t, tarih);
    }
    // A sale of one product line on the customer's account, as checkout writes it.
    qint64 satis(qint64 cariId, double tutar, const QDate& tarih = QDate::currentDate())
    {
        const qint64 sid = c.nextValue(QStringLiteral("GEN_SATIS_ID"));
        c.execute(
            QStringLiteral(
                "INSERT INTO SATIS (SATIS_ID, CARI_ID, TARIH, GENEL_TOPLAM, TIPI) VALUES (?, ?, ?, ?, 'V')"),
            {sid, cariId, tarih, tutar});
        // Two units at half the amount each, so the line total equals tutar; for example, 40 gives
        // a price of 20.
        c.execute(QStringLiteral(
                      "INSERT INTO STOK_HAREKET (HAREKET_ID, STOK_ID, STOK_ADI, HAREKET_TIPI, MIKTAR, "
                      "SAT_FIYAT, GENEL_TOPLAM, SATIS_ID, BARKOD, TARIH) VALUES (GEN_ID(GEN_STOK_HAREKET_ID, "
                      "1), NULL, 'ÇAY 1 KG', 'C', 2, ?, ?, ?, '8690000000017', ?)"),
                  {tutar / 2, tutar, sid, tarih});
        // The movement carries the sale's id, which ties the sale and its stock line to this
        // account entry.
        hareket(cariId, QStringLiteral("BORÇ"), tutar, 0, tarih, sid, QStringLiteral("VERESİYE SATIŞ"));
        return sid;
    }
    QVector<QVariant> toplamlar(qint64 cariId)
    {
        // value(0) gives an empty vector when no customer matches, so bakiye of a missing customer
        // reads 0.
        return c.query(QStringLiteral("SELECT BORC, ALACAK, BAKIYE FROM CARI WHERE CARI_ID=?"), {cariId})
            .rows.value(0);
    }
    double bakiye(qint64 cariId) { return toplamlar(cariId).value(2).toDouble(); }
};
