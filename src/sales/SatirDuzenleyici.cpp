/*
 * Carries out the sales window's line-editing actions on the window's SatisIslemi. Most actions
 * first ask duzenlenebilir(), which needs an editable sale and a basket with lines;
 * fiyatModuDegistir asks only the sale's state. Those with dialogs hold the sale busy with a
 * SatisIslemi::Is while they run, apply the change, refresh the totals when something changed and
 * put the focus back on the barcode line.
 */
#include "SatirDuzenleyici.h"

#include "GirisUnit.h"
#include "IskUnit.h"
#include "SatisEkrani.h"
#include "SatisGirisi.h"
#include "SatisIslemi.h"

#include "data/DbError.h"
#include "ui/Mesaj.h"
#include "ui/Yetki.h"

namespace {
const QString kFiyatHakki = QStringLiteral("SATIS_FIYAT_DEGISTIR");
const QString kFiyatRed = QStringLiteral("Fiyat Değişitirmeye Yetkiniz Bulunmamaktadır..");
} // namespace

bool SatirDuzenleyici::duzenlenebilir() const
{
    return m_ekran.satis().duzenlenebilir() && !m_ekran.basket().isEmpty();
}

void SatirDuzenleyici::satirSil()
{
    if (!duzenlenebilir()) return;
    m_ekran.satis().satirSil();
    m_ekran.ToplamGuncelle();
    m_ekran.odakla();
}

void SatirDuzenleyici::miktarDegistir()
{
    if (!duzenlenebilir()) return;
    SatisIslemi::Is is(m_ekran.satis());
    // The row is read before the dialog opens, so the new value goes to the line that was current
    // when the action started.
    const int satir = m_ekran.basket().currentRow();
    TGirisForm f(&m_ekran);
    f.setEtiket(QStringLiteral("Miktar"));
    f.setOndalik(3);
    f.exec();
    // Totals are refreshed only when the dialog was confirmed and the sale took the new quantity.
    if (f.onaylandi() && m_ekran.satis().miktarDegistir(satir, f.deger())) m_ekran.ToplamGuncelle();
    m_ekran.odakla();
}

void SatirDuzenleyici::fiyatDegistir()
{
    if (!duzenlenebilir()) return;
    SatisIslemi::Is is(m_ekran.satis());
    // Without the SATIS_FIYAT_DEGISTIR right, kFiyatRed is shown through m_yetki and the line
    // stays unchanged.
    if (!m_yetki.kontrol(&m_ekran, kFiyatHakki, kFiyatRed)) {
        m_ekran.odakla();
        return;
    }
    const int satir = m_ekran.basket().currentRow();
    TGirisForm f(&m_ekran);
    f.setEtiket(QStringLiteral("Fiyat"));
    // The price takes as many decimals as the settings' kurus.
    f.setOndalik(m_ekran.ayarlar().kurus);
    f.exec();
    if (f.onaylandi() && m_ekran.satis().fiyatDegistir(satir, f.deger())) m_ekran.ToplamGuncelle();
    m_ekran.odakla();
}

void SatirDuzenleyici::iskonto()
{
    if (!duzenlenebilir()) return;
    SatisIslemi::Is is(m_ekran.satis());
    TIskForm f(&m_ekran);
    f.exec();
    // A cancelled dialog leaves oran() at 0, so no discount is applied, but the totals are still
    // refreshed.
    if (f.oran() > 0) m_ekran.satis().iskontoUygula(f.oran(), m_ekran.ayarlar().kurus);
    m_ekran.ToplamGuncelle();
    m_ekran.odakla();
}

void SatirDuzenleyici::vazgec()
{
    if (!duzenlenebilir()) return;
    SatisIslemi::Is is(m_ekran.satis());
    // Declining leaves the basket as it was and returns without moving the focus.
    if (!Mesaj::soru(&m_ekran, QStringLiteral("Satışı iptal etmek istediğinizden emin misiniz ?"))) return;
    m_ekran.satis().sepetiBosalt();
    m_ekran.odakla();
}

void SatirDuzenleyici::fiyatModuDegistir(PriceMode mod)
{
    // The button went down with the click; while the window is busy or shows
    // a recalled sale the mode stays as it was.
    if (!m_ekran.satis().duzenlenebilir()) {
        m_ekran.setFiyatModu(m_ekran.fiyatModu());
        return;
    }
    SatisIslemi::Is is(m_ekran.satis());
    // The mode changes before the question, so a "no" keeps the new mode but leaves the prices on
    // the lines as they are.
    m_ekran.setFiyatModu(mod);
    const QString soru = mod == PriceMode::Alis ? QStringLiteral("Ürünlerin Alış Fiyatları Çağırılsın mı ?")
                                                : QStringLiteral("Ürünlerin Satış Fiyatları Çağırılsın mı ?");
    if (Mesaj::soru(&m_ekran, soru)) {
        try {
            // The basket is handed to the lambda through sepetiDegistir; on a database error the
            // message is shown and the totals are still refreshed.
            m_ekran.satis().sepetiDegistir([&](SaleBasket& sepet) { m_giris.fiyatlariYukle(sepet, mod); });
        } catch (const db::DbError& e) {
            Mesaj::veritabaniHatasi(&m_ekran, e);
        }
        m_ekran.ToplamGuncelle();
    }
    m_ekran.odakla();
}
