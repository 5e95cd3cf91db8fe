#include "CiroRaporu.h"

#include "RaporBicimi.h"
#include "checkout/IadeKaydi.h"
#include "core/TurkishNumber.h"
#include "data/FbConnection.h"
#include "data/SayfaliModel.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kMaliyet = QStringLiteral("MALIYET");
const QString kSatisTutar = QStringLiteral("SATIS_TUTAR");
const QString kKar = QStringLiteral("KAR");
// The sums of the footer, added up by the database.
// Summed by the database over every line listed; a line a return brought
// back ("G", the only other kind listed) counts negative.
const QString kMaliyetToplami =
    QStringLiteral("IIF(HAREKET_TIPI='G', -1, 1) * COALESCE(MIKTAR, 0) * COALESCE(AL_FIYAT, 0)");
const QString kSatisToplami =
    QStringLiteral("IIF(HAREKET_TIPI='G', -1, 1) * COALESCE(MIKTAR, 0) * COALESCE(SAT_FIYAT, 0)");

// Decimals the list shows: quantity, profit.
constexpr int kMiktarHane = 3;
constexpr int kKarHane = 2;

int kurusHane(int kurus)
{
    return std::clamp(kurus, 0, 7);
}

// A figure as the list shows it, in whole units of its last decimal: the
// same rounding as the shown text (TurkishNumber::fixed), read back.
qint64 birim(double v, int hane)
{
    QString t = TurkishNumber::fixed(v, hane);
    t.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    return t.toLongLong();
}

double deger(qint64 birimler, int hane)
{
    return static_cast<double>(birimler) / std::pow(10.0, hane);
}

QString excelBicimi(int hane, bool eksiIsaretli = false)
{
    QString f = QStringLiteral("#,##0");
    if (hane > 0) f += QLatin1Char('.') + QString(hane, QLatin1Char('0'));
    return eksiIsaretli ? f + QStringLiteral(";-") + f : f;
}

// The stored fields read, in this order.
enum Alan { HareketId, Tarih, Barkod, StokAdi, Miktar, AlFiyat, SatFiyat, HareketTipi, AlanSayisi };

// The lines listed: sold lines going out ("C") and the lines returns bring
// back in ("G" under a return's header; goods received are "G" too and are
// never listed). A returned line counts with a negative quantity at the
// prices stored on it, so its cost, sales and profit take the sale's back.
const QString kKosul =
    QStringLiteral("HAREKET_TIPI=? OR (HAREKET_TIPI=? AND EXISTS (SELECT 1 FROM SATIS S WHERE S.SATIS_ID = "
                   "STOK_HAREKET.SATIS_ID AND S.TIPI=?))");
QVariantList kosulDegerleri()
{
    return {QStringLiteral("C"), QStringLiteral("G"), IadeKaydi::tipi()};
}

// The quantity as the list counts it: negative for a returned line.
QVariant isaretliMiktar(const QVariant& miktar, const QVariant& tipi)
{
    if (tipi.toString() == QLatin1String("G") && !miktar.isNull()) return -miktar.toDouble();
    return miktar;
}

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
    SayfaliModel::Tanim t;
    t.tablo = QStringLiteral("STOK_HAREKET");
    t.alanlar =
        QStringList{QStringLiteral("HAREKET_ID"), QStringLiteral("TARIH"),  QStringLiteral("BARKOD"),
                    QStringLiteral("STOK_ADI"),   QStringLiteral("MIKTAR"), QStringLiteral("AL_FIYAT"),
                    QStringLiteral("SAT_FIYAT"),  QStringLiteral("HAREKET_TIPI")};
    t.sira = QStringList{QStringLiteral("TARIH")};
    t.anahtar = QStringLiteral("HAREKET_ID");
    t.toplamlar = QStringList{kMaliyetToplami, kSatisToplami};
    t.hesapAlanlari = QStringList{kMaliyet, kSatisTutar, kKar};
    t.hesap = [](QVector<QVariant>& r) {
        r[Miktar] = isaretliMiktar(r[Miktar], r[HareketTipi]);
        const Hesap h = hesapla(r[Miktar], r[AlFiyat], r[SatFiyat]);
        r[AlanSayisi] = h.maliyet;
        r[AlanSayisi + 1] = h.satisTutar;
        r[AlanSayisi + 2] = h.kar;
    };
    auto* m = new SayfaliModel(connection, t, parent);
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
    model.ac(kKosul, kosulDegerleri(), bas, bit);
}

