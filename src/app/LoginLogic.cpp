/*
 * Checks a typed cashier name and password against the cashier data set, and builds the Turkish
 * texts the login window shows when the connection fails. check trims both inputs and picks one
 * row: the given row if its name matches, else the first row with that name. It verifies the
 * password against that row's stored value and makes the row current. If the stored value is not
 * yet a hash, it rewrites it as one. The returned Outcome carries the result, the name and the id,
 * while connectFailureText chooses between the out-of-memory text, the bare title and the
 * wire-encryption explanations.
 */
#include "LoginLogic.h"

#include "data/DataSet.h"
#include "data/DbError.h"
#include "data/Password.h"

namespace LoginLogic {

Outcome check(DataSet& cashiers, int row, const QString& name, const QString& password)
{
    Outcome out;
    const QString n = name.trimmed();
    const QString p = password.trimmed();
    if (n.isEmpty() || p.isEmpty()) {
        out.result = Result::Empty;
        return out;
    }
    // Outcome starts as Result::Wrong, so an inactive or empty list reports a wrong name or
    // password, not Empty.
    if (!cashiers.isActive() || cashiers.isEmpty()) return out;
    const auto adi = [&](int r) {
        return cashiers.fieldAt(r, QStringLiteral("KASIYER_ADI")).toString().trimmed();
    };
    int secilen = -1;
    // Example: if the drop-down entry at row 2 reads "ALI" and "ALI" is typed, row 2 is used even
    // when row 0 is also "ALI". If another name was typed over the choice, the scan below runs
    // instead.
    if (row >= 0 && row < cashiers.recordCount() && adi(row) == n) {
        secilen = row;
    } else {
        // The loop condition stops the scan at the first matching row.
        for (int r = 0; r < cashiers.recordCount() && secilen < 0; ++r)
            if (adi(r) == n) secilen = r;
    }
    if (secilen < 0) return out;
    const QString stored = cashiers.fieldAt(secilen, QStringLiteral("KASIYER_SIFRE")).toString();
    if (!Password::verify(stored, p)) return out;
    // The matched row is made current before the password is rewritten below, since setField takes
    // no row of its own.
    cashiers.setCurrent(secilen);
    // A plain password of an older database is kept as its hash from now
    // on. The login does not depend on it: on a database error the plain
    // value stays and is hashed at the next login.
    if (!Password::isHash(stored)) {
        try {
            cashiers.setField(QStringLiteral("KASIYER_SIFRE"), Password::hash(p));
            cashiers.post();
        } catch (const db::DbError&) {
            // Only the rewrite is dropped; the login still succeeds with Result::Ok.
            cashiers.cancel();
        }
    }
    out.result = Result::Ok;
    out.cashierName = n;
    // The id is read from the matched row as an integer and turned into decimal text, e.g. 0
    // becomes "0".
    out.cashierId = QString::number(cashiers.fieldAt(secilen, QStringLiteral("KASIYER_ID")).toLongLong());
    return out;
}

} // namespace LoginLogic

QString LoginLogic::connectFailureText(const db::DbError& e, bool legacySignIn)
{
    const QString baslik = QStringLiteral("Veritabanına Bağlanılamıyor..");
    // Out of memory is tested first, so it wins over every other cause.
    if (e.isOutOfMemory()) return outOfMemoryText();
    // Any other error yields just the title, and the engine's own text is not appended.
    if (!e.isWireEncryptionRefused()) return baslik;
    // legacySignIn means ESKI_GIRIS=1 is already set, so only the server settings are named.
    if (legacySignIn)
        return baslik + QStringLiteral("\n\nSunucu ile bu kasa bağlantının şifrelenmesinde anlaşamadı. "
                                       "Client.Ini'de ESKI_GIRIS=1 yazılı olduğu hâlde sunucu bağlantıyı "
                                       "kabul etmedi: ana makinedeki Firebird sunucusunun firebird.conf "
                                       "dosyasındaki WireCrypt ve AuthServer ayarlarını teknik servise "
                                       "kontrol ettiriniz..");
    return baslik +
           QStringLiteral(
               "\n\nSunucu bağlantıyı şifrelemiyor: ana makinedeki Firebird sunucusu ağ şifrelemesi "
               "(WireCrypt) sunmuyor ya da yalnızca eski giriş yöntemini kabul ediyor. Bu kasa, "
               "sunucu parolası ağda okunamasın diye yalnızca şifreli bağlantıyla bağlanır.\n\n"
               "Çözüm (teknik servis): ana makinede firebird.conf dosyasına \"WireCrypt = Enabled\" "
               "ve \"AuthServer = Srp\" yazıp Firebird sunucusunu yeniden başlatınız.\n"
               "Bu yapılamıyorsa, bu kasanın IniFile/Client.Ini dosyasında [CLIENT] bölümüne "
               "ESKI_GIRIS=1 yazılabilir: kasa o zaman eski giriş yöntemiyle ve şifresiz bağlantıyla "
               "da bağlanır, ancak sunucu parolası ağda okunabilir hâle gelir..");
}

QString LoginLogic::outOfMemoryText()
{
    return db::DbError::outOfMemoryText();
}
