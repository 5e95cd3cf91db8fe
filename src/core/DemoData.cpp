/*
 * Builds the demo shop's products and current accounts from fixed tables, with no randomness, so
 * every run gives the same data. Each product's barcode, purchase price and starting stock come
 * from its position in the tables and, for shelf goods, from its brand. Shelf rows get EAN-13
 * codes made of 869, a firm number per brand, an item number and a computed check digit. Scale
 * rows get prefix and PLU codes numbered separately for each prefix. Both loops share one running
 * position, which picks a mark-up and a stock level inside the ranges that grupBilgi gives for
 * each group. products() builds its list once and keeps it, while accounts() converts the account
 * table on every call.
 */
#include "core/DemoData.h"
#include "core/Money.h"

#include <QHash>

#include <iterator>

namespace {

// Shelf groups of the demo shop: VAT rate, the range of the mark-up on the
// purchase price (percent) and the range of the starting stock.
enum Grup {
    // Each value indexes grupBilgi (Ekmek is 0, Gazete is 16), so this order must stay the order
    // of that table's rows. A new group needs a row at the same position there, or
    // grupBilgi[k.grup] reads another group's settings or runs past the end.
    Ekmek,
    Sut,
    Sarkuteri,
    Bakliyat,
    Yag,
    Kahvaltilik,
    Icecek,
    CayKahve,
    Atistirmalik,
    Konserve,
    Baharat,
    Manav,
    Evcil,
    Temizlik,
    Kagit,
    Bakim,
    // Its row gives a VAT rate of 0. Only shelf products take their rate from the group, and all
    // Gazete rows are shelf rows, so newspapers get kdv 0.
    Gazete,
};

// Settings for one group, read only through grupBilgi[group]. The VAT rate goes straight to shelf
// products, and the two ranges feed alisFiyati and baslangicStogu.
struct GrupBilgi
{
    // VAT rate in percent, copied to every shelf product of the group. Scale items carry their own
    // rate instead.
    int kdv;
    // Lowest mark-up in percent. Both bounds can be reached, because alisFiyati adds a remainder
    // modulo (marjUst - marjAlt + 1). Every row keeps marjUst at or above marjAlt, so that divisor
    // is at least 1.
    int marjAlt;
    int marjUst;
    // Lowest starting stock. Like the mark-up, both bounds can be reached, because baslangicStogu
    // works modulo (stokUst - stokAlt + 1).
    int stokAlt;
    int stokUst;
};

// Indexed by Grup, with one row per enum value in the same order. The inline labels only show
// which row is which; the compiler does not check them.
constexpr GrupBilgi grupBilgi[] = {
    /* Ekmek        */ {1, 15, 25, 10, 40},
    /* Sut          */ {1, 11, 18, 12, 60},
    /* Sarkuteri    */ {1, 15, 25, 6, 30},
    /* Bakliyat     */ {1, 12, 22, 10, 50},
    /* Yag          */ {1, 11, 18, 6, 36},
    /* Kahvaltilik  */ {10, 15, 28, 6, 30},
    /* Icecek       */ {10, 18, 30, 12, 96},
    /* CayKahve     */ {10, 15, 25, 6, 36},
    /* Atistirmalik */ {10, 20, 32, 12, 72},
    /* Konserve     */ {10, 15, 28, 6, 40},
    /* Baharat      */ {10, 20, 33, 5, 30},
    /* Manav        */ {1, 20, 33, 5, 25},
    /* Evcil        */ {10, 18, 28, 4, 20},
    /* Temizlik     */ {20, 18, 30, 4, 30},
    /* Kagit        */ {20, 15, 25, 4, 24},
    /* Bakim        */ {20, 22, 33, 4, 30},
    /* Gazete       */ {0, 18, 25, 5, 15},
};

// A shelf product; its name on the till is the brand, a blank and the rest.
// Products of the shop's own making have no brand.
struct Kalem
{
    // Picks the grupBilgi row, and with it the VAT rate, the mark-up range and the stock range.
    Grup grup;
    // Brand, empty for the shop's own goods. It is also the key for firm and item numbers, so all
    // unbranded rows share one firm number: 1000, because the empty brand is the first key seen.
    const char* marka;
    // The rest of the till name. With an empty brand it is the whole name.
    const char* ad;
    const char* birim;
    // Sale price. The purchase price is derived from it rather than stored.
    double satis;
    const char* mensei = nullptr; // country of origin for imported goods
};

// clang-format off
const Kalem rafUrunleri[] = {
    // Ekmek ve fırın
    {Ekmek, "", "EKMEK 250 GR", "ADET", 17.50},
    {Ekmek, "", "TAM BUĞDAY EKMEĞİ 400 GR", "ADET", 35.00},
    {Ekmek, "", "KEPEKLİ EKMEK 350 GR", "ADET", 30.00},
    {Ekmek, "", "ÇAVDAR EKMEĞİ 400 GR", "ADET", 40.00},
    {Ekmek, "", "KÖY EKMEĞİ 1 KG", "ADET", 65.00},
    {Ekmek, "", "SİMİT", "ADET", 15.00},
    {Ekmek, "", "LAVAŞ 10'LU", "PAKET", 40.00},
    {Ekmek, "", "BAZLAMA 4'LÜ", "PAKET", 50.00},
    {Ekmek, "UNO", "KEPEKLİ TOST EKMEĞİ 500 GR", "ADET", 54.90},
    {Ekmek, "UNO", "SANDVİÇ EKMEK 6'LI", "PAKET", 44.90},
    {Ekmek, "UNO", "HAMBURGER EKMEĞİ 4'LÜ", "PAKET", 39.90},
    {Ekmek, "UNO", "TAM BUĞDAY TOST EKMEĞİ 450 GR", "ADET", 57.50},
    {Ekmek, "ÇİFTÇİ", "GALETA UNU 200 GR", "ADET", 24.90},

    // Süt ürünleri ve yumurta
    {Sut, "SÜTAŞ", "SÜT 1 LT", "ADET", 45.50},
    {Sut, "SÜTAŞ", "SÜT 500 ML", "ADET", 26.50},
    {Sut, "SÜTAŞ", "LAKTOZSUZ SÜT 1 LT", "ADET", 54.90},
    {Sut, "SÜTAŞ", "AYRAN 300 ML", "ADET", 15.00},
    {Sut, "SÜTAŞ", "AYRAN 1 LT", "ADET", 39.90},
    {Sut, "SÜTAŞ", "YOĞURT 1500 GR", "ADET", 109.90},
    {Sut, "SÜTAŞ", "SÜZME YOĞURT 500 GR", "ADET", 89.90},
    {Sut, "SÜTAŞ", "BEYAZ PEYNİR 500 GR", "ADET", 199.90},
    {Sut, "SÜTAŞ", "KAŞAR PEYNİRİ 600 GR", "ADET", 349.90},
    {Sut, "SÜTAŞ", "TEREYAĞI 500 GR", "ADET", 339.90},
    {Sut, "SÜTAŞ", "KREMA 200 ML", "ADET", 44.90},
    {Sut, "SÜTAŞ", "LOR PEYNİRİ 500 GR", "ADET", 79.90},
    {Sut, "SÜTAŞ", "KAKAOLU SÜT 180 ML", "ADET", 17.50},
    {Sut, "PINAR", "SÜT 1 LT", "ADET", 47.90},
    {Sut, "PINAR", "YARIM YAĞLI SÜT 1 LT", "ADET", 46.90},
    {Sut, "PINAR", "LABNE 200 GR", "ADET", 62.50},
    {Sut, "PINAR", "LABNE 400 GR", "ADET", 109.90},
    {Sut, "PINAR", "BEYAZ PEYNİR 500 GR", "ADET", 209.90},
    {Sut, "PINAR", "KAŞAR PEYNİRİ 400 GR", "ADET", 259.90},
    {Sut, "PINAR", "DİLİMLİ KAŞAR 200 GR", "ADET", 139.90},
    {Sut, "PINAR", "ÜÇGEN PEYNİR 8'Lİ", "PAKET", 69.90},
    {Sut, "PINAR", "TEREYAĞI 250 GR", "ADET", 189.90},
    {Sut, "PINAR", "KAKAOLU SÜT 200 ML", "ADET", 19.90},
    {Sut, "PINAR", "TAM YAĞLI YOĞURT 1000 GR", "ADET", 82.50},
    {Sut, "İÇİM", "SÜT 1 LT", "ADET", 44.90},
    {Sut, "İÇİM", "BEYAZ PEYNİR 600 GR", "ADET", 219.90},
    {Sut, "İÇİM", "KAYMAK 180 GR", "ADET", 79.90},
    {Sut, "İÇİM", "KEFİR 1 LT", "ADET", 69.90},
    {Sut, "TORKU", "SÜT 1 LT", "ADET", 42.50},
    {Sut, "TORKU", "YOĞURT 1500 GR", "ADET", 95.90},
    {Sut, "TORKU", "AYRAN 1 LT", "ADET", 36.90},
    {Sut, "EKER", "KAYMAKLI YOĞURT 750 GR", "ADET", 72.50},
    {Sut, "EKER", "AYRAN 1 LT", "ADET", 38.50},
    {Sut, "EKER", "KEÇİ SÜTÜ 500 ML", "ADET", 49.90},
    {Sut, "YÖRSAN", "TULUM PEYNİRİ 350 GR", "ADET", 189.90},
    {Sut, "YÖRSAN", "DİL PEYNİRİ 200 GR", "ADET", 119.90},
    {Sut, "TAHSİLDAROĞLU", "EZİNE PEYNİRİ 600 GR", "ADET", 329.90},
    {Sut, "KESKİNOĞLU", "YUMURTA 30'LU L", "PAKET", 219.90},
    {Sut, "KESKİNOĞLU", "YUMURTA 15'Lİ M", "PAKET", 104.90},
    {Sut, "KESKİNOĞLU", "YUMURTA 10'LU", "PAKET", 72.90},
    {Sut, "", "AÇIK SÜT", "LT", 32.50},

    // Şarküteri ve et
    {Sarkuteri, "PINAR", "KANGAL SUCUK 250 GR", "ADET", 229.90},
    {Sarkuteri, "PINAR", "DANA SALAM 200 GR", "ADET", 89.90},
    {Sarkuteri, "PINAR", "HİNDİ FÜME 100 GR", "ADET", 79.90},
    {Sarkuteri, "PINAR", "PİLİÇ SOSİS 500 GR", "ADET", 119.90},
    {Sarkuteri, "PINAR", "KASAP KÖFTE 500 GR", "ADET", 269.90},
    {Sarkuteri, "NAMET", "DANA SUCUK 250 GR", "ADET", 239.90},
    {Sarkuteri, "NAMET", "PASTIRMA 80 GR", "ADET", 169.90},
    {Sarkuteri, "NAMET", "DANA JAMBON 100 GR", "ADET", 84.90},
    {Sarkuteri, "BANVİT", "TAVUK GÖĞÜS 500 GR", "ADET", 159.90},
    {Sarkuteri, "BANVİT", "PİLİÇ BAGET 900 GR", "ADET", 169.90},
    {Sarkuteri, "ŞENPİLİÇ", "KANAT 500 GR", "ADET", 109.90},
    {Sarkuteri, "ŞENPİLİÇ", "BÜTÜN PİLİÇ 1,5 KG", "ADET", 219.90},
    {Sarkuteri, "MARMARABİRLİK", "GEMLİK SİYAH ZEYTİN 800 GR", "ADET", 289.90},
    {Sarkuteri, "MARMARABİRLİK", "SİYAH ZEYTİN 400 GR", "ADET", 154.90},
    {Sarkuteri, "TARİŞ", "YEŞİL ZEYTİN ÇİZİK 500 GR", "ADET", 129.90},
    {Sarkuteri, "TARİŞ", "KIRMA YEŞİL ZEYTİN 700 GR", "ADET", 164.90},

    // Bakliyat, un, şeker, makarna, tuz
    {Bakliyat, "YAYLA", "KIRMIZI MERCİMEK 1 KG", "ADET", 79.90},
    {Bakliyat, "YAYLA", "YEŞİL MERCİMEK 1 KG", "ADET", 89.90},
    {Bakliyat, "YAYLA", "NOHUT 1 KG", "ADET", 89.90},
    {Bakliyat, "YAYLA", "KURU FASULYE 1 KG", "ADET", 119.90},
    {Bakliyat, "YAYLA", "BALDO PİRİNÇ 1 KG", "ADET", 114.90},
    {Bakliyat, "YAYLA", "OSMANCIK PİRİNÇ 2,5 KG", "ADET", 219.90},
    {Bakliyat, "YAYLA", "PİLAVLIK BULGUR 1 KG", "ADET", 49.90},
    {Bakliyat, "YAYLA", "KÖFTELİK BULGUR 1 KG", "ADET", 47.90},
    {Bakliyat, "YAYLA", "ŞEHRİYELİ PİRİNÇ 500 GR", "ADET", 54.90},
    {Bakliyat, "REİS", "BALDO PİRİNÇ 2 KG", "ADET", 229.90},
    {Bakliyat, "REİS", "KIRMIZI MERCİMEK 2 KG", "ADET", 149.90},
    {Bakliyat, "REİS", "BARBUNYA 1 KG", "ADET", 129.90},
    {Bakliyat, "REİS", "BÖRÜLCE 500 GR", "ADET", 64.90},
    {Bakliyat, "REİS", "İRİ NOHUT 1 KG", "ADET", 99.90},
    {Bakliyat, "DUYAR", "PİLAVLIK BULGUR 2,5 KG", "ADET", 109.90},
    {Bakliyat, "SİNANGİL", "UN 5 KG", "ADET", 189.90},
    {Bakliyat, "SİNANGİL", "UN 2 KG", "ADET", 82.90},
    {Bakliyat, "SİNANGİL", "İRMİK 500 GR", "ADET", 32.90},
    {Bakliyat, "SÖKE", "UN 5 KG", "ADET", 179.90},
    {Bakliyat, "SÖKE", "MISIR UNU 500 GR", "ADET", 34.90},
    {Bakliyat, "TORKU", "TOZ ŞEKER 1 KG", "ADET", 54.90},
    {Bakliyat, "TORKU", "TOZ ŞEKER 5 KG", "ADET", 259.90},
    {Bakliyat, "TORKU", "KÜP ŞEKER 750 GR", "ADET", 64.90},
    {Bakliyat, "BALKÜPÜ", "PUDRA ŞEKERİ 250 GR", "ADET", 29.90},
    {Bakliyat, "FİLİZ", "SPAGETTİ 500 GR", "ADET", 27.50},
    {Bakliyat, "FİLİZ", "BURGU MAKARNA 500 GR", "ADET", 27.50},
    {Bakliyat, "FİLİZ", "ARPA ŞEHRİYE 500 GR", "ADET", 27.50},
    {Bakliyat, "FİLİZ", "TEL ŞEHRİYE 500 GR", "ADET", 27.50},
    {Bakliyat, "FİLİZ", "KALEM MAKARNA 500 GR", "ADET", 27.50},
    {Bakliyat, "PASTAVİLLA", "SPAGETTİ 500 GR", "ADET", 24.90},
    {Bakliyat, "PASTAVİLLA", "PENNE MAKARNA 500 GR", "ADET", 24.90},
    {Bakliyat, "PASTAVİLLA", "FİYONK MAKARNA 500 GR", "ADET", 24.90},
    {Bakliyat, "NUH'UN ANKARA", "BURGU MAKARNA 500 GR", "ADET", 26.50},
    {Bakliyat, "NUH'UN ANKARA", "SPAGETTİ 500 GR", "ADET", 26.50},
    {Bakliyat, "NUH'UN ANKARA", "ERİŞTE 500 GR", "ADET", 39.90},
    {Bakliyat, "BARİLLA", "SPAGHETTI N.5 500 GR", "ADET", 54.90, "İTALYA"},
    {Bakliyat, "BİLLUR", "SOFRA TUZU 750 GR", "ADET", 17.50},
    {Bakliyat, "BİLLUR", "İYOTLU TUZ 1,5 KG", "ADET", 29.90},
    {Bakliyat, "SALİNA", "KAYA TUZU 500 GR", "ADET", 34.90},

    // Sıvı ve katı yağlar
    {Yag, "YUDUM", "AYÇİÇEK YAĞI 1 LT", "ADET", 94.90},
    {Yag, "YUDUM", "AYÇİÇEK YAĞI 5 LT", "ADET", 449.90},
    {Yag, "YUDUM", "MISIRÖZÜ YAĞI 1 LT", "ADET", 104.90},
    {Yag, "ORKİDE", "AYÇİÇEK YAĞI 2 LT", "ADET", 184.90},
    {Yag, "ORKİDE", "AYÇİÇEK YAĞI 4 LT", "ADET", 359.90},
    {Yag, "KOMİLİ", "RİVİERA ZEYTİNYAĞI 1 LT", "ADET", 429.90},
    {Yag, "KOMİLİ", "SIZMA ZEYTİNYAĞI 1 LT", "ADET", 499.90},
    {Yag, "TARİŞ", "SIZMA ZEYTİNYAĞI 2 LT", "ADET", 949.90},
    {Yag, "BECEL", "MARGARİN 250 GR", "ADET", 64.90},
    {Yag, "SANA", "MARGARİN 250 GR", "ADET", 42.90},
    {Yag, "SANA", "KASE MARGARİN 500 GR", "ADET", 84.90},
    {Yag, "", "AÇIK ZEYTİNYAĞI", "LT", 379.90},

    // Kahvaltılık
    {Kahvaltilik, "BALPARMAK", "ÇİÇEK BALI 850 GR", "ADET", 399.90},
    {Kahvaltilik, "BALPARMAK", "SÜZME ÇİÇEK BALI 460 GR", "ADET", 239.90},
    {Kahvaltilik, "BALPARMAK", "KARAKOVAN PETEK BAL 400 GR", "ADET", 449.90},
    {Kahvaltilik, "KOSKA", "TAHİN 300 GR", "ADET", 89.90},
    {Kahvaltilik, "KOSKA", "ÜZÜM PEKMEZİ 800 GR", "ADET", 109.90},
    {Kahvaltilik, "KOSKA", "SADE HELVA 500 GR", "ADET", 109.90},
    {Kahvaltilik, "KOSKA", "KAKAOLU HELVA 500 GR", "ADET", 114.90},
    {Kahvaltilik, "TAMEK", "ÇİLEK REÇELİ 380 GR", "ADET", 64.90},
    {Kahvaltilik, "TAMEK", "VİŞNE REÇELİ 380 GR", "ADET", 64.90},
    {Kahvaltilik, "TAMEK", "KAYISI REÇELİ 380 GR", "ADET", 64.90},
    {Kahvaltilik, "TAMEK", "İNCİR REÇELİ 380 GR", "ADET", 69.90},
    {Kahvaltilik, "NUTELLA", "FINDIK KREMASI 350 GR", "ADET", 169.90},
    {Kahvaltilik, "ÜLKER", "ÇOKOKREM 400 GR", "ADET", 109.90},
    {Kahvaltilik, "SARELLE", "FINDIK KREMASI 350 GR", "ADET", 149.90},
    {Kahvaltilik, "SEYİDOĞLU", "TAHİN PEKMEZ 400 GR", "ADET", 99.90},
    {Kahvaltilik, "ETİ", "CİCİBEBE BİSKÜVİ 172 GR", "ADET", 34.90},
    {Kahvaltilik, "NESTLE", "NESFİT MISIR GEVREĞİ 400 GR", "ADET", 129.90},
    {Kahvaltilik, "NESTLE", "CORN FLAKES 375 GR", "ADET", 109.90},

    // İçecek
    {Icecek, "COCA-COLA", "1 LT", "ADET", 49.90},
    {Icecek, "COCA-COLA", "2,5 LT", "ADET", 89.90},
    {Icecek, "COCA-COLA", "KUTU 330 ML", "ADET", 32.50},
    {Icecek, "COCA-COLA", "ZERO 1 LT", "ADET", 49.90},
    {Icecek, "FANTA", "PORTAKAL 1 LT", "ADET", 44.90},
    {Icecek, "SPRİTE", "1 LT", "ADET", 44.90},
    {Icecek, "PEPSİ", "1 LT", "ADET", 44.90},
    {Icecek, "PEPSİ", "KUTU 330 ML", "ADET", 29.90},
    {Icecek, "ULUDAĞ", "GAZOZ 1 LT", "ADET", 34.90},
    {Icecek, "ULUDAĞ", "GAZOZ 250 ML", "ADET", 17.50},
    {Icecek, "ULUDAĞ", "LİMONLU SODA 200 ML", "ADET", 12.50},
    {Icecek, "ÇAMLICA", "GAZOZ 1 LT", "ADET", 32.90},
    {Icecek, "BEYPAZARI", "MADEN SUYU 200 ML", "ADET", 9.50},
    {Icecek, "BEYPAZARI", "MADEN SUYU 6'LI", "PAKET", 54.90},
    {Icecek, "KIZILAY", "MADEN SUYU 200 ML", "ADET", 9.50},
    {Icecek, "KIZILAY", "ELMALI MADEN SUYU 200 ML", "ADET", 12.50},
    {Icecek, "ERİKLİ", "SU 0,5 LT", "ADET", 9.50},
    {Icecek, "ERİKLİ", "SU 1,5 LT", "ADET", 15.90},
    {Icecek, "ERİKLİ", "SU 5 LT", "ADET", 39.90},
    {Icecek, "HAYAT", "DAMACANA SU 19 LT", "ADET", 119.90},
    {Icecek, "SIRMA", "SU 0,5 LT", "ADET", 8.90},
    {Icecek, "SIRMA", "SU 6X1,5 LT", "PAKET", 89.90},
    {Icecek, "HAMİDİYE", "SU 1,5 LT", "ADET", 14.90},
    {Icecek, "DİMES", "PORTAKAL SUYU 1 LT", "ADET", 69.90},
    {Icecek, "DİMES", "VİŞNE NEKTARI 1 LT", "ADET", 59.90},
    {Icecek, "DİMES", "ŞEFTALİ NEKTARI 200 ML", "ADET", 17.50},
    {Icecek, "CAPPY", "ŞEFTALİ 1 LT", "ADET", 64.90},
    {Icecek, "CAPPY", "KARIŞIK MEYVE 1 LT", "ADET", 64.90},
    {Icecek, "LİPTON", "ICE TEA ŞEFTALİ 1 LT", "ADET", 44.90},
    {Icecek, "LİPTON", "ICE TEA LİMON 330 ML", "ADET", 27.50},
    {Icecek, "RED BULL", "ENERJİ İÇECEĞİ 250 ML", "ADET", 74.90, "AVUSTURYA"},
    {Icecek, "BURN", "ENERJİ İÇECEĞİ 500 ML", "ADET", 69.90},
    {Icecek, "ÇAYKUR", "DİDİ LİMONLU SOĞUK ÇAY 500 ML", "ADET", 29.90},
    {Icecek, "SÜTAŞ", "ŞALGAM SUYU 1 LT", "ADET", 39.90},
    {Icecek, "DOĞANAY", "ACILI ŞALGAM 1 LT", "ADET", 37.50},

    // Çay ve kahve
    {CayKahve, "ÇAYKUR", "RİZE TURİST ÇAY 1000 GR", "ADET", 399.90},
    {CayKahve, "ÇAYKUR", "RİZE TURİST ÇAY 500 GR", "ADET", 209.90},
    {CayKahve, "ÇAYKUR", "TİRYAKİ ÇAY 1000 GR", "ADET", 379.90},
    {CayKahve, "ÇAYKUR", "FİLİZ DEMLİK POŞET 100'LÜ", "PAKET", 119.90},
    {CayKahve, "DOĞUŞ", "KARADENİZ ÇAY 1000 GR", "ADET", 359.90},
    {CayKahve, "DOĞUŞ", "EARL GREY ÇAY 500 GR", "ADET", 199.90},
    {CayKahve, "LİPTON", "YELLOW LABEL BARDAK POŞET 100'LÜ", "PAKET", 139.90},
    {CayKahve, "DOĞADAN", "YEŞİL ÇAY 20'Lİ", "PAKET", 54.90},
    {CayKahve, "DOĞADAN", "IHLAMUR 20'Lİ", "PAKET", 54.90},
    {CayKahve, "DOĞADAN", "ADAÇAYI 20'Lİ", "PAKET", 54.90},
    {CayKahve, "DOĞADAN", "KUŞBURNU 20'Lİ", "PAKET", 54.90},
    {CayKahve, "NESCAFE", "GOLD 100 GR", "ADET", 234.90},
    {CayKahve, "NESCAFE", "CLASSIC 50 GR", "ADET", 94.90},
    {CayKahve, "NESCAFE", "3Ü1 ARADA 10'LU", "PAKET", 69.90},
    {CayKahve, "NESCAFE", "2Sİ 1 ARADA 10'LU", "PAKET", 64.90},
    {CayKahve, "KURUKAHVECİ MEHMET EFENDİ", "TÜRK KAHVESİ 100 GR", "ADET", 89.90},
    {CayKahve, "KURUKAHVECİ MEHMET EFENDİ", "TÜRK KAHVESİ 250 GR", "ADET", 209.90},
    {CayKahve, "JACOBS", "MONARCH 100 GR", "ADET", 219.90, "ALMANYA"},
    {CayKahve, "ÜLKER", "SAHLEP 250 GR", "ADET", 79.90},

    // Atıştırmalık, bisküvi, çikolata, kuruyemiş
    {Atistirmalik, "ÜLKER", "ÇİKOLATALI GOFRET 36 GR", "ADET", 14.50},
    {Atistirmalik, "ÜLKER", "ÇOKOPRENS 81 GR", "ADET", 27.50},
    {Atistirmalik, "ÜLKER", "HALLEY 300 GR", "ADET", 79.90},
    {Atistirmalik, "ÜLKER", "BİSKREM 180 GR", "ADET", 32.50},
    {Atistirmalik, "ÜLKER", "ALBENİ 40 GR", "ADET", 17.50},
    {Atistirmalik, "ÜLKER", "METRO 36 GR", "ADET", 17.50},
    {Atistirmalik, "ÜLKER", "DİDO 35 GR", "ADET", 17.50},
    {Atistirmalik, "ÜLKER", "SÜTLÜ ÇİKOLATA 60 GR", "ADET", 39.90},
    {Atistirmalik, "ÜLKER", "FINDIKLI ÇİKOLATA 65 GR", "ADET", 44.90},
    {Atistirmalik, "ÜLKER", "HANIMELLER 150 GR", "ADET", 34.90},
    {Atistirmalik, "ÜLKER", "PETİBÖR 200 GR", "ADET", 29.90},
    {Atistirmalik, "ÜLKER", "KAT KAT TAT 44 GR", "ADET", 14.90},
    {Atistirmalik, "ETİ", "KARAM 50 GR", "ADET", 27.50},
    {Atistirmalik, "ETİ", "BURÇAK 131 GR", "ADET", 27.50},
    {Atistirmalik, "ETİ", "CROWN 61 GR", "ADET", 17.50},
    {Atistirmalik, "ETİ", "TUTKU 100 GR", "ADET", 22.50},
    {Atistirmalik, "ETİ", "HOŞBEŞ 142 GR", "ADET", 27.50},
    {Atistirmalik, "ETİ", "BROWNİ GOLD 45 GR", "ADET", 19.90},
    {Atistirmalik, "ETİ", "NEGRO 110 GR", "ADET", 22.50},
    {Atistirmalik, "ETİ", "POPKEK 60 GR", "ADET", 17.50},
    {Atistirmalik, "ETİ", "CİN PORTAKALLI 114 GR", "ADET", 24.90},
    {Atistirmalik, "ETİ", "PUF 18 GR", "ADET", 9.90},
    {Atistirmalik, "TORKU", "BANADA 400 GR", "ADET", 119.90},
    {Atistirmalik, "TORKU", "ÇİKOLATALI GOFRET 38 GR", "ADET", 12.50},
    {Atistirmalik, "NESTLE", "DAMAK 60 GR", "ADET", 49.90},
    {Atistirmalik, "NESTLE", "KİTKAT 41,5 GR", "ADET", 27.50},
    {Atistirmalik, "MİLKA", "SÜTLÜ ÇİKOLATA 80 GR", "ADET", 54.90},
    {Atistirmalik, "SNİCKERS", "50 GR", "ADET", 27.50, "HOLLANDA"},
    {Atistirmalik, "TWİX", "50 GR", "ADET", 27.50, "HOLLANDA"},
    {Atistirmalik, "HARİBO", "ALTIN AYICIK 80 GR", "ADET", 27.50},
    {Atistirmalik, "FALIM", "SAKIZ 5'Lİ", "ADET", 7.50},
    {Atistirmalik, "LAY'S", "KLASİK 107 GR", "ADET", 52.90},
    {Atistirmalik, "LAY'S", "YOĞURTLU 107 GR", "ADET", 52.90},
    {Atistirmalik, "RUFFLES", "ORİJİNAL 107 GR", "ADET", 52.90},
    {Atistirmalik, "DORİTOS", "NACHO 113 GR", "ADET", 52.90},
    {Atistirmalik, "CHEETOS", "PEYNİRLİ 43 GR", "ADET", 17.50},
    {Atistirmalik, "ÇEREZZA", "PEYNİRLİ 110 GR", "ADET", 29.90},
    {Atistirmalik, "PATOS", "PEYNİRLİ 109 GR", "ADET", 39.90},
    {Atistirmalik, "PRİNGLES", "ORİJİNAL 165 GR", "ADET", 124.90, "BELÇİKA"},
    {Atistirmalik, "TADIM", "KARIŞIK KURUYEMİŞ 180 GR", "ADET", 124.90},
    {Atistirmalik, "TADIM", "KAVRULMUŞ FISTIK 180 GR", "ADET", 64.90},
    {Atistirmalik, "TADIM", "ANTEP FISTIĞI 140 GR", "ADET", 189.90},
    {Atistirmalik, "TADIM", "SARI LEBLEBİ 200 GR", "ADET", 54.90},
    {Atistirmalik, "PEYMAN", "BÜYÜK AY ÇEKİRDEĞİ 200 GR", "ADET", 54.90},
    {Atistirmalik, "PEYMAN", "KABAK ÇEKİRDEĞİ 150 GR", "ADET", 79.90},
    {Atistirmalik, "ÇİTOSAN", "AY ÇEKİRDEĞİ 150 GR", "ADET", 39.90},

    // Konserve, sos, hazır gıda
    {Konserve, "TAT", "DOMATES SALÇASI 830 GR", "ADET", 99.90},
    {Konserve, "TAT", "BİBER SALÇASI 650 GR", "ADET", 109.90},
    {Konserve, "TAT", "KETÇAP 600 GR", "ADET", 59.90},
    {Konserve, "TAT", "GARNİTÜR 400 GR", "ADET", 49.90},
    {Konserve, "TAT", "MISIR 220 GR", "ADET", 39.90},
    {Konserve, "TAT", "SALATALIK TURŞUSU 680 GR", "ADET", 64.90},
    {Konserve, "TAT", "KÖZLENMİŞ BİBER 370 GR", "ADET", 69.90},
    {Konserve, "TAMEK", "DOMATES SALÇASI 830 GR", "ADET", 94.90},
    {Konserve, "TAMEK", "KARIŞIK TURŞU 680 GR", "ADET", 59.90},
    {Konserve, "TAMEK", "HAŞLANMIŞ NOHUT 800 GR", "ADET", 54.90},
    {Konserve, "CALVE", "MAYONEZ 540 GR", "ADET", 84.90},
    {Konserve, "CALVE", "KETÇAP 600 GR", "ADET", 64.90},
    {Konserve, "CALVE", "HARDAL 250 GR", "ADET", 44.90},
    {Konserve, "DARDANEL", "TON BALIĞI 3X75 GR", "PAKET", 159.90},
    {Konserve, "DARDANEL", "TON BALIĞI 160 GR", "ADET", 119.90},
    {Konserve, "KNORR", "MERCİMEK ÇORBASI 76 GR", "ADET", 24.90},
    {Konserve, "KNORR", "EZOGELİN ÇORBASI 74 GR", "ADET", 24.90},
    {Konserve, "KNORR", "DOMATES ÇORBASI 69 GR", "ADET", 24.90},
    {Konserve, "KNORR", "TAVUK BULYON 6'LI", "PAKET", 27.50},
    {Konserve, "DR. OETKER", "ÇİKOLATALI PUDİNG 115 GR", "ADET", 29.90},
    {Konserve, "DR. OETKER", "KABARTMA TOZU 10'LU", "PAKET", 27.50},
    {Konserve, "DR. OETKER", "VANİLİN 5'Lİ", "PAKET", 17.50},
    {Konserve, "DR. OETKER", "KREM ŞANTİ 150 GR", "ADET", 54.90},
    {Konserve, "İNDOMİE", "TAVUK ÇEŞNİLİ NOODLE 75 GR", "ADET", 14.90},
    {Konserve, "PINAR", "HAŞLANMIŞ MISIR 400 GR", "ADET", 47.50},
    {Konserve, "ÖNCÜ", "ACI BİBER SALÇASI 700 GR", "ADET", 119.90},

    // Baharat
    {Baharat, "BAĞDAT", "PUL BİBER 200 GR", "ADET", 69.90},
    {Baharat, "BAĞDAT", "KIRMIZI TOZ BİBER 70 GR", "ADET", 29.90},
    {Baharat, "BAĞDAT", "KİMYON 70 GR", "ADET", 32.90},
    {Baharat, "BAĞDAT", "NANE 50 GR", "ADET", 24.90},
    {Baharat, "BAĞDAT", "KEKİK 40 GR", "ADET", 27.50},
    {Baharat, "BAĞDAT", "TARÇIN 60 GR", "ADET", 34.90},
    {Baharat, "BAĞDAT", "SUMAK 90 GR", "ADET", 32.90},
    {Baharat, "BAĞDAT", "KÖFTE BAHARATI 70 GR", "ADET", 34.90},
    {Baharat, "BAĞDAT", "İSOT 100 GR", "ADET", 54.90},
    {Baharat, "ARİFOĞLU", "KARABİBER 70 GR", "ADET", 49.90},
    {Baharat, "ARİFOĞLU", "ZENCEFİL 50 GR", "ADET", 39.90},
    {Baharat, "ARİFOĞLU", "ZERDEÇAL 50 GR", "ADET", 39.90},
    {Baharat, "ARİFOĞLU", "YENİBAHAR 40 GR", "ADET", 44.90},
    {Baharat, "BAĞDAT", "DEFNE YAPRAĞI 10 GR", "ADET", 19.90},

    // Paketli sebze-meyve
    {Manav, "", "MARUL", "ADET", 29.90},
    {Manav, "", "MAYDANOZ DEMET", "ADET", 14.90},
    {Manav, "", "DEREOTU DEMET", "ADET", 14.90},
    {Manav, "", "TAZE SOĞAN DEMET", "ADET", 17.50},
    {Manav, "", "ROKA DEMET", "ADET", 17.50},
    {Manav, "", "NANE DEMET", "ADET", 12.50},
    {Manav, "", "SARIMSAK FİLE 250 GR", "ADET", 39.90},
    {Manav, "", "ÇERİ DOMATES 250 GR", "ADET", 39.90},
    {Manav, "", "KÜLTÜR MANTARI 400 GR", "ADET", 54.90},
    {Manav, "", "LİMON FİLE 1 KG", "ADET", 59.90},
    {Manav, "", "KARNIBAHAR", "ADET", 49.90},
    {Manav, "", "ANANAS", "ADET", 149.90, "KOSTA RİKA"},

    // Evcil hayvan
    {Evcil, "FRİSKİES", "KEDİ MAMASI 500 GR", "ADET", 89.90},
    {Evcil, "WHİSKAS", "KEDİ MAMASI TAVUKLU 85 GR", "ADET", 24.90},
    {Evcil, "PEDİGREE", "KÖPEK MAMASI 400 GR", "ADET", 59.90},
    {Evcil, "", "KEDİ KUMU 10 LT", "ADET", 129.90},

    // Temizlik
    {Temizlik, "ARİEL", "MATİK TOZ DETERJAN 5,5 KG", "ADET", 589.90},
    {Temizlik, "ARİEL", "SIVI DETERJAN 1,95 LT", "ADET", 299.90},
    {Temizlik, "OMO", "MATİK 4 KG", "ADET", 399.90},
    {Temizlik, "OMO", "SIVI DETERJAN 1,69 LT", "ADET", 249.90},
    {Temizlik, "BİNGO", "MATİK 4 KG", "ADET", 299.90},
    {Temizlik, "PERSİL", "MATİK 5 KG", "ADET", 479.90},
    {Temizlik, "PERWOLL", "SİYAHLAR İÇİN 1 LT", "ADET", 149.90},
    {Temizlik, "YUMOŞ", "KONSANTRE YUMUŞATICI 1440 ML", "ADET", 159.90},
    {Temizlik, "YUMOŞ", "EXTRA YUMUŞATICI 5 LT", "ADET", 229.90},
    {Temizlik, "VANİSH", "LEKE ÇIKARICI 1 LT", "ADET", 149.90},
    {Temizlik, "FAİRY", "BULAŞIK DETERJANI 650 ML", "ADET", 84.90},
    {Temizlik, "PRİL", "BULAŞIK DETERJANI 675 ML", "ADET", 69.90},
    {Temizlik, "ABC", "BULAŞIK DETERJANI 750 ML", "ADET", 49.90},
    {Temizlik, "FİNİSH", "BULAŞIK MAKİNESİ TABLETİ 40'LI", "PAKET", 399.90},
    {Temizlik, "FİNİSH", "PARLATICI 400 ML", "ADET", 179.90},
    {Temizlik, "FİNİSH", "MAKİNE TUZU 1,5 KG", "ADET", 99.90},
    {Temizlik, "DOMESTOS", "ÇAMAŞIR SUYU 750 ML", "ADET", 79.90},
    {Temizlik, "ACE", "ÇAMAŞIR SUYU 3,5 LT", "ADET", 99.90},
    {Temizlik, "CİF", "KREM 750 ML", "ADET", 89.90},
    {Temizlik, "CİF", "BANYO SPREYİ 750 ML", "ADET", 89.90},
    {Temizlik, "HARPİC", "WC JEL 750 ML", "ADET", 94.90},
    {Temizlik, "MR. PROPER", "YÜZEY TEMİZLEYİCİ 1,5 LT", "ADET", 99.90},
    {Temizlik, "ASPERİLAN", "YÜZEY TEMİZLEYİCİ 2,5 LT", "ADET", 89.90},
    {Temizlik, "VİLEDA", "BULAŞIK SÜNGERİ 3'LÜ", "PAKET", 49.90},
    {Temizlik, "KOROPAK", "BÜYÜK BOY ÇÖP POŞETİ 10'LU", "PAKET", 34.90},
    {Temizlik, "KOROPAK", "STREÇ FİLM 30 MT", "ADET", 44.90},
    {Temizlik, "KOROPAK", "ALÜMİNYUM FOLYO 8 MT", "ADET", 49.90},
    {Temizlik, "KOROPAK", "BUZDOLABI POŞETİ ORTA BOY", "PAKET", 29.90},
    {Temizlik, "DURACELL", "AA PİL 4'LÜ", "PAKET", 149.90, "BELÇİKA"},
    {Temizlik, "BİC", "ÇAKMAK", "ADET", 24.90, "FRANSA"},
    {Temizlik, "", "KİBRİT 10'LU", "PAKET", 19.90},

    // Kağıt ürünleri
    {Kagit, "SELPAK", "TUVALET KAĞIDI 32'Lİ", "PAKET", 349.90},
    {Kagit, "SELPAK", "HAVLU KAĞIT 12'Lİ", "PAKET", 269.90},
    {Kagit, "SELPAK", "CEP MENDİLİ 10'LU", "PAKET", 39.90},
    {Kagit, "SELPAK", "PEÇETE 100'LÜ", "PAKET", 29.90},
    {Kagit, "SELPAK", "KUTU MENDİL 150'Lİ", "ADET", 34.90},
    {Kagit, "FAMİLİA", "TUVALET KAĞIDI 24'LÜ", "PAKET", 239.90},
    {Kagit, "FAMİLİA", "HAVLU KAĞIT 6'LI", "PAKET", 129.90},
    {Kagit, "SOLO", "TUVALET KAĞIDI 32'Lİ", "PAKET", 369.90},
    {Kagit, "SOLO", "HAVLU KAĞIT 8'Lİ", "PAKET", 179.90},
    {Kagit, "SLEEPY", "ISLAK MENDİL 90'LI", "PAKET", 39.90},

    // Kişisel bakım ve bebek
    {Bakim, "ELİDOR", "ŞAMPUAN 500 ML", "ADET", 149.90},
    {Bakim, "ELİDOR", "SAÇ KREMİ 350 ML", "ADET", 134.90},
    {Bakim, "CLEAR", "ŞAMPUAN 485 ML", "ADET", 189.90},
    {Bakim, "HEAD & SHOULDERS", "ŞAMPUAN 400 ML", "ADET", 199.90},
    {Bakim, "PANTENE", "3Ü1 ARADA ŞAMPUAN 350 ML", "ADET", 169.90},
    {Bakim, "DALAN", "ZEYTİNYAĞLI SABUN 4'LÜ", "PAKET", 79.90},
    {Bakim, "DALAN", "SIVI SABUN 400 ML", "ADET", 64.90},
    {Bakim, "DURU", "SABUN 4'LÜ", "PAKET", 69.90},
    {Bakim, "DURU", "DUŞ JELİ 500 ML", "ADET", 89.90},
    {Bakim, "FAX", "SIVI SABUN 1,5 LT", "ADET", 89.90},
    {Bakim, "NİVEA", "DUŞ JELİ 500 ML", "ADET", 139.90},
    {Bakim, "NİVEA", "ROLL-ON 50 ML", "ADET", 119.90},
    {Bakim, "NİVEA", "KREM 100 ML", "ADET", 149.90, "ALMANYA"},
    {Bakim, "REXONA", "DEODORANT 150 ML", "ADET", 139.90},
    {Bakim, "COLGATE", "DİŞ MACUNU 75 ML", "ADET", 79.90},
    {Bakim, "SENSODYNE", "DİŞ MACUNU 75 ML", "ADET", 179.90, "İNGİLTERE"},
    {Bakim, "İPANA", "DİŞ MACUNU 75 ML", "ADET", 74.90},
    {Bakim, "ORAL-B", "DİŞ FIRÇASI ORTA", "ADET", 59.90},
    {Bakim, "GİLLETTE", "BLUE II TIRAŞ BIÇAĞI 5'Lİ", "PAKET", 109.90, "POLONYA"},
    {Bakim, "ARKO", "TIRAŞ KÖPÜĞÜ 200 ML", "ADET", 89.90},
    {Bakim, "ARKO", "NEM KREM 60 ML", "ADET", 59.90},
    {Bakim, "HOBBY", "SAÇ JÖLESİ 150 ML", "ADET", 49.90},
    {Bakim, "KOLESTONKİT", "SAÇ BOYASI 7/0", "ADET", 149.90},
    {Bakim, "ORKİD", "ULTRA HİJYENİK PED 10'LU", "PAKET", 84.90},
    {Bakim, "PRİMA", "BEBEK BEZİ 4 NUMARA 50'Lİ", "PAKET", 549.90},
    {Bakim, "MOLFİX", "BEBEK BEZİ 4 NUMARA 40'LI", "PAKET", 449.90},
    {Bakim, "JOHNSON'S", "BEBEK ŞAMPUANI 500 ML", "ADET", 149.90},
    {Bakim, "EYÜP SABRİ TUNCER", "LİMON KOLONYASI 400 ML", "ADET", 189.90},
    {Bakim, "PEREJA", "LİMON KOLONYASI 400 ML", "ADET", 119.90},
    {Bakim, "HANSAPLAST", "YARA BANDI 10'LU", "PAKET", 49.90},
    {Bakim, "", "PAMUK 100 GR", "ADET", 34.90},

    // Gazete ve dergi (KDV'den istisna)
    {Gazete, "HÜRRİYET", "GAZETESİ", "ADET", 20.00},
    {Gazete, "SABAH", "GAZETESİ", "ADET", 15.00},
    {Gazete, "SÖZCÜ", "GAZETESİ", "ADET", 20.00},
    {Gazete, "FANATİK", "GAZETESİ", "ADET", 15.00},
};
// clang-format on

// A product weighed or counted at a scale. Its barcode is made as the product
// card makes one: prefix, five-digit PLU number, "000000"; the PLU numbers of
// each prefix run from 1 in the order of this list.
struct TeraziKalemi
{
    // Besides naming the counter, it starts the barcode and keys the PLU counter, so each prefix
    // numbers its own items from 1.
    const char* onek; // "27" deli counter, "28" greengrocer, "29" counted goods
    // Used only for the mark-up and stock ranges. VAT comes from kdv below, not from the group.
    Grup grup;
    const char* ad;
    const char* birim;
    double satis;
    // VAT rate of this item, used instead of the group's. For example, the nuts in Atistirmalik
    // are 10 while the deli cheeses are 1.
    int kdv;
    // Copied unchanged to DemoProduct::veriAlma. It is set only on the KAVRULMUŞ LEBLEBİ and
    // DOMATES rows.
    bool veriAlma = false;
    // Country of origin, as in Kalem; null means domestic. No row in teraziUrunleri sets it.
    const char* mensei = nullptr;
};

// clang-format off
const TeraziKalemi teraziUrunleri[] = {
    {"27", Sarkuteri, "EZİNE BEYAZ PEYNİR", "KG", 489.90, 1},
    {"27", Sarkuteri, "TAM YAĞLI KAŞAR PEYNİRİ", "KG", 599.90, 1},
    {"27", Sarkuteri, "ERZİNCAN TULUM PEYNİRİ", "KG", 649.90, 1},
    {"27", Sarkuteri, "ÇEÇİL PEYNİRİ", "KG", 459.90, 1},
    {"27", Sarkuteri, "GEMLİK SİYAH ZEYTİN", "KG", 329.90, 1},
    {"27", Sarkuteri, "ÇİZİK YEŞİL ZEYTİN", "KG", 249.90, 1},
    {"27", Sarkuteri, "DANA KIYMA", "KG", 849.90, 1},
    {"27", Sarkuteri, "DANA KUŞBAŞI", "KG", 949.90, 1},
    {"27", Sarkuteri, "TAVUK GÖĞÜS", "KG", 229.90, 1},
    {"27", Atistirmalik, "İÇ FINDIK", "KG", 999.90, 10},
    {"27", Atistirmalik, "ANTEP FISTIĞI", "KG", 1399.90, 10},
    {"27", Atistirmalik, "KAVRULMUŞ LEBLEBİ", "KG", 279.90, 10, true},
    {"28", Manav, "DOMATES", "KG", 49.90, 1, true},
    {"28", Manav, "SALATALIK", "KG", 44.90, 1},
    {"28", Manav, "PATATES", "KG", 29.90, 1},
    {"28", Manav, "KURU SOĞAN", "KG", 24.90, 1},
    {"28", Manav, "SİVRİ BİBER", "KG", 79.90, 1},
    {"28", Manav, "MUZ", "KG", 89.90, 1},
    {"28", Manav, "AMASYA ELMA", "KG", 49.90, 1},
    {"28", Manav, "PORTAKAL", "KG", 39.90, 1},
    {"28", Manav, "LİMON", "KG", 49.90, 1},
    {"28", Manav, "MANDALİNA", "KG", 44.90, 1},
    {"29", Sut, "KÖY YUMURTASI", "ADET", 9.90, 1},
    {"29", Ekmek, "AÇMA", "ADET", 17.50, 1},
};
// clang-format on

// A current account; the fields follow DemoAccount.
struct Cari
{
    // Account code. In the table, customers start with C and suppliers with T, and tedarikci is
    // set exactly on the T rows.
    const char* kod;
    const char* adi;
    const char* adres1;
    const char* il;
    const char* ilce;
    // Landline number, left empty for several customers. Empty strings stand for every missing
    // text value in the table.
    const char* telefon;
    // The vergi fields are filled only for C0009 and the four T rows; they are empty for the other
    // customers.
    const char* vergiDairesi;
    const char* vergiNo;
    // Copied as is. C0003, C0006 and every supplier have 0.
    double riskLimiti;
    // Set only for C0005.
    bool karaListe;
    // Becomes DemoAccount::supplier.
    bool tedarikci;
    // Second address line, filled only for C0009.
    const char* adres2;
    // Mobile number, empty only for T0002 and T0003.
    const char* cepTel;
};

// Addresses and phone numbers are made up; the places are real.
// clang-format off
const Cari cariler[] = {
    {"C0001", "AHMET YILMAZ", "CAFERAĞA MAH. MODA CAD. NO:42 D:5", "İSTANBUL", "KADIKÖY",
     "0216 345 12 78", "", "", 5000, false, false, "", "0532 412 34 56"},
    {"C0002", "AYŞE KAYA", "FENERBAHÇE MAH. FENER KALAMIŞ CAD. NO:17 D:2", "İSTANBUL", "KADIKÖY",
     "0216 330 45 91", "", "", 3000, false, false, "", "0542 318 77 20"},
    {"C0003", "MEHMET DEMİR", "ALTUNİZADE MAH. KISIKLI CAD. NO:8 D:11", "İSTANBUL", "ÜSKÜDAR",
     "0216 474 20 63", "", "", 0, false, false, "", "0533 604 15 92"},
    {"C0004", "FATMA ÇELİK", "KUZGUNCUK MAH. İCADİYE CAD. NO:23", "İSTANBUL", "ÜSKÜDAR",
     "", "", "", 2500, false, false, "", "0505 271 48 33"},
    {"C0005", "MUSTAFA ŞAHİN", "BARBAROS MAH. ATATÜRK CAD. NO:61 D:14", "İSTANBUL", "ATAŞEHİR",
     "0216 455 86 04", "", "", 1000, true, false, "", "0535 902 61 47"},
    {"C0006", "EMİNE YILDIZ", "BAĞLARBAŞI MAH. CUMHURİYET CAD. NO:110 D:7", "İSTANBUL", "MALTEPE",
     "", "", "", 0, false, false, "", "0544 713 09 58"},
    {"C0007", "HÜSEYİN ÖZTÜRK", "ATAKENT MAH. ALEMDAĞ CAD. NO:35 D:3", "İSTANBUL", "ÜMRANİYE",
     "0216 611 73 25", "", "", 4000, false, false, "", "0532 845 26 10"},
    {"C0008", "ZEYNEP AYDIN", "OSMANAĞA MAH. SÖĞÜTLÜÇEŞME CAD. NO:52 D:9", "İSTANBUL", "KADIKÖY",
     "", "", "", 1500, false, false, "", "0553 184 92 66"},
    {"C0009", "ARSLAN İNŞAAT TAAHHÜT LTD. ŞTİ.", "KOŞUYOLU MAH. KATİP SALİH SOK. NO:4", "İSTANBUL",
     "KADIKÖY", "0216 327 58 40", "KOZYATAĞI", "0841256379", 15000, false, false, "KAT:2",
     "0530 662 17 84"},
    {"C0010", "ELİF KOÇ", "İCADİYE MAH. BAĞLARBAŞI CAD. NO:76 D:4", "İSTANBUL", "ÜSKÜDAR",
     "", "", "", 2000, false, false, "", "0545 390 63 71"},
    {"T0001", "KARADENİZ GIDA TOPTAN TİC. LTD. ŞTİ.", "KIRAÇ MAH. HADIMKÖY YOLU CAD. NO:118",
     "İSTANBUL", "ESENYURT", "0212 886 40 12", "ESENYURT", "5120348761", 0, false, true, "",
     "0532 211 40 12"},
    {"T0002", "EGE TEMİZLİK ÜRÜNLERİ DAĞITIM A.Ş.", "KAZIMDİRİK MAH. 372. SOK. NO:9", "İZMİR",
     "BORNOVA", "0232 343 17 55", "BORNOVA", "3270915842", 0, false, true, "", ""},
    {"T0003", "ANADOLU SÜT ÜRÜNLERİ TOPTAN TİC. LTD. ŞTİ.", "İVEDİK OSB MAH. 1354. CAD. NO:27",
     "ANKARA", "YENİMAHALLE", "0312 395 62 08", "OSTİM", "0690472318", 0, false, true, "", ""},
    {"T0004", "BEREKET HAL KOMİSYONCULUK", "BAYRAMPAŞA HALİ D BLOK NO:14", "İSTANBUL",
     "BAYRAMPAŞA", "0212 567 30 91", "BAYRAMPAŞA", "1580634927", 0, false, true, "",
     "0536 480 22 19"},
};
// clang-format on

QString tr(const char* text)
{
    // Decodes the tables' UTF-8 literals, such as "SÜTAŞ", into QString. Despite its name it
    // translates nothing; it only converts bytes. An empty literal gives an empty string.
    return QString::fromUtf8(text);
}

// EAN-13 check digit of twelve digits: weights 1, 3, 1, 3, … from the left.
QChar ean13KontrolHanesi(const QString& onIkiHane)
{
    // Reads exactly the first twelve characters, which must be digits. Callers pass the
    // twelve-digit body of a shelf barcode.
    int toplam = 0;
    for (int i = 0; i < 12; ++i)
        toplam += onIkiHane.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // Worked example for the first shelf row: 869100053000 weighs to 8+18+9+3+0+0+0+15+3+0+0+0 =
    // 56, and (10 - 6) % 10 gives 4, so the barcode is 8691000530004. The outer % 10 turns a sum
    // ending in 0 into check digit 0 instead of 10.
    return QChar(u'0' + (10 - toplam % 10) % 10);
}

// Purchase price from the sale price and a mark-up that varies within the
// group's range, so that the margins in the profit reports are not all alike.
double alisFiyati(double satis, const GrupBilgi& g, int sira)
{
    // The remainder of sira * 7 modulo the range width steps through the range, so neighbouring
    // rows get different mark-ups. For Ekmek (15 to 25, width 11): sira 0 gives 15, sira 1 gives
    // 15 + 7 = 22, and sira 2 gives 15 + 14 % 11 = 18.
    const int marj = g.marjAlt + (sira * 7) % (g.marjUst - g.marjAlt + 1);
    // The sale price divided by 1 plus the mark-up. For 17.50 at 15 % this is 17.50 / 1.15 ≈
    // 15.217, which passes through Money::kurusOf and is turned back into a double.
    return Money::kurusOf(satis / (1.0 + marj / 100.0)).toDouble();
}

// Starting stock inside the group's range, with both ends reachable. The position sira, not the
// brand, decides where in the range a row falls.
double baslangicStogu(const GrupBilgi& g, int sira)
{
    // For Ekmek (10 to 40, width 31): sira 0 gives 10, and sira 1 gives 10 + 37 % 31 = 16. The
    // result is always a whole number.
    return g.stokAlt + (sira * 37) % (g.stokUst - g.stokAlt + 1);
}

// Country of origin text. A null pointer means a domestic product and gives TÜRKİYE.
QString uretimYeri(const char* mensei)
{
    return mensei ? tr(mensei) : tr("TÜRKİYE");
}

// Builds every demo product: shelf rows first, then scale rows, each in table order. A row's
// position and its brand's order of first appearance decide its barcode, purchase price and stock.
// Inserting or reordering rows therefore changes these values for later rows, and a new brand
// placed early shifts the firm numbers of later brands.
QVector<DemoProduct> urunleriOlustur()
{
    QVector<DemoProduct> urunler;
    // Exact final size: one product for each row of the two tables.
    urunler.reserve(std::size(rafUrunleri) + std::size(teraziUrunleri));

    // Shelf goods carry manufacturer codes: 869, a four-digit firm number per
    // brand and a five-digit item number that is distinct within the brand.
    QHash<QString, int> firmaNo;
    // Counts the items seen so far per brand. A brand's count runs on across groups and across
    // gaps: TORKU's milk, sugar and snacks share one sequence, and BAĞDAT's DEFNE YAPRAĞI, listed
    // after ARİFOĞLU, still gets count 9.
    QHash<QString, int> markaSayaci;
    // Running position over both tables. It is not reset between the loops, so scale items
    // continue the sequence that varies mark-up and stock.
    int sira = 0;
    for (const Kalem& k : rafUrunleri) {
        const QString marka = tr(k.marka);
        // A brand seen for the first time gets the next firm number. The empty brand of the first
        // row gets 1000.
        if (!firmaNo.contains(marka)) {
            // The number of brands already numbered; 0 for the first brand.
            const int n = int(firmaNo.size());
            // Always four digits, from 1000 to 9999. 2371 shares no factor with 9000, so the first
            // 9000 brands get distinct numbers. The second brand, UNO, gets 1000 + 2371 = 3371.
            firmaNo.insert(marka, 1000 + (n * 2371) % 9000);
        }
        // value() gives 0 for a brand not counted yet, so a brand's first product has count 0.
        const int urunSayisi = markaSayaci.value(marka);
        markaSayaci.insert(marka, urunSayisi + 1);
        // Twelve digits: 869, the firm number and a five-digit item number. 7919 shares no factor
        // with 100000, so one brand's items stay distinct up to 100000 items, and different brands
        // cannot collide because their firm digits differ. First row: 1000 * 53 % 100000 = 53000,
        // giving 869100053000. UNO's first item gives 3371 * 53 % 100000 = 78663.
        const QString onIki =
            QStringLiteral("869%1%2")
                .arg(firmaNo.value(marka), 4, 10, QLatin1Char('0'))
                .arg((urunSayisi * 7919 + firmaNo.value(marka) * 53) % 100000, 5, 10, QLatin1Char('0'));

        // Group settings looked up by enum index; see Grup for the order rule.
        const GrupBilgi& g = grupBilgi[k.grup];
        DemoProduct p;
        // Thirteen characters: the twelve-digit body followed by its computed check digit.
        p.barkod = onIki + ean13KontrolHanesi(onIki);
        // Till name made of brand, a blank and the rest; for example, COCA-COLA and 1 LT give
        // COCA-COLA 1 LT. An empty brand leaves only the rest, with no leading blank.
        p.stokAdi = marka.isEmpty() ? tr(k.ad) : marka + QLatin1Char(' ') + tr(k.ad);
        p.birim = tr(k.birim);
        // The sale price is copied exactly; only the purchase price is derived.
        p.satisFiyati = k.satis;
        // Uses the running sira, not the brand count, so mark-ups vary along the whole list.
        p.alisFiyati = alisFiyati(k.satis, g, sira);
        p.kdv = g.kdv;
        p.mevcut = baslangicStogu(g, sira);
        // Domestic exactly when the row gives no country; uretimYeri then writes TÜRKİYE.
        p.yerli = k.mensei == nullptr;
        p.uretimYeri = uretimYeri(k.mensei);
        urunler.append(p);
        ++sira;
    }

    // The last PLU given for each barcode prefix. Each prefix numbers from 1 on its own, so 27
    // runs from 1 to 12, 28 from 1 to 10 and 29 from 1 to 2.
    QHash<QString, int> sonPlu;
    for (const TeraziKalemi& t : teraziUrunleri) {
        const QString onek = tr(t.onek);
        // value() gives 0 for a prefix not seen yet, so the first item of each prefix gets PLU 1.
        const int plu = sonPlu.value(onek) + 1;
        sonPlu.insert(onek, plu);

        const GrupBilgi& g = grupBilgi[t.grup];
        DemoProduct p;
        // The prefix, the PLU padded to five digits and six zeros: 13 characters. DOMATES, the
        // first 28 row, becomes 2800001000000. Its first seven characters, prefix and PLU, are
        // what BarcodeLine hands over as key for an InStoreCode entry.
        p.barkod = onek + QStringLiteral("%1").arg(plu, 5, 10, QLatin1Char('0')) + QStringLiteral("000000");
        // Scale items have no brand, so the name is used as is.
        p.stokAdi = tr(t.ad);
        p.birim = tr(t.birim);
        p.satisFiyati = t.satis;
        p.alisFiyati = alisFiyati(t.satis, g, sira);
        // VAT comes from the row, not from the group. In the following stock formula, a KG item
        // adds (sira * 131) % 1000 thousandths to its whole kilograms; for example, sira 10 adds
        // 1310 % 1000 / 1000 = 0.310. Counted items instead get ten times the group stock.
        p.kdv = t.kdv;
        // Weighed goods start with a stock in kilograms and grams.
        p.mevcut = p.birim == QLatin1String("KG") ? baslangicStogu(g, sira) + ((sira * 131) % 1000) / 1000.0
                                                  : baslangicStogu(g, sira) * 10;
        // The PLU within its prefix, the same number that appears in the barcode. The shelf loop
        // never sets this field.
        p.teraziPlu = plu;
        // Copied from the row unchanged.
        p.veriAlma = t.veriAlma;
        p.yerli = t.mensei == nullptr;
        p.uretimYeri = uretimYeri(t.mensei);
        urunler.append(p);
        ++sira;
    }
    return urunler;
}

} // namespace

