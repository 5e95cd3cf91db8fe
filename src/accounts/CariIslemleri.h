#pragma once

#include "data/FbConnection.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class QObject;
class SayfaliModel;

// The customer side's rules over the database, without widgets: the search
// of the list, the customer card's save and deletion, collections and
// payments and the correction of movements entered by hand. Every value goes
// to the database as a statement parameter; every change is committed when
// the call returns.
namespace CariIslemleri {

// The cash customer: every sale starts with it; it is never edited, deleted
// or given a collection or payment by hand.
inline const QString kNakitKod = QStringLiteral("NAKİT");
inline const QString kBorc = QStringLiteral("BORÇ");
inline const QString kAlacak = QStringLiteral("ALACAK");
// The unique key of CARI.CARI_KODU in the database's layout.
inline const QString kCariKoduAnahtari = QStringLiteral("UQ_CARI_KODU");

// The columns the list reads, in order.
QStringList listeAlanlari();
// The customer list, by key, read a page at a time with the count from the
// database: "KL" (blacklisted), "CARİ KODU", "CARİ ADI", "BAKİYE".
SayfaliModel* liste(db::Connection& conn, QObject* parent = nullptr);
// The LIKE pattern of a search box: Turkish upper case of the text with "%"
// appended; empty when the trimmed text is empty (then every customer).
QString aramaDeseni(const QString& metin);

// The list's filter for a search box over one column (CARI_KODU or
// CARI_ADI): the pattern above as a parameter, and the text before its first
// wildcard also as a STARTING WITH bound on the upper-cased column, so that
// the column's expression index answers a typed beginning (the count in the
// footer included) instead of a scan of every customer. Empty when the box
// is blank.
struct Arama
{
    QString kosul;
    QVariantList parametreler;
};
Arama arama(const QString& kolon, const QString& metin);

// The customer card's fields. Balances are read for showing only.
struct Kart
{
    qint64 id = -1;
    QString kodu, adi, adres1, adres2, il, ilce, telefon1, telefon2, cep1, cep2, karaListe;
    double riskLimiti = 0;
    double bakiye = 0;
    bool yeni = true;
};

std::optional<Kart> kartOku(db::Connection& conn, qint64 id);
// A new card with its key drawn from GEN_CARI_ID.
Kart yeniKart(db::Connection& conn);

struct KayitSonucu
{
    enum Durum { Tamam, KodBos, AdBos, KodKullanilmis, Bulunamadi } durum = Tamam;
    QString digerAdi; // the customer that already has the code
};
// Saves the card: a new card is inserted with its balances 0; an edited
// card writes only the fields that differ from `eski` (never the balances),
// so that a sale posted meanwhile on another till keeps its share of the
// balance. The code is stored in upper case and must be free: the database
// keeps it unique, so of two tills saving the same code at the same moment
// one stores it and the other gets KodKullanilmis.
KayitSonucu kartKaydet(db::Connection& conn, const Kart& eski, const Kart& yeni);

// True when the customer has any movement, even one of amount 0.
bool hareketiVar(db::Connection& conn, qint64 cariId);
// Deletes a customer without movements; false when it has some (kept).
bool kartSil(db::Connection& conn, qint64 cariId);

// One account movement.
struct Hareket
{
    qint64 id = -1;
    qint64 cariId = -1;
    QString tipi;
    QString aciklama;
    double borc = 0;
    double alacak = 0;
    QDate tarih;
    QVariant satisId; // null for movements entered by hand
    QString turu;
    QString satisAciklama;
    bool yeni = true;
    bool tahsilat() const { return tipi == kAlacak; }
    double tutar() const { return tahsilat() ? alacak : borc; }
    void setTutar(double t) { (tahsilat() ? alacak : borc) = t; }
    bool elleGirilmis() const { return satisId.isNull(); }
};

// A collection ("ALACAK", "TAHSİLAT") or payment ("BORÇ", "ÖDEME") started
// for today, cash.
Hareket yeniTahsilat(qint64 cariId, const QDate& bugun = QDate::currentDate());
Hareket yeniOdeme(qint64 cariId, const QDate& bugun = QDate::currentDate());
std::optional<Hareket> hareketOku(db::Connection& conn, qint64 hareketId);

struct HareketSonucu
{
    enum Durum { Tamam, TutarGecersiz, TarihGecersiz, CariYok, SatisHareketi, Bulunamadi } durum = Tamam;
};
// Writes a collection or payment: a new one is inserted, an existing one is
// updated in the columns that changed, and only while it is still a
// movement entered by hand. The customer must still exist. The amount is
// taken to the kuruş as the window shows it (Money::kurusOf: "10,005" is
// 10,01); that is the figure checked (more than 0) and stored. An amount
// left as it was stored is not rewritten.
HareketSonucu hareketKaydet(db::Connection& conn, const Hareket& eski, const Hareket& yeni);
// Deletes a movement entered by hand; a sale's movement is never deleted here.
HareketSonucu hareketSil(db::Connection& conn, qint64 hareketId);

} // namespace CariIslemleri
