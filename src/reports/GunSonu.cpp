/*
 * Computes a till's day-close figures from the database and stores closes. hesapla runs one query
 * per group of postings (sales by kind, split-sale parts, refunds, hand-entered account rows, cash
 * in and out, VAT by rate, deleted sales, the last float) inside the caller's transaction,
 * choosing rows through donemKosulu. x reads the open period in a read transaction; z, in one
 * write transaction, checks the last close number, draws an id, marks the open rows with it, sums
 * them through hesapla and inserts the header and the lines baski builds. metin lays a Baski out
 * as fixed-width text, and the static readers return stored closes and deleted sales.
 */
#include "GunSonu.h"

#include "core/SettingsClient.h"
#include "core/TurkishNumber.h"
#include "data/FbConnection.h"
#include "data/Schema.h"

#include <QDate>
#include <algorithm>
#include <utility>

namespace {

// The kind of a sale; rows written before the kind letter existed are told
// by their text.
const QString kTip = QStringLiteral(
    "COALESCE(S.TIPI, CASE S.ACIKLAMA WHEN 'NAKİT SATIŞ' THEN 'N' WHEN 'KREDİ KARTLI SATIŞ' THEN 'K' "
    "WHEN 'VERESİYE SATIŞ' THEN 'V' WHEN 'PARÇA TAHSİLATLI SATIŞ' THEN 'P' WHEN 'ÜRÜN ALIŞ' THEN 'A' END)");

// The period's rows of a table with alias `a`: the open ones of the till
// (one parameter, the till) or those of one close (one parameter, its id).
QString donemKosulu(const QString& a, bool acik)
{
    // Both forms hold exactly one placeholder, matching the one-value list hesapla binds to every
    // query, so each query may use this condition only once.
    return acik ? QStringLiteral("%1.Z_ID IS NULL AND (%1.KASA = ? OR %1.KASA IS NULL)").arg(a)
                : QStringLiteral("%1.Z_ID = ?").arg(a);
}

Money para(const QVariant& v)
{
    return Money::fromVariant(v);
}

QString saat(const QDateTime& t)
{
    // An invalid moment prints as empty text.
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

} // namespace

Money GunSonu::Rapor::beklenen() const
{
    // Example: float 100, cash sales 500, cash parts 50, collections 20, payments 30, cash in 10,
    // cash out 40, cash refunds 15 gives 100+500+50+20-30+10-40-15 = 595; card, account and
    // purchase amounts never enter.
    return acilis + nakitSatis + parcaNakit + nakitTahsilat - nakitOdeme + kasaGiris - kasaCikis - nakitIade;
}

QList<Money> GunSonu::kupurDegerleri()
{
    // Amounts are in kuruş, largest first, so 20000 is the 200 lira note.
    return {Money::fromKurus(20000), Money::fromKurus(10000), Money::fromKurus(5000), Money::fromKurus(2000),
            Money::fromKurus(1000),  Money::fromKurus(500),   Money::fromKurus(100),  Money::fromKurus(50),
            Money::fromKurus(25),    Money::fromKurus(10),    Money::fromKurus(5)};
}

QString GunSonu::kupurMetni(Money deger)
{
    const qint64 k = deger.kurus();
    // Amounts of 100 kuruş and more are shown in whole lira: 5000 gives "50 TL", while 50 gives
    // "50 Kr".
    if (k >= 100) return QStringLiteral("%1 TL").arg(k / 100);
    return QStringLiteral("%1 Kr").arg(k);
}

QString GunSonu::kasaAdi(const db::Connection& connection)
{
    const QString k = connection.params().kasa;
    // A connection without a till name falls back to the default name from the client settings.
    return k.isEmpty() ? ClientSettings::varsayilanKasaAdi() : k;
}

GunSonu::GunSonu(db::Connection& connection, QString kasa) : m_conn(connection), m_kasa(std::move(kasa)) {}

void GunSonu::hesapla(db::Transaction& tx, Donem donem, qint64 zId, Rapor& r)
{
    const bool acik = donem == Donem::Acik;
    // The open period binds the till name, a closed one the close's id; every query below uses
    // this same list.
    const QVariantList p = acik ? QVariantList{m_kasa} : QVariantList{zId};
    const auto sorgu = [&](const QString& sql) {
        return m_conn.prepare(sql)->query(tx, p, db::Amounts::AsMoney);
    };

    // Sales and purchases by kind.
    const db::ResultSet tipler = sorgu(
        QStringLiteral("SELECT %1 AS TIP, COUNT(*), SUM(S.GENEL_TOPLAM) FROM SATIS S WHERE %2 GROUP BY 1")
            .arg(kTip, donemKosulu(QStringLiteral("S"), acik)));
    // A kind outside the six letters, or one the CASE cannot name (NULL), matches no branch and is
    // left out of every figure; returns ('I') set only the total, with no count.
    for (const auto& row : tipler.rows) {
        const QString tip = row.value(0).toString();
        const int adet = row.value(1).toInt();
        const Money t = para(row.value(2));
        if (tip == QLatin1String("N")) {
            r.nakitSatis = t;
            r.nakitAdet = adet;
        } else if (tip == QLatin1String("K")) {
            r.kartSatis = t;
            r.kartAdet = adet;
        } else if (tip == QLatin1String("V")) {
            r.veresiyeSatis = t;
            r.veresiyeAdet = adet;
        } else if (tip == QLatin1String("P")) {
            r.parcaSatis = t;
            r.parcaAdet = adet;
        } else if (tip == QLatin1String("A")) {
            r.alis = t;
            r.alisAdet = adet;
        } else if (tip == QLatin1String("I")) {
            r.iadeToplam = t;
        }
    }
    // Counts and totals cover the four sale kinds only; purchases and returns stay outside them.
    r.satisSayisi = r.nakitAdet + r.kartAdet + r.veresiyeAdet + r.parcaAdet;
    r.satisToplam = r.nakitSatis + r.kartSatis + r.veresiyeSatis + r.parcaSatis;

    // The cash and card parts of the split sales.
    const db::ResultSet parcalar =
        sorgu(QStringLiteral(
                  "SELECT C.TURU, SUM(C.ALACAK) FROM CARI_HAREKET C JOIN SATIS S ON S.SATIS_ID = C.SATIS_ID "
                  "WHERE %1 AND %2 = 'P' AND C.TIPI = 'ALACAK' GROUP BY C.TURU")
                  .arg(donemKosulu(QStringLiteral("S"), acik), kTip));
    for (const auto& row : parcalar.rows) {
        // Only the cash ('N') and card ('K') parts are read here; any other means is covered by
        // the remainder below.
        if (row.value(0).toString() == QLatin1String("N")) r.parcaNakit = para(row.value(1));
        if (row.value(0).toString() == QLatin1String("K")) r.parcaKart = para(row.value(1));
    }
    // The account part is what is left: split sales 300, cash 100, card 150 gives 50 on account.
    r.parcaVeresiye = r.parcaSatis - r.parcaNakit - r.parcaKart;

    // Returns: what was paid back from the drawer is the cash refund; the
    // rest (to a card, credited to an account) is the other refund. The
    // return's own account rows carry its sale's id, so the hand-entered
    // collections and payments below never count them.
    const db::ResultSet iadeNakit =
        sorgu(QStringLiteral("SELECT SUM(C.BORC) FROM CARI_HAREKET C JOIN SATIS S ON S.SATIS_ID = C.SATIS_ID "
                             "WHERE %1 AND S.TIPI = 'I' AND C.TURU = 'N'")
                  .arg(donemKosulu(QStringLiteral("S"), acik)));
    // With no row, value(0) yields an empty QVariant instead of failing.
    r.nakitIade = para(iadeNakit.rows.value(0).value(0));
    // Example: returns worth 80 in all, 30 paid back in cash, gives 50 as the other refund.
    r.digerIade = r.iadeToplam - r.nakitIade;

    // Collections and payments entered by hand (rows without a sale); a row
    // of an older database without a means of payment counts as cash.
    const db::ResultSet elle =
        sorgu(QStringLiteral("SELECT C.TIPI, COALESCE(C.TURU, 'N'), COUNT(*), SUM(C.BORC), SUM(C.ALACAK) "
                             "FROM CARI_HAREKET C WHERE C.SATIS_ID IS NULL AND %1 GROUP BY 1, 2")
                  .arg(donemKosulu(QStringLiteral("C"), acik)));
    // A type other than "ALACAK" is taken as a payment and reads the BORC sum; any means other
    // than 'K' is cash, so several groups may add into one field, hence +=.
    for (const auto& row : elle.rows) {
        const bool alacak = row.value(0).toString() == QLatin1String("ALACAK");
        const bool nakit = row.value(1).toString() != QLatin1String("K");
        const int adet = row.value(2).toInt();
        if (alacak) {
            (nakit ? r.nakitTahsilat : r.kartTahsilat) += para(row.value(4));
            r.tahsilatAdet += adet;
        } else {
            (nakit ? r.nakitOdeme : r.kartOdeme) += para(row.value(3));
            r.odemeAdet += adet;
        }
    }

    // Cash in and out.
    const db::ResultSet kasa = sorgu(
        QStringLiteral("SELECT K.YON, COUNT(*), SUM(K.TUTAR) FROM KASA_HAREKET K WHERE %1 GROUP BY K.YON")
            .arg(donemKosulu(QStringLiteral("K"), acik)));
    for (const auto& row : kasa.rows) {
        // Only 'G' is cash in; every other direction counts as cash out.
        if (row.value(0).toString() == QLatin1String("G")) {
            r.girisAdet = row.value(1).toInt();
            r.kasaGiris = para(row.value(2));
        } else {
            r.cikisAdet = row.value(1).toInt();
            r.kasaCikis = para(row.value(2));
        }
    }

    // Lines and VAT of the sales, summed per rate by the database.
    const db::ResultSet oranlar = sorgu(
        QStringLiteral("SELECT H.KDV, COUNT(*), SUM(H.GENEL_TOPLAM) FROM STOK_HAREKET H "
                       "JOIN SATIS S ON S.SATIS_ID = H.SATIS_ID WHERE %1 AND %2 IN ('N', 'K', 'V', 'P') "
                       "GROUP BY H.KDV ORDER BY H.KDV")
            .arg(donemKosulu(QStringLiteral("S"), acik), kTip));
    QList<SaleBasket::Line> toplamlar;
    // Each rate's summed total becomes one basket line, so vatBreakdown works on sums, not sale
    // lines; satirSayisi adds up the line counts of all rates.
    for (const auto& row : oranlar.rows) {
        r.satirSayisi += row.value(1).toInt();
        SaleBasket::Line l;
        l.KDV = row.value(0).toInt();
        l.TUTAR = para(row.value(2)).toDouble();
        toplamlar << l;
    }
    r.kdv = SaleBasket::vatBreakdown(toplamlar, {});

    // Deleted sales.
    const db::ResultSet silinen =
        sorgu(QStringLiteral("SELECT D.SATIS_ID, D.ACIKLAMA, D.GENEL_TOPLAM, D.KASIYER_ADI, D.SILME_ZAMANI "
                             "FROM SILINEN_SATIS D WHERE %1 ORDER BY D.SILINEN_ID")
                  .arg(donemKosulu(QStringLiteral("D"), acik)));
    // Deleted sales are kept in the order they were deleted, and their amounts are summed as they
    // are read.
    for (const auto& row : silinen.rows) {
        Silinen s{row.value(0).toLongLong(), row.value(1).toString(), para(row.value(2)),
                  row.value(3).toString(), row.value(4).toDateTime()};
        r.silinenToplam += s.tutar;
        r.silinenler << s;
    }

    // The float the last close left in the drawer.
    const db::ResultSet son =
        m_conn
            .prepare(QStringLiteral(
                "SELECT FIRST 1 BIRAKILAN FROM Z_RAPOR WHERE KASA = ? AND Z_ID <> ? ORDER BY Z_NO DESC"))
            ->query(tx, {m_kasa, zId}, db::Amounts::AsMoney);
    // For an X zId is 0, and inside z the close's own row is not yet inserted, so both read the
    // till's newest earlier close; with none the opening float is zero.
    r.acilis = son.isEmpty() ? Money() : para(son.rows[0].value(0));
}

GunSonu::Rapor GunSonu::x()
{
    Rapor r;
    r.kasa = m_kasa;
    // All figures and the server time are read in this one transaction, committed only after the
    // last query.
    db::Transaction tx(m_conn, db::Transaction::Kind::Read);
    hesapla(tx, Donem::Acik, 0, r);
    // The report's moment is the server's clock, not the workstation's.
    r.zaman = m_conn.prepare(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"))
                  ->query(tx)
                  .rows.value(0)
                  .value(0)
                  .toDateTime();
    tx.commit();
    return r;
}

int GunSonu::sonZNo()
{
    // COALESCE turns a till with no close yet into 0, so the first Z gets number 1.
    return m_conn.query(QStringLiteral("SELECT COALESCE(MAX(Z_NO), 0) FROM Z_RAPOR WHERE KASA = ?"), {m_kasa})
        .rows.value(0)
        .value(0)
        .toInt();
}

QString GunSonu::durumMetni(Durum d)
{
    switch (d) {
    case Durum::Tamam:
        return {};
    case Durum::ZatenAlindi:
        return QStringLiteral("Bu kasanın gün sonu (Z) sayım sırasında başka bir yerden alındı. Bu sayım "
                              "kaydedilmedi; gerekiyorsa yeni bir Ara Rapor (X) alınız..");
    case Durum::SayimGecersiz:
        return QStringLiteral("Sayılan nakit ve kasada bırakılan tutar eksi olamaz..");
    }
    return {};
}

GunSonu::ZSonucu GunSonu::z(const ZGirdisi& g)
{
    // The count is checked before any database work: a negative counted amount, float or
    // denomination count returns SayimGecersiz with nothing written.
    if (g.sayilan < Money() || g.birakilan < Money()) return {Durum::SayimGecersiz, {}};
    for (const Kupur& k : g.kupurler)
        if (k.adet < 0) return {Durum::SayimGecersiz, {}};
    bool tamam = false;
    const qint64 kasiyer = g.kasiyerId.toLongLong(&tamam);
    // A cashier id that is not a number is bound as NULL, so both KASIYER_ID and the looked-up
    // name stay NULL.
    const QVariant kasiyerDegeri = tamam ? QVariant(kasiyer) : QVariant();
    ZSonucu sonuc;
    try {
        m_conn.write([&](db::Transaction& tx) {
            // Cleared at each entry of the callback so each run of it starts from an empty result.
            sonuc = {};
            const int son =
                m_conn.prepare(QStringLiteral("SELECT COALESCE(MAX(Z_NO), 0) FROM Z_RAPOR WHERE KASA = ?"))
                    ->query(tx, {m_kasa})
                    .rows.value(0)
                    .value(0)
                    .toInt();
            // The count was begun against oncekiZNo; if the till's last number has moved since
            // (began at 4, now 5), nothing is marked or inserted and ZatenAlindi is returned.
            if (son != g.oncekiZNo) {
                sonuc.durum = Durum::ZatenAlindi;
                return;
            }
            Rapor& r = sonuc.rapor;
            r.kasa = m_kasa;
            r.z = true;
            // Example: a last close of 4 makes this close number 5.
            r.zNo = son + 1;
            // The id is drawn before marking because each UPDATE below writes it into the open
            // rows.
            r.zId = m_conn.prepare(QStringLiteral("SELECT GEN_ID(GEN_Z_RAPOR_ID, 1) FROM RDB$DATABASE"))
                        ->query(tx)
                        .rows.value(0)
                        .value(0)
                        .toLongLong();
            r.sayilan = g.sayilan;
            r.birakilan = g.birakilan;
            r.kupurler = g.kupurler;

            // Marking a hand-entered account row must not touch the account's
            // totals: with the totals deferred its unchanged amounts net to
            // nothing at the commit, and no account row is locked.
            m_conn.prepare(Schema::deferTotalsSql())->execute(tx);
            // Order matches every UPDATE below: the new Z_ID first, then the till.
            const QVariantList p{r.zId, m_kasa};
            // These four UPDATEs mark exactly the rows donemKosulu's open form selects; account
            // rows are marked only when hand-entered, since a sale's own account rows are reached
            // through their sale.
            m_conn
                .prepare(QStringLiteral(
                    "UPDATE SATIS SET Z_ID = ? WHERE Z_ID IS NULL AND (KASA = ? OR KASA IS NULL)"))
                ->execute(tx, p);
            m_conn
                .prepare(
                    QStringLiteral("UPDATE CARI_HAREKET SET Z_ID = ? WHERE Z_ID IS NULL AND SATIS_ID IS NULL "
                                   "AND (KASA = ? OR KASA IS NULL)"))
                ->execute(tx, p);
            m_conn
                .prepare(QStringLiteral("UPDATE KASA_HAREKET SET Z_ID = ? WHERE Z_ID IS NULL "
                                        "AND (KASA = ? OR KASA IS NULL)"))
                ->execute(tx, p);
            m_conn
                .prepare(QStringLiteral("UPDATE SILINEN_SATIS SET Z_ID = ? WHERE Z_ID IS NULL "
                                        "AND (KASA = ? OR KASA IS NULL)"))
                ->execute(tx, p);
            // Summing after marking, with the closed form of the condition, makes the figures
            // cover exactly the rows this close marked; sayilan, birakilan and kupurler set above
            // are not touched by hesapla, so fark can use them.
            hesapla(tx, Donem::Kapanan, r.zId, r);

            // kasiyerDegeri is bound twice, once as the id and once for the name lookup; RETURNING
            // hands back the server's record time and the cashier name found.
            const QVector<QVariant> baslik =
                m_conn
                    .prepare(QStringLiteral(
                        "INSERT INTO Z_RAPOR (Z_ID, KASA, Z_NO, KASIYER_ID, KASIYER_ADI, ACILIS, BEKLENEN, "
                        "SAYILAN, "
                        "FARK, BIRAKILAN, SATIS_TOPLAM, SATIS_SAYISI) VALUES (?, ?, ?, CAST(? AS INTEGER), "
                        "(SELECT KASIYER_ADI FROM KASIYER WHERE KASIYER_ID = CAST(? AS INTEGER)), ?, ?, ?, "
                        "?, ?, ?, ?) "
                        "RETURNING KAYIT_ZAMANI, KASIYER_ADI"))
                    ->execute(tx, {r.zId, m_kasa, r.zNo, kasiyerDegeri, kasiyerDegeri, r.acilis.toVariant(),
                                   r.beklenen().toVariant(), r.sayilan.toVariant(), r.fark().toVariant(),
                                   r.birakilan.toVariant(), r.satisToplam.toVariant(), r.satisSayisi});
            r.zaman = baslik.value(0).toDateTime();
            r.kasiyer = baslik.value(1).toString();
            auto kalem = m_conn.prepare(
                QStringLiteral("INSERT INTO Z_RAPOR_KALEM (Z_ID, SIRA, BOLUM, ETIKET, TUTAR, EK, ADET) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"));
            // The printed lines are stored numbered from 1 in printing order; labels are cut to
            // 150 characters and a count of -1 is stored as NULL, which kayitliZ turns back into
            // -1.
            const QList<Kalem> kalemler = baski(r).kalemler;
            for (int i = 0; i < kalemler.size(); ++i) {
                const Kalem& k = kalemler[i];
                kalem->execute(tx, {r.zId, i + 1, QString(k.bolum), k.etiket.left(150), k.tutar.toVariant(),
                                    k.ek.toVariant(), k.adet < 0 ? QVariant() : QVariant(k.adet)});
            }
        });
    } catch (const db::DbError& e) {
        // Another close of this till was committed between the check above
        // and the insert: the database refused the number.
        if (e.text().contains(QLatin1String("Z_RAPOR_SIRA")) ||
            e.isUniqueViolation(QStringLiteral("UQ_Z_RAPOR_KASA_NO")))
            return {Durum::ZatenAlindi, {}};
        // Any other database error goes on to the caller.
        throw;
    }
    return sonuc;
}

GunSonu::Baski GunSonu::baski(const Rapor& r)
{
    Baski b;
    b.z = r.z;
    b.kasa = r.kasa;
    b.zNo = r.zNo;
    b.zaman = r.zaman;
    b.kasiyer = r.kasiyer;
    QList<Kalem>& k = b.kalemler;
    // Adds a figure line ('G') with no second amount; without a count the line keeps -1.
    const auto g = [&](const QString& etiket, Money tutar, int adet = -1) {
        k << Kalem{QLatin1Char('G'), etiket, tutar, Money(), adet};
    };
    g(QStringLiteral("Açılış (devreden) nakit"), r.acilis);
    g(QStringLiteral("Nakit satış"), r.nakitSatis, r.nakitAdet);
    g(QStringLiteral("Kredi kartlı satış"), r.kartSatis, r.kartAdet);
    g(QStringLiteral("Veresiye satış"), r.veresiyeSatis, r.veresiyeAdet);
    g(QStringLiteral("Parça tahsilatlı satış"), r.parcaSatis, r.parcaAdet);
    g(QStringLiteral("  Parça: nakit"), r.parcaNakit);
    g(QStringLiteral("  Parça: kredi kartı"), r.parcaKart);
    g(QStringLiteral("  Parça: veresiye"), r.parcaVeresiye);
    g(QStringLiteral("Nakit tahsilat"), r.nakitTahsilat);
    g(QStringLiteral("Kredi kartı ile tahsilat"), r.kartTahsilat);
    g(QStringLiteral("Nakit ödeme"), r.nakitOdeme);
    g(QStringLiteral("Kredi kartı ile ödeme"), r.kartOdeme);
    g(QStringLiteral("Kasaya para girişi"), r.kasaGiris, r.girisAdet);
    g(QStringLiteral("Kasadan para çıkışı"), r.kasaCikis, r.cikisAdet);
    g(QStringLiteral("Nakit iade"), r.nakitIade);
    g(QStringLiteral("Diğer iade"), r.digerIade);
    g(QStringLiteral("Ürün alışı"), r.alis, r.alisAdet);
    g(QStringLiteral("Satış toplamı"), r.satisToplam, r.satisSayisi);
    // This line carries only its count; metin prints the count in place of an amount.
    g(QStringLiteral("Satır sayısı"), Money(), r.satirSayisi);
    g(QStringLiteral("Silinen satışlar"), r.silinenToplam, int(r.silinenler.size()));
    g(QStringLiteral("Beklenen nakit"), r.beklenen());
    // Counted cash, difference and float exist only for a Z, so an X printout stops at the
    // expected cash.
    if (r.z) {
        g(QStringLiteral("Sayılan nakit"), r.sayilan);
        g(QStringLiteral("Fark"), r.fark());
        g(QStringLiteral("Kasada bırakılan"), r.birakilan);
    }
    // One 'K' line per rate: the label is "%" and the rate (rate 20 gives "%20"), tutar the base,
    // ek the VAT.
    for (const SaleBasket::VatFigure& f : r.kdv)
        k << Kalem{QLatin1Char('K'), QStringLiteral("%") + QString::number(f.rate), Money::fromDouble(f.base),
                   Money::fromDouble(f.vat), -1};
    for (const Silinen& s : r.silinenler)
        k << Kalem{QLatin1Char('S'),
                   QStringLiteral("%1 No %2 %3").arg(saat(s.zaman), QString::number(s.satisId), s.kasiyer),
                   s.tutar, Money(), -1};
    // Denominations counted zero are left out; the amount is multiplied in ten-thousandths, so
    // three 50 lira notes give exactly 150 lira.
    for (const Kupur& d : r.kupurler)
        if (d.adet > 0)
            k << Kalem{QLatin1Char('D'), kupurMetni(d.deger),
                       Money::fromTenThousandths(d.deger.tenThousandths() * d.adet), Money(), int(d.adet)};
    return b;
}

GunSonu::Baski GunSonu::kayitliZ(db::Connection& connection, qint64 zId)
{
    Baski b;
    const db::ResultSet h = connection.query(
        QStringLiteral("SELECT KASA, Z_NO, KAYIT_ZAMANI, KASIYER_ADI FROM Z_RAPOR WHERE Z_ID = ?"), {zId});
    // An unknown id returns an empty Baski whose z stays false.
    if (h.isEmpty()) return b;
    b.z = true;
    b.kasa = h.rows[0].value(0).toString();
    b.zNo = h.rows[0].value(1).toInt();
    b.zaman = h.rows[0].value(2).toDateTime();
    b.kasiyer = h.rows[0].value(3).toString();
    db::Transaction tx(connection, db::Transaction::Kind::Read);
    const db::ResultSet rs =
        connection
            .prepare(QStringLiteral(
                "SELECT BOLUM, ETIKET, TUTAR, EK, ADET FROM Z_RAPOR_KALEM WHERE Z_ID = ? ORDER BY SIRA"))
            ->query(tx, {zId}, db::Amounts::AsMoney);
    tx.commit();
    for (const auto& row : rs.rows) {
        const QString bolum = row.value(0).toString();
        // Only the first character of BOLUM is used; an empty one reads as a figure line ('G').
        b.kalemler << Kalem{bolum.isEmpty() ? QLatin1Char('G') : bolum.at(0), row.value(1).toString(),
                            para(row.value(2)), para(row.value(3)),
                            row.value(4).isNull() ? -1 : row.value(4).toInt()};
    }
    return b;
}

QString GunSonu::metin(const Baski& b, int kolon)
{
    QStringList out;
    const auto satir = [&](const QString& sol, const QString& sag) {
        // Padding puts the right text at the edge: kolon 44, left 30 and right 8 characters give 6
        // spaces; at least one space is kept even when the texts are too long, so such a line runs
        // past kolon.
        const int bosluk = std::max(1, kolon - int(sol.size()) - int(sag.size()));
        out << sol + QString(bosluk, QLatin1Char(' ')) + sag;
    };
    const QString cizgi(kolon, QLatin1Char('-'));
    out << (b.z ? QStringLiteral("GÜN SONU (Z)  No %1").arg(b.zNo) : QStringLiteral("ARA RAPOR (X)"));
    out << QStringLiteral("Kasa: %1").arg(b.kasa);
    out << QStringLiteral("Zaman: %1").arg(saat(b.zaman));
    if (!b.kasiyer.isEmpty()) out << QStringLiteral("Kasiyer: %1").arg(b.kasiyer);
    out << cizgi;
    // Starting from 'G' draws no extra rule before the first figures; each later change of section
    // draws a rule and, for 'K', 'S' and 'D', a heading.
    QChar onceki = QLatin1Char('G');
    for (const Kalem& k : b.kalemler) {
        if (k.bolum != onceki) {
            out << cizgi;
            if (k.bolum == QLatin1Char('K'))
                satir(QStringLiteral("KDV ORANI  MATRAH"), QStringLiteral("KDV"));
            if (k.bolum == QLatin1Char('S')) out << QStringLiteral("SİLİNEN SATIŞLAR");
            if (k.bolum == QLatin1Char('D')) out << QStringLiteral("SAYILAN KUPÜRLER");
            onceki = k.bolum;
        }
        if (k.bolum == QLatin1Char('K')) {
            satir(k.etiket + QStringLiteral("  ") + TurkishNumber::amount(k.tutar.toDouble()),
                  TurkishNumber::amount(k.ek.toDouble()));
        } else if (k.bolum == QLatin1Char('D')) {
            satir(QStringLiteral("%1 x %2").arg(k.adet).arg(k.etiket),
                  TurkishNumber::amount(k.tutar.toDouble()));
        } else if (k.etiket == QLatin1String("Satır sayısı")) {
            satir(k.etiket, QString::number(k.adet));
        } else {
            // A known count follows the label in parentheses, e.g. "Nakit satış (12)".
            const QString adet = k.adet >= 0 ? QStringLiteral(" (%1)").arg(k.adet) : QString();
            satir(k.etiket + adet, TurkishNumber::amount(k.tutar.toDouble()));
        }
    }
    return out.join(QLatin1Char('\n'));
}

QList<GunSonu::ZOzeti> GunSonu::zListesi(db::Connection& connection, int enCok)
{
    QList<ZOzeti> out;
    db::Transaction tx(connection, db::Transaction::Kind::Read);
    // The limit is bound as a parameter cast to INTEGER; ordering by id descending lists the
    // newest closes first.
    const db::ResultSet rs =
        connection
            .prepare(QStringLiteral(
                "SELECT FIRST (CAST(? AS INTEGER)) Z_ID, KASA, Z_NO, KAYIT_ZAMANI, KASIYER_ADI, "
                "BEKLENEN, SAYILAN, FARK FROM Z_RAPOR ORDER BY Z_ID DESC"))
            ->query(tx, {enCok}, db::Amounts::AsMoney);
    tx.commit();
    for (const auto& r : rs.rows)
        out << ZOzeti{r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toInt(),
                      r.value(3).toDateTime(), r.value(4).toString(), para(r.value(5)),
                      para(r.value(6)),        para(r.value(7))};
    return out;
}

QList<GunSonu::SilinenKayit> GunSonu::silinenKayitlar(db::Connection& connection, int enCok)
{
    QList<SilinenKayit> out;
    db::Transaction tx(connection, db::Transaction::Kind::Read);
    // Same limit and newest-first order as zListesi, over the deleted-sales trace.
    const db::ResultSet rs =
        connection
            .prepare(QStringLiteral(
                "SELECT FIRST (CAST(? AS INTEGER)) SILINEN_ID, SILME_ZAMANI, KASA, KASIYER_ADI, SATIS_ID, "
                "TARIH, "
                "SATIS_ZAMANI, SATIS_KASA, ACIKLAMA, CARI_ADI, GENEL_TOPLAM FROM SILINEN_SATIS "
                "ORDER BY SILINEN_ID DESC"))
            ->query(tx, {enCok}, db::Amounts::AsMoney);
    tx.commit();
    for (const auto& r : rs.rows)
        out << SilinenKayit{r.value(0).toLongLong(), r.value(1).toDateTime(), r.value(2).toString(),
                            r.value(3).toString(),   r.value(4).toLongLong(), r.value(5).toDate(),
                            r.value(6).toDateTime(), r.value(7).toString(),   r.value(8).toString(),
                            r.value(9).toString(),   para(r.value(10))};
    return out;
}

QList<SaleBasket::Line> GunSonu::silinenSatirlar(db::Connection& connection, qint64 silinenId)
{
    QList<SaleBasket::Line> out;
    // Lines of one deleted sale in their original order; an unknown id gives an empty list.
    const db::ResultSet rs = connection.query(
        QStringLiteral("SELECT STOK_ID, STOK_ADI, BARKOD, MIKTAR, SAT_FIYAT, KDV, GENEL_TOPLAM "
                       "FROM SILINEN_SATIS_SATIR WHERE SILINEN_ID = ? ORDER BY SILINEN_SATIR_ID"),
        {silinenId});
    for (const auto& r : rs.rows) {
        SaleBasket::Line l;
        l.STOK_ID = r.value(0).toInt();
        l.URUN_ADI = r.value(1).toString();
        l.BARKOD = r.value(2).toString();
        l.MIKTAR = r.value(3).toDouble();
        l.FIYAT = r.value(4).toDouble();
        l.KDV = r.value(5).toInt();
        l.TUTAR = r.value(6).toDouble();
        out << l;
    }
    return out;
}
