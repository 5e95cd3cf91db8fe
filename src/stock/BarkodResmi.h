#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>

// Barcodes drawn for the labels. Thirteen digits with a valid check digit
// are drawn as EAN-13, any other code as Code 128, so that every stored
// barcode (weighed codes without a check digit, shop codes of other
// lengths) prints scannable bars.
//
// Code 128 labels carry the printable ASCII characters (letters A-Z a-z,
// digits, blank and the signs of an English keyboard). Code 128 could shift
// into Latin-1 for Ç, Ö, Ü (FNC4), but scanners commonly drop that shift and
// read "G" for "Ç", and none can carry Ğ, İ, Ş, ı; a label whose bars read
// back as another code is worse than none, so a code with any character
// beyond ASCII is refused with the reason instead of being printed.
namespace BarkodResmi {

// Why the code cannot be drawn as Code 128 (the first character it cannot
// carry), in Turkish; empty when it can.
QString kod128Engeli(const QString& kod);

// The bars of a code, black on white; a null image when the code is empty
// or cannot be drawn.
QImage ciz(const QString& kod, int olcek = 2);
// The same as a "data:image/png;base64,..." address for an <img> of a template.
QString veriAdresi(const QString& kod, int olcek = 2);

// The "StokLis" rows of the label templates: every column of the product
// rows plus BARKOD_RESMI, the address of the barcode's picture. A product
// whose code cannot be drawn gets no label; its code with the reason goes
// into *basilamayan.
QList<QVariantMap> etiketSatirlari(const QList<QVariantMap>& urunler, QStringList* basilamayan = nullptr);

// The message for the codes left without a label.
QString basilamayanMesaji(const QStringList& basilamayan);

} // namespace BarkodResmi
