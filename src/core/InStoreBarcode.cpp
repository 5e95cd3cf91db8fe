/*
 * Decodes scale barcodes once their seven-character key has matched a product. resolve first
 * honours the scale-reading case for base codes, then reads either a five-digit count or a
 * kilogram-and-gram weight from positions 8-12, and otherwise gives Invalid with a Turkish
 * message.
 */
#include "core/InStoreBarcode.h"

namespace InStoreBarcode {

namespace {

// The digits at 0-based [from, from + count), or -1 when the code is too short
// or any of them is not a digit.
int digitsAt(const QString& entry, qsizetype from, qsizetype count)
{
    // Needs at least from + count characters: a count read at 7 with 5 digits needs twelve, so the
    // check digit may be absent.
    if (entry.size() < from + count) return -1;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = entry.at(i).unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

bool hasPrefix(const QString& entry)
{
    return entry.startsWith(QLatin1String("27")) || entry.startsWith(QLatin1String("28")) ||
           entry.startsWith(QLatin1String("29"));
}

QString productKey(const QString& entry)
{
    return entry.left(7).trimmed();
}

QString lookupBarcode(const QString& entry)
{
    return entry.left(7) + QLatin1String("000000");
}

bool isCounted(const QString& entry, const QString& adet)
{
    return !adet.isEmpty() && entry.left(2) == adet;
}

bool isBaseCode(const QString& entry)
{
    return entry.mid(7, 6) == QLatin1String("000000");
}

Resolution resolve(const QString& entry, const QString& adet, bool readsScale)
{
    Resolution r;
    r.lookupBarcode = lookupBarcode(entry);
    // Scale reading is tested before the counted prefix, so a base code of a VERI_ALMA product
    // never turns into a count or weight of zero.
    if (readsScale && isBaseCode(entry)) {
        r.action = Resolution::Action::ReadScale;
        return r;
    }
    if (isCounted(entry, adet)) {
        const int count = digitsAt(entry, 7, 5);
        if (count >= 0) {
            r.action = Resolution::Action::Add;
            r.quantity = count;
            return r;
        }
    } else {
        const int kilograms = digitsAt(entry, 7, 2);
        const int grams = digitsAt(entry, 9, 3);
        if (kilograms >= 0 && grams >= 0) {
            r.action = Resolution::Action::Add;
            // Example: "2800123012505" has "01" and "250", giving 1 kg and 250 g, quantity 1.25.
            r.quantity = kilograms + grams / 1000.0;
            return r;
        }
    }
    r.action = Resolution::Action::Invalid;
    r.error = QStringLiteral("Barkodun ağırlık/adet kısmı okunamadı: \"%1\"..").arg(entry);
    return r;
}

} // namespace InStoreBarcode
