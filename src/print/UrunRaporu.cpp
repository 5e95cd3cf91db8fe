/*
 * Fills the product report templates in one of two ways. The first streams STOK rows through
 * RaporAkisi into the preview. When the stream cannot be prepared, the second loads all of STOK
 * into StokTB, sorts it in memory and renders it whole. Both ways give each row the same extra
 * values through degerler and the same TARIH, SAAT and MAGAZA variables.
 */
#include "print/UrunRaporu.h"

#include "core/SettingsFirma.h"
#include "data/DmUnit.h"
#include "print/Rapor.h"
#include "print/RaporCikti.h"
#include "print/RaporOnizleme.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace {

// Closes the shared products data set however the report ends.
struct StokKapat
{
    DataSet* ds;
    // Closes the data set on every return after the reopen, including a template that fails to
    // load or prepare.
    ~StokKapat() { ds->close(); }
};

} // namespace

namespace {

void degerler(RaporVerisi::Satir& s)
{
    // A row with MEVCUT 3, ALIS_FIYATI 10 and SATIS_FIYATI 12.5 gets DEGER 30 and SATIS_DEGER
    // 37.5.
    const double mevcut = s.value(QStringLiteral("MEVCUT")).toDouble();
    s.insert(QStringLiteral("DEGER"), mevcut * s.value(QStringLiteral("ALIS_FIYATI")).toDouble());
    s.insert(QStringLiteral("SATIS_DEGER"), mevcut * s.value(QStringLiteral("SATIS_FIYATI")).toDouble());
}

} // namespace

RaporVerisi UrunRaporu::degiskenler(int kurus)
{
    RaporVerisi v;
    v.setKurus(kurus);
    const QDateTime an = QDateTime::currentDateTime();
    v.setDegisken(QStringLiteral("TARIH"), an.date());
    v.setDegisken(QStringLiteral("SAAT"), an.time());
    v.setDegisken(QStringLiteral("MAGAZA"), FirmaSettings::readAdi());
    return v;
}

RaporAkisi::Kaynak UrunRaporu::kaynak(const db::ConnectParams& baglanti)
{
    RaporAkisi::Kaynak k;
    k.baglanti = baglanti;
    // The database sorts by the column's Turkish collation (Ç after C).
    k.sql = QStringLiteral("SELECT * FROM STOK ORDER BY STOK_ADI, STOK_ID");
    k.veriSeti = QStringLiteral("StokLis");
    // The same function is applied to each streamed row, so both ways give the rows the same extra
    // columns.
    k.satirEki = degerler;
    return k;
}

RaporVerisi UrunRaporu::veri(const DataSet& stok, int kurus)
{
    RaporVerisi v = degiskenler(kurus);
    QList<RaporVerisi::Satir> satirlar = RaporVerisi::satirlar(stok);
    QCollator tr{QLocale(QLocale::Turkish, QLocale::Turkey)};
    tr.setCaseSensitivity(Qt::CaseInsensitive);
    tr.setNumericMode(true);
    // The sort ignores case and reads digit runs as numbers, so "Kalem 2" comes before "Kalem 10";
    // being stable, it keeps data set order for equal names.
    std::stable_sort(satirlar.begin(), satirlar.end(),
                     [&tr](const RaporVerisi::Satir& a, const RaporVerisi::Satir& b) {
                         return tr.compare(a.value(QStringLiteral("STOK_ADI")).toString(),
                                           b.value(QStringLiteral("STOK_ADI")).toString()) < 0;
                     });
    for (RaporVerisi::Satir& s : satirlar)
        degerler(s);
    v.setVeriSeti(QStringLiteral("StokLis"), satirlar);
    return v;
}

void UrunRaporu::goster(QWidget* parent, TDM& dm, const QString& sablon, int kurus)
{
    {
        // The first Rapor and its stream end with this block, before the whole-table way starts;
        // that way runs only when hazirla() fails.
        Rapor rapor;
        if (!rapor.yukle(parent, sablon)) return;
        rapor.veri() = degiskenler(kurus);
        RaporAkisi akis(rapor, kaynak(dm.connection().params()));
        if (akis.hazirla()) {
            RaporOnizleme onizleme(akis, parent);
            onizleme.exec();
            return;
        }
    }
    // This query has no ORDER BY, because veri() sorts the rows itself.
    dm.StokTB->reopen(QStringLiteral("SELECT * FROM STOK"));
    const StokKapat kapat{dm.StokTB};
    Rapor rapor;
    if (!rapor.yukle(parent, sablon)) return;
    rapor.veri() = veri(*dm.StokTB, kurus);
    if (!rapor.hazirla(parent)) return;
    RaporCikti::onizle(parent, rapor);
}
