/*
 * Holds the sale being made: its basket, customer, note, price mode, the entry or recalled state,
 * the busy flag and the return mode with its key. Each change asked for from outside checks
 * degistirilebilir() first and returns false when refused. Signals such as sepetYenilendi and
 * cariDegisti tell the views what changed. geriYukle shows a stored sale and leaves entry mode,
 * and sifirla returns to an empty entry. The posting side builds records from the current state,
 * and belirsizKaldi, belirsizSatisBuMu and belirsiziUnut remember a posting of unknown outcome by
 * its key and a signature of the basket.
 */
#include "SatisIslemi.h"

#include <QDataStream>
#include <QIODevice>

// ---------------------------------------------------------------------------
// State

void SatisIslemi::GirisAktif(bool giris)
{
    // The recalled id is cleared before the early return, so asking for entry mode forgets a
    // recalled sale even when the state is already entry.
    if (giris) m_geriCagrilanId = 0;
    if (m_giris == giris) return;
    m_giris = giris;
    emit durumDegisti(m_giris);
}

// Only the Is that finds the sale idle takes the flag. A nested Is sees it busy, holds nothing and
// leaves the flag set when it ends, so only the outermost one clears it.
SatisIslemi::Is::Is(SatisIslemi& satis) : m_satis(satis), m_tutuyor(!satis.m_mesgul)
{
    // No signal: buttons follow the entry/recalled state only, and every
    // action asks mesgul() itself. Repainting the window's buttons around
    // every scan would slow the scanning down.
    if (m_tutuyor) m_satis.m_mesgul = true;
}

SatisIslemi::Is::~Is()
{
    if (m_tutuyor) m_satis.m_mesgul = false;
}

// ---------------------------------------------------------------------------
// The basket

bool SatisIslemi::urunEkle(const SaleBasket::Product& urun, double miktar, bool ayriSatir)
{
    if (!degistirilebilir()) return false;
    // The line is priced in the current mode m_mod, not in a mode the caller chooses.
    m_sepet.addProduct(urun, miktar, m_mod, ayriSatir);
    return true;
}

bool SatisIslemi::satirSil()
{
    return degistirilebilir() && m_sepet.removeCurrent();
}

bool SatisIslemi::miktarDegistir(int satir, double miktar)
{
    // A row outside the basket is refused without touching it: with 3 lines, rows -1 and 3 both
    // give false.
    if (!degistirilebilir() || satir < 0 || satir >= m_sepet.count()) return false;
    m_sepet.setQuantity(satir, miktar);
    return true;
}

bool SatisIslemi::fiyatDegistir(int satir, double fiyat)
{
    if (!degistirilebilir() || satir < 0 || satir >= m_sepet.count()) return false;
    m_sepet.setPrice(satir, fiyat);
    return true;
}

bool SatisIslemi::iskontoUygula(double oran, int kurus)
{
    if (!degistirilebilir()) return false;
    m_sepet.applyDiscount(oran, kurus);
    return true;
}

// No signal is sent here, so the caller refreshes whatever the callback changed.
bool SatisIslemi::sepetiDegistir(const std::function<void(SaleBasket&)>& degisiklik)
{
    if (!degistirilebilir()) return false;
    degisiklik(m_sepet);
    return true;
}

bool SatisIslemi::sepetiBosalt()
{
    if (!degistirilebilir()) return false;
    m_sepet.clear();
    // Of the basket changes in this file that are open to callers, only emptying it emits
    // sepetYenilendi; line edits, discounts and additions emit nothing.
    emit sepetYenilendi();
    return true;
}

// ---------------------------------------------------------------------------
// Customer, note, price mode

void SatisIslemi::cariAta(qint64 id, const QString& kod, const QString& adi)
{
    m_cariId = id;
    m_cariKodu = kod;
    m_cariAdi = adi;
    // This signal goes out even when all three values are unchanged, unlike aciklamaAta, which
    // sends nothing for the same text.
    emit cariDegisti();
}

void SatisIslemi::aciklamaAta(const QString& metin)
{
    if (m_aciklama == metin) return;
    m_aciklama = metin;
    emit aciklamaDegisti();
}

