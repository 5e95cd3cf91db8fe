#pragma once

#include "print/RaporVerisi.h"

#include <QString>

class DataSet;
class QWidget;
class TDM;

// The two product reports of the RAPORLAR menu: "Ürün Listesi Raporu"
// (template "urunliste") and "Envanter Raporu" (template "envanter").
class UrunRaporu
{
public:
    // Reopens StokTB with every product, shows the report in the preview
    // with the products as "StokLis" and closes StokTB afterwards. A missing
    // template shows the lookup's notice and no preview.
    static void goster(QWidget* parent, TDM& dm, const QString& sablon, int kurus = 2);

    // The products of an open data set as "StokLis", sorted by name, each
    // with the STOK columns and DEGER (stock at purchase price, MEVCUT x
    // ALIS_FIYATI) and SATIS_DEGER (stock at sale price); the variables
    // TARIH, SAAT and MAGAZA (the store name).
    static RaporVerisi veri(const DataSet& stok, int kurus);
};
