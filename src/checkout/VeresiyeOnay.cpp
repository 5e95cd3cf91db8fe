/*
 * Turns the account check into a yes or no for the caller. On the way it shows the cashier a
 * database error, a refusal or the credit-limit question.
 */
#include "VeresiyeOnay.h"

#include "VeresiyeKontrol.h"
#include "data/DmUnit.h"
#include "ui/Mesaj.h"

bool VeresiyeOnay::sor(QWidget* parent, TDM& dm, qint64 cariId, const QString& cariKodu, double tutar,
                       bool nakitDenetle)
{
    VeresiyeKontrol::Karar k;
    try {
        k = VeresiyeKontrol::denetle(dm.CariQR, cariId, cariKodu, tutar, nakitDenetle);
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(parent, e, QStringLiteral("Cari bilgileri okunamadı; işlem yapılmadı.."));
        return false;
    }
    switch (k.sonuc) {
    case VeresiyeKontrol::Sonuc::Uygun:
        return true;
    case VeresiyeKontrol::Sonuc::RiskAsimi:
        return Mesaj::sor(parent, VeresiyeKontrol::riskBasligi(), VeresiyeKontrol::riskSorusu(k),
                          QMessageBox::Question, true);
    case VeresiyeKontrol::Sonuc::NakitMusteri:
    case VeresiyeKontrol::Sonuc::CariYok:
    case VeresiyeKontrol::Sonuc::KaraListe:
        Mesaj::uyari(parent, VeresiyeKontrol::redMetni(k.sonuc));
        return false;
    }
    // Reached only if sonuc holds a value outside the enum.
    return false;
}
