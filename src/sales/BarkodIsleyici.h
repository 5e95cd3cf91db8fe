#pragma once

#include "core/BarcodeLine.h"
#include "sales/SatisGirisi.h"

#include <QString>
#include <optional>

class SatisEkrani;
class Terazi;
class TDM;

// What Enter in the sales window's barcode line does: the grammar of the
// line (BarcodeLine) dispatched to a customer look-up, a product look-up
// merged into the basket, or a weighed or counted code, which may read the
// shop scale. Messages and the error sound go to the sales window.
class BarkodIsleyici
{
public:
    BarkodIsleyici(TDM& dm, SatisEkrani& ekran);
    ~BarkodIsleyici();
    BarkodIsleyici(const BarkodIsleyici&) = delete;
    BarkodIsleyici& operator=(const BarkodIsleyici&) = delete;

    // Interprets the text; the caller holds the window busy.
    void isle(const QString& metin);

    // The look-ups, shared with the price-mode switch.
    SatisGirisi& giris() { return m_giris; }

private:
    void cariSonucu(const std::optional<SatisGirisi::Cari>& c);
    void urunEkle(const QString& barkod, double miktar);
    void tartiliKod(const BarcodeLine::Entry& e);
    // The weight of the product on the scale, or nothing after the scale's
    // message.
    std::optional<double> teraziOku();
    void duzMesaj(const QString& metin);
    void cevirmeHatasi(const QString& metin);

    SatisEkrani& m_ekran;
    SatisGirisi m_giris;
    Terazi* m_terazi;
};
