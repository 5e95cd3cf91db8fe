/*
 * Turns a printed X or Z report into report variables and four data sets, then sends the filled
 * template where a receipt goes. That is the preview, a thermal printer through TermalFis with the
 * text template, or a page printer.
 */
#include "print/ZRaporYazici.h"

#include "print/Rapor.h"
#include "print/RaporCikti.h"
#include "print/TermalFis.h"
#include "print/TermalYazici.h"
#include "ui/Mesaj.h"

#include <exception>

namespace ZRaporYazici {

RaporVerisi veri(const GunSonu::Baski& b, const QString& magaza)
{
    RaporVerisi v;
    v.setDegisken(QStringLiteral("BASLIK"),
                  b.z ? QStringLiteral("GÜN SONU (Z)") : QStringLiteral("ARA RAPOR (X)"));
    v.setDegisken(QStringLiteral("MAGAZA"), magaza);
    v.setDegisken(QStringLiteral("KASA"), b.kasa);
    v.setDegisken(QStringLiteral("ZNO"), b.zNo);
    v.setDegisken(QStringLiteral("ZAMAN"), b.zaman);
    v.setDegisken(QStringLiteral("KASIYER"), b.kasiyer);
    QList<RaporVerisi::Satir> kalemler, kdv, silinen, kupur;
    for (const GunSonu::Kalem& k : b.kalemler) {
        RaporVerisi::Satir s;
        s.insert(QStringLiteral("ETIKET"), k.etiket.trimmed());
        s.insert(QStringLiteral("TUTAR"), k.tutar.toDouble());
        // A negative count means the line has none, so the row gets no ADET.
        if (k.adet >= 0) s.insert(QStringLiteral("ADET"), k.adet);
        // Each line goes to a data set by its section letter: K to the VAT list, S to the deleted
        // lines, D to the denominations, and any other letter to Kalemler.
        switch (k.bolum.unicode()) {
        case 'K':
            // A VAT row also keeps the untrimmed label as ORAN, its amount as MATRAH and the ek
            // value as KDV.
            s.insert(QStringLiteral("ORAN"), k.etiket);
            s.insert(QStringLiteral("MATRAH"), k.tutar.toDouble());
            s.insert(QStringLiteral("KDV"), k.ek.toDouble());
            kdv << s;
            break;
        case 'S':
            silinen << s;
            break;
        case 'D':
            kupur << s;
            break;
        default:
            kalemler << s;
        }
    }
    v.setVeriSeti(QStringLiteral("Kalemler"), kalemler);
    v.setVeriSeti(QStringLiteral("KdvLis"), kdv);
    v.setVeriSeti(QStringLiteral("SilinenLis"), silinen);
    v.setVeriSeti(QStringLiteral("KupurLis"), kupur);
    v.setDegisken(QStringLiteral("SILINEN"), int(silinen.size()));
    v.setDegisken(QStringLiteral("KUPUR"), int(kupur.size()));
    return v;
}

bool yazdir(QWidget* parent, const SalesSettings& ayarlar, const GunSonu::Baski& b, const QString& magaza)
{
    try {
        Rapor rapor;
        // The template is loaded and prepared before the choice of output, so the preview and both
        // printer kinds get the same report.
        if (!rapor.yukle(parent, sablonAdi())) return false;
        rapor.veri() = veri(b, magaza);
        if (!rapor.hazirla(parent)) return false;
        if (ayarlar.onizleme) {
            RaporCikti::onizle(parent, rapor);
            return true;
        }
        // A thermal name takes ZRapor.txt, and a failure is shown with the printer's name.
        if (TermalYazici::termalMi(ayarlar.yazici)) {
            const QString hata = TermalFis::gonder(ayarlar.yazici, rapor, false, metinSablonuAdi());
            if (hata.isEmpty()) return true;
            Mesaj::uyari(parent, QStringLiteral("Rapor yazdırılamadı (%1)..\n%2").arg(ayarlar.yazici, hata));
            return false;
        }
        return RaporCikti::yazdir(parent, rapor, ayarlar.yazici);
    } catch (const std::exception& e) {
        Mesaj::uyari(parent, QStringLiteral("Rapor yazdırılamadı..\n%1").arg(QString::fromUtf8(e.what())));
    }
    return false;
}

} // namespace ZRaporYazici
