#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The two import layouts of CAS label scales that the scale export writes
// ("Cas LP1" and "Cas CL-3000/CL-5000"): one row per product, every cell a
// text cut to the width the scale takes.
namespace TeraziAktarim {

// A product as the export reads it from the fetched list.
struct Urun
{
    QString barkod;
    QString stokAdi;
    QVariant satisFiyati; // NULL counts as 0
    QVariant teraziPlu;   // NULL: the product has no PLU number
};

struct Tablo
{
    QStringList basliklar;
    QList<QVariantList> satirlar;
};

// The weighed-barcode number: characters 3 to 7 of the barcode as a whole
// number without leading zeros (2700042000000 gives "42"); empty when they
// are not a whole number.
QString kalemKodu(const QString& barkod);

// The price in the scale's form: two decimals and grouping as the program
// writes money, the decimal comma removed (12,50 gives "1250", 0 gives "000",
// 1.234,50 gives "1.23450").
QString fiyatMetni(const QVariant& fiyat);

// The LP1 table. False with a Turkish message naming the product when a
// product's barcode carries no item code (then nothing is to be written).
bool lp1(const QList<Urun>& urunler, Tablo* tablo, QString* hata);

// The CL-3000/CL-5000 table: 47 columns under their captions.
Tablo cl(const QList<Urun>& urunler);

} // namespace TeraziAktarim
