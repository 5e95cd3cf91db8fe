#include "SatisListesi.h"

#include "RaporBicimi.h"
#include "data/SayfaliModel.h"

namespace {

const QString kUrunAlis = QStringLiteral("ÜRÜN ALIŞ");

struct Tur
{
    QString ad;
    QString aciklama;
};

const QList<Tur>& turListesi()
{
    static const QList<Tur> l = {
        {SatisListesi::hepsi(), QString()},
        {QStringLiteral("Nakit Satışlar"), QStringLiteral("NAKİT SATIŞ")},
        {QStringLiteral("Veresiye Satışlar"), QStringLiteral("VERESİYE SATIŞ")},
        {QStringLiteral("Kredi Kartlı Satışlar"), QStringLiteral("KREDİ KARTLI SATIŞ")},
        {QStringLiteral("Parça Tahsilatlı Sat."), QStringLiteral("PARÇA TAHSİLATLI SATIŞ")},
    };
    return l;
}

} // namespace

QStringList SatisListesi::turler()
{
    QStringList r;
    for (const Tur& t : turListesi())
        r << t.ad;
    return r;
}

QString SatisListesi::aciklama(const QString& tur)
{
    for (const Tur& t : turListesi())
        if (t.ad == tur) return t.aciklama;
    return {};
}

SatisListesi::Filtre SatisListesi::acilis()
{
    return {QStringLiteral("ACIKLAMA<>?"), {kUrunAlis}, {}, {}};
}

SatisListesi::Filtre SatisListesi::filtre(const QString& tur, const QDate& bas, const QDate& bit)
{
    const QString a = aciklama(tur);
    Filtre f = a.isEmpty() ? acilis() : Filtre{QStringLiteral("ACIKLAMA=?"), {a}, {}, {}};
    f.bas = bas;
    f.bit = bit;
    return f;
}

SayfaliModel* SatisListesi::model(db::Connection& connection, QObject* parent)
{
    SayfaliModel::Tanim t;
    t.tablo = QStringLiteral("SATIS");
    t.alanlar =
        QStringList{QStringLiteral("SATIS_ID"), QStringLiteral("TARIH"),        QStringLiteral("CARI_KODU"),
                    QStringLiteral("CARI_ADI"), QStringLiteral("GENEL_TOPLAM"), QStringLiteral("ACIKLAMA")};
    t.sira = QStringList{QStringLiteral("TARIH")};
    t.anahtar = QStringLiteral("SATIS_ID");
    t.toplamlar = QStringList{QStringLiteral("GENEL_TOPLAM")};
    auto* m = new SayfaliModel(connection, t, parent);
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    m->setSutunlar({
        {QStringLiteral("TARIH"), QStringLiteral("TARİH"), RaporBicimi::tarih},
        {QStringLiteral("CARI_KODU"), QStringLiteral("CARİ KODU"), {}},
        {QStringLiteral("CARI_ADI"), QStringLiteral("CARİ ADI"), {}},
        {QStringLiteral("GENEL_TOPLAM"), QStringLiteral("TOPLAM"), RaporBicimi::tutar, sag},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("AÇIKLAMA"), {}},
    });
    return m;
}

void SatisListesi::ac(SayfaliModel& model, const Filtre& f)
{
    model.ac(f.kosul, f.params, f.bas, f.bit);
}

double SatisListesi::toplam(const SayfaliModel& model)
{
    return model.toplam(QStringLiteral("GENEL_TOPLAM"));
}
