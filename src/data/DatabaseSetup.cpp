/*
 * Creates a new shop database once the administrator name and password are non-empty and no file
 * exists at the path. When demo is set, the new database is then filled with demo products and
 * accounts. fillDemo prepares each INSERT inside one write and runs it once per row, drawing every
 * key from the table's generator inside the statement.
 */
#include "DatabaseSetup.h"

#include "Password.h"
#include "Schema.h"
#include "core/DemoData.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace DatabaseSetup {

void create(const db::ConnectParams& params, const QString& adminName, const QString& adminPassword, bool demo)
{
    const QString name = adminName.trimmed();
    if (name.isEmpty()) throw db::DbError(QStringLiteral("Yönetici adı boş olamaz.."));
    // The password is checked and hashed trimmed, so leading and trailing spaces never become part
    // of it.
    if (adminPassword.trimmed().isEmpty()) throw db::DbError(QStringLiteral("Yönetici şifresi boş olamaz.."));
    // This check looks only at this machine's file system, treating params.database as a file
    // path.
    if (QFileInfo::exists(params.database))
        throw db::DbError(QStringLiteral("Veritabanı zaten var: %1").arg(params.database));
    Schema::create(params, name, Password::hash(adminPassword.trimmed()));
    if (demo) {
        // A separate connection is opened only for the demo rows; its destructor closes it when
        // the block ends.
        db::Connection c;
        c.open(params);
        fillDemo(c);
    }
}

void fillDemo(db::Connection& connection)
{
    const auto products = DemoData::products();
    const auto accounts = DemoData::accounts();
    // All demo rows go in one write, so a failure stores none of them. If write() runs the work
    // again, prepare hands back the cached statements.
    connection.write([&](db::Transaction& tx) {
        auto stok = connection.prepare(QStringLiteral(
            "INSERT INTO STOK (STOK_ID, BARKOD, STOK_ADI, ALIS_FIYATI, SATIS_FIYATI, KDV, BIRIM, MEVCUT, TERAZI_PLU, "
            "YERLI, BIRIM_FIYATI, URETIM_YERI, VERI_ALMA) VALUES (GEN_ID(GEN_STOK_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, "
            "'E', ?, 'TÜRKİYE', ?)"));
        for (const DemoProduct& p : products) {
            // A scale PLU of 0 or below is written as NULL. The unit price is given the sale
            // price, and the bool becomes 'E' or 'H'.
            stok->execute(tx, {p.barkod, p.stokAdi, p.alisFiyati, p.satisFiyati, p.kdv, p.birim, p.mevcut,
                               p.teraziPlu > 0 ? QVariant(p.teraziPlu) : QVariant(), p.satisFiyati,
                               QString(p.veriAlma ? QStringLiteral("E") : QStringLiteral("H"))});
        }
        auto cari = connection.prepare(QStringLiteral(
            "INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, ADRES_1, ADRES_2, IL, ILCE, TELEFON_1, CEP_TEL_1, "
            "V_DAIRESI, V_NO, BORC, ALACAK, BAKIYE, RISK_LIMITI, KARA_LISTE) VALUES (GEN_ID(GEN_CARI_ID, 1), ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?)"));
        for (const DemoAccount& a : accounts) {
            cari->execute(tx, {a.kod, a.adi, a.adres1, a.adres2, a.il, a.ilce, a.telefon, a.cepTel,
                               a.vergiDairesi, a.vergiNo, a.riskLimiti,
                               QString(a.karaListe ? QStringLiteral("E") : QStringLiteral("H"))});
        }
    });
}

} // namespace DatabaseSetup
