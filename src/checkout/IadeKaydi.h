#pragma once

#include "core/Money.h"
#include "core/NakitMusteri.h"
#include "core/SaleBasket.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace db {
class Connection;
} // namespace db

// Posting of a return: goods a customer brings back, with the receipt (lines
// of a stored sale) or without it (a basket at today's price). Like a sale
// (see SatisKaydi) it is one transaction, all of it or nothing, stored
// exactly once under its own key (SATIS.KAYIT_ANAHTARI), with the day's next
// number taken from the same counter as sales, so a receipt number is never
// ambiguous. It writes:
//  - a SATIS header of its own kind (TIPI 'I', tipi()), IADE_SATIS_ID naming
//    the returned sale;
//  - one STOK_HAREKET row per line with HAREKET_TIPI 'G' (the goods come back
//    in), IADE_HAREKET_ID naming the line of the sale it takes back, at the
//    price and cost of that line;
//  - the account rows: an "ALACAK" row of the whole refund on the customer
//    (TURU 'I', so it is never counted as money taken), then a "BORÇ" row for
//    each part paid out: cash (TURU 'N') and card (TURU 'K'). What is not paid
//    out stays as the customer's credit (a refund to the account).
//
// Never more than returnable: the posting locks the returned sale's header
// and reads what earlier returns took back inside its own transaction, so of
// two tills returning the same line at the same moment the later one waits
// for the other's commit, is tried again (db::Connection::write) and then
// sees the first return. A sale deleted meanwhile, a return, a purchase, a
// quantity above what is left, a refund to the account of the cash customer
// and parts larger than what was paid that way are refused with a Red, and
// nothing is written.
class IadeKaydi
{
public:
    // How the refund goes back.
    enum class Yol { Nakit, KrediKarti, Veresiye, Parca };

    // SATIS.TIPI of a return.
    static QString tipi() { return QStringLiteral("I"); }
    // SATIS.ACIKLAMA and STOK_HAREKET.ACIKLAMA of a return by its way.
    static QString aciklama(Yol yol);
    // The way the money of a sale came, by its SATIS.TIPI (N, K, V, P).
    static Yol yolu(const QString& satisTipi);

    // A refusal: the return is not written; metin tells the cashier why.
    struct Red
    {
        QString metin;
    };

    // A line of a stored sale as it can be returned.
    struct SatisSatiri
    {
        qint64 hareketId = 0;
        qint32 stokId = 0;
        QString stokAdi;
        QString barkod;
        double satilan = 0;    // quantity sold
        double iadeEdilen = 0; // quantity earlier returns took back
        Money fiyat;           // price of the line
        Money tutar;           // amount of the line
        Money iadeTutari;      // amount earlier returns gave back
        double kalan() const;  // still returnable, to the gram
    };

    // A stored sale as a return reads it.
    struct SatisBilgisi
    {
        qint64 satisId = 0;
        QDate tarih;
        QString tipi;     // SATIS.TIPI
        QString aciklama; // SATIS.ACIKLAMA
        Money genelToplam;
        qint64 cariId = 0;
        QString cariKodu;
        QString cariAdi;
        Money nakit; // paid in cash at the sale, less cash earlier returns paid out
        Money kart;  // paid by card at the sale, less card earlier returns paid out
        QList<SatisSatiri> satirlar;
    };
    // The sale with its returnable quantities; none when it is not stored
    // (deleted on another till). Throws db::DbError.
    std::optional<SatisBilgisi> satisOku(qint64 satisId);

    // The refund of `miktar` of a line: its amount in proportion to the
    // quantity, to the ten-thousandth; the last of a line gives back what is
    // left of its amount, so a line returned in parts adds up exactly.
    static Money satirTutari(const SatisSatiri& satir, double miktar);

    // A line taken back from a stored sale.
    struct Satir
    {
        qint64 hareketId = 0;
        double miktar = 0;
    };

    // What one return posts.
    struct Iade
    {
        qint64 satisId = 0;             // the returned sale; 0 without a receipt
        QList<Satir> satirlar;          // with a receipt: lines of that sale
        QList<SaleBasket::Line> fissiz; // without a receipt: goods at today's price
        Yol yol = Yol::Nakit;
        Money nakit; // Parca: cash part
        Money kart;  // Parca: card part; what is left goes to the account
        // Without a receipt: whose return (a refund to the account needs one).
        // With a receipt the sale's customer is taken.
        qint64 cariId = 0;
        QString cariKodu = NakitMusteri::kod();
        QString cariAdi = NakitMusteri::adi();
        QString aciklama; // note; stored trimmed
        QDate tarih;      // today when empty
        QString anahtar;  // the posting's key; one is made when empty
    };

    struct Sonuc
    {
        qint64 satisId = 0;
        qint64 satisNo = 0;
        bool zatenVardi = false;
        Money tutar; // the refund
    };

    explicit IadeKaydi(db::Connection& connection);

    // Posts the return. Nothing to take back writes nothing and returns an
    // empty result. Throws Red or db::DbError.
    Sonuc kaydet(const Iade& iade);

    // A split sale's refund in the split's proportions: the cash and the card
    // part of `tutar` as the sale's cash and card parts were of its total, to
    // the kuruş; the rest goes to the account. When the sale put nothing on
    // the account the two parts make up the whole refund.
    struct Parcalar
    {
        Money nakit;
        Money kart;
    };
    static Parcalar oranla(Money tutar, Money toplam, Money nakit, Money kart);

private:
    db::Connection& m_conn;
};
