#include "SatisGirisi.h"

#include "data/DmUnit.h"

namespace {

// Each product look-up gives at most one row and runs as one round trip
// (Query::lookup): the statement stays prepared, no cursor is opened and no
// transaction started for it. A code that an older database holds on several
// cards gives the card made first, as the import and the cards take it
// ("+0" keeps the barcode index as the way in: the few rows it finds are
// sorted, the key's index is not walked).
const QString kUrunBarkod = QStringLiteral("SELECT FIRST 1 * FROM STOK WHERE BARKOD=? ORDER BY STOK_ID+0");
// STARTING WITH lets the barcode index find the candidates; the SUBSTRING
// comparison keeps the meaning exact for keys shorter than seven characters.
const QString kUrunAnahtar =
    QStringLiteral("SELECT FIRST 1 * FROM STOK WHERE BARKOD STARTING WITH ? AND SUBSTRING(BARKOD FROM 1 FOR "
                   "7)=? ORDER BY STOK_ID+0");
const QString kUrunId = QStringLiteral("SELECT FIRST 1 * FROM STOK WHERE STOK_ID=?");
const QString kCariKod = QStringLiteral("SELECT * FROM CARI WHERE CARI_KODU=? ORDER BY CARI_ID+0");
const QString kCariBenzer = QStringLiteral("SELECT * FROM CARI WHERE CARI_KODU LIKE ? ORDER BY CARI_ID+0");

// The widths of STOK.BARKOD and CARI.CARI_KODU. A longer text (a GS1 scan, a
// long typed code) cannot match any row; the server would refuse it as a
// parameter ("string right truncation") instead of finding nothing.
constexpr qsizetype kBarkodGenisligi = 20;
constexpr qsizetype kCariKoduGenisligi = 30;

} // namespace

std::optional<SaleBasket::Product> SatisGirisi::urunBul(const QString& barkod)
{
    m_sonUrun = {};
    const QString b = barkod.trimmed();
    if (b.size() > kBarkodGenisligi) return std::nullopt;
    Query& q = m_dm.StokQR;
    q.lookup(kUrunBarkod, {b});
    if (!q.found()) {
        q.close();
        return std::nullopt;
    }
    SaleBasket::Product p;
    p.STOK_ID = static_cast<qint32>(q.asInteger(QStringLiteral("STOK_ID")));
    p.BARKOD = q.asString(QStringLiteral("BARKOD"));
    p.STOK_ADI = q.asString(QStringLiteral("STOK_ADI"));
    p.SATIS_FIYATI = q.asFloat(QStringLiteral("SATIS_FIYATI"));
    p.ALIS_FIYATI = q.asFloat(QStringLiteral("ALIS_FIYATI"));
    p.KDV = static_cast<qint32>(q.asInteger(QStringLiteral("KDV")));
    m_sonUrun = q.result();
    q.close();
    return p;
}

std::optional<bool> SatisGirisi::anahtarBul(const QString& anahtar)
{
    const QString k = anahtar.trimmed();
    if (k.size() > kBarkodGenisligi) return std::nullopt;
    Query& q = m_dm.StokQR;
    q.lookup(kUrunAnahtar, {k, k});
    if (!q.found()) {
        q.close();
        return std::nullopt;
    }
    const bool teraziden = q.asString(QStringLiteral("VERI_ALMA")) == QLatin1String("E");
    q.close();
    return teraziden;
}

std::optional<SatisGirisi::Cari> SatisGirisi::cariSorgu(const QString& sql, const QString& deger)
{
    // A LIKE pattern is "%" and the end of a code: one more than the width.
    if (deger.size() > kCariKoduGenisligi + (sql == kCariBenzer ? 1 : 0)) return std::nullopt;
    DataSet* t = m_dm.CariTB;
    t->close();
    t->reopen(sql, {deger});
    std::optional<Cari> c;
    if (t->recordCount() > 0) {
        t->first();
        c = Cari{t->field(QStringLiteral("CARI_ID")).toLongLong(), t->fieldText(QStringLiteral("CARI_KODU")),
                 t->fieldText(QStringLiteral("CARI_ADI"))};
    }
    t->close();
    return c;
}

std::optional<SatisGirisi::Cari> SatisGirisi::cariBul(const QString& kod)
{
    return cariSorgu(kCariKod, kod);
}

std::optional<SatisGirisi::Cari> SatisGirisi::cariBulBenzer(const QString& desen)
{
    return cariSorgu(kCariBenzer, desen);
}

void SatisGirisi::fiyatlariYukle(SaleBasket& sepet, PriceMode mod)
{
    const QString kolon =
        mod == PriceMode::Alis ? QStringLiteral("ALIS_FIYATI") : QStringLiteral("SATIS_FIYATI");
    Query& q = m_dm.StokQR;
    for (int row = 0; row < sepet.count(); ++row) {
        q.lookup(kUrunId, {sepet.line(row).STOK_ID});
        if (q.found()) sepet.setPrice(row, q.asFloat(kolon));
        q.close();
    }
}
