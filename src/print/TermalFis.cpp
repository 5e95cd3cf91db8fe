/*
 * Builds a receipt's ESC/POS bytes and hands them to a thermal printer. gonder reads the printer's
 * settings and loads the text template when the printer prints text. hazirla turns that template
 * and the report's data into bytes or, for a picture printer, rasterises the report's HTML drawn
 * by sayfaResmi. The bytes then go to TermalCikis with the receipt's time bound. cekmeceAc sends
 * only the drawer pulse, tasarla opens the text template in the designer at the printer's column
 * count, and hataMesaji words a failure for the cashier.
 */
#include "print/TermalFis.h"

#include "core/AppPaths.h"
#include "print/EscPos.h"
#include "print/MetinFis.h"
#include "print/MetinOnizleme.h"
#include "print/Rapor.h"
#include "print/RaporTasarimci.h"
#include "print/SablonIsleyici.h"
#include "print/TermalCikis.h"
#include "print/TermalYazici.h"
#include "ui/Mesaj.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace TermalFis {

QString metinSablonuYolu(const QString& ad)
{
    const QString p = AppPaths::findCaseInsensitive(AppPaths::reportsDir(), ad);
    // A folder of that name, or no match at all, gives an empty string, which callers read as no
    // template.
    return QFileInfo(p).isFile() ? p : QString();
}

QImage sayfaResmi(const QString& html, int nokta)
{
    // Laid out for the printer's resolution, so point sizes come out as on
    // the page printer.
    constexpr int kNoktaMetre = 8000; // 203 dpi
    // This small image is only the paint device whose resolution the layout measures fonts
    // against; nothing is drawn on it. 8000 dots per metre is 8 dots per millimetre.
    QImage olcu(8, 8, QImage::Format_RGB32);
    olcu.setDotsPerMeterX(kNoktaMetre);
    olcu.setDotsPerMeterY(kNoktaMetre);
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&olcu);
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    // The width in dots sets the line breaks at the paper's width. The height is rounded up and is
    // at least 1, so an empty page still gives a valid image.
    doc.setTextWidth(nokta);
    const int yukseklik = std::max(1, int(std::ceil(doc.size().height())));
    QImage img(nokta, yukseklik, QImage::Format_RGB32);
    img.setDotsPerMeterX(kNoktaMetre);
    img.setDotsPerMeterY(kNoktaMetre);
    img.fill(Qt::white);
    QPainter p(&img);
    // Everything black, the rules (<hr>) included: the layout draws those in
    // the palette's dark colour, a light grey by default, which the raster
    // threshold would turn white.
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    ctx.palette.setColor(QPalette::Dark, Qt::black);
    // The clip covers the whole image, so the layout draws every line of the document.
    ctx.clip = QRectF(0, 0, nokta, yukseklik);
    doc.documentLayout()->draw(&p, ctx);
    p.end();
    return img;
}

Baytlar hazirla(const TermalYazici& yazici, const QString& metinSablonu, const Rapor& sayfa, bool cekmece)
{
    Baytlar b;
    // The pulse goes out only when the caller asks for it and the printer's settings say a drawer
    // hangs on it.
    const bool kick = cekmece && yazici.cekmece;
    if (yazici.resim) {
        // Only the picture path needs the page report to be ready; the text path uses only its
        // data.
        if (!sayfa.hazir()) {
            b.hata = QStringLiteral("Fiş şablonu hazırlanamadı: %1").arg(sayfa.hata());
            return b;
        }
        b.veri = EscPos::baslat();
        if (kick) b.veri += EscPos::cekmeceAc();
        // The order is reset, then the drawer pulse, then the picture, then the cut. This way the
        // drawer opens before the paper is fed.
        b.veri += EscPos::raster(sayfaResmi(sayfa.html(), yazici.nokta));
        b.veri += EscPos::kes();
        return b;
    }
    const MetinFis::Sonuc s = MetinFis::duzenle(metinSablonu, sayfa.veri(), yazici.kolon);
    if (!s.ok()) {
        // MetinFis's error and line are copied into a SablonIsleyici result, so the message is
        // worded like any other template error.
        SablonIsleyici::Sonuc hata;
        hata.hata = s.hata;
        hata.satir = s.satir;
        b.hata = QStringLiteral("Fiş şablonunda hata var..\n%1")
                     .arg(SablonIsleyici::hataMetni(metinSablonuAdi(), hata));
        return b;
    }
    b.veri = MetinFis::baytlar(s.satirlar, yazici.kodSayfasi, kick);
    return b;
}

QString gonder(const QString& yaziciAdi, const Rapor& sayfa, bool cekmece, const QString& metinAdi)
{
    const TermalYazici y = TermalYazici::oku(yaziciAdi);
    if (!y.hata.isEmpty()) return y.hata;
    QString sablon;
    if (!y.resim) {
        const QString yol = metinSablonuYolu(metinAdi);
        QFile f(yol);
        if (yol.isEmpty() || !f.open(QIODevice::ReadOnly))
            return QStringLiteral("Rapor Dosyası Bulunamıyor.. (%1)").arg(metinAdi);
        QByteArray bytes = f.readAll();
        // A UTF-8 byte order mark is dropped so that it does not become the template's first
        // character.
        if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
        sablon = QString::fromUtf8(bytes);
    }
    const Baytlar b = hazirla(y, sablon, sayfa, cekmece);
    if (!b.hata.isEmpty()) return b.hata;
    // The drawer flag passed on matches hazirla's kick. So when the printer reports it cannot
    // print, the real-time pulse opens the drawer only if the receipt itself would have.
    return TermalCikis::gonder(y, b.veri, TermalCikis::kSureMs, cekmece && y.cekmece);
}

void tasarla(QWidget* parent, const TermalYazici& yazici, const RaporVerisi& veri)
{
    const QString yol = metinSablonuYolu();
    if (yol.isEmpty()) {
        Mesaj::goster(parent, Mesaj::bilgiBasligi(), QStringLiteral("Rapor Dosyası Bulunamıyor.."),
                      QMessageBox::Warning);
        return;
    }
    RaporTasarimci t(yol, veri, parent);
    if (t.MetinOnizlemeW) t.MetinOnizlemeW->setKolon(yazici.kolon);
    t.exec();
}

QString hataMesaji(const QString& yaziciAdi, const QString& neden)
{
    return QStringLiteral(
               "\"%1\" yazıcısına fiş yazdırılamadı..\n%2\n\nSatış bundan etkilenmez; fiş, SATIŞ BUL "
               "ile açılıp F7 ile yeniden yazdırılabilir.")
        .arg(yaziciAdi, neden);
}

QString cekmeceAc(const QString& yaziciAdi)
{
    if (!TermalYazici::termalMi(yaziciAdi)) return {};
    const TermalYazici y = TermalYazici::oku(yaziciAdi);
    if (!y.hata.isEmpty() || !y.cekmece) return {};
    // Passed with cekmece set, so a network printer that reports no paper or an open cover still
    // gets the real-time drawer pulse.
    return TermalCikis::gonder(y, EscPos::baslat() + EscPos::cekmeceAc(), TermalCikis::kSureMs, true);
}

} // namespace TermalFis
