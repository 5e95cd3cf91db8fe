#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>

// Barcodes drawn for the labels. Thirteen digits with a valid check digit
// are drawn as EAN-13, any other code as Code 128, so that every stored
// barcode (weighed codes without a check digit, shop codes of other
// lengths) prints scannable bars.
namespace BarkodResmi {

// The bars of a code, black on white; a null image when the code is empty
// or cannot be drawn.
QImage ciz(const QString& kod, int olcek = 2);
// The same as a "data:image/png;base64,..." address for an <img> of a template.
QString veriAdresi(const QString& kod, int olcek = 2);

// The "StokLis" rows of the label templates: every column of the product
// rows plus BARKOD_RESMI, the address of the barcode's picture.
QList<QVariantMap> etiketSatirlari(const QList<QVariantMap>& urunler);

} // namespace BarkodResmi
