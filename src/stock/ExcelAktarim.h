#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class SheetData;
class TDM;

// The product and stock-count import from a sheet (the logic behind
// TExcelForm): each row in the chosen range creates the product when no
// product has its barcode, or updates the chosen fields of the existing one,
// and brings the stock to the sheet's figure (or adds the figure) by count
// movements. Stock itself is never written: the database keeps it from the
// movements, so a sale a till makes meanwhile is never overwritten.
//
// A row that cannot be imported (a price that is not a number, a VAT rate
// with a fraction, a name too long for the database ...) is skipped and
// listed with its row, column and reason; the rows around it are imported.
// A shop loading thousands of products fixes the listed rows and imports
// them again, instead of finding the import stopped half way.
class ExcelAktarim
{
public:
    enum class MiktarKurali { Esitle, Ekle }; // "Listedekine eşitle", "Listedekini ekle"

    // Column indexes (A = 0 ... O = 14), -1 for a column the sheet does not have.
    struct Ayar
    {
        int barkod = -1;
        int stokAdi = -1;
        int alisFiyati = -1;
        int satisFiyati = -1;
        int kdv = -1;
        int birim = -1;
        int miktar = -1;
        int ilkSatir = 1; // the sheet's own row numbers, both ends included
        int sonSatir = 1;
        bool adiGuncelle = false;
        bool alisGuncelle = false;
        bool satisGuncelle = false;
        MiktarKurali miktarKurali = MiktarKurali::Esitle;
    };

    struct Hata
    {
        int satir = 0; // the sheet's row number
        QString kolon; // the column letter, empty when the row as a whole failed
        QString neden; // in Turkish
    };

    struct Sonuc
    {
        int okunan = 0;    // rows in the range
        int bosBarkod = 0; // skipped: no barcode
        int yeniUrun = 0;
        int guncellenen = 0; // existing products found (updated or only counted)
        int hareket = 0;     // count movements written
        QList<Hata> hatalar;
    };

    // A count movement: direction "G" (in) or "C" (out) and quantity.
    struct Hareket
    {
        QString tip;
        double miktar = 0;
        bool operator==(const Hareket& o) const { return tip == o.tip && miktar == o.miktar; }
    };

    static constexpr const char* Aciklama = "EXCELDEN AKTARILAN MAL SAYIM";

    // The movement that the stock rules give for an existing product with
    // stock `mevcut` and the sheet's figure `sayim`; nothing when none is due.
    static std::optional<Hareket> sayimHareketi(double mevcut, double sayim, MiktarKurali kural);

    explicit ExcelAktarim(TDM& dm) : m_dm(dm) {}

    // Imports the range. `ilerleme` is told after each row how many rows of
    // the range are done.
    Sonuc aktar(const SheetData& sheet, const Ayar& ayar, const std::function<void(int)>& ilerleme = {});

private:
    TDM& m_dm;
};
