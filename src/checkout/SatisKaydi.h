#pragma once

#include "core/NakitMusteri.h"
#include "core/SaleBasket.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
class Transaction;
class DbError;
} // namespace db

// Posting of a sale or a purchase: the SATIS header, one STOK_HAREKET row per
// basket line and the CARI_HAREKET rows of the payment mode in ONE
// transaction: either all of it is stored or none of it. A conflict with
// another till retries the whole posting (db::Connection::write) for a few
// seconds at most; any other failure leaves nothing behind and comes back as
// db::DbError.
//
// Exactly once: each posting carries a key made on the till (Satis::anahtar,
// stored in SATIS.KAYIT_ANAHTARI, unique in the database). A posting first
// looks for its key; when a copy is there (the connection dropped while the
// first run was being committed, the cashier pressed again), it stores
// nothing more and returns that copy. So a lost answer to the commit is
// retried on a new connection without storing the sale twice, and a cashier
// who retries after "unknown" gets the truth.
//
// No till holds a row that other tills need between two calls: the stock and
// account totals follow the rows at the commit, inside the server (see
// Schema::deferTotalsSql), and the next day's number is taken in a
// transaction of its own inside the server (Schema::takeSaleNumberSql). So a
// till that stops in the middle of a posting holds nobody, and tills post
// side by side. Stock lines are written in order of STOK_ID and the account
// rows last. The keys of the lines are drawn in basket order, so the lines
// read back (ordered by HAREKET_ID) in the order they were entered.
//
// The basket's amounts are doubles (see SaleBasket::Line); they are stored
// as Money, the exact ten-thousandths of the money columns.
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
        QString anahtar;  // the posting's key (yeniAnahtar()); one is made when empty
    };

    // A new posting key: a random UUID text, 36 characters.
    static QString yeniAnahtar();

    struct Sonuc
    {
        qint64 satisId = 0;
        qint64 satisNo = 0;      // the next daily sale number
        bool zatenVardi = false; // the key's first copy was found: nothing more was stored
    };

    explicit SatisKaydi(db::Connection& connection);

    // Posts the sale and takes the next sale number. An empty basket writes
    // nothing and returns an empty result. Throws db::DbError.
    Sonuc kaydet(const Satis& satis);

    // Takes the day's next sale number (the window does this when it is
    // shown). The database hands each number out once across all tills and
    // makes the day's row at most once. Throws db::DbError.
    qint64 satisNoAl(const QDate& gun = {});

    // A posting as the database holds it, found by its key.
    struct Kopya
    {
        qint64 satisId = 0;
        QDate tarih;
        QString aciklama; // the mode text ("NAKİT SATIŞ", ...)
        double genelToplam = 0;
        QString cariAdi;
        int kalem = 0; // stock lines
    };
    // The posting stored under that key, if any. Throws db::DbError (the
    // database still cannot be reached).
    std::optional<Kopya> kopyaBul(const QString& anahtar);
    // What the cashier is told about a posting whose outcome was unknown
    // and that turned out to be stored.
    static QString kayitliMetni(const Kopya& k);

    // Deletes a stored sale or purchase by its header; the database removes
    // its movements and gives the stock and the balance back. In the same
    // transaction the header and lines as they were are copied into the
    // deleted-sales trace (SILINEN_SATIS, SILINEN_SATIS_SATIR) with the
    // cashier `kasiyerId` (KASIYER_ID as text), this connection's till and
    // the server's moment. Throws db::DbError.
    // A sale whose goods were taken back is refused by the database
    // (SATIS_IADESI_VAR): the error says so, and the cashier reads why.
    void sil(qint64 satisId, const QString& kasiyerId = QString());

    // The frame of every posting stored exactly once under its key
    // (SATIS.KAYIT_ANAHTARI): one write transaction, tried again as the
    // connection allows, that looks the key up first. When a posting with
    // the key is stored already (an earlier run whose outcome was unknown)
    // its id comes back and `yaz` does not run; otherwise `yaz` writes the
    // posting in that transaction and 0 comes back. Throws db::DbError.
    static qint64 birKez(db::Connection& conn, const QString& anahtar,
                         const std::function<void(db::Transaction&)>& yaz);
    static bool iadesiVar(const db::DbError& e);
    static QString iadesiVarMetni();

    // The cashier's message when a posting could not be stored (or it is not
    // known whether it was).
    static QString kaydedilemediMetni(Tur tur, const QString& hata);
    static QString kaydedilemediMetni(Tur tur, const db::DbError& hata);

private:
    db::Connection& m_conn;
};
