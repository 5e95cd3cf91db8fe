#pragma once

#include "core/Money.h"

#include <QString>

namespace db {
class Connection;
}

// Cash put into the drawer ("Kasaya Para Girişi": the float, change from the
// bank) or taken out of it ("Kasadan Para Çıkışı": money to the bank, a
// supplier paid from the drawer): one KASA_HAREKET row with the amount, the
// reason, the cashier, this connection's till and the server's moment. The
// day close of the till counts it.
class KasaHareketi
{
public:
    enum class Yon { Giris, Cikis };
    static QString baslik(Yon yon);
    // The YON code stored: "G" in, "C" out.
    static QString kod(Yon yon);

    enum class Sonuc { Tamam, TutarGecersiz, AciklamaBos };
    static QString sonucMetni(Sonuc s);

    // Stores one movement. The amount is kept to the kuruş and must be above
    // zero; the reason must not be empty (it is stored trimmed, at most 100
    // characters). Throws db::DbError.
    static Sonuc kaydet(db::Connection& connection, Yon yon, Money tutar, const QString& aciklama,
                        const QString& kasiyerId);
};
