#pragma once

#include "core/PriceMode.h"
#include "core/SaleBasket.h"
#include "core/Settings.h"

#include <QWidget>

class BarkodIsleyici;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class SatirDuzenleyici;
class SatisIslemi;
class TDM;
class Yetki;
namespace db {
struct ResultSet;
}

// The centre of the sales window: the basket grid with its totals and VAT
// figures, the barcode line, the price-mode pair and the sale's customer box.
// The main window places it and the two buttons of the bottom strip; the
// checkout panel posts what it holds.
//
// It is a view of the sale being made (SatisIslemi), which it creates and
// owns: the basket, the customer, the note, the price mode and the state are
// the sale's; the window shows them and changes them only through it.
//
// Its parts, each in a file of its own:
//   - this class: the layout, the totals refresh, the customer box, the key
//     table;
//   - SatisIslemi: the sale and its state (entry or recalled, busy), which
//     every key, button and menu action asks;
//   - BarkodIsleyici: what Enter in the barcode line does (products,
//     customers, weighed codes and the scale);
//   - SatirDuzenleyici: line editing, discount, cancel and the price mode;
//   - KdvPaneli: the VAT figures.
class SatisEkrani : public QWidget
{
    Q_OBJECT
public:
    SatisEkrani(TDM& dm, Yetki& yetki, QWidget* parent = nullptr);
    ~SatisEkrani() override;

    // Settings held in memory for the whole run; applied at show and after "Sabit Tanımlar".
    void ayarlariUygula(const SalesSettings& ayarlar);
    const SalesSettings& ayarlar() const;
    // The VAT rates of the rate table (KDV_TANIM), read again; the VAT panel
    // lists each of them and every rate on a basket line. Called when the
    // window is shown and after "Kdv Tanımları".
    void kdvOranlariniYukle();

    // The sale being made, which every action asks: its basket, customer,
    // note, price mode and state (entry or recalled, busy).
    SatisIslemi& satis() const;

    // The basket (Mdata) and its totals.
    const SaleBasket& basket() const;
    void ToplamGuncelle();
    // The totals refresh after a scan: `urun` is the STOK row the scan's
    // look-up has just read, which the purchase-price strip shows instead of
    // reading the product again.
    void ToplamGuncelle(const db::ResultSet& urun);
    // The value of the big total display: the sale total checkout takes.
    double genelToplam() const;
    // Empties the basket and refreshes the totals.
    void sepetiTemizle();
    // Entry mode (true) or viewing a recalled sale (false); the window's
    // controls follow the sale's state.
    void GirisAktif(bool aktif);
    bool girisAktif() const;

    // The sale's customer: the cash customer is id 0, "NAKİT", "NAKİT SATIŞ".
    qint64 cariId() const;
    QString cariKodu() const;
    QString cariAdi() const;
    void cariSec(qint64 id, const QString& kod, const QString& adi);
    void nakitMusteri();
    // The free note typed for the sale (" Açıklama").
    QString aciklama() const;
    void setAciklama(const QString& metin);

    PriceMode fiyatModu() const;
    // Sets the mode without asking (after a posting the mode returns to "Satış Fiyat").
    void setFiyatModu(PriceMode mod);

    // The barcode line; Enter there interprets its text.
    QLineEdit* barkodEd() const;
    // Interprets a text as if it had been typed into the barcode line and Enter pressed.
    void barkodGir(const QString& metin);
    void odakla();
    // True while an action is being worked on (SatisIslemi::mesgul()): the
    // scale reading keeps the window's events running for up to 3.5 s, and
    // every key and button waits for it.
    bool mesgul() const;

    // The key table of the sales window, for key releases anywhere in it;
    // true when the key was handled.
    bool tusIsle(QKeyEvent* e);

    // Buttons of the bottom strip, placed by the main window.
    QPushButton* satirSilBtn() const;
    QPushButton* vazgecBtn() const;
    // "F10-İsk.": shown in this widget unless the main window places it.
    QPushButton* iskontoBtn() const;

    // The line-editing actions (keys F3, F4, F5, F10, the buttons and the
    // column headers). Each does nothing on an empty basket, nor while the
    // window is busy or shows a recalled sale.
    void satirSil();
    void miktarDegistir();
    void fiyatDegistir();
    void iskonto();
    // F12: the basket in return mode and back (SatisIslemi::setIadeModu);
    // switching it on needs the IADESIZ_FIS right, which only administrators
    // have unless it is given. The total shows the refund in red.
    void iadeModunuDegistir();
    // "Vazgeç": asks, then empties the basket; customer, note and price mode stay.
    void vazgec();
    // What the buttons "Satış Fiyat" and "Alış Fiyat" do: the mode changes at
    // once, then the question whether the basket's prices are read again.
    void fiyatModuDegistir(PriceMode mod);

    // The error sound (before each "not found" and scale message).
    void hataSesi();

signals:
    // F1 and F2: open the menu entry with this text.
    void menuIstendi(const QString& altMenu);
    // F6, F7, F8, F9: the payment and print actions of the checkout panel.
    void odemeTusu(int key);
    void girisAktifDegisti(bool aktif);
    // A customer was chosen in the barcode line: the picked-customer values
    // of the customer list follow it.
    void cariSecildi(qint64 id, const QString& kod, const QString& adi);
    // The error sound was asked for (before each "not found" and scale message).
    void hataSesiCalindi();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void kurYerlesim();
    void durumuUygula(bool giris);
    void iadeModunuGoster(bool acik);
    // The customer box, the note box and the price-mode pair show the sale's.
    void cariGoster();
    void aciklamaGoster();
    void fiyatModuGoster(PriceMode mod);
    void gridiEsitle();
    // The purchase-price strip follows the current line; `okunan`, when
    // given, is a STOK row just read by the scan's look-up.
    void stTbBagla(const db::ResultSet* okunan = nullptr);
    void toplamlariGoster(const db::ResultSet* okunan);
    void alisFiyatGoster();
    void altBilgiYerlestir();
    // The big total in its full size, smaller only when a long figure would
    // not fit its place: a large total never widens the window.
    void toplamiSigdir();

    struct Private;
    Private* d;
};
