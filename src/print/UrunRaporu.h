#pragma once

#include "print/RaporAkisi.h"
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
    // Shows the report in the preview with the products as "StokLis". The
    // products are read row by row and laid out while the preview is shown
    // (RaporAkisi), so a shop of a million products shows its first page at
    // once and memory stays bounded. A template whose product rows are not
    // rows of a table is rendered whole from StokTB, which is closed
    // afterwards. A missing template shows the lookup's notice and no preview.
    static void goster(QWidget* parent, TDM& dm, const QString& sablon, int kurus = 2);

    // The streamed products: every product in the order of its name, each
    // with DEGER and SATIS_DEGER as veri() gives them.
    static RaporAkisi::Kaynak kaynak(const db::ConnectParams& baglanti);
    // The variables TARIH, SAAT and MAGAZA.
    static RaporVerisi degiskenler(int kurus);

    // The products of an open data set as "StokLis", sorted by name, each
    // with the STOK columns and DEGER (stock at purchase price, MEVCUT x
    // ALIS_FIYATI) and SATIS_DEGER (stock at sale price); the variables
    // TARIH, SAAT and MAGAZA (the store name).
    static RaporVerisi veri(const DataSet& stok, int kurus);
};
