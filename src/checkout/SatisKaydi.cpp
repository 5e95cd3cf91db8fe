/*
 * Writes a sale or purchase in one transaction: one SATIS header, its STOK_HAREKET lines and its
 * CARI_HAREKET account rows. A record key guards the write, so a posting retried after a lost
 * connection is stored at most once. kaydet builds the account rows with cariSatirlari and hands
 * the writing to birKez. birKez looks the key up first and writes only when no copy exists. kaydet
 * then returns the new id and sale number, or the id of the copy found. sil copies a sale's header
 * and lines into the deletion trace tables before deleting it, and the rest turn a found copy or a
 * database error into the cashier's message.
 */
#include "SatisKaydi.h"

#include "core/Money.h"
#include "core/TurkishNumber.h"
#include "data/FbConnection.h"
#include "data/Schema.h"

#include <QUuid>
#include <algorithm>
#include <numeric>

namespace {

// The header takes its SATIS_ID from the generator inside the insert, and RETURNING hands that id
// back so the lines and account rows can refer to it.
const QString kBaslik =
    QStringLiteral("INSERT INTO SATIS (SATIS_ID, TARIH, ACIKLAMA, GENEL_TOPLAM, CARI_KODU, CARI_ADI, "
                   "CARI_ID, TIPI, SATIS_ACIKLAMA, KAYIT_ANAHTARI) "
                   "VALUES (GEN_ID(GEN_SATIS_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING SATIS_ID");

// The copy of a posting stored before, if any.
const QString kOncekiKopya = QStringLiteral("SELECT SATIS_ID FROM SATIS WHERE KAYIT_ANAHTARI=?");

// Draws a block of keys at once; the block ends at the value returned.
const QString kSatirAnahtarlari =
    QStringLiteral("SELECT GEN_ID(GEN_STOK_HAREKET_ID, CAST(? AS INTEGER)) FROM RDB$DATABASE");

// Line keys are passed in rather than generated per row; kaydet takes them from the block reserved
// by kSatirAnahtarlari.
const QString kSatir = QStringLiteral(
    "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ID, STOK_ADI, BARKOD, TARIH, HAREKET_TIPI, "
    "ACIKLAMA, "
    "MIKTAR, SAT_FIYAT, AL_FIYAT, KDV, GENEL_TOPLAM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// One account row per call. BORC and ALACAK both receive a value, and the side not used holds a
// default-constructed Money.
const QString kCari = QStringLiteral(
    "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, SATIS_ID, TARIH, TIPI, ACIKLAMA, BORC, ALACAK, TURU, "
    "SATIS_ACIKLAMA) VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Finds a stored copy by its record key, together with its line count, for kopyaBul.
const QString kKopya =
    QStringLiteral("SELECT S.SATIS_ID, S.TARIH, S.ACIKLAMA, S.GENEL_TOPLAM, S.CARI_ADI, "
                   "(SELECT COUNT(*) FROM STOK_HAREKET H WHERE H.SATIS_ID=S.SATIS_ID) AS KALEM "
                   "FROM SATIS S WHERE S.KAYIT_ANAHTARI=?");

const QString kSil = QStringLiteral("DELETE FROM SATIS WHERE SATIS_ID=?");

// The trace of a deletion: the header and the lines as they are stored.
const QString kIzAnahtari = QStringLiteral("SELECT GEN_ID(GEN_SILINEN_SATIS_ID, 1) FROM RDB$DATABASE");
// Copies the header from SATIS within the database and adds the till and cashier of the deletion.
// The cashier's name comes from a subselect on the cashier id, so an id with no KASIYER row gives
// a null name.
const QString kIzBaslik = QStringLiteral(
    "INSERT INTO SILINEN_SATIS (SILINEN_ID, SATIS_ID, TARIH, TIPI, ACIKLAMA, GENEL_TOPLAM, CARI_ID, "
    "CARI_KODU, CARI_ADI, SATIS_ACIKLAMA, SATIS_KASA, SATIS_ZAMANI, KASA, KASIYER_ID, KASIYER_ADI) "
    "SELECT CAST(? AS INTEGER), S.SATIS_ID, S.TARIH, S.TIPI, S.ACIKLAMA, S.GENEL_TOPLAM, S.CARI_ID, "
    "S.CARI_KODU, S.CARI_ADI, S.SATIS_ACIKLAMA, S.KASA, S.KAYIT_ZAMANI, CAST(? AS VARCHAR(50)), "
    "CAST(? AS INTEGER), (SELECT K.KASIYER_ADI FROM KASIYER K WHERE K.KASIYER_ID = CAST(? AS INTEGER)) "
    "FROM SATIS S WHERE S.SATIS_ID = ?");
// Copies every line of the sale under the same trace id, each line with its own generated key.
const QString kIzSatirlar = QStringLiteral(
    "INSERT INTO SILINEN_SATIS_SATIR (SILINEN_SATIR_ID, SILINEN_ID, STOK_ID, STOK_ADI, BARKOD, MIKTAR, "
    "SAT_FIYAT, KDV, GENEL_TOPLAM) "
    "SELECT GEN_ID(GEN_SILINEN_SATIS_SATIR_ID, 1), CAST(? AS INTEGER), STOK_ID, STOK_ADI, BARKOD, MIKTAR, "
    "SAT_FIYAT, KDV, GENEL_TOPLAM FROM STOK_HAREKET WHERE SATIS_ID = ? ORDER BY HAREKET_ID");

const QString kBorc = QStringLiteral("BORÇ");
const QString kAlacak = QStringLiteral("ALACAK");
const QString kNakitTahsilat = QStringLiteral("NAKİT TAHSİLAT");
const QString kKartTahsilat = QStringLiteral("KREDİ KARTI İLE TAHSİLAT");

// One account row before it is written: borc or alacak carries the amount, and the other side
// stays default.
struct CariSatiri
{
    QString tipi;
    QString aciklama;
    Money borc;
    Money alacak;
    QString turu;
    QVariant satisAciklama; // only on the first row of a posting
};

// The account rows of a posting, in the order they are written.
QList<CariSatiri> cariSatirlari(const SatisKaydi::Satis& s, const QString& not_)
{
    const SatisKaydi::Kodlar k = SatisKaydi::kodlar(s.tur);
    const Money t = Money::fromDouble(s.genelToplam);
    const Money yok;
    QList<CariSatiri> r;
    // Every kind except a purchase starts with a debit for the whole total. Cash and card sales
    // add an equal credit; an account sale leaves the debit open. A split sale adds a credit for
    // each positive cash and card part and leaves the rest open, and a purchase is a single credit
    // row.
    switch (s.tur) {
    case SatisKaydi::Tur::Nakit:
        r << CariSatiri{kBorc, k.aciklama, t, yok, k.borcTuru, not_};
        r << CariSatiri{kAlacak, kNakitTahsilat, yok, t, QStringLiteral("N"), {}};
        break;
    case SatisKaydi::Tur::KrediKarti:
        r << CariSatiri{kBorc, k.aciklama, t, yok, k.borcTuru, not_};
        r << CariSatiri{kAlacak, kKartTahsilat, yok, t, QStringLiteral("K"), {}};
        break;
    case SatisKaydi::Tur::Veresiye:
        r << CariSatiri{kBorc, k.aciklama, t, yok, k.borcTuru, not_};
        break;
    case SatisKaydi::Tur::Parca:
        r << CariSatiri{kBorc, k.aciklama, t, yok, k.borcTuru, not_};
        // Example: a total of 100 paid as 60 cash, 0 card and 40 on account writes a debit of 100
        // and one cash credit of 60, which leaves 40 open.
        if (s.nakit > 0)
            r << CariSatiri{kAlacak, kNakitTahsilat, yok, Money::fromDouble(s.nakit), QStringLiteral("N"),
                            {}};
        if (s.kart > 0)
            r << CariSatiri{kAlacak, kKartTahsilat, yok, Money::fromDouble(s.kart), QStringLiteral("K"), {}};
        break;
    case SatisKaydi::Tur::Alis:
        r << CariSatiri{kAlacak, k.aciklama, yok, t, QStringLiteral("N"), not_};
        break;
    }
    return r;
}

} // namespace

// Gives each kind its codes and the description stored in ACIKLAMA, the same text the search
// offers as a filter.
SatisKaydi::Kodlar SatisKaydi::kodlar(Tur tur)
{
    switch (tur) {
    case Tur::Nakit:
        return {QStringLiteral("N"), QStringLiteral("NAKİT SATIŞ"), QStringLiteral("C"), QStringLiteral("N")};
    case Tur::KrediKarti:
        return {QStringLiteral("K"), QStringLiteral("KREDİ KARTLI SATIŞ"), QStringLiteral("C"),
                QStringLiteral("K")};
    case Tur::Veresiye:
        return {QStringLiteral("V"), QStringLiteral("VERESİYE SATIŞ"), QStringLiteral("C"),
                QStringLiteral("V")};
    case Tur::Parca:
        return {QStringLiteral("P"), QStringLiteral("PARÇA TAHSİLATLI SATIŞ"), QStringLiteral("C"),
                QStringLiteral("N")};
    case Tur::Alis:
        return {QStringLiteral("A"), QStringLiteral("ÜRÜN ALIŞ"), QStringLiteral("G"), QString()};
    }
    // Reached only for a value outside the listed kinds; every field is then empty.
    return {};
}

SatisKaydi::SatisKaydi(db::Connection& connection) : m_conn(connection) {}

SatisKaydi::Sonuc SatisKaydi::kaydet(const Satis& s)
{
    // An empty basket writes nothing and returns a default Sonuc.
    if (s.satirlar.isEmpty()) return {};
    const Kodlar k = kodlar(s.tur);
    // An invalid date posts on today's date; the same day goes to the header, every line and
    // account row, and the sale number.
    const QDate gun = s.tarih.isValid() ? s.tarih : QDate::currentDate();
    const QString not_ = s.aciklama.trimmed();
    const QList<CariSatiri> cari = cariSatirlari(s, not_);

    // Lines are written in order of STOK_ID (equal ids keep basket order).
    const int n = int(s.satirlar.size());
    // sira holds basket indexes in writing order; the basket itself is not reordered.
    QList<int> sira(n);
    std::iota(sira.begin(), sira.end(), 0);
    std::stable_sort(sira.begin(), sira.end(),
                     [&](int a, int b) { return s.satirlar[a].STOK_ID < s.satirlar[b].STOK_ID; });

    // A key given by the caller lets a retry of the same basket find the first attempt's copy;
    // without one, each call gets a fresh key that matches nothing stored.
    const QString anahtar = s.anahtar.isEmpty() ? yeniAnahtar() : s.anahtar;
    Sonuc sonuc;
    const qint64 onceki = birKez(m_conn, anahtar, [&](db::Transaction& tx) {
        // Reset at the start of the callback, so the result holds only what this run wrote.
        sonuc = {};
        m_conn.prepare(Schema::deferTotalsSql())->execute(tx);
        const qint64 satisId =
            m_conn.prepare(kBaslik)
                ->execute(tx, {gun, k.aciklama, Money::fromDouble(s.genelToplam).toVariant(), s.cariKodu,
                               s.cariAdi, s.cariId, k.tipi, not_, anahtar})
                .value(0)
                .toLongLong();

        // One generator call reserves n keys and returns the last. For example, n = 3 and a return
        // of 102 give keys 100, 101 and 102.
        const qint64 sonAnahtar =
            m_conn.prepare(kSatirAnahtarlari)->query(tx, {n}).rows.value(0).value(0).toLongLong();
        const qint64 ilkAnahtar = sonAnahtar - n + 1;
        auto satir = m_conn.prepare(kSatir);
        for (int i : sira) {
            const SaleBasket::Line& l = s.satirlar[i];
            // Each line's key is ilkAnahtar plus its basket index, while rows are written in sira
            // order. With basket ids 7 and 3 and keys from 100, the line with id 3 is written
            // first, with key 101.
            satir->execute(tx, {ilkAnahtar + i, satisId, l.STOK_ID, l.URUN_ADI, l.BARKOD, gun, k.hareketTipi,
                                k.aciklama, l.MIKTAR, Money::fromDouble(l.FIYAT).toVariant(),
                                Money::fromDouble(l.ALIS_FIYAT).toVariant(), l.KDV,
                                Money::fromDouble(l.TUTAR).toVariant()});
        }

        auto cariSt = m_conn.prepare(kCari);
        for (const CariSatiri& c : cari)
            cariSt->execute(tx, {s.cariId, satisId, gun, c.tipi, c.aciklama, c.borc.toVariant(),
                                 c.alacak.toVariant(), c.turu, c.satisAciklama});

        // Last, so that a posting tried again does not spend numbers.
        sonuc.satisNo = m_conn.prepare(Schema::takeSaleNumberSql())->execute(tx, {gun}).value(0).toLongLong();
        sonuc.satisId = satisId;
    });
    // The copy found was stored by an earlier run, whose number is lost to
    // this till: the next sale gets a new one.
    if (onceki) {
        sonuc = {};
        sonuc.satisId = onceki;
        sonuc.zatenVardi = true;
        // The new number is drawn in a transaction of its own, after birKez has finished.
        sonuc.satisNo = satisNoAl(gun);
    }
    return sonuc;
}

qint64 SatisKaydi::birKez(db::Connection& conn, const QString& anahtar,
                          const std::function<void(db::Transaction&)>& yaz)
{
    qint64 onceki = 0;
    db::Connection::WriteOptions secenek;
    secenek.idempotent = true; // the key is looked up first
    conn.write(
        [&](db::Transaction& tx) {
            // A non-empty result means a copy exists: its SATIS_ID is returned and yaz is not
            // called, so nothing is written a second time.
            const QVector<QVariant> r = conn.prepare(kOncekiKopya)->execute(tx, {anahtar});
            onceki = r.isEmpty() ? 0 : r.value(0).toLongLong();
            if (onceki == 0) yaz(tx);
        },
        secenek);
    return onceki;
}

QString SatisKaydi::yeniAnahtar()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

qint64 SatisKaydi::satisNoAl(const QDate& gun)
{
    // An invalid date takes today's number, as kaydet does with its date.
    const QDate d = gun.isValid() ? gun : QDate::currentDate();
    qint64 no = 0;
    m_conn.write([&](db::Transaction& tx) {
        no = m_conn.prepare(Schema::takeSaleNumberSql())->execute(tx, {d}).value(0).toLongLong();
    });
    return no;
}

std::optional<SatisKaydi::Kopya> SatisKaydi::kopyaBul(const QString& anahtar)
{
    const db::ResultSet rs = m_conn.query(kKopya, {anahtar});
    if (rs.isEmpty()) return std::nullopt;
    Kopya k;
    k.satisId = rs.first(QStringLiteral("SATIS_ID")).toLongLong();
    k.tarih = rs.first(QStringLiteral("TARIH")).toDate();
    k.aciklama = rs.first(QStringLiteral("ACIKLAMA")).toString();
    k.genelToplam = rs.first(QStringLiteral("GENEL_TOPLAM")).toDouble();
    k.cariAdi = rs.first(QStringLiteral("CARI_ADI")).toString();
    k.kalem = rs.first(QStringLiteral("KALEM")).toInt();
    return k;
}

QString SatisKaydi::kayitliMetni(const Kopya& k)
{
    // The fields in order are kind, date as dd.MM.yyyy, total, line count, customer name and
    // SATIS_ID.
    return QStringLiteral("Bağlantı koptuğunda kaydedilip kaydedilmediği bilinmeyen işlem veritabanında "
                          "KAYITLI:\n\n%1, %2, %3 TL, %4 kalem, %5 (kayıt no %6).\n\n"
                          "Bu işlem ikinci kez kaydedilmedi.")
        .arg(k.aciklama, k.tarih.toString(QStringLiteral("dd.MM.yyyy")), TurkishNumber::amount(k.genelToplam),
             QString::number(k.kalem), k.cariAdi, QString::number(k.satisId));
}

void SatisKaydi::sil(qint64 satisId, const QString& kasiyerId)
{
    const QString kasa = m_conn.params().kasa;
    // An empty till name is stored as NULL.
    const QVariant kasaDegeri = kasa.isEmpty() ? QVariant() : QVariant(kasa);
    bool tamam = false;
    const qint64 kasiyer = kasiyerId.toLongLong(&tamam);
    // A cashier id that is not a number is stored as NULL, and the name subselect then finds no
    // cashier.
    const QVariant kasiyerDegeri = tamam ? QVariant(kasiyer) : QVariant();
    m_conn.write([&](db::Transaction& tx) {
        // The trace rows are inserted before the DELETE because they are selected from the very
        // rows the delete removes.
        m_conn.prepare(Schema::deferTotalsSql())->execute(tx);
        const qint64 iz = m_conn.prepare(kIzAnahtari)->query(tx).rows.value(0).value(0).toLongLong();
        m_conn.prepare(kIzBaslik)->execute(tx, {iz, kasaDegeri, kasiyerDegeri, kasiyerDegeri, satisId});
        m_conn.prepare(kIzSatirlar)->execute(tx, {iz, satisId});
        m_conn.prepare(kSil)->execute(tx, {satisId});
    });
}

bool SatisKaydi::iadesiVar(const db::DbError& e)
{
    // The error is recognised only by the text IADESI_VAR in the database error's message.
    return e.text().contains(QLatin1String("IADESI_VAR"));
}

QString SatisKaydi::iadesiVarMetni()
{
    return QStringLiteral("Bu satışın iadesi alınmış; iadesi olan bir satış silinemez. "
                          "Satış olduğu gibi duruyor..");
}

QString SatisKaydi::kaydedilemediMetni(Tur tur, const QString& hata)
{
    const QString ne = tur == Tur::Alis ? QStringLiteral("Ürün alışı") : QStringLiteral("Satış");
    return ne +
           QStringLiteral(" kaydedilemedi; hiçbir kayıt yazılmadı, sepet olduğu gibi duruyor. "
                          "Lütfen tekrar deneyiniz..\n\nVeritabanı hatası: ") +
           hata;
}

QString SatisKaydi::kaydedilemediMetni(Tur tur, const db::DbError& hata)
{
    const QString ne = tur == Tur::Alis ? QStringLiteral("Ürün alışı") : QStringLiteral("Satış");
    // An unknown outcome is checked first. The cashier is told to retry the same posting, and the
    // record key keeps that retry from storing the sale twice.
    if (hata.isOutcomeUnknown())
        return ne +
               QStringLiteral(" kaydedilirken veritabanı bağlantısı koptu; kaydedilip kaydedilmediği "
                              "bilinmiyor. Sepet olduğu gibi duruyor: bağlantı gelince aynı işlemi tekrar "
                              "yapınız, kaydedilmişse ikinci kez yazılmaz..\n\nVeritabanı hatası: ") +
               hata.text();
    if (hata.isConflict())
        return ne +
               QStringLiteral(" kaydedilemedi: aynı ürün veya cari kaydı şu anda başka bir kasada "
                              "kullanılıyor (kilitli). Hiçbir kayıt yazılmadı, sepet olduğu gibi duruyor. "
                              "Birkaç saniye sonra tekrar deneyiniz..\n\nVeritabanı hatası: ") +
               hata.text();
    // Any other error falls back to the text-only message, which says nothing was written.
    return kaydedilemediMetni(tur, hata.text());
}
