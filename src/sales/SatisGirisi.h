#pragma once

#include "core/PriceMode.h"
#include "core/SaleBasket.h"
#include "data/FbConnection.h"

#include <QString>
#include <optional>

class TDM;

// The database look-ups behind the sales window's barcode line and its
// price-mode switch: products by barcode or by the key of an in-store code,
// customers by code or by the end of it, and the prices of the basket's
// products read again. Every value reaches the statement as a parameter.
class SatisGirisi
{
public:
    struct Cari
    {
        qint64 id = 0;
        QString kod;
        QString adi;
    };

    explicit SatisGirisi(TDM& dm) : m_dm(dm) {}

    // The first product whose BARKOD is the code (blanks around it trimmed).
    std::optional<SaleBasket::Product> urunBul(const QString& barkod);
    // The whole STOK row of the product the last urunBul() found (every
    // column, as "SELECT * FROM STOK" gives them); empty after a miss.
    const db::ResultSet& sonUrun() const { return m_sonUrun; }
    // The first product whose barcode begins with the seven-character key of
    // a weighed or counted code; the value tells whether that product's
    // weight is read from the scale (VERI_ALMA = "E").
    std::optional<bool> anahtarBul(const QString& anahtar);
    // The first customer whose CARI_KODU is `kod`.
    std::optional<Cari> cariBul(const QString& kod);
    // The first customer whose CARI_KODU matches `desen` with LIKE ("%" and the
    // end of the code).
    std::optional<Cari> cariBulBenzer(const QString& desen);
    // Every line's FIYAT from its product's sale or purchase price, as the
    // products table holds it now. A line whose product is gone keeps its
    // price. ALIS_FIYAT of the lines stays as it was.
    void fiyatlariYukle(SaleBasket& sepet, PriceMode mod);

private:
    std::optional<Cari> cariSorgu(const QString& sql, const QString& deger);

    TDM& m_dm;
    db::ResultSet m_sonUrun;
};
