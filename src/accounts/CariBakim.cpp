#include "CariBakim.h"

#include "core/Money.h"

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

const QString kBorc = QStringLiteral("BORÇ");
const QString kAlacak = QStringLiteral("ALACAK");

// A batch is a range of keys: the customers' rows are read and locked, and
// their movements found, through the keys' indexes.
const QString kKilit =
    QStringLiteral("SELECT CARI_ID,BORC,ALACAK,BAKIYE FROM CARI WHERE CARI_ID BETWEEN ? AND ? WITH LOCK");
// The two sums of each customer over its movements, the same rows the
// per-customer sums take: BORC of the "BORÇ" rows, ALACAK of the "ALACAK"
// rows (a NULL amount adds nothing).
const QString kToplam = QStringLiteral("SELECT CARI_ID,SUM(IIF(TIPI=?,BORC,0)),SUM(IIF(TIPI=?,ALACAK,0)) "
                                       "FROM CARI_HAREKET WHERE CARI_ID BETWEEN ? AND ? GROUP BY CARI_ID");
const QString kYaz = QStringLiteral("UPDATE CARI SET BORC=?,ALACAK=?,BAKIYE=? WHERE CARI_ID=?");

struct Toplam
{
    Money borc, alacak;
};

// A batch's size follows the time it took: its locks should last about
// this long, so that a till posting to one of its customers waits little.
constexpr qint64 kHedefMs = 40;
constexpr int kIlkParti = 256;
constexpr int kEnKucukParti = 16;

} // namespace

void CariBakim::partiIsle(db::Transaction& tx, qint64 ilk, qint64 son, Yontem yontem)
{
    const db::ResultSet kilitli = m_conn.prepare(kKilit)->query(tx, {ilk, son}, db::Amounts::AsMoney);
    if (kilitli.rows.isEmpty()) return; // all deleted meanwhile

    QHash<qint64, Toplam> toplamlar;
    toplamlar.reserve(kilitli.rows.size());
    for (const auto& r :
         m_conn.prepare(kToplam)->query(tx, {kBorc, kAlacak, ilk, son}, db::Amounts::AsMoney).rows)
        toplamlar.insert(r.value(0).toLongLong(),
                         {Money::fromVariant(r.value(1)), Money::fromVariant(r.value(2))});

    auto yaz = m_conn.prepare(kYaz);
    for (const auto& r : kilitli.rows) {
        const qint64 id = r.value(0).toLongLong();
        Toplam t = toplamlar.value(id);
        if (yontem == Yontem::Yuvarlanmis) {
            // The sums exactly as the database keeps them, rounded on whole
            // ten-thousandths so that no binary fraction tips a half either way.
            t.borc = t.borc.roundedToKurus(Ties::ToEven);
            t.alacak = t.alacak.roundedToKurus(Ties::ToEven);
        }
        const Money bakiye = t.borc - t.alacak;
        // A row already right is left as it is: nothing to write, and no
        // new record version for the garbage collector.
        const bool dogru = !r.value(1).isNull() && !r.value(2).isNull() && !r.value(3).isNull() &&
                           Money::fromVariant(r.value(1)) == t.borc &&
                           Money::fromVariant(r.value(2)) == t.alacak &&
                           Money::fromVariant(r.value(3)) == bakiye;
        if (dogru) continue;
        yaz->execute(tx, {t.borc.toVariant(), t.alacak.toVariant(), bakiye.toVariant(), id});
        ++m_yazilan;
    }
}

void CariBakim::cariBakim(qint64 cariId, Yontem yontem)
{
    m_yazilan = 0;
    m_conn.write([&](db::Transaction& tx) {
        m_yazilan = 0;
        partiIsle(tx, cariId, cariId, yontem);
    });
}

int CariBakim::calistir(Yontem yontem, const Ilerleme& ilerleme)
{
    m_yazilan = 0;
    // The names in the order the window shows them; the work goes by key.
    const db::ResultSet cariler = m_conn.query(
        yontem == Yontem::Yuvarlanmis ? QStringLiteral("SELECT CARI_ID,CARI_ADI FROM CARI ORDER BY CARI_ADI")
                                      : QStringLiteral("SELECT CARI_ID,CARI_ADI FROM CARI"));
    const int adet = static_cast<int>(cariler.rows.size());
    std::vector<qint64> idler;
    idler.reserve(std::size_t(adet));
    for (const auto& r : cariler.rows)
        idler.push_back(r.value(0).toLongLong());
    std::sort(idler.begin(), idler.end());

    int parti = m_parti > 0 ? m_parti : kIlkParti;
    int biten = 0;
    for (int bas = 0; bas < adet;) {
        const int son = std::min(adet, bas + parti);
        if (ilerleme)
            for (int i = bas; i < son; ++i)
                ilerleme(i, adet, cariler.rows[i].value(1).toString());
        QElapsedTimer saat;
        saat.start();
        // A conflict with another till repeats the whole batch. A customer
        // added meanwhile inside the range is done with it.
        const int onceki = m_yazilan;
        m_conn.write([&](db::Transaction& tx) {
            m_yazilan = onceki;
            partiIsle(tx, idler[std::size_t(bas)], idler[std::size_t(son - 1)], yontem);
        });
        biten = son;
        bas = son;
        if (m_parti == 0) {
            const qint64 ms = saat.elapsed();
            if (ms < kHedefMs / 2)
                parti = std::min(kEnBuyukParti, parti * 2);
            else if (ms > kHedefMs * 2)
                parti = std::max(kEnKucukParti, parti / 2);
        }
    }
    if (ilerleme) ilerleme(biten, adet, QString());
    return adet;
}
