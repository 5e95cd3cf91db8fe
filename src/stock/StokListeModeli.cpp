/*
 * Sets up the model behind the product list: tanim() names the STOK table, the fields read and
 * STOK_ID as key, and the constructor sets the page size, nine grid columns in Kolon order with
 * captions from basliklar(), and a writer that stores an edited price through fiyatYaz. ara keeps
 * a search and opens its condition and order, yenile reads again and finds a product's row, and
 * setKurus changes how many decimals the price cells show.
 */
#include "stock/StokListeModeli.h"

#include "core/TurkishNumber.h"
#include "data/FbConnection.h"
#include "data/RowWriter.h"

namespace {

SayfaliModel::Tanim tanim()
{
    SayfaliModel::Tanim t;
    t.tablo = QStringLiteral("STOK");
    t.alanlar = QStringList{
        QStringLiteral("STOK_ID"),  QStringLiteral("BARKOD"),       QStringLiteral("STOK_ADI"),
        QStringLiteral("BIRIM"),    QStringLiteral("ALIS_FIYATI"),  QStringLiteral("SATIS_FIYATI"),
        QStringLiteral("MEVCUT"),   QStringLiteral("KDV"),          QStringLiteral("TERAZI_PLU"),
        QStringLiteral("YERLI"),    QStringLiteral("BIRIM_FIYATI"), QStringLiteral("URETIM_YERI"),
        QStringLiteral("VERI_ALMA")};
    t.anahtar = QStringLiteral("STOK_ID");
    return t;
}

// An edited price, that column only: what another till changed in the
// meantime (stock, the other price) stays as it is. Gives the price stored.
QVariant fiyatYaz(db::Connection& conn, const QVariant& stokId, const QString& kolon, const QVariant& okunan,
                  const QVariant& deger)
{
    bool ok = false;
    const double fiyat = deger.toDouble(&ok);
    // A value that does not read as a number gives an empty QVariant and nothing is written.
    if (!ok) return {};
    // Only the edited price is written, and only when it changed: what
    // another till changed in the meantime (stock, the other price) stays
    // as it is.
    db::RowWriter(conn, QStringLiteral("STOK"), QStringLiteral("STOK_ID"))
        .update(stokId, {{kolon, okunan}}, {{kolon, fiyat}});
    return fiyat;
}

} // namespace

StokListeModeli::StokListeModeli(db::Connection& connection, QObject* parent)
    : SayfaliModel(connection, tanim(), parent)
{
    setSayfaBoyu(kSayfa);
    const QStringList b = basliklar();
    // The price cells format with m_kurus at display time, so setKurus changes them without new
    // columns; these two are the only columns marked editable.
    const auto fiyat = [this](const QString& alan, const QString& baslik) {
        Sutun s{alan, baslik,
                [this](const QVariant& v) { return TurkishNumber::price(v.toDouble(), m_kurus); },
                Qt::AlignRight | Qt::AlignVCenter};
        s.duzenlenir = true;
        return s;
    };
    const auto sag = [](const QString& alan, const QString& baslik) {
        return Sutun{alan, baslik, {}, Qt::AlignRight | Qt::AlignVCenter};
    };
    Sutun ad = Sutun::metin(QStringLiteral("STOK_ADI"), b[StokAdi]);
    ad.ipucu = true; // the whole name, when the column shows it cut
    // The order must follow the Kolon enum: captions are taken from basliklar() by enum index, and
    // the window sets widths and editors by the same indices.
    setSutunlar({Sutun::metin(QStringLiteral("BARKOD"), b[Barkod]), ad,
                 Sutun::metin(QStringLiteral("BIRIM"), b[Birim]),
                 fiyat(QStringLiteral("ALIS_FIYATI"), b[AlisFiyati]),
                 fiyat(QStringLiteral("SATIS_FIYATI"), b[SatisFiyati]),
                 Sutun::miktar(QStringLiteral("MEVCUT"), b[Mevcut]), sag(QStringLiteral("KDV"), b[Kdv]),
                 sag(QStringLiteral("TERAZI_PLU"), b[Plu]), Sutun::metin(QStringLiteral("YERLI"), b[Yerli])});
    setYazici([conn = &connection](const QVariant& stokId, const QString& kolon, const QVariant& okunan,
                                   const QVariant& deger) { return fiyatYaz(*conn, stokId, kolon, okunan, deger); });
}

QStringList StokListeModeli::basliklar()
{
    return {QStringLiteral("BARKOD"),      QStringLiteral("ÜRÜN ADI"),     QStringLiteral("BİRİM"),
            QStringLiteral("ALIŞ FİYATI"), QStringLiteral("SATIŞ FİYATI"), QStringLiteral("STOK MİKTARI"),
            QStringLiteral("KDV"),         QStringLiteral("PLU"),          QStringLiteral("YERLİ")};
}

void StokListeModeli::ara(const StokArama& arama)
{
    m_arama = arama;
    setSira(arama.sira, arama.siralama);
    ac(arama.kosul, arama.params, false);
}

int StokListeModeli::yenile(qint64 stokId)
{
    SayfaliModel::yenile();
    // With no key the list is read again and -1 is returned without looking for a row.
    return stokId < 0 ? -1 : satiraGit(stokId);
}

qint64 StokListeModeli::stokId(int row) const
{
    const QVariant v = deger(row, QStringLiteral("STOK_ID"));
    // A NULL key gives -1, the same value callers use for "no product".
    return v.isNull() ? -1 : v.toLongLong();
}

void StokListeModeli::setKurus(int kurus)
{
    // Clamped to 0..7, so 9 becomes 7. Only columns AlisFiyati to SatisFiyati (3 and 4) of the
    // rows held are reported changed, which makes the view draw the prices again with the new
    // decimals.
    m_kurus = std::clamp(kurus, 0, 7);
    if (rowCount() > 0) emit dataChanged(index(0, AlisFiyati), index(rowCount() - 1, SatisFiyati));
}
