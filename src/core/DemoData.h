#pragma once

#include <QString>
#include <QVector>

// One product of the demo shop, as it goes into a STOK row. Prices include VAT.
struct DemoProduct
{
    QString barkod;         // BARKOD: EAN-13 "869…", or prefix + PLU + "000000" for scale goods
    QString stokAdi;        // STOK_ADI
    QString birim;          // BIRIM: "ADET", "KG", "LT" or "PAKET"
    double alisFiyati = 0;  // ALIS_FIYATI
    double satisFiyati = 0; // SATIS_FIYATI
    int kdv = 0;            // KDV: 0, 1, 8 or 18
    double mevcut = 0;      // MEVCUT, three decimals at most
    int teraziPlu = 0;      // TERAZI_PLU; 0 = the product has none (store NULL)
    bool veriAlma = false;  // VERI_ALMA "E"/"H": weight read from the scale at the till
    bool yerli = true;      // YERLI "E"/"H"
    QString uretimYeri;     // URETIM_YERI: "TÜRKİYE" for domestic goods, else the country
};

// One current account of the demo shop, as it goes into a CARI row.
struct DemoAccount
{
    QString kod;            // CARI_KODU: "C0001…" customers, "T0001…" suppliers
    QString adi;            // CARI_ADI
    QString adres1;         // ADRES_1
    QString il;             // IL
    QString ilce;           // ILCE
    QString telefon;        // TELEFON_1
    QString vergiDairesi;   // V_DAIRESI (empty for private persons)
    QString vergiNo;        // V_NO (empty for private persons)
    double riskLimiti = 0;  // RISK_LIMITI; 0 = no limit
    bool karaListe = false; // KARA_LISTE "E"/"H"
    bool supplier = false;  // a wholesaler the shop buys from (not stored: CARI has no such column)
    QString adres2;         // ADRES_2
    QString cepTel;         // CEP_TEL_1
};

// The content of a demo shop: a few hundred grocery products (with scale goods
// under the in-store prefixes 27, 28 and 29) and a handful of customers and
// suppliers. Fixed data, the same on every call.
namespace DemoData {

QVector<DemoProduct> products();
QVector<DemoAccount> accounts();

} // namespace DemoData