void SatisIslemi::modAta(PriceMode mod)
{
    m_mod = mod;
    emit fiyatModuDegisti(mod);
}

bool SatisIslemi::cariSec(qint64 id, const QString& kod, const QString& adi)
{
    if (!degistirilebilir()) return false;
    cariAta(id, kod, adi);
    return true;
}

bool SatisIslemi::nakitMusteri()
{
    // This goes through the guarded cariSec, so it is refused whenever the sale cannot be changed.
    // sifirla sets the cash customer without that check.
    return cariSec(NakitMusteri::id, NakitMusteri::kod(), NakitMusteri::adi());
}

bool SatisIslemi::setAciklama(const QString& metin)
{
    if (!degistirilebilir()) return false;
    aciklamaAta(metin);
    return true;
}

bool SatisIslemi::setFiyatModu(PriceMode mod)
{
    if (!degistirilebilir()) {
        // The views follow the mode that stays.
        emit fiyatModuDegisti(m_mod);
        return false;
    }
    modAta(mod);
    return true;
}

// ---------------------------------------------------------------------------
// Recall and reset

bool SatisIslemi::geriYukle(qint64 satisId, const QList<SaleBasket::Line>& satirlar, const QString& cariKodu,
                            const QString& cariAdi, const QString& aciklama)
{
    if (!geriYuklenebilir() || satisId == 0) return false;
    aciklamaAta(aciklama);
    m_sepet.clear();
    for (const SaleBasket::Line& l : satirlar)
        m_sepet.appendStored(l);
    // The customer boxes show the sale's customer; the current customer id stays.
    cariAta(m_cariId, cariKodu, cariAdi);
    emit sepetYenilendi();
    // From here on nothing may change the lines or prices of the sale shown.
    if (m_iadeModu) {
        m_iadeModu = false;
        emit iadeModuDegisti(false);
    }
    m_geriCagrilanId = satisId;
    // A fresh return key for the recalled sale; iadeKaydi copies it.
    m_iadeAnahtari = SatisKaydi::yeniAnahtar();
    // This runs last. GirisAktif(true) would clear m_geriCagrilanId, and only a later sifirla or
    // GirisAktif(true) leaves the recalled state.
    GirisAktif(false);
    return true;
}

IadeKaydi::Iade SatisIslemi::iadeKaydi(const QList<IadeKaydi::Satir>& satirlar, IadeKaydi::Yol yol,
                                       Money nakit, Money kart) const
{
    IadeKaydi::Iade i;
    // When refused, the caller gets a default Iade with none of the sale's values.
    if (!iadeAlinabilir()) return i;
    i.satisId = m_geriCagrilanId;
    i.satirlar = satirlar;
    i.yol = yol;
    i.nakit = nakit;
    i.kart = kart;
    i.anahtar = m_iadeAnahtari;
    return i;
}

bool SatisIslemi::setIadeModu(bool acik)
{
    if (!degistirilebilir()) return false;
    if (acik == m_iadeModu) return true;
    m_iadeModu = acik;
    // Switching on makes a new key, and switching off clears it. Asking for the mode already set
    // returns early, so the key stays.
    m_iadeAnahtari = acik ? SatisKaydi::yeniAnahtar() : QString();
    emit iadeModuDegisti(acik);
    return true;
}

IadeKaydi::Iade SatisIslemi::fissizIade(IadeKaydi::Yol yol) const
{
    IadeKaydi::Iade i;
    // A return without a receipt needs return mode and a sale that can still be changed; otherwise
    // an empty Iade comes back.
    if (!m_iadeModu || !degistirilebilir()) return i;
    i.fissiz = m_sepet.lines();
    i.yol = yol;
    i.cariId = m_cariId;
    i.cariKodu = m_cariKodu;
    i.cariAdi = m_cariAdi;
    i.aciklama = m_aciklama;
    i.anahtar = m_iadeAnahtari;
    return i;
}

void SatisIslemi::sifirla(Sifirlama neden)
{
    GirisAktif(true);
    m_iadeAnahtari.clear();
    if (m_iadeModu) {
        m_iadeModu = false;
        emit iadeModuDegisti(false);
    }
    m_sepet.clear();
    emit sepetYenilendi();
    cariAta(NakitMusteri::id, NakitMusteri::kod(), NakitMusteri::adi());
    // Only a reset for a posting (Kayit) puts the mode back to sale price; other reasons keep the
    // current mode.
    if (neden == Sifirlama::Kayit) modAta(PriceMode::Satis);
    aciklamaAta(QString());
}

