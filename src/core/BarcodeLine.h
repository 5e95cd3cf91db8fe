#pragma once

#include <QString>

// The grammar of the sales window's barcode line: what the text typed or
// scanned before Enter asks for. The look-ups themselves are the caller's;
// this only says what to look up and with which quantity.
namespace BarcodeLine {

struct Entry
{
    enum class Kind {
        None,              // do nothing, the line keeps its text ("*" or "M" alone, empty line)
        CustomerByCode,    // the customer whose CARI_KODU is `code`
        CustomerByCodeEnd, // the customers whose CARI_KODU ends with `code`
        InStoreCode,       // a weighed or counted code: look the product up by `key`
        Product,           // `quantity` of the product whose BARKOD is `barcode`
        InvalidQuantity    // the quantity before "*" is not a whole number: show `error`
    };
    Kind kind = Kind::None;
    QString code;
    // Product: the barcode to look up. InStoreCode: the whole entry, which is
    // looked up as an ordinary barcode (quantity 1) when no product has `key`.
    QString barcode;
    QString key; // InStoreCode: the first seven characters
    double quantity = 1;
    QString error;

    // The LIKE pattern value for CustomerByCodeEnd: "%" followed by the code.
    // It goes to the statement as a parameter; "%" or "_" typed in the code
    // match as they would in any LIKE.
    QString likePattern() const { return QLatin1Char('%') + code; }
};

// Interprets the line's text, blanks around it removed, in this order:
// "*code" (customer by code); any 16 characters without "*" (customer by
// code, never a product); "M..." or "m..." (customer by the end of the code);
// "27", "28", "29" (in-store code); "n*barcode" (n pieces, n a whole number,
// sign allowed); anything else a barcode of one piece.
Entry parse(const QString& text);

} // namespace BarcodeLine
