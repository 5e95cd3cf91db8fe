#pragma once

#include "core/PriceMode.h"

class SatisEkrani;
class SatisGirisi;
class Yetki;

// Line editing on the sales window: delete the current line, change its
// quantity or price, a discount on the whole basket, cancel the sale and the
// price-mode switch. Each action asks the window's state first: nothing
// happens while the window is busy or shows a recalled sale, whose lines and
// prices must stay as they were stored.
class SatirDuzenleyici
{
public:
    SatirDuzenleyici(SatisEkrani& ekran, SatisGirisi& giris, Yetki& yetki)
        : m_ekran(ekran), m_giris(giris), m_yetki(yetki)
    {
    }

    void satirSil();
    void miktarDegistir();
    void fiyatDegistir();
    void iskonto();
    void vazgec();
    void fiyatModuDegistir(PriceMode mod);

private:
    // Whether the basket's lines may change now (entry, not busy, not empty).
    bool duzenlenebilir() const;

    SatisEkrani& m_ekran;
    SatisGirisi& m_giris;
    Yetki& m_yetki;
};
