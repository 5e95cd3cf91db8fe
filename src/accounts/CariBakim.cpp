#include "CariBakim.h"

#include "core/Money.h"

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
        // The sums exactly as the database keeps them, rounded on whole
        // ten-thousandths so that no binary fraction tips a half either way.
        const db::ResultSet rs = toplam->query(tx, {id, kBorc, id, kAlacak}, db::Amounts::AsMoney);
        const Money borc = Money::fromVariant(rs.rows[0].value(0)).roundedToKurus(Ties::ToEven);
        const Money alacak = Money::fromVariant(rs.rows[0].value(1)).roundedToKurus(Ties::ToEven);
        yaz->execute(tx, {borc.toVariant(), alacak.toVariant(), (borc - alacak).toVariant(), id});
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
