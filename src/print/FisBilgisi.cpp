#include "print/FisBilgisi.h"

#include "core/TurkishNumber.h"

QString FisBilgisi::cariUnvan() const
{
    return NakitMusteri::adiMi(cariAdi) ? QStringLiteral("Muhtelif Müşteri") : cariAdi;
}

double FisBilgisi::toplam() const
{
    double t = 0;
    for (const SaleBasket::Line& l : satirlar)
        t += l.TUTAR;
    return t;
}

qint64 FisBilgisi::kurusu(double tl)
{
    // The figure as the till prints it, in kuruş: the one rounding of every
    // shown amount.
    return qRound64(TurkishNumber::kurusa(tl) * 100.0);
}

double FisBilgisi::Kdv::net() const
{
    return double(kurusu(tutar) - kurusu(kdv)) / 100.0;
}

QList<FisBilgisi::Kdv> FisBilgisi::kdvDokumu() const
{
    // The sales window's computation, for the rates that occur on the lines,
    // then rounded as printed: the amount and the VAT each to the kuruş, the
    // net the difference of the two (never the VAT-free amount rounded on
    // its own, which can differ by a kuruş).
    QList<Kdv> out;
    for (const SaleBasket::VatFigure& f : SaleBasket::vatBreakdown(satirlar, {}))
        out.append(Kdv{f.rate, double(kurusu(f.base)) / 100.0, double(kurusu(f.vat)) / 100.0});
    return out;
}

double FisBilgisi::kdvToplam() const
{
    qint64 t = 0;
    for (const Kdv& k : kdvDokumu())
        t += kurusu(k.kdv);
    return double(t) / 100.0;
}

RaporVerisi FisBilgisi::raporVerisi(int kurus) const
{
    RaporVerisi v;
    v.setKurus(kurus);

    QList<RaporVerisi::Satir> lis;
    int recId = 0;
    for (const SaleBasket::Line& l : satirlar) {
        RaporVerisi::Satir s;
        s.insert(QStringLiteral("RecId"), ++recId);
        s.insert(QStringLiteral("BARKOD"), l.BARKOD);
        s.insert(QStringLiteral("URUN_ADI"), l.URUN_ADI);
        s.insert(QStringLiteral("MIKTAR"), l.MIKTAR);
        s.insert(QStringLiteral("FIYAT"), l.FIYAT);
        s.insert(QStringLiteral("TUTAR"), l.TUTAR);
        s.insert(QStringLiteral("ALIS_FIYAT"), l.ALIS_FIYAT);
        s.insert(QStringLiteral("STOK_ID"), l.STOK_ID);
        s.insert(QStringLiteral("KDV"), l.KDV);
        lis << s;
    }
    v.setVeriSeti(QStringLiteral("SatisLis"), lis);

    QList<RaporVerisi::Satir> kdvLis;
    for (const Kdv& k : kdvDokumu()) {
        RaporVerisi::Satir s;
        s.insert(QStringLiteral("ORAN"), k.oran);
        s.insert(QStringLiteral("TUTAR"), k.tutar);
        s.insert(QStringLiteral("KDV"), k.kdv);
        s.insert(QStringLiteral("NET"), k.net());
        kdvLis << s;
    }
    v.setVeriSeti(QStringLiteral("KdvLis"), kdvLis);

    v.setDegisken(QStringLiteral("CARIUNVAN"), cariUnvan());
    v.setDegisken(QStringLiteral("CARIKODU"), cariKodu);
    v.setDegisken(QStringLiteral("NAKIT"), NakitMusteri::adiMi(cariAdi));
    v.setDegisken(QStringLiteral("SATISNO"), satisNo);
    // A receipt reprinted from a recalled sale carries no tendered amount.
    v.setDegisken(QStringLiteral("TAHSILAT"), geriCagrilan ? 0.0 : tahsilat);
    v.setDegisken(QStringLiteral("PARAUSTU"), geriCagrilan ? 0.0 : paraUstu);
    v.setDegisken(QStringLiteral("MAGAZA"), magazaAdi);
    v.setDegisken(QStringLiteral("KASIYER"), kasiyer);
    const QDateTime an = tarih.isValid() ? tarih : QDateTime::currentDateTime();
    v.setDegisken(QStringLiteral("TARIH"), an.date());
    v.setDegisken(QStringLiteral("SAAT"), an.time());
    const double t = toplam();
    const double kdv = kdvToplam();
    v.setDegisken(QStringLiteral("TOPLAM"), t);
    v.setDegisken(QStringLiteral("KDVTOPLAM"), kdv);
    // Without VAT as printed: the rounded total less the printed VAT.
    v.setDegisken(QStringLiteral("ARATOPLAM"), double(kurusu(t) - kurusu(kdv)) / 100.0);
    v.setDegisken(QStringLiteral("IADE"), iade);
    if (iade) {
        v.setDegisken(QStringLiteral("IADE_YOLU"), iadeYolu);
        v.setDegisken(QStringLiteral("IADE_SATIS"), iadeSatisId != 0);
        v.setDegisken(QStringLiteral("IADE_SATIS_NO"), iadeSatisId);
        v.setDegisken(QStringLiteral("IADE_SATIS_TARIHI"), iadeSatisTarihi);
        v.setDegisken(QStringLiteral("BASKA_GUN"), iadeSatisId != 0 && iadeSatisTarihi != an.date());
    }
    return v;
}
