/*
 * Describes the sales list for SayfaliModel: the table, the fields, the order and the signed-total
 * expression. It also turns a chosen kind and range into a Filtre of condition, parameters and
 * dates. A kind maps to a description through one static table. TSatRapor fills its combo from
 * turler, builds filters with filtre, opens the model with ac and reads the sum with toplam.
 */
#include "SatisListesi.h"

#include "RaporBicimi.h"
#include "checkout/IadeKaydi.h"
#include "data/SayfaliModel.h"

namespace {

const QString kUrunAlis = QStringLiteral("ÜRÜN ALIŞ");

struct Tur
{
    QString ad;
    QString aciklama;
};

// Returns are one kind whatever way the refund went: told by SATIS.TIPI.
const QString kIadeler = QStringLiteral("İadeler");

// The signed amount of a header: a return takes its total back out.
const QString kIsaretliToplam = QStringLiteral("CASE WHEN TIPI='I' THEN -GENEL_TOPLAM ELSE GENEL_TOPLAM END");

const QList<Tur>& turListesi()
{
    // The order here is the combo's order. "Hepsi" and "İadeler" both have no description, and
    // filtre tells them apart by name.
    static const QList<Tur> l = {
        {SatisListesi::hepsi(), QString()},
        {QStringLiteral("Nakit Satışlar"), QStringLiteral("NAKİT SATIŞ")},
        {QStringLiteral("Veresiye Satışlar"), QStringLiteral("VERESİYE SATIŞ")},
        {QStringLiteral("Kredi Kartlı Satışlar"), QStringLiteral("KREDİ KARTLI SATIŞ")},
        {QStringLiteral("Parça Tahsilatlı Sat."), QStringLiteral("PARÇA TAHSİLATLI SATIŞ")},
        {kIadeler, QString()},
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
    // A NULL description fails <> in SQL, so headers without a description are left out along with
    // goods received.
    return {QStringLiteral("ACIKLAMA<>?"), {kUrunAlis}, {}, {}};
}

SatisListesi::Filtre SatisListesi::filtre(const QString& tur, const QDate& bas, const QDate& bit)
{
    const QString a = aciklama(tur);
    // İadeler is checked before the empty-description test, since it has no description either.
    // For example, "Nakit Satışlar" gives ACIKLAMA=? with "NAKİT SATIŞ".
    Filtre f = tur == kIadeler ? Filtre{QStringLiteral("TIPI=?"), {IadeKaydi::tipi()}, {}, {}}
               : a.isEmpty()   ? acilis()
                               : Filtre{QStringLiteral("ACIKLAMA=?"), {a}, {}, {}};
    // The dates are set after the choice, so every branch, acilis included, gets the range.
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
                    QStringLiteral("CARI_ADI"), QStringLiteral("GENEL_TOPLAM"), QStringLiteral("ACIKLAMA"),
                    QStringLiteral("TIPI")};
    t.sira = QStringList{QStringLiteral("TARIH")};
    t.anahtar = QStringLiteral("SATIS_ID");
    t.toplamlar = QStringList{kIsaretliToplam};
    // A return shows its total as a negative amount.
    t.hesap = [](QVector<QVariant>& r) {
        // Field 6 is TIPI and field 4 is GENEL_TOPLAM, by the order of alanlar, and a NULL total
        // stays NULL. The shown amount thus has the same sign that kIsaretliToplam gives it in the
        // sum.
        if (r[6].toString() == IadeKaydi::tipi() && !r[4].isNull()) r[4] = -r[4].toDouble();
    };
    auto* m = new SayfaliModel(connection, t, parent);
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    // This column order fixes kToplamSutunu in the report: GENEL_TOPLAM is column 3.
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
    return model.toplam(kIsaretliToplam);
}
