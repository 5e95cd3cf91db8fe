/*
 * Decides whether an amount may go on a customer's account, and builds the texts shown for that
 * decision. denetle stops at the first check that fails: the cash customer, then a missing row,
 * then the blacklist, then the credit limit. The caller reads the Karar's sonuc. redMetni gives
 * the refusal text for the first three outcomes, and riskSorusu builds the question for a passed
 * limit from the Karar's numbers.
 */
#include "VeresiyeKontrol.h"

#include "core/Money.h"
#include "core/NakitMusteri.h"
#include "core/TurkishNumber.h"
#include "data/Query.h"

VeresiyeKontrol::Karar VeresiyeKontrol::denetle(Query& cariQr, qint64 cariId, const QString& cariKodu,
                                                double tutar, bool nakitDenetle)
{
    Karar k;
    // The cash customer is refused before any query runs. With nakitDenetle false, its code is
    // looked up like any other.
    if (nakitDenetle && NakitMusteri::kodMu(cariKodu)) {
        k.sonuc = Sonuc::NakitMusteri;
        return k;
    }
    cariQr.exec(QStringLiteral("SELECT * FROM CARI WHERE CARI_ID=?"), {cariId});
    if (!cariQr.found()) {
        k.sonuc = Sonuc::CariYok;
        return k;
    }
    if (cariQr.asString(QStringLiteral("KARA_LISTE")) == QStringLiteral("E")) {
        k.sonuc = Sonuc::KaraListe;
        return k;
    }
    // limit and sonBakiye are filled even when the outcome stays Uygun, and riskSorusu shows
    // exactly these two values.
    k.limit = cariQr.asFloat(QStringLiteral("RISK_LIMITI"));
    k.sonBakiye = cariQr.asFloat(QStringLiteral("BAKIYE")) + tutar;
    // Compared as the four decimals stored, so that a sum such as 70,1 + 29,9
    // equals a limit of 100.
    const Money limit = Money::fromDouble(k.limit);
    // Only a positive limit is checked, and only a balance strictly above it fails. With a limit
    // of 100, a balance of 100 stays Uygun and 100,0001 becomes RiskAsimi.
    if (limit > Money() && Money::fromDouble(k.sonBakiye) > limit) k.sonuc = Sonuc::RiskAsimi;
    return k;
}

QString VeresiyeKontrol::redMetni(Sonuc sonuc)
{
    switch (sonuc) {
    case Sonuc::NakitMusteri:
        return QStringLiteral("NAKİT SATIŞ Kartına veresiye satış yapılamaz..");
    case Sonuc::CariYok:
        return QStringLiteral("Cari kartı bulunamadı; veresiye satış yapılamaz..");
    case Sonuc::KaraListe:
        return QStringLiteral("KARA LİSTEDEKİ CARİYE VERESİYE SATIŞ YAPILAMAZ..");
    case Sonuc::Uygun:
    case Sonuc::RiskAsimi:
        break;
    }
    // Reached for Uygun and RiskAsimi, which carry no refusal text.
    return {};
}

QString VeresiyeKontrol::riskSorusu(const Karar& karar)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Müşteri Risk Limiti Aşılıyor...") + crlf + QStringLiteral("Limit =") +
           TurkishNumber::quantity(karar.limit) + crlf + QStringLiteral("İşlem Sonu Bakiye =") +
           TurkishNumber::quantity(karar.sonBakiye) + crlf + crlf +
           QStringLiteral("İşleme Devam Edilsin mi ?");
}
