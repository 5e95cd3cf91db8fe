#include "CiroRaporu.h"

#include "RaporBicimi.h"
#include "SayfaliModel.h"

namespace {

const QString kMaliyet = QStringLiteral("MALIYET");
const QString kSatisTutar = QStringLiteral("SATIS_TUTAR");
const QString kKar = QStringLiteral("KAR");

// The stored fields read, in this order.
enum Alan { HareketId, Tarih, Barkod, StokAdi, Miktar, AlFiyat, SatFiyat, AlanSayisi };

} // namespace

CiroRaporu::Hesap CiroRaporu::hesapla(const QVariant& miktar, const QVariant& alFiyat,
                                      const QVariant& satFiyat)
{
    const double m = miktar.isNull() ? 0 : miktar.toDouble();
    const double a = alFiyat.isNull() ? 0 : alFiyat.toDouble();
    const double s = satFiyat.isNull() ? 0 : satFiyat.toDouble();
    Hesap h;
    h.maliyet = m * a;
    h.satisTutar = m * s;
    h.kar = h.satisTutar - h.maliyet;
    return h;
}

SayfaliModel* CiroRaporu::model(db::Connection& connection, int kurus, QObject* parent)
{
    auto* m = new SayfaliModel(
        connection, QStringLiteral("STOK_HAREKET"), QStringLiteral("TARIH"), QStringLiteral("HAREKET_ID"),
        {QStringLiteral("HAREKET_ID"), QStringLiteral("TARIH"), QStringLiteral("BARKOD"),
         QStringLiteral("STOK_ADI"), QStringLiteral("MIKTAR"), QStringLiteral("AL_FIYAT"),
         QStringLiteral("SAT_FIYAT")},
        parent);
    m->setHesap({kMaliyet, kSatisTutar, kKar}, [](QVector<QVariant>& r) {
        const Hesap h = hesapla(r[Miktar], r[AlFiyat], r[SatFiyat]);
        r[AlanSayisi] = h.maliyet;
        r[AlanSayisi + 1] = h.satisTutar;
        r[AlanSayisi + 2] = h.kar;
    });
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    const auto fiyat = [kurus](const QVariant& v) { return RaporBicimi::kurusla(v, kurus); };
    m->setSutunlar({
        {QStringLiteral("TARIH"), QStringLiteral("TARİH"), RaporBicimi::tarih},
        {QStringLiteral("BARKOD"), QStringLiteral("BARKODU"), {}},
        {QStringLiteral("STOK_ADI"), QStringLiteral("ÜRÜN ADI"), {}},
        {QStringLiteral("MIKTAR"), QStringLiteral("MİKTAR"), RaporBicimi::miktar3, sag},
        {kMaliyet, QStringLiteral("MALİYET"), fiyat, sag},
        {kSatisTutar, QStringLiteral("SATIŞ"), fiyat, sag},
        {kKar, QStringLiteral("KAR"), RaporBicimi::tutar, sag},
    });
    return m;
}

void CiroRaporu::ac(SayfaliModel& model, const QDate& bas, const QDate& bit)
{
    model.ac(QStringLiteral("HAREKET_TIPI=?"), {QStringLiteral("C")}, bas, bit);
}

CiroRaporu::Toplamlar CiroRaporu::toplamlar(const SayfaliModel& model)
{
    const QVector<QVariant> r =
        model.ozet({QStringLiteral("SUM(COALESCE(MIKTAR, 0) * COALESCE(AL_FIYAT, 0))"),
                    QStringLiteral("SUM(COALESCE(MIKTAR, 0) * COALESCE(SAT_FIYAT, 0))")});
    Toplamlar t;
    t.maliyet = r.value(0).toDouble();
    t.satis = r.value(1).toDouble();
    t.kar = t.satis - t.maliyet;
    return t;
}

QStringList CiroRaporu::basliklar(const SayfaliModel& model)
{
    QStringList r;
    for (const auto& s : model.sutunlar())
        r << s.baslik;
    return r;
}

QList<QVariantList> CiroRaporu::satirlar(SayfaliModel& model, const Toplamlar& t)
{
    model.hepsiniOku();
    QList<QVariantList> r;
    r.reserve(model.satirSayisi() + 1);
    for (int i = 0; i < model.satirSayisi(); ++i) {
        r << QVariantList{RaporBicimi::tarih(model.deger(i, QStringLiteral("TARIH"))),
                          model.deger(i, QStringLiteral("BARKOD")).toString(),
                          model.deger(i, QStringLiteral("STOK_ADI")).toString(),
                          model.deger(i, QStringLiteral("MIKTAR")).toDouble(),
                          model.deger(i, kMaliyet).toDouble(),
                          model.deger(i, kSatisTutar).toDouble(),
                          model.deger(i, kKar).toDouble()};
    }
    r << QVariantList{QString(), QString(), QString(), QVariant(), t.maliyet, t.satis, t.kar};
    return r;
}
