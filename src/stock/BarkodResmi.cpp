/*
 * Turns product barcodes into label pictures with zint. kod128Engeli decides whether a code fits
 * Code 128, ciz draws a valid EAN-13 or a Code 128 symbol into a QImage, and veriAdresi wraps that
 * image as a PNG data address. etiketSatirlari builds the template rows with that address, setting
 * aside each product whose code cannot be drawn together with its reason, which basilamayanMesaji
 * turns into a single message.
 */
#include "stock/BarkodResmi.h"

#include "core/Ean13.h"

#include <QBuffer>

#include <zint.h>

namespace BarkodResmi {

QString kod128Engeli(const QString& kod)
{
    // Stops at the first character outside 0x20 to 0x7E; control characters are named by number
    // since they do not print, others are quoted.
    for (const QChar c : kod) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F)
            return QStringLiteral("%1 numaralı denetim karakteri Code 128 barkoduna yazılamaz").arg(int(u));
        if (u > 0x7E) return QStringLiteral("\"%1\" karakteri Code 128 barkoduna yazılamaz").arg(c);
    }
    return {};
}

QImage ciz(const QString& kod, int olcek)
{
    const QString k = kod.trimmed();
    if (k.isEmpty()) return {};
    const bool ean = Ean13::isValid(k);
    // A valid EAN-13 is never tested for Code 128; any other code that Code 128 cannot carry gives
    // a null image.
    if (!ean && !kod128Engeli(k).isEmpty()) return {};
    zint_symbol* s = ZBarcode_Create();
    if (!s) return {};
    s->symbology = ean ? BARCODE_EANX : BARCODE_CODE128;
    // The code goes in as text (UTF-8), not as raw bytes: zint checks it
    // and prints the text under the bars from it.
    s->input_mode = UNICODE_MODE;
    // zint's scale is half of olcek, so the default 2 gives scale 1.
    s->scale = static_cast<float>(olcek) / 2.0f;
    s->show_hrt = 1;
    // EAN-13 takes the twelve digits and adds the check digit itself.
    const QByteArray veri = (ean ? k.left(12) : k).toUtf8();
    QImage out;
    const int r = ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char*>(veri.constData()),
                                             static_cast<int>(veri.size()), 0);
    // Any result below ZINT_ERROR, warnings included, is accepted, and only a bitmap with a size
    // is copied.
    if (r < ZINT_ERROR && s->bitmap && s->bitmap_width > 0 && s->bitmap_height > 0) {
        QImage img(s->bitmap_width, s->bitmap_height, QImage::Format_RGB888);
        // zint's bitmap rows are 3 bytes per pixel with no padding, while QImage lines are aligned
        // to 4 bytes, so rows are copied one by one: width 101 gives 303 bytes per zint row and
        // 304 per image line.
        for (int y = 0; y < s->bitmap_height; ++y)
            memcpy(img.scanLine(y), s->bitmap + static_cast<size_t>(y) * s->bitmap_width * 3,
                   static_cast<size_t>(s->bitmap_width) * 3);
        out = img;
    }
    // The bitmap belongs to the symbol, so the symbol is freed only after the pixels are copied.
    ZBarcode_Delete(s);
    return out;
}

QString veriAdresi(const QString& kod, int olcek)
{
    const QImage img = ciz(kod, olcek);
    if (img.isNull()) return {};
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QList<QVariantMap> etiketSatirlari(const QList<QVariantMap>& urunler, QStringList* basilamayan)
{
    QList<QVariantMap> out;
    out.reserve(urunler.size());
    // Each row is taken by value, so removing VERI_ALMA and adding BARKOD_RESMI leave the caller's
    // list untouched.
    for (QVariantMap m : urunler) {
        m.remove(QStringLiteral("VERI_ALMA"));
        const QString kod = m.value(QStringLiteral("BARKOD")).toString().trimmed();
        // The same test ciz makes on the trimmed code, so no product that ciz would refuse for its
        // characters gets a label.
        const QString engel = Ean13::isValid(kod) ? QString() : kod128Engeli(kod);
        if (!engel.isEmpty()) {
            if (basilamayan) *basilamayan << QStringLiteral("%1 (%2)").arg(kod, engel);
            continue;
        }
        m.insert(QStringLiteral("BARKOD_RESMI"), veriAdresi(kod));
        out << m;
    }
    return out;
}

QString basilamayanMesaji(const QStringList& basilamayan)
{
    // Lists at most the first ten codes and counts the rest: 13 codes give ten lines and "... ve 3
    // barkod daha".
    constexpr int gosterilen = 10;
    QString liste = basilamayan.mid(0, gosterilen).join(QLatin1Char('\n'));
    if (basilamayan.size() > gosterilen)
        liste += QStringLiteral("\n... ve %1 barkod daha").arg(basilamayan.size() - gosterilen);
    return QStringLiteral("Şu barkodların etiketi basılamaz, bu ürünler etikete alınmadı:\n%1\n\n"
                          "Bu barkodlar Code 128 olarak basılır; Code 128 barkodunu okuyucular Türkçe "
                          "harflerle (Ç, Ğ, İ, Ö, Ş, Ü, ı ...) doğru okuyamaz. Barkodu ürün kartından bu "
                          "harfler olmadan düzeltiniz..")
        .arg(liste);
}

} // namespace BarkodResmi
