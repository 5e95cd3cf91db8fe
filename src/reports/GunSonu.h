#pragma once

#include "core/Money.h"
#include "core/SaleBasket.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
class Transaction;
} // namespace db

// The day close of one till: the X report (the figures of the till's open
// period, at any time, changing nothing) and the Z report (the same figures
// taken with the counted cash, stored whole and closing the period).
//
// Which postings belong to a period is decided by the database: a sale,
// purchase, hand-entered collection or payment, cash in or out and deleted
// sale carries its till (KASA) and Z_ID NULL while its period is open. A Z
// marks the open rows of its till with its own Z_ID inside its transaction
// and sums exactly the rows it marked; a posting committed by another
// transaction after that moment keeps Z_ID NULL and counts in the next
// period. Rows without a till (written before tills were named) count in the
// first close made.
//
// Every amount is summed by the database as exact ten-thousandths and read
// as Money; VAT by rate comes from SaleBasket::vatBreakdown over the sums of
// each rate (the computation is linear, so the sum's VAT is the VAT of the
// lines).
class GunSonu
{
public:
    struct Silinen
    {
        qint64 satisId = 0;
        QString aciklama; // the sale's kind text
        Money tutar;
        QString kasiyer;
        QDateTime zaman; // the moment of the deletion (server)
    };
    // A counted denomination: its value and how many.
    struct Kupur
    {
        Money deger;
        qint64 adet = 0;
    };

    struct Rapor
    {
        QString kasa;
        bool z = false;
        qint64 zId = 0;
        int zNo = 0;     // Z only
        QDateTime zaman; // the moment of the report (server)
        QString kasiyer; // who took it
        Money acilis;    // the float left in the drawer by the last Z
        Money nakitSatis, kartSatis, veresiyeSatis, parcaSatis;
        int nakitAdet = 0, kartAdet = 0, veresiyeAdet = 0, parcaAdet = 0;
        Money parcaNakit, parcaKart, parcaVeresiye; // the parts of the split sales
        Money alis;                                 // purchases (not cash: the supplier is credited)
        int alisAdet = 0;
        Money nakitTahsilat, kartTahsilat, nakitOdeme, kartOdeme; // hand-entered account rows
        int tahsilatAdet = 0, odemeAdet = 0;
        Money kasaGiris, kasaCikis;
        int girisAdet = 0, cikisAdet = 0;
        // Returns (SATIS.TIPI 'I'): all of them, what was paid back in cash
        // (it leaves the drawer), and the rest (to a card or an account).
        Money iadeToplam;
        Money nakitIade, digerIade;
        int satisSayisi = 0, satirSayisi = 0;
        Money satisToplam;
        QList<SaleBasket::VatFigure> kdv;
        QList<Silinen> silinenler;
        Money silinenToplam;
        // Z only.
        Money sayilan, birakilan;
        QList<Kupur> kupurler;

        // Opening float + cash sales + cash parts of split sales + cash
        // collections - cash payments + cash in - cash out - cash refunds.
        Money beklenen() const;
        Money fark() const { return sayilan - beklenen(); }
    };

    // One printed line of a report. bolum: 'G' a figure, 'K' a VAT rate
    // (tutar the base, ek the VAT), 'S' a deleted sale, 'D' a denomination.
    struct Kalem
    {
        QChar bolum;
        QString etiket;
        Money tutar;
        Money ek;
        int adet = -1; // -1: no count
    };
    // A report as it is printed and as a Z is kept.
    struct Baski
    {
        bool z = false;
        QString kasa;
        int zNo = 0;
        QDateTime zaman;
        QString kasiyer;
        QList<Kalem> kalemler;
    };
    static Baski baski(const Rapor& r);

    // The denominations a count may be entered by: 200, 100, 50, 20, 10, 5
    // lira notes, 1 lira and 50, 25, 10, 5 kuruş coins.
    static QList<Money> kupurDegerleri();
    static QString kupurMetni(Money deger);

    GunSonu(db::Connection& connection, QString kasa);
    // The till of a connection: the name it gives the server (KASA_ADI),
    // the machine's host name when it gives none.
    static QString kasaAdi(const db::Connection& connection);
    const QString& kasa() const { return m_kasa; }

    // The X report: the open period of the till. Throws db::DbError.
    Rapor x();
    // The number of the till's last Z, 0 before the first.
    int sonZNo();

    struct ZGirdisi
    {
        int oncekiZNo = 0; // the last Z number the count was begun against
        Money sayilan;
        Money birakilan; // the float left in the drawer for the next period
        QList<Kupur> kupurler;
        QString kasiyerId; // KASIYER_ID as text
    };
    enum class Durum { Tamam, ZatenAlindi, SayimGecersiz };
    struct ZSonucu
    {
        Durum durum = Durum::Tamam;
        Rapor rapor;
    };
    // Takes the Z: checks the count, numbers the close (the till's last
    // number plus one, refused by the database otherwise), marks the open
    // rows, sums them, and stores the Z with all its lines, in one
    // transaction. ZatenAlindi when another close of this till was stored
    // since the count began (nothing is written). Throws db::DbError.
    ZSonucu z(const ZGirdisi& girdi);
    // Turkish texts of the refusals.
    static QString durumMetni(Durum d);

    // A stored Z as it was printed; empty kalemler when there is none.
    static Baski kayitliZ(db::Connection& connection, qint64 zId);

    // The lines of a printout as plain text, `kolon` characters wide (the
    // screens show it; the thermal template has its own layout).
    static QString metin(const Baski& b, int kolon = 44);

    // The stored closes, newest first, at most `enCok` of them.
    struct ZOzeti
    {
        qint64 zId = 0;
        QString kasa;
        int zNo = 0;
        QDateTime zaman;
        QString kasiyer;
        Money beklenen, sayilan, fark;
    };
    static QList<ZOzeti> zListesi(db::Connection& connection, int enCok = 500);

    // The deleted-sales trace, newest first, at most `enCok` of them, and the
    // lines of one.
    struct SilinenKayit
    {
        qint64 silinenId = 0;
        QDateTime silmeZamani;
        QString kasa;
        QString kasiyer;
        qint64 satisId = 0;
        QDate tarih;
        QDateTime satisZamani;
        QString satisKasa;
        QString aciklama;
        QString cariAdi;
        Money tutar;
    };
    static QList<SilinenKayit> silinenKayitlar(db::Connection& connection, int enCok = 500);
    static QList<SaleBasket::Line> silinenSatirlar(db::Connection& connection, qint64 silinenId);

private:
    enum class Donem { Acik, Kapanan };
    void hesapla(db::Transaction& tx, Donem donem, qint64 zId, Rapor& r);

    db::Connection& m_conn;
    QString m_kasa;
};