namespace DemoData {

// Products for the demo database. They are built on the first call and kept in a function-local
// static, which C++ initialises once, even when first calls run at the same time.
QVector<DemoProduct> products()
{
    static const QVector<DemoProduct> urunler = urunleriOlustur();
    // Returns a QVector copy. QVector is implicitly shared, so the copy shares the stored data
    // until someone changes it; the copy then detaches and the static list stays as it was.
    return urunler;
}

// Accounts in table order, converted afresh on each call; unlike products(), nothing is cached.
QVector<DemoAccount> accounts()
{
    QVector<DemoAccount> hesaplar;
    hesaplar.reserve(std::size(cariler));
    for (const Cari& c : cariler) {
        DemoAccount a;
        a.kod = tr(c.kod);
        a.adi = tr(c.adi);
        a.adres1 = tr(c.adres1);
        a.il = tr(c.il);
        a.ilce = tr(c.ilce);
        a.telefon = tr(c.telefon);
        a.vergiDairesi = tr(c.vergiDairesi);
        a.vergiNo = tr(c.vergiNo);
        a.riskLimiti = c.riskLimiti;
        a.karaListe = c.karaListe;
        // tedarikci goes to the supplier field; it is true only for the T rows.
        a.supplier = c.tedarikci;
        a.adres2 = tr(c.adres2);
        a.cepTel = tr(c.cepTel);
        hesaplar.append(a);
    }
    return hesaplar;
}

} // namespace DemoData
