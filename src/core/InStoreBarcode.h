#pragma once

#include <QString>

// In-store barcodes printed by the shop's scales: prefix "27", "28" or "29",
// the five-digit scale number, the weight (kg in positions 8-9, grams in
// 10-12) or, for the counted-article prefix, the count in positions 8-12, and
// a check digit that is not read. The first seven characters are the key of
// the product, whose own barcode is that key followed by "000000".
namespace InStoreBarcode {

// What to do with a code once a product has been found by its key.
struct Resolution
{
    enum class Action {
        ReadScale, // the weight comes from the scale at the till
        Add,       // add `quantity` of the product stored under `lookupBarcode`
        Invalid    // the weight or count part cannot be read: show `error`, keep the text
    };
    Action action = Action::Invalid;
    double quantity = 0;
    QString lookupBarcode;
    QString error;
};

// True for an entry that begins with "27", "28" or "29".
bool hasPrefix(const QString& entry);
// The first seven characters, blanks trimmed: what the product's barcode
// begins with.
QString productKey(const QString& entry);
// The barcode of the product the code stands for: its first seven characters
// followed by "000000".
QString lookupBarcode(const QString& entry);
// True when the code's first two characters are the counted-article prefix
// (the ADET setting; an empty setting counts no prefix).
bool isCounted(const QString& entry, const QString& adet);
// True when positions 8-13 are "000000": the product's base code typed at the
// till, which asks the scale for the weight of a product marked for it.
bool isBaseCode(const QString& entry);
// The decision once the key found a product; `readsScale` is that product's
// VERI_ALMA = "E".
Resolution resolve(const QString& entry, const QString& adet, bool readsScale);

} // namespace InStoreBarcode
