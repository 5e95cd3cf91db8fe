#pragma once

#include "core/NakitMusteri.h"
#include "core/SaleBasket.h"

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

// Posting of a sale or a purchase: the SATIS header, one STOK_HAREKET row per
// basket line and the CARI_HAREKET rows of the payment mode, together with
// the day's next sale number, in ONE transaction: either all of it is stored
// or none of it. A conflict with another till retries the whole posting
// (db::Connection::write); any other failure leaves nothing behind and comes
// back as db::DbError.
//
// Rows are written through prepared statements inside that transaction, so
// posting never reads the stored tables. The day's number is taken first:
// its row is the one row every posting of every till changes, so tills queue
// there for a few milliseconds instead of meeting on a product row half-way,
// where Firebird 3 lets the later one only fail with an update conflict and
// redo its work. Stock lines follow in order of STOK_ID and the account rows
// last, so that postings that still meet (other writers of products and
// accounts) lock rows in the same order and cannot deadlock. The keys of the
// lines are drawn in basket order, so the lines read back (ordered by
// HAREKET_ID) in the order they were entered.
//
// Stock on hand and account balances are not written here: the database
// keeps them from the movement rows.
class SatisKaydi
{
public:
    enum class Tur { Nakit, KrediKarti, Veresiye, Parca, Alis };

    // The codes and texts a kind of posting writes.
    struct Kodlar
    {
        QString tipi;        // SATIS.TIPI
        QString aciklama;    // SATIS.ACIKLAMA, STOK_HAREKET.ACIKLAMA, the debit row's ACIKLAMA
        QString hareketTipi; // STOK_HAREKET.HAREKET_TIPI
        QString borcTuru;    // TURU of the debit row; empty for a purchase (no debit row)
    };
    static Kodlar kodlar(Tur tur);

    // What one posting writes.
    struct Satis
    {
        Tur tur = Tur::Nakit;
        QList<SaleBasket::Line> satirlar;
        double genelToplam = 0; // the sale total as the window holds it
        qint64 cariId = 0;
        QString cariKodu = NakitMusteri::kod();
        QString cariAdi = NakitMusteri::adi();
        QString aciklama; // the sale note; stored trimmed
        double nakit = 0; // split: cash part
        double kart = 0;  // split: card part
        QDate tarih;      // day of the sale and of the next number; today when empty
    };

    struct Sonuc
    {
        qint64 satisId = 0;
        qint64 satisNo = 0; // the next daily sale number, taken in the same transaction
    };

    explicit SatisKaydi(db::Connection& connection);

    // Posts the sale and takes the next sale number. An empty basket writes
    // nothing and returns an empty result. Throws db::DbError.
    Sonuc kaydet(const Satis& satis);

    // Takes the day's next sale number (the window does this when it is
    // shown). The database hands each number out once across all tills and
    // makes the day's row at most once. Throws db::DbError.
    qint64 satisNoAl(const QDate& gun = {});

    // Deletes a stored sale or purchase by its header; the database removes
    // its movements and gives the stock and the balance back. Throws db::DbError.
    void sil(qint64 satisId);

    // The cashier's message when a posting could not be stored.
    static QString kaydedilemediMetni(Tur tur, const QString& hata);

private:
    db::Connection& m_conn;
};
