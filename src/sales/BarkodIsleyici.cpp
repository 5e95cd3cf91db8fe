/*
 * Turns one entry of the sales window's barcode line into an action. isle parses the text with
 * BarcodeLine and dispatches on the entry's kind to a customer look-up, a product add, a quantity
 * error or the in-store code path. Look-ups go through m_giris, and every outcome ends at the
 * sales window: a customer selected, a basket line added with the totals refreshed, or an error
 * sound and message. In-store codes are resolved with InStoreBarcode and may read the scale
 * through teraziOku before they reach urunEkle, which is where every product enters the basket.
 */
#include "BarkodIsleyici.h"

#include "SatisEkrani.h"
#include "SatisIslemi.h"
#include "Terazi.h"

#include "core/InStoreBarcode.h"
#include "ui/Mesaj.h"

#include <QLineEdit>

BarkodIsleyici::BarkodIsleyici(TDM& dm, SatisEkrani& ekran)
    : m_ekran(ekran), m_giris(dm), m_terazi(new Terazi(&ekran))
{
}

BarkodIsleyici::~BarkodIsleyici() = default;

void BarkodIsleyici::isle(const QString& metin)
{
    using Kind = BarcodeLine::Entry::Kind;
    const BarcodeLine::Entry e = BarcodeLine::parse(metin);
    switch (e.kind) {
    // An entry with nothing to act on leaves the line and the window untouched: no sound, no
    // message, no clearing.
    case Kind::None:
        return;
    case Kind::CustomerByCode:
        cariSonucu(m_giris.cariBul(e.code));
        return;
    case Kind::CustomerByCodeEnd:
        // The end-of-code form searches with the entry's likePattern() through cariBulBenzer
        // instead of by exact code; both kinds of result go through cariSonucu.
        cariSonucu(m_giris.cariBulBenzer(e.likePattern()));
        return;
    case Kind::InvalidQuantity:
        cevirmeHatasi(e.error);
        return;
    case Kind::Product:
        urunEkle(e.barcode, e.quantity);
        return;
    case Kind::InStoreCode:
        tartiliKod(e);
        return;
    }
}

void BarkodIsleyici::cariSonucu(const std::optional<SatisGirisi::Cari>& c)
{
    // On a failed look-up the typed text stays in the barcode line, while the success path below
    // clears it.
    if (!c) {
        m_ekran.hataSesi();
        Mesaj::goster(&m_ekran, Mesaj::bilgiBasligi(), QStringLiteral("Aranan Cari Bulunamadı.."),
                      QMessageBox::Warning);
        return;
    }
    // The window is updated before the signal is emitted, so listeners already see the customer
    // selected.
    m_ekran.cariSec(c->id, c->kod, c->adi);
    emit m_ekran.cariSecildi(c->id, c->kod, c->adi);
    m_ekran.barkodEd()->clear();
    m_ekran.odakla();
}

void BarkodIsleyici::urunEkle(const QString& barkod, double miktar)
{
    const std::optional<SaleBasket::Product> p = m_giris.urunBul(barkod);
    // A missing product clears the line as well, so the next scan starts from an empty field.
    if (!p) {
        m_ekran.hataSesi();
        Mesaj::uyari(&m_ekran, QStringLiteral("Aradığınız ürün bulunamadı.."));
        m_ekran.barkodEd()->clear();
        m_ekran.odakla();
        return;
    }
    m_ekran.satis().urunEkle(*p, miktar, m_ekran.ayarlar().ayri);
    // The totals are refreshed from m_giris.sonUrun(), which is read after the urunBul call above.
    m_ekran.ToplamGuncelle(m_giris.sonUrun());
    m_ekran.barkodEd()->clear();
    m_ekran.odakla();
}

void BarkodIsleyici::tartiliKod(const BarcodeLine::Entry& e)
{
    // The key's result decides the path: with no value the entry falls back to a plain barcode;
    // with a value, that value is handed to InStoreBarcode::resolve as its third argument.
    const std::optional<bool> teraziden = m_giris.anahtarBul(e.key);
    if (!teraziden) {
        // No product has this key: the whole entry may still be an ordinary
        // barcode, and then it is one piece of it.
        urunEkle(e.barcode, 1);
        return;
    }
    const InStoreBarcode::Resolution r =
        InStoreBarcode::resolve(e.barcode, m_ekran.ayarlar().adet, *teraziden);
    // The resolved quantity is the default, and only the ReadScale case replaces it with the
    // weight read.
    double miktar = r.quantity;
    switch (r.action) {
    case InStoreBarcode::Resolution::Action::Invalid:
        cevirmeHatasi(r.error);
        return;
    case InStoreBarcode::Resolution::Action::Add:
        break;
    case InStoreBarcode::Resolution::Action::ReadScale: {
        const std::optional<double> kg = teraziOku();
        // When the scale gives no weight, teraziOku has already handled the message and cleared
        // the line, so nothing is added.
        if (!kg) return;
        miktar = *kg;
        break;
    }
    }
    // The basket look-up uses r.lookupBarcode from the resolution, not the scanned e.barcode.
    urunEkle(r.lookupBarcode, miktar);
}

std::optional<double> BarkodIsleyici::teraziOku()
{
    // The port is read from the window's settings on every call instead of being kept here.
    const Terazi::Sonuc s = m_terazi->oku(m_ekran.ayarlar().scalePort());
    switch (s.durum) {
    case Terazi::Durum::Tamam:
        return s.kg;
    case Terazi::Durum::BaglantiYok:
        m_ekran.hataSesi();
        duzMesaj(QStringLiteral("TERAZİYE BAĞLANTI SAĞLANAMADI.."));
        break;
    case Terazi::Durum::BilgiYok:
    case Terazi::Durum::Gecersiz:
        // A weight of 0 or less, or beyond any shop scale, is a fault of the
        // reading: no usable weight came from the scale.
        m_ekran.hataSesi();
        duzMesaj(QStringLiteral("TERAZİDEN BİLGİ ALINAMADI.."));
        break;
    // Okunamadi ends quietly: no sound and no message, only the cleared line below.
    case Terazi::Durum::Okunamadi:
        break;
    }
    // Every failing state reaches this point, so the scanned code is removed from the line
    // whatever the message was.
    m_ekran.barkodEd()->clear();
    return std::nullopt;
}

void BarkodIsleyici::duzMesaj(const QString& metin)
{
    Mesaj::duz(&m_ekran, metin);
}

void BarkodIsleyici::cevirmeHatasi(const QString& metin)
{
    Mesaj::goster(&m_ekran, Mesaj::programBasligi(), metin, QMessageBox::Critical);
}
