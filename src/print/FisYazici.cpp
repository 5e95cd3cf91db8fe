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

// The one place that tells a thermal printer from a page printer: a thermal
// one takes ESC/POS bytes (TermalFis) and carries the drawer's opening in
// them when it has a drawer; a page printer takes the drawn page.
bool termal(const QString& yazici)
{
    return TermalYazici::termalMi(yazici);
}

// Sends the receipt to each printer in its own way and tells the cashier
// every printer that failed; true when all of them printed.
bool yazicilaraGonder(QWidget* parent, const Rapor& rapor, const QStringList& yazicilar, bool cekmece)
{
    QStringList hatalar;
    for (const QString& y : yazicilar) {
        if (termal(y)) {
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

// Where the drawer opens, decided once. The drawer hangs on the till's own
// printer (YAZICI). A payment taking cash opens it whatever happens to the
// receipt, the cashier gives change: the receipt carries the opening when it
// goes to YAZICI itself; otherwise (the preview, the print dialog, a
// department's printers, a chooser closed without a choice) YAZICI gets the
// opening alone. A department printer with a drawer of its own (its CEKMECE
// setting) opens it from the receipt it prints.
void cekmeceyiAyrica(QWidget* parent, bool cekmece, const QStringList& fisinYazicilari, const QString& yazici)
{
    if (!cekmece) return;
    for (const QString& y : fisinYazicilari)
        if (y.trimmed() == yazici.trimmed()) return;
    FisYazici::cekmeceyiAc(parent, yazici);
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

void FisYazici::cekmeceyiAc(QWidget* parent, const QString& yazici)
{
    const QString hata = TermalFis::cekmeceAc(yazici);
    if (!hata.isEmpty()) Mesaj::uyari(parent, TermalFis::hataMesaji(yazici, hata));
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
        // The printers the receipt goes to: YAZICI, the chosen department's
        // printers, or none (the preview, the dialog, no department chosen).
        QString bolum;
        QStringList yazicilar;
        if (c == Cikti::Yazici) yazicilar << ayarlar.yazici;
        if (c == Cikti::Bolum) {
            bolum = bolumSec ? bolumSec(parent) : QString();
            if (!bolum.isEmpty()) yazicilar = BolumYazicilari::yazicilar(dm, bolum);
        }
        cekmeceyiAyrica(parent, fis.cekmece, yazicilar, ayarlar.yazici);
        switch (c) {
        case Cikti::Onizleme:
            RaporCikti::onizle(parent, rapor);
            return true;
        case Cikti::Yazici:
            return yazicilaraGonder(parent, rapor, yazicilar, fis.cekmece);
        case Cikti::Bolum:
            if (bolum.isEmpty()) return false;
            if (yazicilar.isEmpty()) {
                Mesaj::bilgi(
                    parent,
                    QStringLiteral("\"%1\" bölümüne tanımlı yazıcı yok, fiş yazdırılmadı..").arg(bolum));
                return false;
            }
            return yazicilaraGonder(parent, rapor, yazicilar, fis.cekmece);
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
    if (termal(ayarlar.yazici)) {
        const TermalYazici y = TermalYazici::oku(ayarlar.yazici);
        if (!y.resim) {
            TermalFis::tasarla(parent, y, v);
            return;
        }
    }
    RaporTasarimci::ac(parent, sablonAdi(), v);
}
