#include "stock/BarkodResmi.h"

#include "core/Ean13.h"

#include <QBuffer>

#include <zint.h>

namespace BarkodResmi {

QImage ciz(const QString& kod, int olcek)
{
    const QString k = kod.trimmed();
    if (k.isEmpty()) return {};
    zint_symbol* s = ZBarcode_Create();
    if (!s) return {};
    const bool ean = Ean13::isValid(k);
    s->symbology = ean ? BARCODE_EANX : BARCODE_CODE128;
    s->scale = static_cast<float>(olcek) / 2.0f;
    s->show_hrt = 1;
    // EAN-13 takes the twelve digits and adds the check digit itself.
    const QByteArray veri = (ean ? k.left(12) : k).toUtf8();
    QImage out;
    const int r = ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char*>(veri.constData()),
                                             static_cast<int>(veri.size()), 0);
    if (r < ZINT_ERROR && s->bitmap && s->bitmap_width > 0 && s->bitmap_height > 0) {
        QImage img(s->bitmap_width, s->bitmap_height, QImage::Format_RGB888);
        for (int y = 0; y < s->bitmap_height; ++y)
            memcpy(img.scanLine(y), s->bitmap + static_cast<size_t>(y) * s->bitmap_width * 3,
                   static_cast<size_t>(s->bitmap_width) * 3);
        out = img;
    }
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

QList<QVariantMap> etiketSatirlari(const QList<QVariantMap>& urunler)
{
    QList<QVariantMap> out;
    out.reserve(urunler.size());
    for (QVariantMap m : urunler) {
        m.remove(QStringLiteral("VERI_ALMA"));
        m.insert(QStringLiteral("BARKOD_RESMI"), veriAdresi(m.value(QStringLiteral("BARKOD")).toString()));
        out << m;
    }
    return out;
}

} // namespace BarkodResmi
