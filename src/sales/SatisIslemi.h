#pragma once

#include "checkout/IadeKaydi.h"
#include "checkout/SatisKaydi.h"
#include "core/Money.h"
#include "core/NakitMusteri.h"
#include "core/PriceMode.h"
#include "core/SaleBasket.h"
#include "print/FisBilgisi.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

// The sale being made on the till: the one owner of everything the sales
// window and its checkout panel show and post. The window and the panel are
// views of it; they ask it, and change the sale only through it.
//
// It holds
//   - the basket (lines, the current line, the totals), the customer (id,
//     code, name), the note and the price mode;
//   - the state: entry (a new sale is being built) or recalled (a stored
//     sale is shown, read-only: nothing changes its lines, prices, customer
//     or note, nothing posts it), and busy (an action is running whose
//     dialogs or scale reading keep the window's events flowing; a second
//     key or click must wait for it);
//   - the day's sale number shown, the amounts of the last change screen and
//     the key of a posting whose outcome is unknown;
//   - the store name and the cashier, which every receipt carries.
//
// The basket keeps its line amounts as unrounded doubles (TUTAR = MIKTAR x
// FIYAT, the way the till has always shown and summed them; rounding a line
// would change the totals the cashier sees). Amounts that are kept as money
// here (the change screen, the split parts) are Money, and the posting
// (SatisKaydi) stores every amount as Money, the exact ten-thousandths of the
// money columns.
//
// An action holds the window busy with an Is for its whole length:
//
//   SatisIslemi::Is is(satis);
//   if (!is) return;          // another action is running
//
// No widget and no database here: the window shows, the panel posts.
class SatisIslemi : public QObject
{
    Q_OBJECT
public:
    explicit SatisIslemi(QObject* parent = nullptr) : QObject(parent) {}

    // ---- State

    bool giris() const { return m_giris; }
    bool geriCagrilan() const { return !m_giris; }
    // The SATIS_ID of the recalled sale; 0 in entry.
    qint64 geriCagrilanId() const { return m_geriCagrilanId; }
    bool mesgul() const { return m_mesgul; }

    // The one read-only rule: a recalled sale is shown as it was stored, so
    // its lines, prices, customer, note and price mode never change and it is
    // never posted. Every change below asks it and refuses in the recalled
    // state.
    bool degistirilebilir() const { return m_giris; }
    // What an action that changes the sale may do now: changeable, not busy.
    bool duzenlenebilir() const { return degistirilebilir() && !m_mesgul; }
    // Whether the sale may be posted: changeable and not empty.
    bool odenebilir() const { return degistirilebilir() && !m_sepet.isEmpty(); }
    // Whether a stored sale may be brought in: changeable and empty.
    bool geriYuklenebilir() const { return degistirilebilir() && m_sepet.isEmpty(); }
    // Actions of both states (the receipt) and of the recalled state.
    bool serbest() const { return !m_mesgul; }

    // Entry (true) or recalled (false); recalled by GirisAktif(false) alone
    // carries no sale id.
    void GirisAktif(bool giris);

    // Holds the window busy while alive; false (and holds nothing) when the
    // window already was busy.
    class Is
    {
    public:
        explicit Is(SatisIslemi& satis);
        ~Is();
        Is(const Is&) = delete;
        Is& operator=(const Is&) = delete;
        explicit operator bool() const { return m_tutuyor; }

    private:
        SatisIslemi& m_satis;
        bool m_tutuyor;
    };

    // ---- The basket

    const SaleBasket& sepet() const { return m_sepet; }
    double genelToplam() const { return m_sepet.grandTotal(); }

    // Changes of the lines; false (and nothing changed) for a recalled sale.
    // A new line takes the price of the sale's price mode.
    bool urunEkle(const SaleBasket::Product& urun, double miktar, bool ayriSatir);
    bool satirSil();
    bool miktarDegistir(int satir, double miktar);
    bool fiyatDegistir(int satir, double fiyat);
    bool iskontoUygula(double oran, int kurus);
    // Any other change of the lines (prices read again from the products).
    bool sepetiDegistir(const std::function<void(SaleBasket&)>& degisiklik);
    // "Vazgeç": the lines go; customer, note and price mode stay.
    bool sepetiBosalt();

    // Moving the current line and refreshing the totals change nothing of
    // the sale: they work in both states.
    void setSatir(int satir) { m_sepet.setCurrentRow(satir); }
    bool sonrakiSatir() { return m_sepet.moveNext(); }
    bool oncekiSatir() { return m_sepet.movePrevious(); }
    SaleBasket::Totals toplamlariHesapla() { return m_sepet.refreshTotals(); }
    void setKdvOranlari(const QList<int>& oranlar) { m_sepet.setVatRates(oranlar); }

    // ---- Customer, note, price mode

    // The sale's customer: the cash customer is id 0, "NAKİT", "NAKİT SATIŞ".
    qint64 cariId() const { return m_cariId; }
    const QString& cariKodu() const { return m_cariKodu; }
    const QString& cariAdi() const { return m_cariAdi; }
    bool nakitMusteriMi() const { return NakitMusteri::kodMu(m_cariKodu); }
    bool cariSec(qint64 id, const QString& kod, const QString& adi);
    bool nakitMusteri();
    // The free note typed for the sale (" Açıklama").
    const QString& aciklama() const { return m_aciklama; }
    bool setAciklama(const QString& metin);
    PriceMode fiyatModu() const { return m_mod; }
    bool setFiyatModu(PriceMode mod);

    // ---- Recall

    // Shows a stored sale: its lines, its customer's code and name (the
    // current customer id stays) and its note; from here on the sale is
    // read-only. Only from entry with an empty basket; false otherwise.
    bool geriYukle(qint64 satisId, const QList<SaleBasket::Line>& satirlar, const QString& cariKodu,
                   const QString& cariAdi, const QString& aciklama);

