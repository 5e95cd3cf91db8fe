/*
 * Carries out the customer side's database work: a paged customer list with its search filter,
 * reading, creating and saving customer cards, deleting customers without movements, and reading,
 * saving and deleting movements entered by hand. Every change runs inside a `conn.write` callback
 * whose result variable is cleared at the start, because the callback can run again after a failed
 * attempt. Saves compare the record as it was read with the record as edited, so only changed
 * columns are written. Checks that depend on other tills (code in use, customer still there,
 * movement still by hand) run in the same transaction as the write they guard.
 */
#include "CariIslemleri.h"

#include "core/Money.h"
#include "core/TurkishText.h"
#include "data/RowWriter.h"
#include "data/SayfaliModel.h"

#include <QRegularExpression>

#include <functional>

namespace CariIslemleri {

QStringList listeAlanlari()
{
    // CARI_ID is read although `liste` shows no column for it: it is the model's key, and the
    // window reads it from the current row to open cards and movements.
    return {QStringLiteral("CARI_ID"), QStringLiteral("KARA_LISTE"), QStringLiteral("CARI_KODU"),
            QStringLiteral("CARI_ADI"), QStringLiteral("BAKIYE")};
}

SayfaliModel* liste(db::Connection& conn, QObject* parent)
{
    SayfaliModel::Tanim t;
    t.tablo = QStringLiteral("CARI");
    t.alanlar = listeAlanlari();
    t.anahtar = QStringLiteral("CARI_ID");
    auto* m = new SayfaliModel(conn, t, parent);
    // Rows arrive 100 at a time; the window calls `fetchMore` to reach rows past the loaded pages.
    m->setSayfaBoyu(100);
    using S = SayfaliModel::Sutun;
    // The four visible columns in this order (KL, code, name, balance); the window sets widths and
    // the stretching column by these indexes 0 to 3.
    m->setSutunlar({S::onayKutusu(QStringLiteral("KARA_LISTE"), QStringLiteral("KL")),
                    S::metin(QStringLiteral("CARI_KODU"), QStringLiteral("CARİ KODU")),
                    S::metin(QStringLiteral("CARI_ADI"), QStringLiteral("CARİ ADI")),
                    S::tutar(QStringLiteral("BAKIYE"), QStringLiteral("BAKİYE"))});
    return m;
}

QString aramaDeseni(const QString& metin)
{
    // Text of only spaces counts as blank. Any other text is kept untrimmed, so a leading space
    // stays part of the pattern.
    if (metin.trimmed().isEmpty()) return {};
    return TurkishText::upper(metin) + QLatin1Char('%');
}

Arama arama(const QString& kolon, const QString& metin)
{
    const QString desen = aramaDeseni(metin);
    // A blank box gives an empty condition and no parameters, the same as opening the list
    // unfiltered.
    if (desen.isEmpty()) return {};
    // The column is one of the list's own two, never typed text.
    Q_ASSERT(kolon == QLatin1String("CARI_KODU") || kolon == QLatin1String("CARI_ADI"));
    static const QRegularExpression joker(QStringLiteral("[%_]"));
    // `indexOf` always finds at least the appended '%', so `bas` is the text up to the first
    // wildcard. Example: "ab" gives pattern "AB%" and `bas` "AB", so the condition is
    // "UPPER(CARI_KODU) STARTING WITH ? AND UPPER(CARI_KODU) LIKE ?" with ["AB","AB%"].
    const QString bas = desen.left(desen.indexOf(joker));
    // The text begins with a wildcard, for example "%x" giving "%X%": there is no prefix to bound,
    // so only LIKE is used.
    if (bas.isEmpty()) return {QStringLiteral("UPPER(%1) LIKE ?").arg(kolon), {desen}};
    return {QStringLiteral("UPPER(%1) STARTING WITH ? AND UPPER(%1) LIKE ?").arg(kolon), {bas, desen}};
}

namespace {

// Every column `kartOku` reads through `rs.first` must be listed here.
const QString kKartAlanlari = QStringLiteral(
    "CARI_ID,CARI_KODU,CARI_ADI,ADRES_1,ADRES_2,IL,ILCE,TELEFON_1,TELEFON_2,CEP_TEL_1,CEP_TEL_2,RISK_LIMITI,"
    "KARA_LISTE,BAKIYE");

// An empty text is written as NULL. A NULL read back through `toString` becomes "" and maps to
// NULL again, so an untouched empty field never counts as changed.
QVariant metinDegeri(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// The card's fields by column, for writing only those that changed.
QVariantMap kartDegerleri(const Kart& k)
{
    // Code and name go through unchanged because `kartKaydet` has already rejected blank ones.
    // BAKIYE is left out, so a save never writes the balance.
    return {{QStringLiteral("CARI_KODU"), k.kodu},
            {QStringLiteral("CARI_ADI"), k.adi},
            {QStringLiteral("ADRES_1"), metinDegeri(k.adres1)},
            {QStringLiteral("ADRES_2"), metinDegeri(k.adres2)},
            {QStringLiteral("IL"), metinDegeri(k.il)},
            {QStringLiteral("ILCE"), metinDegeri(k.ilce)},
            {QStringLiteral("TELEFON_1"), metinDegeri(k.telefon1)},
            {QStringLiteral("TELEFON_2"), metinDegeri(k.telefon2)},
            {QStringLiteral("CEP_TEL_1"), metinDegeri(k.cep1)},
            {QStringLiteral("CEP_TEL_2"), metinDegeri(k.cep2)},
            {QStringLiteral("RISK_LIMITI"), k.riskLimiti},
            {QStringLiteral("KARA_LISTE"), metinDegeri(k.karaListe)}};
}

} // namespace

std::optional<Kart> kartOku(db::Connection& conn, qint64 id)
{
    const db::ResultSet rs =
        conn.query(QStringLiteral("SELECT %1 FROM CARI WHERE CARI_ID=?").arg(kKartAlanlari), {id});
    if (rs.rows.isEmpty()) return std::nullopt;
    auto s = [&](const char* c) { return rs.first(QString::fromLatin1(c)).toString(); };
    Kart k;
    k.id = id;
    k.kodu = s("CARI_KODU");
    k.adi = s("CARI_ADI");
    k.adres1 = s("ADRES_1");
    k.adres2 = s("ADRES_2");
    k.il = s("IL");
    k.ilce = s("ILCE");
    k.telefon1 = s("TELEFON_1");
    k.telefon2 = s("TELEFON_2");
    k.cep1 = s("CEP_TEL_1");
    k.cep2 = s("CEP_TEL_2");
    k.karaListe = s("KARA_LISTE");
    // A NULL risk limit or balance reads as 0.
    k.riskLimiti = rs.first(QStringLiteral("RISK_LIMITI")).toDouble();
    k.bakiye = rs.first(QStringLiteral("BAKIYE")).toDouble();
    // Sends a later save down the update path in `kartYaz`.
    k.yeni = false;
    return k;
}

Kart yeniKart(db::Connection& conn)
{
    Kart k;
    // The key is taken before the card is ever saved. This lets the code check exclude the card's
    // own id and lets the window find the new row by id. A card that is cancelled leaves its
    // number unused.
    k.id = conn.nextValue(QStringLiteral("GEN_CARI_ID"));
    k.karaListe = QStringLiteral("H");
    k.yeni = true;
    return k;
}

namespace {

// Runs the code check and then the insert or the changed-columns update, all in one transaction.
// The outcome goes into `sonuc`, and a `DbError` passes on to the caller.
void kartYaz(db::Connection& conn, const Kart& eski, const Kart& k, KayitSonucu& sonuc,
             const std::function<std::optional<QString>(db::Transaction&)>& kullanan)
{
    conn.write([&](db::Transaction& tx) {
        // The callback may run more than once; clearing here keeps an outcome from an earlier
        // attempt from surviving.
        sonuc = {};
        // The check and the write share one transaction. Two tills saving the
        // same new code at once: the unique key makes the later insert wait
        // for the earlier commit and then fail; the write runs again, and the
        // check now finds the other card.
        if (const auto ad = kullanan(tx)) {
            sonuc = {KayitSonucu::KodKullanilmis, *ad};
            return;
        }
        db::RowWriter yazici(conn, QStringLiteral("CARI"), QStringLiteral("CARI_ID"));
        QVariantMap degerler = kartDegerleri(k);
        if (k.yeni) {
            // The key is added only for an insert; on an update it is the WHERE key.
            degerler.insert(QStringLiteral("CARI_ID"), k.id);
            yazici.insert(tx, degerler);
            return;
        }
        const QVariantMap eskiDegerler = kartDegerleri(eski);
        // Both maps come from `kartDegerleri`, so they are compared column by column using the
        // same NULL rules.
        if (yazici.changedColumns(eskiDegerler, degerler).isEmpty()) {
            // Nothing changed: write nothing, but say so if the customer is gone.
            if (conn.prepare(QStringLiteral("SELECT CARI_ID FROM CARI WHERE CARI_ID=?"))
                    ->query(tx, {k.id})
                    .rows.isEmpty())
                sonuc = {KayitSonucu::Bulunamadi, {}};
            return;
        }
        // The update is given the old values as well; when it reports no row found, the customer
        // is reported as gone.
        if (!yazici.update(tx, k.id, eskiDegerler, degerler).found) sonuc = {KayitSonucu::Bulunamadi, {}};
    });
}

} // namespace

KayitSonucu kartKaydet(db::Connection& conn, const Kart& eski, const Kart& yeniKart)
{
    Kart k = yeniKart;
    // The code is upper-cased before both the blank check and the in-use query, so "abc" and "ABC"
    // count as the same code.
    k.kodu = TurkishText::upper(k.kodu);
    if (k.kodu.trimmed().isEmpty()) return {KayitSonucu::KodBos, {}};
    if (k.adi.trimmed().isEmpty()) return {KayitSonucu::AdBos, {}};
    KayitSonucu sonuc;
    // Excludes the card's own id, so saving a card with its own unchanged code is not a clash.
    const auto kullanan = [&](db::Transaction& tx) -> std::optional<QString> {
        // The first card made with the code, as the barcode line picks it.
        const db::ResultSet diger =
            conn.prepare(QStringLiteral("SELECT FIRST 1 CARI_ADI FROM CARI WHERE CARI_KODU=? AND CARI_ID<>? "
                                        "ORDER BY CARI_ID+0"))
                ->query(tx, {k.kodu, k.id});
        if (diger.rows.isEmpty()) return std::nullopt;
        return diger.rows[0].value(0).toString();
    };
    try {
        kartYaz(conn, eski, k, sonuc, kullanan);
    } catch (const db::DbError& e) {
        // The database keeps the codes unique (UQ_CARI_KODU): another till
        // stored the code between this till's check and its write, and the
        // retries of the write ran out. The card says what it says for a
        // code it found in use.
        if (!e.isUniqueViolation(kCariKoduAnahtari)) throw;
        // The write's transaction is over by this point, so the other card's name is read in a new
        // read transaction. If that card cannot be seen, the name is left empty.
        db::Transaction tx(conn, db::Transaction::Kind::Read);
        sonuc = {KayitSonucu::KodKullanilmis, kullanan(tx).value_or(QString())};
    }
    return sonuc;
}

bool hareketiVar(db::Connection& conn, qint64 cariId)
{
    // A read outside any write, for the window's early message. `kartSil` checks again before
    // deleting.
    return !conn.query(QStringLiteral("SELECT FIRST 1 HAREKET_ID FROM CARI_HAREKET WHERE CARI_ID=?"),
                       {cariId})
                .rows.isEmpty();
}

bool kartSil(db::Connection& conn, qint64 cariId)
{
    bool silindi = false;
    conn.write([&](db::Transaction& tx) {
        // Cleared on every run of the callback, so a retry starts from "not deleted".
        silindi = false;
        // The movement check and the delete share one transaction, so a movement recorded before
        // the delete runs keeps the card.
        if (!conn.prepare(QStringLiteral("SELECT FIRST 1 HAREKET_ID FROM CARI_HAREKET WHERE CARI_ID=?"))
                 ->query(tx, {cariId})
                 .rows.isEmpty())
            return;
        conn.prepare(QStringLiteral("DELETE FROM CARI WHERE CARI_ID=?"))->execute(tx, {cariId});
        silindi = true;
    });
    return silindi;
}

Hareket yeniTahsilat(qint64 cariId, const QDate& bugun)
{
    // The id stays -1 and `yeni` stays true, and the amount is 0, so `hareketKaydet` refuses it
    // until an amount is entered.
    Hareket h;
    h.cariId = cariId;
    h.tipi = kAlacak;
    h.aciklama = QStringLiteral("TAHSİLAT");
    h.tarih = bugun;
    h.turu = QStringLiteral("N");
    return h;
}

Hareket yeniOdeme(qint64 cariId, const QDate& bugun)
{
    // A payment is a collection with its type and description swapped; `tutar()` then reads and
    // writes BORC instead of ALACAK.
    Hareket h = yeniTahsilat(cariId, bugun);
    h.tipi = kBorc;
    h.aciklama = QStringLiteral("ÖDEME");
    return h;
}

std::optional<Hareket> hareketOku(db::Connection& conn, qint64 hareketId)
{
    const db::ResultSet rs = conn.query(
        QStringLiteral(
            "SELECT HAREKET_ID,CARI_ID,TIPI,ACIKLAMA,BORC,ALACAK,TARIH,SATIS_ID,TURU,SATIS_ACIKLAMA "
            "FROM CARI_HAREKET WHERE HAREKET_ID=?"),
        {hareketId});
    if (rs.rows.isEmpty()) return std::nullopt;
    Hareket h;
    h.id = hareketId;
    h.cariId = rs.first(QStringLiteral("CARI_ID")).toLongLong();
    h.tipi = rs.first(QStringLiteral("TIPI")).toString();
    h.aciklama = rs.first(QStringLiteral("ACIKLAMA")).toString();
    h.borc = rs.first(QStringLiteral("BORC")).toDouble();
    h.alacak = rs.first(QStringLiteral("ALACAK")).toDouble();
    h.tarih = rs.first(QStringLiteral("TARIH")).toDate();
    // Kept as a QVariant so that NULL (entered by hand) stays apart from any sale id.
    h.satisId = rs.first(QStringLiteral("SATIS_ID"));
    h.turu = rs.first(QStringLiteral("TURU")).toString();
    h.satisAciklama = rs.first(QStringLiteral("SATIS_ACIKLAMA")).toString();
    h.yeni = false;
    return h;
}

HareketSonucu hareketKaydet(db::Connection& conn, const Hareket& eski, const Hareket& girilen)
{
    // Amounts are kept to the kuruş the cashier sees: what is checked is
    // what is stored. An amount left as it was stored (the same count of
    // ten-thousandths) is not rewritten.
    Hareket h = girilen;
    // Example: a stored 10,00 shown unchanged is not rounded again. A new or changed 10,005
    // becomes 10,01 before it is checked and stored.
    if (h.yeni || Money::fromDouble(h.tutar()) != Money::fromDouble(eski.tutar()))
        h.setTutar(Money::kurusOf(girilen.tutar()).toDouble());
    // The amount is checked after rounding, so an entry that rounds to 0,00 is refused.
    if (!(Money::kurusOf(h.tutar()) > Money())) return {HareketSonucu::TutarGecersiz};
    if (!h.tarih.isValid()) return {HareketSonucu::TarihGecersiz};
    HareketSonucu sonuc;
    conn.write([&](db::Transaction& tx) {
        sonuc = {};
        // The customer must still exist in the same transaction that writes its movement.
        if (conn.prepare(QStringLiteral("SELECT CARI_ID FROM CARI WHERE CARI_ID=?"))
                ->query(tx, {h.cariId})
                .rows.isEmpty()) {
            sonuc = {HareketSonucu::CariYok};
            return;
        }
        if (h.yeni) {
            // The key comes from the generator inside the INSERT. SATIS_ID is not written, so the
            // new row counts as entered by hand.
            conn.prepare(QStringLiteral(
                             "INSERT INTO CARI_HAREKET (HAREKET_ID,CARI_ID,TIPI,ACIKLAMA,BORC,ALACAK,TARIH,"
                             "TURU) VALUES (GEN_ID(GEN_CARI_HAREKET_ID,1),?,?,?,?,?,?,?)"))
                ->execute(tx, {h.cariId, h.tipi, metinDegeri(h.aciklama), h.borc, h.alacak, h.tarih, h.turu});
            return;
        }
        QStringList atamalar;
        QVariantList p;
        const db::RowWriter yazici(conn, QStringLiteral("CARI_HAREKET"), QStringLiteral("HAREKET_ID"));
        // Adds "COLUMN=?" and the new value only when `sameValue` finds the old and new values
        // different. The parameters stay in the same order as the assignments, with the id last.
        auto degisti = [&](const char* kolon, const QVariant& once, const QVariant& simdi) {
            if (yazici.sameValue(QString::fromLatin1(kolon), once, simdi)) return;
            atamalar << QString::fromLatin1(kolon) + QStringLiteral("=?");
            p << simdi;
        };
        degisti("ACIKLAMA", metinDegeri(eski.aciklama), metinDegeri(h.aciklama));
        degisti("BORC", eski.borc, h.borc);
        degisti("ALACAK", eski.alacak, h.alacak);
        degisti("TARIH", eski.tarih, h.tarih);
        degisti("TURU", metinDegeri(eski.turu), metinDegeri(h.turu));
        // With nothing changed, a no-op assignment still runs the UPDATE, so RETURNING still tells
        // whether the row exists and is still entered by hand.
        if (atamalar.isEmpty()) atamalar << QStringLiteral("HAREKET_ID=HAREKET_ID");
        p << h.id;
        const QVector<QVariant> r =
            conn.prepare(QStringLiteral("UPDATE CARI_HAREKET SET %1 WHERE HAREKET_ID=? AND SATIS_ID IS NULL "
                                        "RETURNING HAREKET_ID")
                             .arg(atamalar.join(QLatin1Char(','))))
                ->execute(tx, p);
        // No returned key means the movement was deleted, or is tied to a sale, by now.
        if (r.isEmpty() || r.value(0).isNull()) sonuc = {HareketSonucu::Bulunamadi};
    });
    return sonuc;
}

HareketSonucu hareketSil(db::Connection& conn, qint64 hareketId)
{
    HareketSonucu sonuc;
    conn.write([&](db::Transaction& tx) {
        // Cleared on each run of the callback, like the other writes.
        sonuc = {};
        const db::ResultSet rs =
            conn.prepare(QStringLiteral("SELECT SATIS_ID FROM CARI_HAREKET WHERE HAREKET_ID=?"))
                ->query(tx, {hareketId});
        if (rs.rows.isEmpty()) {
            sonuc = {HareketSonucu::Bulunamadi};
            return;
        }
        if (!rs.rows[0].value(0).isNull()) {
            sonuc = {HareketSonucu::SatisHareketi};
            return;
        }
        // Repeats the SATIS_ID condition, so the delete alone cannot remove a sale's movement.
        conn.prepare(QStringLiteral("DELETE FROM CARI_HAREKET WHERE HAREKET_ID=? AND SATIS_ID IS NULL"))
            ->execute(tx, {hareketId});
    });
    return sonuc;
}

} // namespace CariIslemleri
