/*
 * Records the return of goods sold, with or without the sale's receipt. satisOku reads a sale with
 * its lines, what earlier returns took back from each line, and the cash and card still
 * refundable. kaydet checks a return against the locked sale, or takes receiptless basket lines as
 * they are, and works out the amount and its cash and card parts. It then writes a SATIS header of
 * the return type, one STOK_HAREKET row per line and CARI_HAREKET rows. All of this runs inside
 * SatisKaydi::birKez keyed by anahtar, so a posting whose key is already recorded gives back the
 * earlier record. Amounts are Money in ten-thousandths; quantities are compared as whole grams.
 */
#include "IadeKaydi.h"

#include "SatisKaydi.h"
#include "core/TurkishNumber.h"
#include "data/FbConnection.h"
#include "data/Schema.h"

#include <QHash>
#include <algorithm>

namespace {

// The returned sale's header, locked for the rest of the posting: a second
// return of the same sale waits here for this one's commit.
const QString kSatisKilitle =
    QStringLiteral("SELECT SATIS_ID, TARIH, TIPI, ACIKLAMA, GENEL_TOPLAM, CARI_ID, CARI_KODU, CARI_ADI "
                   "FROM SATIS WHERE SATIS_ID=? WITH LOCK");
// The same header without the lock, for reading a sale to show it.
const QString kSatisOku =
    QStringLiteral("SELECT SATIS_ID, TARIH, TIPI, ACIKLAMA, GENEL_TOPLAM, CARI_ID, CARI_KODU, CARI_ADI "
                   "FROM SATIS WHERE SATIS_ID=?");

// The sale's lines with what earlier returns took back from each.
const QString kSatirlar = QStringLiteral(
    "SELECT H.HAREKET_ID, H.STOK_ID, H.STOK_ADI, H.BARKOD, H.MIKTAR, H.SAT_FIYAT, H.AL_FIYAT, H.KDV, "
    "H.GENEL_TOPLAM, "
    "(SELECT COALESCE(SUM(R.MIKTAR), 0) FROM STOK_HAREKET R WHERE R.IADE_HAREKET_ID = H.HAREKET_ID) AS "
    "IADE_MIKTAR, "
    "(SELECT COALESCE(SUM(R.GENEL_TOPLAM), 0) FROM STOK_HAREKET R WHERE R.IADE_HAREKET_ID = H.HAREKET_ID) "
    "AS IADE_TUTAR "
    "FROM STOK_HAREKET H WHERE H.SATIS_ID=? ORDER BY H.HAREKET_ID");

// What the sale took in cash and by card, and what earlier returns paid out
// each way.
const QString kOdenen = QStringLiteral(
    "SELECT SUM(CASE WHEN TURU=? THEN ALACAK END) AS NAKIT, SUM(CASE WHEN TURU=? THEN ALACAK END) AS KART "
    "FROM CARI_HAREKET WHERE SATIS_ID=? AND TIPI=?");
// What earlier returns paid out: the BORC rows of return sales whose IADE_SATIS_ID points at this
// sale.
const QString kIadeOdenen = QStringLiteral(
    "SELECT SUM(CASE WHEN C.TURU=? THEN C.BORC END) AS NAKIT, SUM(CASE WHEN C.TURU=? THEN C.BORC END) AS "
    "KART FROM SATIS S JOIN CARI_HAREKET C ON C.SATIS_ID = S.SATIS_ID WHERE S.IADE_SATIS_ID=? AND C.TIPI=?");

// The new header's id comes from the generator and is returned for the line and account rows.
const QString kBaslik =
    QStringLiteral("INSERT INTO SATIS (SATIS_ID, TARIH, ACIKLAMA, GENEL_TOPLAM, CARI_KODU, CARI_ADI, "
                   "CARI_ID, TIPI, SATIS_ACIKLAMA, KAYIT_ANAHTARI, IADE_SATIS_ID) "
                   "VALUES (GEN_ID(GEN_SATIS_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING SATIS_ID");

// IADE_HAREKET_ID ties each return line to the sold line; kSatirlar adds these up per line.
const QString kSatir = QStringLiteral(
    "INSERT INTO STOK_HAREKET (HAREKET_ID, SATIS_ID, STOK_ID, STOK_ADI, BARKOD, TARIH, HAREKET_TIPI, "
    "ACIKLAMA, MIKTAR, SAT_FIYAT, AL_FIYAT, KDV, GENEL_TOPLAM, IADE_HAREKET_ID) "
    "VALUES (GEN_ID(GEN_STOK_HAREKET_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

const QString kCari = QStringLiteral(
    "INSERT INTO CARI_HAREKET (HAREKET_ID, CARI_ID, SATIS_ID, TARIH, TIPI, ACIKLAMA, BORC, ALACAK, TURU, "
    "SATIS_ACIKLAMA) VALUES (GEN_ID(GEN_CARI_HAREKET_ID, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The CARI_HAREKET TIPI values: sale payments in are ALACAK rows, return payments out are BORC
// rows.
const QString kBorc = QStringLiteral("BORÇ");
const QString kAlacak = QStringLiteral("ALACAK");
const QString kNakitOdeme = QStringLiteral("NAKİT İADE ÖDEMESİ");
const QString kKartOdeme = QStringLiteral("KREDİ KARTINA İADE");

// Quantities are kept to the gram (three decimals): compared as whole grams.
qint64 gram(double miktar)
{
    // Example: 0.75 kg gives 750 grams, so 0.1 + 0.2 and 0.3 both come to 300 grams.
    return qRound64(miktar * 1000.0);
}

// The product of an amount and a quantity in grams may pass 64 bits.
__extension__ typedef __int128 Genis;

// a * b / c in ten-thousandths, halves away from zero.
Money oran(Money a, qint64 b, qint64 c)
{
    // A zero divisor gives a zero amount.
    if (c == 0) return {};
    const Genis p = static_cast<Genis>(a.tenThousandths()) * b;
    const Genis q = c;
    Genis r = p / q;
    const Genis kalan = p % q;
    // Example: 10 TL (100000) times 2 / 3 gives 66666 remainder 2. Twice 2 is at least 3, so the
    // result is 66667, that is 6.6667 TL; with 1 / 3 the remainder is 1 and 33333 stays.
    if (kalan != 0 && 2 * (kalan < 0 ? -kalan : kalan) >= (q < 0 ? -q : q))
        r += ((p < 0) != (q < 0)) ? -1 : 1;
    return Money::fromTenThousandths(static_cast<qint64>(r));
}

IadeKaydi::SatisBilgisi baslikOku(const db::ResultSet& rs)
{
    IadeKaydi::SatisBilgisi b;
    b.satisId = rs.first(QStringLiteral("SATIS_ID")).toLongLong();
    b.tarih = rs.first(QStringLiteral("TARIH")).toDate();
    b.tipi = rs.first(QStringLiteral("TIPI")).toString();
    b.aciklama = rs.first(QStringLiteral("ACIKLAMA")).toString();
    b.genelToplam = Money::fromVariant(rs.first(QStringLiteral("GENEL_TOPLAM")));
    b.cariId = rs.first(QStringLiteral("CARI_ID")).toLongLong();
    b.cariKodu = rs.first(QStringLiteral("CARI_KODU")).toString();
    b.cariAdi = rs.first(QStringLiteral("CARI_ADI")).toString();
    return b;
}

struct OkunanSatir
{
    IadeKaydi::SatisSatiri satir;
    Money alisFiyati;
    int kdv = 0;
};

// Reads the sale's lines and what was paid each way, in the transaction given.
QList<OkunanSatir> ayrintiOku(db::Connection& c, db::Transaction& tx, IadeKaydi::SatisBilgisi& b)
{
    QList<OkunanSatir> out;
    // The lines come in HAREKET_ID order. Each is appended both to b.satirlar and to the result,
    // so index i matches in the two lists.
    const db::ResultSet rs = c.prepare(kSatirlar)->query(tx, {b.satisId}, db::Amounts::AsMoney);
    for (int i = 0; i < rs.rows.size(); ++i) {
        OkunanSatir o;
        IadeKaydi::SatisSatiri& s = o.satir;
        s.hareketId = rs.value(i, QStringLiteral("HAREKET_ID")).toLongLong();
        s.stokId = rs.value(i, QStringLiteral("STOK_ID")).toInt();
        s.stokAdi = rs.value(i, QStringLiteral("STOK_ADI")).toString();
        s.barkod = rs.value(i, QStringLiteral("BARKOD")).toString();
        s.satilan = rs.value(i, QStringLiteral("MIKTAR")).toDouble();
        s.iadeEdilen = rs.value(i, QStringLiteral("IADE_MIKTAR")).toDouble();
        s.fiyat = Money::fromVariant(rs.value(i, QStringLiteral("SAT_FIYAT")));
        s.tutar = Money::fromVariant(rs.value(i, QStringLiteral("GENEL_TOPLAM")));
        s.iadeTutari = Money::fromVariant(rs.value(i, QStringLiteral("IADE_TUTAR")));
        o.alisFiyati = Money::fromVariant(rs.value(i, QStringLiteral("AL_FIYAT")));
        o.kdv = rs.value(i, QStringLiteral("KDV")).toInt();
        b.satirlar << s;
        out << o;
    }
    const QString n = QStringLiteral("N"), k = QStringLiteral("K");
    // "N" and "K" are the TURU codes for cash and card.
    const db::ResultSet od = c.prepare(kOdenen)->query(tx, {n, k, b.satisId, kAlacak}, db::Amounts::AsMoney);
    const db::ResultSet io =
        c.prepare(kIadeOdenen)->query(tx, {n, k, b.satisId, kBorc}, db::Amounts::AsMoney);
    // For example, a sale paid 100 in cash whose earlier return paid out 30 in cash leaves nakit
    // 70.
    b.nakit = Money::fromVariant(od.first(QStringLiteral("NAKIT"))) -
              Money::fromVariant(io.first(QStringLiteral("NAKIT")));
    b.kart = Money::fromVariant(od.first(QStringLiteral("KART"))) -
             Money::fromVariant(io.first(QStringLiteral("KART")));
    return out;
}

QString miktarMetni(double m)
{
    return TurkishNumber::fixed(m, 3);
}

} // namespace

double IadeKaydi::SatisSatiri::kalan() const
{
    // Counted in grams: 2.0 sold and 0.7 returned give 2000 - 700 = 1300, that is 1.3.
    return double(gram(satilan) - gram(iadeEdilen)) / 1000.0;
}

Money IadeKaydi::satirTutari(const SatisSatiri& s, double miktar)
{
    const qint64 q = gram(miktar);
    // Returning all that is left gives exactly what is left of the line total, so partial returns
    // add up to the line total. For example, 3 units for 10.00 with 1 returned give 3.3333;
    // returning the last 2 then gives 10.00 - 3.3333 = 6.6667.
    if (q == gram(s.satilan) - gram(s.iadeEdilen)) return s.tutar - s.iadeTutari;
    return oran(s.tutar, q, gram(s.satilan));
}

QString IadeKaydi::aciklama(Yol yol)
{
    switch (yol) {
    case Yol::Nakit:
        return QStringLiteral("NAKİT İADE");
    case Yol::KrediKarti:
        return QStringLiteral("KREDİ KARTI İADE");
    case Yol::Veresiye:
        return QStringLiteral("VERESİYE İADE");
    case Yol::Parca:
        return QStringLiteral("PARÇA İADE");
    }
    return {};
}

IadeKaydi::Yol IadeKaydi::yolu(const QString& satisTipi)
{
    if (satisTipi == QLatin1String("K")) return Yol::KrediKarti;
    if (satisTipi == QLatin1String("V")) return Yol::Veresiye;
    if (satisTipi == QLatin1String("P")) return Yol::Parca;
    // Any other sale type, including an empty one, is refunded in cash.
    return Yol::Nakit;
}

IadeKaydi::Parcalar IadeKaydi::oranla(Money tutar, Money toplam, Money nakit, Money kart)
{
    // A sale total of zero or less gives empty parts, so all of the refund stays on the account.
    if (toplam <= Money()) return {};
    Parcalar p;
    // The cash part is the refund times cash / total, rounded to the kuruş, and never more than
    // the refund. For example, a refund of 30 on a total of 100 paid 40 in cash and 60 by card
    // gives 12 in cash, and the card takes the other 18.
    p.nakit = std::min(tutar, oran(tutar, nakit.tenThousandths(), toplam.tenThousandths()).roundedToKurus());
    // Nothing of the sale went on the account: nothing of its refund does
    // either, the card takes what the cash part leaves.
    if (nakit + kart >= toplam) {
        p.kart = tutar - p.nakit;
        return p;
    }
    // Part of the sale went on the account. For example, a total of 100 with 20 in cash and 30 by
    // card, refunded 10, gives 2 in cash and 3 by card, and 5 stays on the account.
    p.kart = oran(tutar, kart.tenThousandths(), toplam.tenThousandths()).roundedToKurus();
    // Rounding both up may pass the refund by a kuruş: the card part gives it.
    if (p.nakit + p.kart > tutar) p.kart = std::max(Money(), tutar - p.nakit);
    return p;
}

IadeKaydi::IadeKaydi(db::Connection& connection) : m_conn(connection) {}

std::optional<IadeKaydi::SatisBilgisi> IadeKaydi::satisOku(qint64 satisId)
{
    db::Transaction tx(m_conn, db::Transaction::Kind::Read);
    const db::ResultSet rs = m_conn.prepare(kSatisOku)->query(tx, {satisId}, db::Amounts::AsMoney);
    if (rs.isEmpty()) return std::nullopt;
    SatisBilgisi b = baslikOku(rs);
    ayrintiOku(m_conn, tx, b);
    tx.commit();
    return b;
}

IadeKaydi::Sonuc IadeKaydi::kaydet(const Iade& iade)
{
    // A non-zero sale id means a return against that sale's lines; otherwise the receiptless
    // basket lines in iade.fissiz are used.
    const bool fisli = iade.satisId != 0;
    {
        // When every quantity rounds to zero grams, or there are no lines, an empty Sonuc comes
        // back without touching the database.
        bool bos = true;
        for (const Satir& s : iade.satirlar)
            bos = bos && gram(s.miktar) == 0;
        for (const SaleBasket::Line& l : iade.fissiz)
            bos = bos && gram(l.MIKTAR) == 0;
        if (bos) return {};
    }
    const QDate gun = iade.tarih.isValid() ? iade.tarih : QDate::currentDate();
    const QString not_ = iade.aciklama.trimmed();
    const QString metin = aciklama(iade.yol);
    // A fresh key is made when none is given, so only a caller that passes the same anahtar again
    // is caught as a repeat.
    const QString anahtar = iade.anahtar.isEmpty() ? SatisKaydi::yeniAnahtar() : iade.anahtar;

    struct Yazilacak
    {
        qint32 stokId = 0;
        QString ad, barkod;
        double miktar = 0;
        Money fiyat, alis, tutar;
        int kdv = 0;
        QVariant iadeHareketId;
    };

    Sonuc sonuc;
    // birKez runs the body in a transaction for the key. A non-zero result is the id of the record
    // already posted under that key, and the body's writes are then not kept. sonuc is cleared
    // first, so a rerun of the body keeps nothing from an earlier try.
    const qint64 onceki = SatisKaydi::birKez(m_conn, anahtar, [&](db::Transaction& tx) {
        sonuc = {};

        qint64 cariId = iade.cariId;
        QString cariKodu = iade.cariKodu, cariAdi = iade.cariAdi;
        Money kalanNakit, kalanKart;
        QList<Yazilacak> satirlar;
        if (fisli) {
            const db::ResultSet rs =
                m_conn.prepare(kSatisKilitle)->query(tx, {iade.satisId}, db::Amounts::AsMoney);
            if (rs.isEmpty())
                throw Red{QStringLiteral("İade alınacak satış bulunamadı; başka bir kasada silinmiş "
                                         "olabilir. Hiçbir kayıt yazılmadı.")};
            SatisBilgisi b = baslikOku(rs);
            // tipi() is the type written on return headers, so a return cannot itself be returned.
            // Purchases (type "A") are refused as well.
            if (b.tipi == tipi()) throw Red{QStringLiteral("Bu kayıt bir iadedir; iadenin iadesi alınamaz.")};
            if (b.tipi == QLatin1String("A"))
                throw Red{QStringLiteral("Ürün alışı iade alınamaz; iade yalnızca satışlar için alınır.")};
            const QList<OkunanSatir> okunan = ayrintiOku(m_conn, tx, b);
            // The account comes from the sale itself, not from what the caller passed.
            cariId = b.cariId;
            cariKodu = b.cariKodu;
            cariAdi = b.cariAdi;
            kalanNakit = b.nakit;
            kalanKart = b.kart;
            // Maps each line id to its index in okunan, so lines can be found by id.
            QHash<qint64, int> sira;
            for (int i = 0; i < okunan.size(); ++i)
                sira.insert(okunan[i].satir.hareketId, i);
            // Several entries for one line add up.
            QHash<qint64, qint64> istenen;
            QList<qint64> siraIle;
            for (const Satir& s : iade.satirlar) {
                if (gram(s.miktar) == 0) continue;
                // One negative entry stops the whole return, and nothing is written.
                if (gram(s.miktar) < 0)
                    throw Red{QStringLiteral("İade miktarı eksi olamaz. Hiçbir kayıt yazılmadı.")};
                if (!sira.contains(s.hareketId))
                    throw Red{QStringLiteral("İade edilecek satır bu satışa ait değil. Hiçbir kayıt "
                                             "yazılmadı.")};
                if (!istenen.contains(s.hareketId)) siraIle << s.hareketId;
                istenen[s.hareketId] += gram(s.miktar);
            }
            // Lines are handled in id order, so they are written in the sale's order whatever the
            // input order. For example, entries of 1.0 and 0.5 for the same line come to 1500
            // grams and are checked once against what remains.
            std::sort(siraIle.begin(), siraIle.end());
            for (qint64 id : siraIle) {
                const OkunanSatir& o = okunan[sira.value(id)];
                const SatisSatiri& s = o.satir;
                const qint64 q = istenen.value(id);
                const qint64 kalan = gram(s.satilan) - gram(s.iadeEdilen);
                // For example, a line sold 2.0 with 0.5 returned before allows at most 1.5; asking
                // for 1.6 is refused.
                if (q > kalan)
                    throw Red{QStringLiteral("%1 için en çok %2 iade alınabilir (satılan %3, önceden iade "
                                             "alınan %4). Hiçbir kayıt yazılmadı.")
                                  .arg(s.stokAdi, miktarMetni(kalan / 1000.0), miktarMetni(s.satilan),
                                       miktarMetni(s.iadeEdilen))};
                Yazilacak y;
                y.stokId = s.stokId;
                y.ad = s.stokAdi;
                y.barkod = s.barkod;
                y.miktar = double(q) / 1000.0;
                y.fiyat = s.fiyat;
                y.alis = o.alisFiyati;
                y.kdv = o.kdv;
                y.tutar = satirTutari(s, y.miktar);
                y.iadeHareketId = id;
                satirlar << y;
            }
        } else {
            for (const SaleBasket::Line& l : iade.fissiz) {
                if (gram(l.MIKTAR) == 0) continue;
                if (gram(l.MIKTAR) < 0)
                    throw Red{QStringLiteral("İade miktarı eksi olamaz. Hiçbir kayıt yazılmadı.")};
                Yazilacak y;
                y.stokId = l.STOK_ID;
                y.ad = l.URUN_ADI;
                y.barkod = l.BARKOD;
                y.miktar = double(gram(l.MIKTAR)) / 1000.0;
                y.fiyat = Money::fromDouble(l.FIYAT);
                y.alis = Money::fromDouble(l.ALIS_FIYAT);
                y.kdv = l.KDV;
                y.tutar = Money::fromDouble(l.TUTAR);
                satirlar << y;
            }
            // Receiptless lines keep the basket's own amounts and are sorted by stock id. The sort
            // is stable, so lines of one product keep their input order.
            std::stable_sort(satirlar.begin(), satirlar.end(),
                             [](const Yazilacak& a, const Yazilacak& b) { return a.stokId < b.stokId; });
        }
        // No non-zero line is left, so the body writes nothing and sonuc stays empty.
        if (satirlar.isEmpty()) return;

        Money toplam;
        for (const Yazilacak& y : satirlar)
            toplam += y.tutar;

        // What goes out in cash and by card; the rest stays on the account.
        Money nakit, kart;
        // Veresiye pays nothing out, so the whole refund stays on the account as credit.
        switch (iade.yol) {
        case Yol::Nakit:
            nakit = toplam;
            break;
        case Yol::KrediKarti:
            kart = toplam;
            break;
        case Yol::Veresiye:
            break;
        case Yol::Parca:
            nakit = iade.nakit;
            kart = iade.kart;
            // The parts must not be negative and may not together pass the refund; whatever they
            // leave stays on the account.
            if (nakit < Money() || kart < Money() || nakit + kart > toplam)
                throw Red{QStringLiteral("İadenin nakit ve kart parçaları toplamı iade tutarını (%1 TL) "
                                         "geçemez. Hiçbir kayıt yazılmadı.")
                              .arg(TurkishNumber::amount(toplam.toDouble()))};
            // Against a receipt, each part is capped by what the sale took that way, less what
            // earlier returns paid out that way. A receiptless return has no such cap.
            if (fisli && nakit > kalanNakit)
                throw Red{QStringLiteral("Nakit iade en çok %1 TL olabilir (satışta nakit ödenen, önceki "
                                         "iadeler düşülmüş). Hiçbir kayıt yazılmadı.")
                              .arg(TurkishNumber::amount(std::max(Money(), kalanNakit).toDouble()))};
            if (fisli && kart > kalanKart)
                throw Red{QStringLiteral("Kredi kartına iade en çok %1 TL olabilir (satışta kartla ödenen, "
                                         "önceki iadeler düşülmüş). Hiçbir kayıt yazılmadı.")
                              .arg(TurkishNumber::amount(std::max(Money(), kalanKart).toDouble()))};
            break;
        }
        // Whatever is not paid out becomes credit on the account, so without an account (cariId 0)
        // the whole amount must be paid out. For example, Veresiye for a cash customer is refused.
        if (cariId == 0 && nakit + kart < toplam)
            throw Red{QStringLiteral("Nakit müşterinin iadesi cariye alacak yazılamaz: alacak yazılacak "
                                     "cari yok. Hiçbir kayıt yazılmadı.")};

        m_conn.prepare(Schema::deferTotalsSql())->execute(tx);
        // IADE_SATIS_ID is left null for a receiptless return.
        const qint64 satisId =
            m_conn.prepare(kBaslik)
                ->execute(tx, {gun, metin, toplam.toVariant(), cariKodu, cariAdi, cariId, tipi(), not_,
                               anahtar, fisli ? QVariant(iade.satisId) : QVariant()})
                .value(0)
                .toLongLong();
        auto satir = m_conn.prepare(kSatir);
        for (const Yazilacak& y : satirlar)
            satir->execute(tx, {satisId, y.stokId, y.ad, y.barkod, gun, QStringLiteral("G"), metin, y.miktar,
                                y.fiyat.toVariant(), y.alis.toVariant(), y.kdv, y.tutar.toVariant(),
                                y.iadeHareketId});
        auto cari = m_conn.prepare(kCari);
        // One ALACAK row credits the account with the whole refund, and each BORC row takes back
        // what was paid out. For example, a refund of 50 with 20 in cash leaves a net credit of
        // 30.
        cari->execute(tx, {cariId, satisId, gun, kAlacak, metin, Money().toVariant(), toplam.toVariant(),
                           tipi(), not_});
        if (nakit > Money())
            cari->execute(tx, {cariId, satisId, gun, kBorc, kNakitOdeme, nakit.toVariant(),
                               Money().toVariant(), QStringLiteral("N"), QVariant()});
        if (kart > Money())
            cari->execute(tx, {cariId, satisId, gun, kBorc, kKartOdeme, kart.toVariant(), Money().toVariant(),
                               QStringLiteral("K"), QVariant()});

        // Last, so that a posting tried again does not spend numbers.
        sonuc.satisNo = m_conn.prepare(Schema::takeSaleNumberSql())->execute(tx, {gun}).value(0).toLongLong();
        sonuc.satisId = satisId;
        sonuc.tutar = toplam;
    });
    // The return was posted before, so this run wrote nothing. The amount is read back from the
    // stored header, and the sale number comes from satisNoAl for the day.
    if (onceki) {
        sonuc = {};
        sonuc.satisId = onceki;
        sonuc.zatenVardi = true;
        const auto rs =
            m_conn.query(QStringLiteral("SELECT GENEL_TOPLAM FROM SATIS WHERE SATIS_ID=?"), {sonuc.satisId});
        sonuc.tutar = Money::fromVariant(rs.first(QStringLiteral("GENEL_TOPLAM")));
        sonuc.satisNo = SatisKaydi(m_conn).satisNoAl(gun);
    }
    return sonuc;
}