    // ---- Return of the recalled sale

    // Whether goods of the sale shown may be taken back: a stored sale is
    // recalled.
    bool iadeAlinabilir() const { return geriCagrilan() && m_geriCagrilanId != 0; }
    // The return of the recalled sale: the lines and quantities taken back
    // and the way the refund goes. Its key is made when the sale is recalled
    // and kept until the window is reset, so a return whose outcome was
    // unknown, tried again, is stored once. Empty (no sale) unless
    // iadeAlinabilir().
    IadeKaydi::Iade iadeKaydi(const QList<IadeKaydi::Satir>& satirlar, IadeKaydi::Yol yol, Money nakit = {},
                              Money kart = {}) const;

    // ---- Return without a receipt

    // The basket in return mode: the goods scanned come back at today's
    // price and the payment keys refund them (SatisEkrani shows the state).
    // Only in entry; a reset ends it. Each time it is switched on the return
    // gets a new key, kept until the reset, so a return whose outcome was
    // unknown, tried again, is stored once.
    bool iadeModu() const { return m_iadeModu; }
    bool setIadeModu(bool acik);
    // The return of the basket as it stands, to the sale's customer.
    IadeKaydi::Iade fissizIade(IadeKaydi::Yol yol) const;

    // ---- The one reset

    enum class Sifirlama {
        // After a posting (or a posting found stored after all): the price
        // mode returns to sale prices.
        Kayit,
        // "YENİ SATIŞ", after a deletion and when the window is first shown:
        // the price mode stays.
        YeniSatis,
    };
    // Back to entry with an empty basket, the cash customer and no note.
    // The sale number and the change screen's amounts stay: the caller sets
    // the number, the next payment its amounts.
    void sifirla(Sifirlama neden);

    // ---- Posting

    qint64 satisNo() const { return m_satisNo; }
    void setSatisNo(qint64 no);

    // What the last change screen left for the receipt (TAHSILAT, PARAUSTU).
    Money tahsilat() const { return m_tahsilat; }
    Money paraUstu() const { return m_paraUstu; }
    void setParaUstu(Money tahsilat, Money paraUstu);

    // The one drawer decision: a payment that takes cash opens the drawer (a
    // cash sale, a split with a cash part); card, on account and a purchase
    // do not.
    static bool cekmeceAcar(SatisKaydi::Tur tur, Money nakit = {});
    // What a payment does before the sale is stored. With automatic printing
    // (OTOYAZ) a sale's receipt comes out, carrying the drawer's opening
    // (`fisteCekmece`); a purchase never prints. Without a receipt, a payment
    // taking cash opens the drawer alone (`cekmeceAyri`).
    struct OdemeOncesi
    {
        bool fis = false;
        bool fisteCekmece = false;
        bool cekmeceAyri = false;
    };
    static OdemeOncesi odemeOncesi(SatisKaydi::Tur tur, Money nakit, bool otoYaz);

    // The posting of the sale as it stands, under a new key.
    SatisKaydi::Satis kayit(SatisKaydi::Tur tur, Money nakit = {}, Money kart = {}) const;

    // A posting whose outcome is unknown (the line went while it was being
    // committed): its key and what the sale looked like. Before anything
    // else is posted the panel asks the database for that key, so that a
    // sale stored after all is never stored again under a new key, whatever
    // payment key is pressed and however the basket changed.
    void belirsizKaldi(const QString& anahtar);
    const QString& belirsizAnahtar() const { return m_belirsizAnahtar; }
    // Whether the sale shown is the one the unknown posting carried.
    bool belirsizSatisBuMu() const;
    void belirsiziUnut();

    // ---- The session

    void setMagazaAdi(const QString& ad) { m_magazaAdi = ad; }
    const QString& magazaAdi() const { return m_magazaAdi; }
    void setKasiyer(const QString& ad) { m_kasiyer = ad; }
    const QString& kasiyer() const { return m_kasiyer; }

    // The receipt of the sale as shown: lines, customer, sale number, the
    // change screen's amounts, whether it is a recalled sale, the store and
    // the cashier; `cekmece` when a payment taking cash prints it.
    FisBilgisi fisBilgisi(bool cekmece = false) const;

signals:
    // The entry/recalled state changed; the argument is giris().
    void durumDegisti(bool giris);
    // The customer, the note or the price mode changed.
    void cariDegisti();
    void aciklamaDegisti();
    void fiyatModuDegisti(PriceMode mod);
    // The basket was replaced as a whole (reset, recall, "Vazgeç").
    void sepetYenilendi();
    void satisNoDegisti(qint64 no);
    void iadeModuDegisti(bool acik);

private:
    QByteArray imza() const;
    void cariAta(qint64 id, const QString& kod, const QString& adi);
    void aciklamaAta(const QString& metin);
    void modAta(PriceMode mod);

    SaleBasket m_sepet;
    qint64 m_cariId = NakitMusteri::id;
    QString m_cariKodu = NakitMusteri::kod();
    QString m_cariAdi = NakitMusteri::adi();
    QString m_aciklama;
    PriceMode m_mod = PriceMode::Satis;

    bool m_giris = true;
    qint64 m_geriCagrilanId = 0;
    bool m_mesgul = false;

    qint64 m_satisNo = 0;
    Money m_tahsilat;
    Money m_paraUstu;
    QString m_belirsizAnahtar;
    QByteArray m_belirsizImza;
    QString m_iadeAnahtari;
    bool m_iadeModu = false;

    QString m_magazaAdi;
    QString m_kasiyer;
};
