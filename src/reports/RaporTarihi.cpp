/*
 * Reads the two date texts into a range that carries a status.
 */
#include "RaporTarihi.h"

#include "core/TurkishDate.h"

namespace RaporTarihi {

Aralik oku(const QString& basMetni, const QString& bitMetni)
{
    Aralik a;
    // Emptiness is checked before parsing, so one empty field and one malformed field give Bos.
    // Any time part is dropped by taking date().
    if (basMetni.trimmed().isEmpty() || bitMetni.trimmed().isEmpty()) {
        a.durum = Durum::Bos;
        return a;
    }
    const QDateTime bas = TurkishDate::parse(basMetni);
    const QDateTime bit = TurkishDate::parse(bitMetni);
    if (!bas.isValid() || !bit.isValid()) {
        a.durum = Durum::Gecersiz;
        return a;
    }
    a.durum = Durum::Tamam;
    a.bas = bas.date();
    a.bit = bit.date();
    return a;
}

} // namespace RaporTarihi
