#include "CariBakim.h"

#include <cmath>

namespace {

const QString kKilit = QStringLiteral("SELECT CARI_ID FROM CARI WHERE CARI_ID=? WITH LOCK");
const QString kToplamlar = QStringLiteral(
    "SELECT (SELECT COALESCE(SUM(BORC),0) FROM CARI_HAREKET WHERE CARI_ID=? AND TIPI=?),"
    "(SELECT COALESCE(SUM(ALACAK),0) FROM CARI_HAREKET WHERE CARI_ID=? AND TIPI=?) FROM RDB$DATABASE");
const QString kYaz = QStringLiteral("UPDATE CARI SET BORC=?,ALACAK=?,BAKIYE=? WHERE CARI_ID=?");
// The quick run takes the sums unrounded: one statement reads and writes.
const QString kYazHam = QStringLiteral(
    "UPDATE CARI SET "
    "BORC=(SELECT COALESCE(SUM(H.BORC),0) FROM CARI_HAREKET H WHERE H.CARI_ID=CARI.CARI_ID AND H.TIPI=?),"
    "ALACAK=(SELECT COALESCE(SUM(H.ALACAK),0) FROM CARI_HAREKET H WHERE H.CARI_ID=CARI.CARI_ID AND H.TIPI=?),"
    "BAKIYE=(SELECT COALESCE(SUM(H.BORC),0) FROM CARI_HAREKET H WHERE H.CARI_ID=CARI.CARI_ID AND H.TIPI=?)"
    "-(SELECT COALESCE(SUM(H.ALACAK),0) FROM CARI_HAREKET H WHERE H.CARI_ID=CARI.CARI_ID AND H.TIPI=?) "
    "WHERE CARI_ID=?");
const QString kBorc = QStringLiteral("BORÇ");
const QString kAlacak = QStringLiteral("ALACAK");

} // namespace

double CariBakim::yuvarla(double deger)
{
    // The database keeps four decimals: work on ten-thousandths as whole numbers.
    const qint64 onBinde = std::llround(deger * 10000.0);
    const qint64 mutlak = onBinde < 0 ? -onBinde : onBinde;
    qint64 kurus = mutlak / 100;
    const qint64 kalan = mutlak % 100;
    if (kalan > 50 || (kalan == 50 && (kurus % 2) == 1)) ++kurus;
    return static_cast<double>(onBinde < 0 ? -kurus : kurus) / 100.0;
}

void CariBakim::partiIsle(db::Transaction& tx, const QList<qint64>& idler, Yontem yontem)
{
    auto kilit = m_conn.prepare(kKilit);
    if (yontem == Yontem::Yuvarlanmamis) {
        auto yaz = m_conn.prepare(kYazHam);
        for (qint64 id : idler) {
            kilit->query(tx, {id});
            yaz->execute(tx, {kBorc, kAlacak, kBorc, kAlacak, id});
        }
        return;
    }
    auto toplam = m_conn.prepare(kToplamlar);
    auto yaz = m_conn.prepare(kYaz);
    for (qint64 id : idler) {
        if (kilit->query(tx, {id}).rows.isEmpty()) continue; // deleted meanwhile
        const db::ResultSet rs = toplam->query(tx, {id, kBorc, id, kAlacak});
        const double borc = yuvarla(rs.rows[0].value(0).toDouble());
        const double alacak = yuvarla(rs.rows[0].value(1).toDouble());
        yaz->execute(tx, {borc, alacak, yuvarla(borc - alacak), id});
    }
}

void CariBakim::cariBakim(qint64 cariId, Yontem yontem)
{
    m_conn.write([&](db::Transaction& tx) { partiIsle(tx, {cariId}, yontem); });
}

int CariBakim::calistir(Yontem yontem, const Ilerleme& ilerleme)
{
    const db::ResultSet cariler = m_conn.query(
        yontem == Yontem::Yuvarlanmis ? QStringLiteral("SELECT CARI_ID,CARI_ADI FROM CARI ORDER BY CARI_ADI")
                                      : QStringLiteral("SELECT CARI_ID,CARI_ADI FROM CARI"));
    const int adet = static_cast<int>(cariler.rows.size());
    for (int bas = 0; bas < adet; bas += m_parti) {
        QList<qint64> idler;
        const int son = std::min(adet, bas + m_parti);
        for (int i = bas; i < son; ++i) {
            if (ilerleme) ilerleme(i, adet, cariler.rows[i].value(1).toString());
            idler << cariler.rows[i].value(0).toLongLong();
        }
        // A conflict with another till repeats the whole batch.
        m_conn.write([&](db::Transaction& tx) { partiIsle(tx, idler, yontem); });
    }
    if (ilerleme) ilerleme(adet, adet, QString());
    return adet;
}
