#pragma once

#include "core/NakitMusteri.h"
#include "core/SaleBasket.h"
#include "print/RaporVerisi.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the receipt of the sale on the sales window shows: the basket lines,
// the customer, the day's sale number, the amounts of the change screen and
// the store. The sales window fills it when the receipt is printed.
struct FisBilgisi
{
    // One VAT rate of the receipt's breakdown, in whole kuruş as printed:
    // the VAT-inclusive amount of the lines at that rate, rounded; the VAT
    // it contains, rounded; the net amount is what is left, so that
    // net + VAT = amount to the kuruş on paper.
    struct Kdv
    {
        int oran = 0;
        double tutar = 0;
        double kdv = 0;
        double net() const;
    };
    // A figure rounded to the kuruş as the till shows it (half away from zero).
    static qint64 kurusu(double tl);

    QList<SaleBasket::Line> satirlar;
    QString cariKodu = NakitMusteri::kod();
    QString cariAdi = NakitMusteri::adi(); // the customer name box
    qint64 satisNo = 0;                    // the window's current daily sale number
    double tahsilat = 0;                   // tendered on the change screen
    double paraUstu = 0;                   // change given
    // A recalled sale is on the window ("SATIŞ SİL" enabled): its receipt
    // prints TAHSILAT and PARAUSTU as 0.
    bool geriCagrilan = false;
    QString magazaAdi; // Firma.ini, FIRMA/ADI
    QString kasiyer;   // the current cashier's name
    QDateTime tarih;   // when printed; empty for now
    // Printed by a payment that takes cash (a cash sale, a split with a cash
    // part): a thermal printer with the drawer on it opens the drawer.
    bool cekmece = false;

    // A return's receipt ("İADE FİŞİ"): the lines taken back, the refund's
    // way, and the sale it returns (0 for a return without a receipt) with
    // that sale's day, which the receipt names when it is not today.
    bool iade = false;
    QString iadeYolu;
    qint64 iadeSatisId = 0;
    QDate iadeSatisTarihi;

    // The customer as printed: "Muhtelif Müşteri" for the cash customer's
    // name "NAKİT SATIŞ", else the name box text.
    QString cariUnvan() const;
    double toplam() const;
    // Every VAT rate that has lines, lowest first.
    QList<Kdv> kdvDokumu() const;
    // The sum of the printed (rounded) VAT figures.
    double kdvToplam() const;

    // The data set "SatisLis" (RecId from 1, BARKOD, URUN_ADI, MIKTAR,
    // FIYAT, TUTAR, ALIS_FIYAT, STOK_ID, KDV), the VAT breakdown "KdvLis"
    // (ORAN, TUTAR, KDV, NET) and the variables CARIUNVAN, SATISNO,
    // TAHSILAT, PARAUSTU, CARIKODU, NAKIT (a cash-customer sale), MAGAZA,
    // KASIYER, TARIH, SAAT, TOPLAM, KDVTOPLAM, ARATOPLAM (without VAT); for a
    // return IADE, IADE_YOLU, IADE_SATIS (the returned sale's number, when
    // there is one), IADE_SATIS_TARIHI and BASKA_GUN (a sale of another day).
    RaporVerisi raporVerisi(int kurus) const;
};
