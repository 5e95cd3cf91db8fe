#pragma once

#include <QString>

class Query;

// The checks before a sale goes on a customer's account, in their order:
// the cash customer (sale on account only), the customer's row, the
// blacklist and the credit limit. A limit of 0 or less means no limit; a
// balance after the sale equal to the limit passes.
class VeresiyeKontrol
{
public:
    enum class Sonuc { Uygun, NakitMusteri, CariYok, KaraListe, RiskAsimi };

    struct Karar
    {
        Sonuc sonuc = Sonuc::Uygun;
        double limit = 0;     // RISK_LIMITI
        double sonBakiye = 0; // BAKIYE + the amount put on the account
    };

    // `nakitDenetle`: refuse the cash customer ("NAKİT"), as the sale on
    // account does; the split payment does not. Reads the customer's row
    // through `cariQr` (db::DbError on a database failure).
    static Karar denetle(Query& cariQr, qint64 cariId, const QString& cariKodu, double tutar,
                         bool nakitDenetle);

    // The refusal text of a refused check (empty for Uygun and RiskAsimi).
    static QString redMetni(Sonuc sonuc);
    // The five lines of the credit-limit question, separated by CR LF.
    static QString riskSorusu(const Karar& karar);
    static QString riskBasligi() { return QStringLiteral(".:: UYARI::."); }
};