// ---------------------------------------------------------------------------
// Posting

void SatisIslemi::setSatisNo(qint64 no)
{
    m_satisNo = no;
    emit satisNoDegisti(no);
}

void SatisIslemi::setParaUstu(Money tahsilat, Money paraUstu)
{
    m_tahsilat = tahsilat;
    m_paraUstu = paraUstu;
}

bool SatisIslemi::cekmeceAcar(SatisKaydi::Tur tur, Money nakit)
{
    // The drawer opens for a cash sale, or for a split payment with cash above zero: a split with
    // zero cash gives false.
    return tur == SatisKaydi::Tur::Nakit || (tur == SatisKaydi::Tur::Parca && nakit > Money());
}

SatisIslemi::OdemeOncesi SatisIslemi::odemeOncesi(SatisKaydi::Tur tur, Money nakit, bool otoYaz)
{
    OdemeOncesi o;
    const bool cekmece = cekmeceAcar(tur, nakit);
    // No receipt for an Alis posting. The drawer opens either with the receipt or on its own,
    // never both.
    o.fis = otoYaz && tur != SatisKaydi::Tur::Alis;
    o.fisteCekmece = o.fis && cekmece;
    o.cekmeceAyri = !o.fis && cekmece;
    return o;
}

SatisKaydi::Satis SatisIslemi::kayit(SatisKaydi::Tur tur, Money nakit, Money kart) const
{
    SatisKaydi::Satis s;
    s.tur = tur;
    s.satirlar = m_sepet.lines();
    s.genelToplam = m_sepet.grandTotal();
    s.cariId = m_cariId;
    s.cariKodu = m_cariKodu;
    s.cariAdi = m_cariAdi;
    s.aciklama = m_aciklama;
    s.nakit = nakit.toDouble();
    s.kart = kart.toDouble();
    // Every try its own key: a failure known to have stored nothing leaves
    // no key behind; an unknown outcome keeps its key until it is settled.
    s.anahtar = SatisKaydi::yeniAnahtar();
    return s;
}

QByteArray SatisIslemi::imza() const
{
    // What the cashier sees of a sale: its lines, its customer and its total.
    QByteArray imza;
    QDataStream d(&imza, QIODevice::WriteOnly);
    // The bytes are compared whole, so the order of the writes must stay the same between calls.
    // The note is not part of the signature.
    d << m_sepet.grandTotal() << m_cariId << m_cariKodu;
    for (const SaleBasket::Line& l : m_sepet.lines())
        d << l.STOK_ID << l.BARKOD << l.URUN_ADI << l.MIKTAR << l.FIYAT << l.TUTAR;
    return imza;
}

void SatisIslemi::belirsizKaldi(const QString& anahtar)
{
    m_belirsizAnahtar = anahtar;
    m_belirsizImza = imza();
}

bool SatisIslemi::belirsizSatisBuMu() const
{
    // True only while an uncertain key is held and nothing in the signature has changed since
    // belirsizKaldi. One quantity, price, line or customer code changed gives false.
    return !m_belirsizAnahtar.isEmpty() && m_belirsizImza == imza();
}

void SatisIslemi::belirsiziUnut()
{
    m_belirsizAnahtar.clear();
    m_belirsizImza.clear();
}

FisBilgisi SatisIslemi::fisBilgisi(bool cekmece) const
{
    FisBilgisi f;
    f.satirlar = m_sepet.lines();
    f.cariKodu = m_cariKodu;
    f.cariAdi = m_cariAdi;
    // Number, payment and change come from setSatisNo and setParaUstu, so those run before the
    // receipt is built.
    f.satisNo = m_satisNo;
    f.tahsilat = m_tahsilat.toDouble();
    f.paraUstu = m_paraUstu.toDouble();
    f.geriCagrilan = geriCagrilan();
    f.magazaAdi = m_magazaAdi;
    f.kasiyer = m_kasiyer;
    f.cekmece = cekmece;
    return f;
}
