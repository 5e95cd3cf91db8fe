#include "SatirDuzenleyici.h"

#include "GirisUnit.h"
#include "IskUnit.h"
#include "SatisDurumu.h"
#include "SatisEkrani.h"
#include "SatisGirisi.h"

#include "data/DbError.h"
#include "ui/Mesaj.h"
#include "ui/Yetki.h"

namespace {
const QString kFiyatHakki = QStringLiteral("SATIS_FIYAT_DEGISTIR");
const QString kFiyatRed = QStringLiteral("Fiyat Değişitirmeye Yetkiniz Bulunmamaktadır..");
} // namespace

bool SatirDuzenleyici::duzenlenebilir() const
{
    return m_ekran.durum().duzenlenebilir() && !m_ekran.basket().isEmpty();
}

void SatirDuzenleyici::satirSil()
{
    if (!duzenlenebilir()) return;
    m_ekran.basket().removeCurrent();
    m_ekran.ToplamGuncelle();
    m_ekran.odakla();
}

void SatirDuzenleyici::miktarDegistir()
{
    if (!duzenlenebilir()) return;
    SatisDurumu::Is is(m_ekran.durum());
    const int satir = m_ekran.basket().currentRow();
    TGirisForm f(&m_ekran);
    f.setEtiket(QStringLiteral("Miktar"));
    f.setOndalik(3);
    f.exec();
    if (f.onaylandi() && satir < m_ekran.basket().count()) {
        m_ekran.basket().setQuantity(satir, f.deger());
        m_ekran.ToplamGuncelle();
    }
    m_ekran.odakla();
}

void SatirDuzenleyici::fiyatDegistir()
{
    if (!duzenlenebilir()) return;
    SatisDurumu::Is is(m_ekran.durum());
    if (!m_yetki.kontrol(&m_ekran, kFiyatHakki, kFiyatRed)) {
        m_ekran.odakla();
        return;
    }
    const int satir = m_ekran.basket().currentRow();
    TGirisForm f(&m_ekran);
    f.setEtiket(QStringLiteral("Fiyat"));
    f.setOndalik(m_ekran.ayarlar().kurus);
    f.exec();
    if (f.onaylandi() && satir < m_ekran.basket().count()) {
        m_ekran.basket().setPrice(satir, f.deger());
        m_ekran.ToplamGuncelle();
    }
    m_ekran.odakla();
}

void SatirDuzenleyici::iskonto()
{
    if (!duzenlenebilir()) return;
    SatisDurumu::Is is(m_ekran.durum());
    TIskForm f(&m_ekran);
    f.exec();
    if (f.oran() > 0) m_ekran.basket().applyDiscount(f.oran(), m_ekran.ayarlar().kurus);
    m_ekran.ToplamGuncelle();
    m_ekran.odakla();
}

void SatirDuzenleyici::vazgec()
{
    if (!duzenlenebilir()) return;
    SatisDurumu::Is is(m_ekran.durum());
    if (!Mesaj::soru(&m_ekran, QStringLiteral("Satışı iptal etmek istediğinizden emin misiniz ?"))) return;
    m_ekran.sepetiTemizle();
    m_ekran.odakla();
}

void SatirDuzenleyici::fiyatModuDegistir(PriceMode mod)
{
    // The button went down with the click; while the window is busy or shows
    // a recalled sale the mode stays as it was.
    if (!m_ekran.durum().duzenlenebilir()) {
        m_ekran.setFiyatModu(m_ekran.fiyatModu());
        return;
    }
    SatisDurumu::Is is(m_ekran.durum());
    m_ekran.setFiyatModu(mod);
    const QString soru = mod == PriceMode::Alis ? QStringLiteral("Ürünlerin Alış Fiyatları Çağırılsın mı ?")
                                                : QStringLiteral("Ürünlerin Satış Fiyatları Çağırılsın mı ?");
    if (Mesaj::soru(&m_ekran, soru)) {
        try {
            m_giris.fiyatlariYukle(m_ekran.basket(), mod);
        } catch (const db::DbError& e) {
            Mesaj::veritabaniHatasi(&m_ekran, e);
        }
        m_ekran.ToplamGuncelle();
    }
    m_ekran.odakla();
}
