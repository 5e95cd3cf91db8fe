/*
 * Sorts one line typed or scanned at the till into a customer lookup, a product with an optional
 * quantity, an in-store code or a quantity error. The checks run in a fixed order, so a
 * 16-character text without a star is taken as a customer code before it could be read as a
 * barcode.
 */
#include "core/BarcodeLine.h"

#include "core/InStoreBarcode.h"

#include <QRegularExpression>

namespace BarcodeLine {

Entry parse(const QString& text)
{
    const QString s = text.trimmed();
    Entry e;

    if (s.startsWith(QLatin1Char('*'))) {
        // A lone star, like a lone M below, returns the entry with its default values.
        if (s.size() < 2) return e;
        e.kind = Entry::Kind::CustomerByCode;
        e.code = s.mid(1);
        return e;
    }
    if (s.size() == 16 && !s.contains(QLatin1Char('*'))) {
        e.kind = Entry::Kind::CustomerByCode;
        e.code = s;
        return e;
    }
    if (s.startsWith(QLatin1Char('M')) || s.startsWith(QLatin1Char('m'))) {
        if (s.size() < 2) return e;
        e.kind = Entry::Kind::CustomerByCodeEnd;
        e.code = s.mid(1);
        return e;
    }
    if (s.isEmpty()) return e;

    if (InStoreBarcode::hasPrefix(s)) {
        e.kind = Entry::Kind::InStoreCode;
        e.key = InStoreBarcode::productKey(s);
        e.barcode = s;
        return e;
    }

    const qsizetype star = s.indexOf(QLatin1Char('*'));
    if (star < 0) {
        e.kind = Entry::Kind::Product;
        e.barcode = s;
        return e;
    }
    const QString quantityText = s.left(star).trimmed();
    static const QRegularExpression wholeNumber(QStringLiteral("^[-+]?[0-9]+$"));
    bool ok = false;
    // Only a whole number may stand before the star. "3*8690" gives quantity 3 and barcode "8690",
    // while "2,5*8690" gives InvalidQuantity; a number too big for int also fails toInt.
    const int quantity = wholeNumber.match(quantityText).hasMatch() ? quantityText.toInt(&ok) : 0;
    if (!ok) {
        e.kind = Entry::Kind::InvalidQuantity;
        e.error = QStringLiteral("'%1' geçerli bir tam sayı değil. Miktar tam sayı olarak yazılmalıdır..")
                      .arg(quantityText);
        return e;
    }
    e.kind = Entry::Kind::Product;
    e.quantity = quantity;
    // The text after the first star, trimmed, is the barcode.
    e.barcode = s.mid(star + 1).trimmed();
    return e;
}

} // namespace BarcodeLine
