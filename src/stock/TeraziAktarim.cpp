/*
 * Turns a list of products into the cells of a scale import sheet, either in the nine-column LP1
 * layout or in the CL layout driven by the clKolonlari table. lp1 numbers the products from 1 and
 * stops at the first one whose barcode yields no item code, leaving the output table untouched. cl
 * never fails and takes each cell either from a fixed text or from the product. Cells are cut to
 * fixed widths but never padded.
 */
#include "TeraziAktarim.h"

#include "core/TurkishNumber.h"

namespace TeraziAktarim {

namespace {

QString kes(const QString& s, int genislik)
{
    // Cuts without padding: "ABCDEF" at width 4 gives "ABCD", shorter text stays as it is, and
    // width 0 gives an empty cell.
    return s.left(genislik);
}

QString pluMetni(const QVariant& plu)
{
    // A missing PLU becomes an empty cell; otherwise it is written as a whole number, so 15 gives
    // "15".
    return plu.isNull() || !plu.isValid() ? QString() : QString::number(plu.toLongLong());
}

// One CL column: caption, width and how its value is made.
struct ClKolon
{
    const char* baslik;
    int genislik;
    // tur picks where the cell's value comes from; sabit is read only for Sabit columns.
    enum Tur { Sabit, Plu, Isim, Fiyat } tur;
    const char* sabit;
};

// The 47 columns of the CL-3000/CL-5000 import file in file order.
const ClKolon clKolonlari[] = {
    {"Kısım No", 1, ClKolon::Sabit, "1"},
    {"PLU No", 4, ClKolon::Plu, ""},
    {"PLU Tipi", 1, ClKolon::Sabit, "1"},
    {"ÜrünKodu", 4, ClKolon::Plu, ""},
    {"İsim", 100, ClKolon::Isim, ""},
    {"İsim2", 1, ClKolon::Sabit, ""},
    {"İsim3", 1, ClKolon::Sabit, ""},
    {"Grup No", 1, ClKolon::Sabit, "0"},
    {"Etiket No", 1, ClKolon::Sabit, "0"},
    {"Yrd Etiket No", 1, ClKolon::Sabit, "0"},
    {"Orijin No", 1, ClKolon::Sabit, "0"},
    {"Birim Ağırlık", 1, ClKolon::Sabit, "0"},
    // "0" is assigned, but the column holds no character.
    {"SabitAğırlık ", 0, ClKolon::Sabit, "0"},
    {"Önek", 1, ClKolon::Sabit, ""},
    {"Parça", 1, ClKolon::Sabit, "0"},
    {"Adt Birim No", 1, ClKolon::Sabit, "0"},
    {"Sabit Fiyat Tipi Kullan", 1, ClKolon::Sabit, "0"},
    {"Fiyat", 10, ClKolon::Fiyat, ""},
    {"ÖzelFiyat", 1, ClKolon::Sabit, "0"},
    {"Vergi No", 1, ClKolon::Sabit, ""},
    {"Dara", 1, ClKolon::Sabit, "0"},
    {"Dara No", 1, ClKolon::Sabit, ""},
    {"%Dara", 1, ClKolon::Sabit, ""},
    {"Dara% Limit", 1, ClKolon::Sabit, ""},
    {"Barkod No", 1, ClKolon::Sabit, "0"},
    {"Barkod No2", 1, ClKolon::Sabit, ""},
    {"Üretim Tarihi", 1, ClKolon::Sabit, ""},
    {"Paketleme Tarihi", 1, ClKolon::Sabit, "0"},
    {"Paketleme Saati", 1, ClKolon::Sabit, ""},
    {"Son Kullanım Tarihi", 1, ClKolon::Sabit, "0"},
    {"Son Kullanım Saati", 1, ClKolon::Sabit, "0"},
    {"Pişirme Tarihi", 1, ClKolon::Sabit, ""},
    {"İçerik No", 1, ClKolon::Sabit, "0"},
    {"İzlenebilirlik No", 1, ClKolon::Sabit, ""},
    {"Bonus", 1, ClKolon::Sabit, ""},
    {"NutriFakt No", 1, ClKolon::Sabit, ""},
    {"EtiketMsjNo", 1, ClKolon::Sabit, ""},
    {"Referans Kısım", 1, ClKolon::Sabit, ""},
    {"Referans PLU", 1, ClKolon::Sabit, ""},
    {"Birleştirilmiş Kısım", 1, ClKolon::Sabit, ""},
    {"Birleştirilmiş PLU", 1, ClKolon::Sabit, ""},
    {"Bağlı PLU", 1, ClKolon::Sabit, ""},
    {"Bağlı Kısım1", 1, ClKolon::Sabit, ""},
    {"Bağlı PLU1", 1, ClKolon::Sabit, ""},
    {"Bağlı Kısım2", 1, ClKolon::Sabit, ""},
    {"Bağlı PLU2", 1, ClKolon::Sabit, ""},
    {"Direkt", 1, ClKolon::Sabit, ""},
};

} // namespace

QString kalemKodu(const QString& barkod)
{
    // Taking 5 characters from zero-based index 2 gives characters 3 to 7. A shorter barcode gives
    // fewer characters, so "27004" gives "004" and then "4".
    const QString parca = barkod.mid(2, 5);
    if (parca.isEmpty()) return {};
    // Digits of other scripts pass isDigit, so the code-point check keeps only ASCII 0 to 9.
    for (QChar c : parca)
        if (!c.isDigit() || c.unicode() > 127) return {};
    return QString::number(parca.toLongLong());
}

QString fiyatMetni(const QVariant& fiyat)
{
    // Null and invalid prices both count as 0.
    const double v = fiyat.isNull() || !fiyat.isValid() ? 0.0 : fiyat.toDouble();
    return TurkishNumber::fixed(v, 2).remove(QLatin1Char(',')).trimmed();
}

bool lp1(const QList<Urun>& urunler, Tablo* tablo, QString* hata)
{
    Tablo t;
    t.basliklar = {QStringLiteral("PLUNo"), QStringLiteral("ItemCode"), QStringLiteral("Name1"),
                   QStringLiteral("Name2"), QStringLiteral("UPrice"),   QStringLiteral("ValidDate"),
                   QStringLiteral("Tare"),  QStringLiteral("GCode"),    QStringLiteral("MessageNo")};
    // The row number n is used for ValidDate, cut to one character (row 12 gives "1"), and for
    // GCode.
    int n = 1;
    for (const Urun& u : urunler) {
        const QString kod = kalemKodu(u.barkod);
        if (kod.isEmpty()) {
            if (hata)
                *hata = QStringLiteral("\"%1\" ürününün barkodu (%2) tartılı ürün barkodu değil; 3. ile 7. "
                                       "karakterleri sayı olmalı. Dosya yazılmadı..")
                            .arg(u.stokAdi, u.barkod);
            // The message is set only when hata is given, and tablo is written only on success.
            return false;
        }
        const QString sira = QString::number(n);
        t.satirlar.append({kes(pluMetni(u.teraziPlu), 10), kes(kod, 10), kes(u.stokAdi, 100), QString(),
                           kes(fiyatMetni(u.satisFiyati), 10), kes(sira, 1), QStringLiteral("0"),
                           kes(sira, 10), QStringLiteral("0")});
        ++n;
    }
    *tablo = t;
    return true;
}

Tablo cl(const QList<Urun>& urunler)
{
    Tablo t;
    // Captions and cells come from the same table in the same order, so every row has as many
    // cells as there are captions.
    for (const ClKolon& k : clKolonlari)
        t.basliklar.append(QString::fromUtf8(k.baslik));
    for (const Urun& u : urunler) {
        QVariantList satir;
        for (const ClKolon& k : clKolonlari) {
            QString v;
            switch (k.tur) {
            case ClKolon::Sabit:
                v = QString::fromUtf8(k.sabit);
                break;
            case ClKolon::Plu:
                v = pluMetni(u.teraziPlu);
                break;
            case ClKolon::Isim:
                v = u.stokAdi;
                break;
            case ClKolon::Fiyat:
                v = fiyatMetni(u.satisFiyati);
                break;
            }
            satir.append(kes(v, k.genislik));
        }
        t.satirlar.append(satir);
    }
    return t;
}

} // namespace TeraziAktarim
