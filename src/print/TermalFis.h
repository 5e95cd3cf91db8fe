#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;
class Rapor;
class RaporVerisi;
struct TermalYazici;

// The receipt on a thermal (ESC/POS) printer: the text template
// Raporlar/SatFis.txt laid out in the printer's columns, in PC857 behind
// ESC t n; for a printer without a Turkish code page a picture of the page
// template (SatFis.html) at the printer's dot width; then the cut. The
// drawer pulse comes first when asked for and the drawer hangs on that
// printer.
namespace TermalFis {

// The text template's file name in the report folder.
inline QString metinSablonuAdi()
{
    return QStringLiteral("SatFis.txt");
}
// Its path (matched without regard to case); empty when there is none.
// Another report's text template is named by `ad`.
QString metinSablonuYolu(const QString& ad = metinSablonuAdi());

struct Baytlar
{
    QByteArray veri;
    QString hata; // empty when the bytes are there
};

// The bytes of the receipt for printer `yazici`. `metinSablonu` is the text
// template's content (unused for a picture printer), `sayfa` the prepared
// page report (its HTML is drawn for a picture printer).
Baytlar hazirla(const TermalYazici& yazici, const QString& metinSablonu, const Rapor& sayfa, bool cekmece);

// The page report's HTML drawn `nokta` dots wide at 203 dots per inch (8 per
// millimetre), black on white.
QImage sayfaResmi(const QString& html, int nokta);

// Prepares and sends the receipt to the printer of that name (its settings
// from Yazicilar.ini). The error in Turkish, empty when it was handed over.
// `metinAdi` names the text template of another report.
QString gonder(const QString& yaziciAdi, const Rapor& sayfa, bool cekmece,
               const QString& metinAdi = metinSablonuAdi());

// Opens the drawer that hangs on the printer of that name, without a
// receipt. Nothing when the name is not a thermal printer's or its drawer
// setting is off. The error in Turkish, empty when done or nothing to do.
QString cekmeceAc(const QString& yaziciAdi);

// Opens the text template in the report designer, its preview laid out in
// the printer's columns with data `veri`. The notice "Rapor Dosyası
// Bulunamıyor.." when there is no text template.
void tasarla(QWidget* parent, const TermalYazici& yazici, const RaporVerisi& veri);

// The message shown when a receipt could not be printed: the printer, the
// reason, and that the sale is stored all the same.
QString hataMesaji(const QString& yaziciAdi, const QString& neden);

} // namespace TermalFis