CiroRaporu::Toplamlar CiroRaporu::toplamlar(const SayfaliModel& model)
{
    Toplamlar t;
    t.maliyet = model.toplam(kMaliyetToplami);
    t.satis = model.toplam(kSatisToplami);
    t.kar = t.satis - t.maliyet;
    return t;
}

QStringList CiroRaporu::basliklar(const SayfaliModel& model)
{
    return model.sutunBasliklari();
}

namespace {

// The export's lines: each figure as the list shows it. The sums add the
// cells in whole units, so that no binary fraction creeps in between the
// cells and their sum.
struct Aktarim
{
    int k = 2;
    qint64 maliyet = 0, satis = 0, kar = 0;
    QList<QVariantList> satirlar;

    void ekle(const QVariant& tarih, const QVariant& barkod, const QVariant& ad, const QVariant& miktar,
              const CiroRaporu::Hesap& h)
    {
        const qint64 m = birim(h.maliyet, k);
        const qint64 s = birim(h.satisTutar, k);
        const qint64 p = birim(h.kar, kKarHane);
        maliyet += m;
        satis += s;
        kar += p;
        satirlar << QVariantList{RaporBicimi::tarih(tarih),
                                 barkod.toString(),
                                 ad.toString(),
                                 deger(birim(miktar.toDouble(), kMiktarHane), kMiktarHane),
                                 deger(m, k),
                                 deger(s, k),
                                 deger(p, kKarHane)};
    }
    QList<QVariantList> bitir()
    {
        satirlar << QVariantList{QString(),         QString(),       QString(),           QVariant(),
                                 deger(maliyet, k), deger(satis, k), deger(kar, kKarHane)};
        return std::move(satirlar);
    }
};

} // namespace

QList<QVariantList> CiroRaporu::satirlar(SayfaliModel& model, int kurus)
{
    Aktarim a;
    a.k = kurusHane(kurus);
    model.hepsiniOku();
    a.satirlar.reserve(model.satirSayisi() + 1);
    for (int i = 0; i < model.satirSayisi(); ++i) {
        Hesap h;
        h.maliyet = model.deger(i, kMaliyet).toDouble();
        h.satisTutar = model.deger(i, kSatisTutar).toDouble();
        h.kar = model.deger(i, kKar).toDouble();
        a.ekle(model.deger(i, QStringLiteral("TARIH")), model.deger(i, QStringLiteral("BARKOD")),
               model.deger(i, QStringLiteral("STOK_ADI")), model.deger(i, QStringLiteral("MIKTAR")), h);
    }
    return a.bitir();
}

QList<QVariantList> CiroRaporu::satirlar(const db::ConnectParams& baglanti, const QDate& bas,
                                         const QDate& bit, int kurus,
                                         const std::function<bool(qint64)>& devam, bool* durdu)
{
    Aktarim a;
    a.k = kurusHane(kurus);
    if (durdu) *durdu = false;
    db::Connection c;
    c.open(baglanti);
    db::Transaction tx(c, db::Transaction::Kind::Read);
    // The list's lines in the list's order: by date, then by key.
    QStringList kosul{QStringLiteral("(%1)").arg(kKosul)};
    QVariantList p = kosulDegerleri();
    if (bas.isValid()) {
        kosul << QStringLiteral("TARIH>=?");
        p << bas;
    }
    if (bit.isValid()) {
        kosul << QStringLiteral("TARIH<=?");
        p << bit;
    }
    qint64 n = 0;
    bool dur = false;
    c.prepare(QStringLiteral(
                  "SELECT TARIH,BARKOD,STOK_ADI,MIKTAR,AL_FIYAT,SAT_FIYAT,HAREKET_TIPI FROM STOK_HAREKET "
                  "WHERE %1 "
                  "ORDER BY TARIH,HAREKET_ID")
                  .arg(kosul.join(QStringLiteral(" AND "))))
        ->forEachRow(tx, p, [&](const QVector<QVariant>& r) {
            const QVariant miktar = isaretliMiktar(r[3], r[6]);
            a.ekle(r[0], r[1], r[2], miktar, hesapla(miktar, r[4], r[5]));
            if (++n % 1000 == 0 && devam && !devam(n)) dur = true;
            return !dur;
        });
    tx.commit();
    if (devam && !dur && !devam(n)) dur = true;
    if (durdu) *durdu = dur;
    return a.bitir();
}

QStringList CiroRaporu::bicimler(int kurus)
{
    const int k = kurusHane(kurus);
    return {QString(),
            QString(),
            QString(),
            excelBicimi(kMiktarHane),
            excelBicimi(k),
            excelBicimi(k),
            excelBicimi(kKarHane, true)};
}
