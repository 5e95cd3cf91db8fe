#include "print/FisYazici.h"

#include "data/DmUnit.h"
#include "print/BolumYazicilari.h"
#include "print/Rapor.h"
#include "print/RaporCikti.h"
#include "print/RaporTasarimci.h"
#include "print/TermalFis.h"
#include "print/TermalYazici.h"
#include "ui/Mesaj.h"

#include <exception>

namespace {

const QStringList& cariAlanlari()
{
    static const QStringList a{
        QStringLiteral("CARI_ID"),  QStringLiteral("CARI_KODU"), QStringLiteral("CARI_ADI"),
        QStringLiteral("ADRES_1"),  QStringLiteral("ADRES_2"),   QStringLiteral("IL"),
        QStringLiteral("ILCE"),     QStringLiteral("TELEFON_1"), QStringLiteral("V_DAIRESI"),
        QStringLiteral("V_NO"),     QStringLiteral("BORC"),      QStringLiteral("ALACAK"),
        QStringLiteral("BAKIYE"),   QStringLiteral("TELEFON_2"), QStringLiteral("CEP_TEL_1"),
        QStringLiteral("CEP_TEL_2")};
    return a;
}

// Opens the drawer hanging on the till's own printer (YAZICI) when no
// receipt goes there: a department's printers take the receipt, but the
// drawer stays where it is. Nothing when the printer has no drawer.
void cekmeceyiAc(QWidget* parent, const QString& yazici)
{
    const QString hata = TermalFis::cekmeceAc(yazici);
    if (!hata.isEmpty()) Mesaj::uyari(parent, TermalFis::hataMesaji(yazici, hata));
}

bool bolumeYazdir(QWidget* parent, TDM& dm, const Rapor& rapor, const FisYazici::BolumSecici& bolumSec,
                  bool cekmece, const QString& cekmeceYazicisi)
{
    const QString bolum = bolumSec ? bolumSec(parent) : QString();
    const QStringList yazicilar = bolum.isEmpty() ? QStringList() : BolumYazicilari::yazicilar(dm, bolum);
    // A cash payment opens the drawer whatever printer takes the receipt and
    // whether or not a department was chosen: the cashier gives change. The
    // receipt carries the pulse to a department printer that has a drawer
    // of its own (its CEKMECE setting).
    if (cekmece && !yazicilar.contains(cekmeceYazicisi.trimmed())) cekmeceyiAc(parent, cekmeceYazicisi);
    if (bolum.isEmpty()) return false;
    if (yazicilar.isEmpty()) {
        Mesaj::bilgi(parent,
                     QStringLiteral("\"%1\" bölümüne tanımlı yazıcı yok, fiş yazdırılmadı..").arg(bolum));
        return false;
    }
    QStringList hatalar;
    for (const QString& y : yazicilar) {
        if (TermalYazici::termalMi(y)) {
            const QString hata = TermalFis::gonder(y, rapor, cekmece);
            if (!hata.isEmpty()) hatalar << TermalFis::hataMesaji(y, hata);
            continue;
        }
        const QString hata = RaporCikti::yaziciyaGonder(rapor, y);
        if (!hata.isEmpty()) hatalar << hata;
    }
    if (hatalar.isEmpty()) return true;
    Mesaj::uyari(parent, hatalar.join(QLatin1Char('\n')));
    return false;
}

} // namespace

FisYazici::Cikti FisYazici::cikti(const SalesSettings& ayarlar)
{
    if (ayarlar.onizleme) return Cikti::Onizleme;
    if (ayarlar.bolum) return Cikti::Bolum;
    if (ayarlar.otoYaz) return Cikti::Yazici;
    return Cikti::Diyalog;
}

RaporVerisi FisYazici::veri(TDM& dm, const SalesSettings& ayarlar, const FisBilgisi& fis)
{
    RaporVerisi v = fis.raporVerisi(ayarlar.kurus);
    v.setVeriSeti(QStringLiteral("StokLis"), RaporVerisi::satirlar(*dm.StokTB));
    QList<RaporVerisi::Satir> cariler = RaporVerisi::satirlar(*dm.CariTB);
    for (RaporVerisi::Satir& s : cariler) {
        RaporVerisi::Satir secilen;
        for (const QString& a : cariAlanlari())
            if (s.contains(a)) secilen.insert(a, s.value(a));
        s = secilen;
    }
    v.setVeriSeti(QStringLiteral("CariLis"), cariler);
    return v;
}

bool FisYazici::yazdir(QWidget* parent, TDM& dm, const SalesSettings& ayarlar, const FisBilgisi& fis,
                       const BolumSecici& bolumSec)
{
    if (fis.satirlar.isEmpty()) return false;
    try {
        Rapor rapor;
        if (!rapor.yukle(parent, sablonAdi())) return false;
        rapor.veri() = veri(dm, ayarlar, fis);
        if (!rapor.hazirla(parent)) return false;
        const Cikti c = cikti(ayarlar);
        // A cash payment opens the drawer on the receipt printer even when
        // the receipt itself goes to the preview or the print dialog.
        if (fis.cekmece && (c == Cikti::Onizleme || c == Cikti::Diyalog)) cekmeceyiAc(parent, ayarlar.yazici);
        switch (c) {
        case Cikti::Onizleme:
            RaporCikti::onizle(parent, rapor);
            return true;
        case Cikti::Yazici:
            if (TermalYazici::termalMi(ayarlar.yazici))
                return TermalFis::yazdir(parent, ayarlar.yazici, rapor, fis.cekmece);
            return RaporCikti::yazdir(parent, rapor, ayarlar.yazici);
        case Cikti::Bolum:
            return bolumeYazdir(parent, dm, rapor, bolumSec, fis.cekmece, ayarlar.yazici);
        case Cikti::Diyalog:
            return RaporCikti::yazdirDiyalog(parent, rapor);
        }
    } catch (const std::exception& e) {
        // The receipt is never a reason to lose the sale: the cashier is told
        // and the payment action goes on.
        Mesaj::uyari(parent, QStringLiteral("Fiş yazdırılamadı..\n%1").arg(QString::fromUtf8(e.what())));
    }
    return false;
}

void FisYazici::tasarla(QWidget* parent, TDM& dm, const SalesSettings& ayarlar, const FisBilgisi& fis)
{
    RaporVerisi v;
    try {
        v = veri(dm, ayarlar, fis);
    } catch (const std::exception&) {
        v = fis.raporVerisi(ayarlar.kurus);
    }
    // A thermal receipt printer prints the text template (unless it prints
    // pictures of the page template): that is the one to design.
    if (TermalYazici::termalMi(ayarlar.yazici)) {
        const TermalYazici y = TermalYazici::oku(ayarlar.yazici);
        if (!y.resim) {
            TermalFis::tasarla(parent, y, v);
            return;
        }
    }
    RaporTasarimci::ac(parent, sablonAdi(), v);
}
