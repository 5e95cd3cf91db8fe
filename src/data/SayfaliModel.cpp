/*
 * A Qt table model over one table whose rows are read a page at a time through db::Connection, as
 * parameterised SELECTs, each page continuing from the order values and key of a held row. setSira
 * turns the definition into a select list and the row position of each order term. otesi builds
 * the after-or-before-this-row condition from those positions, kosulEkle adds the list's condition
 * and range, and sayfa, onceki and sirala build and run the statements, with hazirla filling the
 * calculated fields of every row read. The held rows, the open and finished flags, the count of
 * rows before those held and the busy flag m_ekleniyor are shared by all calls and gate
 * canFetchMore. A list must be opened with ac before fetchMore, oncesiniOku, satiraGit or yenile
 * have any effect; fetchMore appends rows, oncesiniOku prepends them, satiraGit may replace them
 * with a page around one row, and toplamlariOku reads the count and sums.
 */
#include "SayfaliModel.h"

#include "FbConnection.h"
#include "core/TurkishDate.h"
#include "core/TurkishNumber.h"

#include <QDate>
#include <QScopeGuard>

#include <algorithm>

namespace {

// Alignment of the number columns made by tutar and miktar: right, vertically centred.
constexpr Qt::Alignment kSag = Qt::AlignRight | Qt::AlignVCenter;

// Joins the conditions with AND after a WHERE; no conditions give an empty string, so the
// statement then has no WHERE at all.
QString where(const QStringList& kosullar)
{
    return kosullar.isEmpty() ? QString()
                              : QStringLiteral(" WHERE ") + kosullar.join(QStringLiteral(" AND "));
}

} // namespace

SayfaliModel::Sutun SayfaliModel::Sutun::metin(const QString& alan, const QString& baslik)
{
    return Sutun{alan, baslik, {}};
}

SayfaliModel::Sutun SayfaliModel::Sutun::tutar(const QString& alan, const QString& baslik)
{
    return Sutun{alan, baslik, [](const QVariant& v) { return TurkishNumber::amount(v.toDouble()); }, kSag};
}

SayfaliModel::Sutun SayfaliModel::Sutun::miktar(const QString& alan, const QString& baslik)
{
    return Sutun{alan, baslik, [](const QVariant& v) { return TurkishNumber::fixed(v.toDouble(), 3); }, kSag};
}

SayfaliModel::Sutun SayfaliModel::Sutun::tarih(const QString& alan, const QString& baslik)
{
    // An invalid or null date shows as an empty cell rather than a formatted text.
    return Sutun{alan, baslik, [](const QVariant& v) {
                     const QDate d = v.toDate();
                     return d.isValid() ? TurkishDate::toText(d) : QString();
                 }};
}

SayfaliModel::Sutun SayfaliModel::Sutun::onayKutusu(const QString& alan, const QString& baslik)
{
    Sutun s{alan, baslik, {}, Qt::AlignCenter};
    s.onay = true;
    return s;
}

SayfaliModel::SayfaliModel(db::Connection& connection, const Tanim& tanim, QObject* parent)
    : QAbstractTableModel(parent), m_conn(connection), m_tanim(tanim)
{
    // Every row must carry the key, because satirBul, satiriYenile, setData and the order's last
    // term read it from the row; the case-insensitive test keeps it from being added twice.
    if (!m_tanim.alanlar.contains(m_tanim.anahtar, Qt::CaseInsensitive)) m_tanim.alanlar << m_tanim.anahtar;
    setSira(m_tanim.sira, m_tanim.siralama);
}

void SayfaliModel::setSira(const QStringList& sira, Siralama siralama)
{
    // IlkTerim handles exactly one term before the key: sayfa and onceki compare and rank
    // sira.first() alone.
    Q_ASSERT(siralama != Siralama::IlkTerim || sira.size() == 1);
    m_tanim.sira = sira;
    m_tanim.siralama = siralama;
    // The selected fields, then each order term that is not one of them.
    m_secim = m_tanim.alanlar;
    m_siraIndeksi.clear();
    // Terms that are not selected fields become aliased columns after the fields, and hazirla
    // later inserts the calculated fields before them, so their positions start after fields plus
    // calculated fields. Example: fields ID, STOK_ADI, one calculated field, sira UPPER(STOK_ADI),
    // key ID: the term becomes "UPPER(STOK_ADI) AS SIRA_0" at position 3, the key stays at 0, and
    // m_siraIndeksi is {3, 0}.
    const int gizliBas = int(m_tanim.alanlar.size() + m_tanim.hesapAlanlari.size());
    int gizli = 0;
    m_ilkTerimAdi.clear();
    for (const QString& t : sira + QStringList{m_tanim.anahtar}) {
        int i = -1;
        QString ad = t;
        for (int a = 0; a < m_tanim.alanlar.size(); ++a)
            if (m_tanim.alanlar[a].compare(t, Qt::CaseInsensitive) == 0) i = a;
        if (i < 0) {
            ad = QStringLiteral("SIRA_%1").arg(gizli);
            m_secim << QStringLiteral("%1 AS %2").arg(t, ad);
            i = gizliBas + gizli++;
        }
        // The first term's column name, field or alias, is what sirala's outer select ranks by.
        if (m_ilkTerimAdi.isEmpty()) m_ilkTerimAdi = ad;
        m_siraIndeksi << i;
    }
}

void SayfaliModel::setSutunlar(const QList<Sutun>& sutunlar)
{
    beginResetModel();
    m_sutunlar = sutunlar;
    m_sutunIndeksi.clear();
    for (const Sutun& s : m_sutunlar)
        m_sutunIndeksi << alanIndeksi(s.alan);
    endResetModel();
}

QStringList SayfaliModel::sutunBasliklari() const
{
    QStringList r;
    for (const Sutun& s : m_sutunlar)
        r << s.baslik;
    return r;
}

int SayfaliModel::sutunu(const QString& alan) const
{
    for (int c = 0; c < m_sutunlar.size(); ++c)
        if (m_sutunlar[c].alan.compare(alan, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

QStringList SayfaliModel::terimler() const
{
    // The key's own index must not drive the order where another index
    // answers: "+0" makes it an expression no index serves.
    const bool yalin = m_tanim.siralama == Siralama::Dizin && m_tanim.sira.isEmpty();
    // Example: sira {TARIH} and key ID give TARIH, ID+0 for the comparisons; only a Dizin order
    // with no term before the key compares the key itself.
    return m_tanim.sira + QStringList{yalin ? m_tanim.anahtar : m_tanim.anahtar + QStringLiteral("+0")};
}

QString SayfaliModel::siraSql() const
{
    // The key itself where an index holds the whole order, so that the
    // index gives it; its compared form otherwise.
    const bool yalin = m_tanim.siralama != Siralama::Az;
    // Unlike terimler(), Dizin and IlkTerim orders name the plain key here; only Az orders by the
    // key plus 0.
    return (m_tanim.sira + QStringList{yalin ? m_tanim.anahtar : m_tanim.anahtar + QStringLiteral("+0")})
        .join(QLatin1Char(','));
}

QString SayfaliModel::secimListesi() const
{
    return m_secim.join(QLatin1Char(','));
}

void SayfaliModel::kosulEkle(QStringList& kosullar, QVariantList& p, bool alt) const
{
    // The caller's condition is parenthesised so that an OR inside it cannot escape the AND chain;
    // its parameters go first, matching its place in the WHERE.
    if (!m_kosul.isEmpty()) {
        kosullar << QStringLiteral("(%1)").arg(m_kosul);
        p += m_params;
    }
    // An invalid value or a null date leaves that end open.
    const auto sinir = [](const QVariant& v) {
        return v.isValid() && !(v.typeId() == QMetaType::QDate && !v.toDate().isValid());
    };
    // The range applies to the first compared term, which is the key itself when sira is empty.
    const QString ilk = terimler().first();
    if (alt && sinir(m_alt)) {
        kosullar << ilk + QStringLiteral(">=?");
        p << m_alt;
    }
    if (sinir(m_ust)) {
        kosullar << ilk + QStringLiteral("<=?");
        p << m_ust;
    }
}

QString SayfaliModel::otesi(const Satir& konum, Yon yon, bool dahil, QVariantList& p) const
{
    const QStringList t = terimler();
    const int son = int(t.size()) - 1;
    const QString kucuk = yon == Yon::Sonra ? QStringLiteral(">") : QStringLiteral("<");
    const auto deger = [&](int i) { return konum.value(m_siraIndeksi[i]); };
    // A bound on the first term alone lets its index start at the place
    // (and keep giving the order).
    const QVariant ilk = deger(0);
    // The extra bound on the first term needs a later term to fall back on and a non-NULL value;
    // going backwards it is used only for IlkTerim.
    const bool sinirli =
        son > 0 && !ilk.isNull() && (yon == Yon::Sonra || m_tanim.siralama == Siralama::IlkTerim);
    // NULL comes first in an ascending order.
    std::function<QString(int)> kur = [&](int i) -> QString {
        // The key term, never NULL, ends the chain; dahil turns > or < into >= or <= so that the
        // row itself qualifies.
        if (i == son) {
            p << deger(i);
            return QStringLiteral("%1%2%3?").arg(t[i], kucuk, dahil ? QStringLiteral("=") : QString());
        }
        const QVariant v = deger(i);
        if (i == 0 && sinirli) {
            // Within the bound, not beyond the value means equal to it; the
            // OR then holds no term an index could take for itself, which
            // would trade the index's order for a sort of the whole range.
            p << v;
            return QStringLiteral("(%1%2? OR %3)").arg(t[i], kucuk, kur(i + 1));
        }
        // A NULL value: going forward every non-NULL value lies beyond it; going back only NULLs
        // with a smaller rest can come before it.
        if (v.isNull()) {
            if (yon == Yon::Sonra)
                return QStringLiteral("(%1 IS NOT NULL OR (%1 IS NULL AND %2))").arg(t[i], kur(i + 1));
            return QStringLiteral("(%1 IS NULL AND %2)").arg(t[i], kur(i + 1));
        }
        p << v << v;
        const QString ic = QStringLiteral("%1%2? OR (%1=? AND %3)").arg(t[i], kucuk, kur(i + 1));
        // Going back, NULLs come before any value, so they are also before the row.
        return yon == Yon::Sonra ? QStringLiteral("(%1)").arg(ic)
                                 : QStringLiteral("(%1 IS NULL OR %2)").arg(t[i], ic);
    };
    QString sinir;
    // Its value is appended before kur(0) runs, because its "?" stands first in the returned text.
    if (sinirli) {
        sinir = QStringLiteral("%1%2=? AND ").arg(t[0], kucuk);
        p << ilk;
    }
    return sinir + kur(0);
}

void SayfaliModel::hazirla(QVector<Satir>& rows) const
{
    const int hesap = int(m_tanim.hesapAlanlari.size());
    // Without calculated fields or a fill function the rows stay as read.
    if (hesap == 0 && !m_tanim.hesap) return;
    const int alan = int(m_tanim.alanlar.size());
    for (Satir& r : rows) {
        // The empty slots go right after the selected fields and before any aliased order terms,
        // the layout that alanIndeksi and setSira count on.
        r.insert(alan, hesap, QVariant());
        if (m_tanim.hesap) m_tanim.hesap(r);
    }
}

QVector<SayfaliModel::Satir> SayfaliModel::calistir(const QString& sql, const QVariantList& p) const
{
    QVector<Satir> rows = m_conn.query(sql, p).rows;
    hazirla(rows);
    return rows;
}

QVector<SayfaliModel::Satir> SayfaliModel::sirala(const QString& ic, const QVariantList& p,
                                                  QVector<qint64>& derece) const
{
    // The rank of each row's first term among the page's values, as the
    // database compares them (its collation), so that rows of one value go
    // by key without the program comparing texts.
    QVector<Satir> rows =
        m_conn
            .query(QStringLiteral("SELECT D.*, DENSE_RANK() OVER (ORDER BY D.%1) FROM (%2) D")
                       .arg(m_ilkTerimAdi, ic),
                   p)
            .rows;
    QVector<QPair<qint64, int>> sira;
    sira.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        // The rank is the extra last column; it is taken off before hazirla so that the row has
        // the usual shape.
        sira << qMakePair(rows[i].last().toLongLong(), i);
        rows[i].removeLast();
    }
    hazirla(rows);
    const int k = m_siraIndeksi.last();
    // Rank first, then the key as a number, so rows of one value come in key order. Example: (rank
    // 2, key 9), (1, 5), (2, 3) come out as keys 5, 3, 9 with ranks 1, 2, 2.
    std::sort(sira.begin(), sira.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return rows[a.second].value(k).toLongLong() < rows[b.second].value(k).toLongLong();
    });
    QVector<Satir> out;
    out.reserve(rows.size());
    derece.clear();
    for (const auto& [d, i] : sira) {
        out << rows[i];
        derece << d;
    }
    return out;
}

QVector<SayfaliModel::Satir> SayfaliModel::sayfa(const Satir* sonra, bool dahil, int adet) const
{
    // After a place, its bound alone starts the order's first term: given
    // the range's lower bound as well, the database may take that one for
    // its index and walk every row from the range's start.
    QStringList kosullar;
    QVariantList p;
    if (sonra) kosullar << otesi(*sonra, Yon::Sonra, dahil, p);
    kosulEkle(kosullar, p, !sonra);
    const QStringList t = terimler();
    if (m_tanim.siralama != Siralama::IlkTerim)
        return calistir(QStringLiteral("SELECT FIRST %1 %2 FROM %3%4 ORDER BY %5")
                            .arg(adet)
                            .arg(secimListesi(), m_tanim.tablo, where(kosullar), siraSql()),
                        p);
    // The page and one row more as the first term's index gives them, rows
    // of one value put in key order. When the row beyond the page has the
    // value the page ends on, that value may go on further: the page keeps
    // the values before it and reads that one's rows by key.
    const QString e = m_tanim.sira.first();
    QVector<qint64> derece;
    QVector<Satir> rows = sirala(QStringLiteral("SELECT FIRST %1 %2 FROM %3%4 ORDER BY %5")
                                     .arg(adet + 1)
                                     .arg(secimListesi(), m_tanim.tablo, where(kosullar), e),
                                 p, derece);
    // Fewer rows than a page plus one: the list ends here and every row read is kept.
    if (rows.size() <= adet) return rows;
    // The extra row starts a new value, so the page's last value is complete; only the extra row
    // is dropped.
    if (derece[adet] != derece[adet - 1]) {
        rows.resize(adet);
        return rows;
    }
    const QVariant son = rows.last().value(m_siraIndeksi.first());
    // tam counts the rows of values before the last one, the extra row's rank being the highest.
    // Example: adet 3, ranks 1, 2, 2, 2: tam is 1, and the other 2 rows are read again from that
    // value in key order.
    const int tam =
        int(std::count_if(derece.cbegin(), derece.cend(), [&](qint64 d) { return d < derece.last(); }));
    rows.resize(tam);
    // The place condition stays in kosullar, so within that value only rows after the place come
    // back.
    kosullar << e + QStringLiteral("=?");
    p << son;
    rows += calistir(QStringLiteral("SELECT FIRST %1 %2 FROM %3%4 ORDER BY %5")
                         .arg(adet - tam)
                         .arg(secimListesi(), m_tanim.tablo, where(kosullar), t.last()),
                     p);
    return rows;
}

QVector<SayfaliModel::Satir> SayfaliModel::onceki(const Satir& ilk, int adet, qint64* kalan) const
{
    QStringList kosullar;
    QVariantList p;
    kosullar << otesi(ilk, Yon::Once, false, p);
    kosulEkle(kosullar, p);
    // k is how many rows of the list lie before ilk.
    const qint64 k =
        m_conn.query(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(m_tanim.tablo, where(kosullar)), p)
            .rows.value(0)
            .value(0)
            .toLongLong();
    // Example: k 500, adet 200: bas is 301, and 300 rows remain in front of the page.
    const qint64 bas = std::max<qint64>(1, k - adet + 1);
    *kalan = bas - 1;
    // Nothing before it; kalan is already 0, since bas is 1.
    if (k <= 0) return {};
    const QStringList t = terimler();
    QVariantList q = p;
    if (m_tanim.siralama != Siralama::IlkTerim) {
        // Counted from the start of the rows before the first held, so the
        // page meets that row; rows written there meanwhile come in too.
        q << bas << k + adet;
        return calistir(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 ROWS ? TO ?")
                            .arg(secimListesi(), m_tanim.tablo, where(kosullar), siraSql()),
                        q);
    }
    // The last rows before it as the first term's index gives them, rows of
    // one value in key order. The value they begin with may begin before
    // them: the page keeps the values after it and reads that one's last
    // rows by key.
    const QString e = m_tanim.sira.first();
    // Here the position range stops at k, the rows counted.
    q << bas << k;
    QVector<qint64> derece;
    QVector<Satir> rows = sirala(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 ROWS ? TO ?")
                                     .arg(secimListesi(), m_tanim.tablo, where(kosullar), e),
                                 q, derece);
    if (rows.isEmpty()) return {};
    const QVariant ilkDeger = rows.first().value(m_siraIndeksi.first());
    // bastaki is the number of rows of the first value read (the lowest rank); that value may have
    // more rows before position bas.
    const int bastaki =
        int(std::count_if(derece.cbegin(), derece.cend(), [&](qint64 d) { return d == derece.first(); }));
    rows.remove(0, bastaki);
    kosullar << e + QStringLiteral("=?");
    p << ilkDeger;
    // That value's last rows before ilk, highest key first, as many as fill the page but at least
    // one, then reversed to ascending order. Example: 200 read and 5 of the first value removed: 5
    // are read again by key.
    QVector<Satir> grup = calistir(QStringLiteral("SELECT FIRST %1 %2 FROM %3%4 ORDER BY %5 DESC")
                                       .arg(std::max(1, adet - int(rows.size())))
                                       .arg(secimListesi(), m_tanim.tablo, where(kosullar), t.last()),
                                   p);
    std::reverse(grup.begin(), grup.end());
    rows = grup + rows;
    *kalan = std::max<qint64>(0, k - rows.size());
    return rows;
}

SayfaliModel::Satir SayfaliModel::konumOku(const QVariant& anahtar) const
{
    QStringList kosullar;
    QVariantList p;
    kosulEkle(kosullar, p);
    // The list's condition and range stay, so a row outside the list is not found, and value(0)
    // then gives an empty row.
    kosullar << m_tanim.anahtar + QStringLiteral("=?");
    p << anahtar;
    return calistir(QStringLiteral("SELECT %1 FROM %2%3").arg(secimListesi(), m_tanim.tablo, where(kosullar)),
                    p)
        .value(0);
}

qint64 SayfaliModel::say(const QString& ek, const QVariantList& ekParams) const
{
    QStringList kosullar;
    QVariantList p;
    kosulEkle(kosullar, p);
    // The extra condition's parameters follow the list's, as its text follows the list's
    // conditions.
    if (!ek.isEmpty()) kosullar << ek;
    return m_conn
        .query(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(m_tanim.tablo, where(kosullar)), p + ekParams)
        .rows.value(0)
        .value(0)
        .toLongLong();
}

void SayfaliModel::sifirla()
{
    m_satirlar.clear();
    m_acik = false;
    // m_bitti true and m_acik false keep canFetchMore false until a list is opened again.
    m_bitti = true;
    m_oncesi = 0;
    // -1 marks the count and sums as not read.
    m_sayim = -1;
    m_toplamlar.clear();
}

void SayfaliModel::ac(const QString& kosul, const QVariantList& params, bool toplamlarla)
{
    ac(kosul, params, {}, {}, toplamlarla);
}

void SayfaliModel::ac(const QString& kosul, const QVariantList& params, const QVariant& alt,
                      const QVariant& ust, bool toplamlarla)
{
    // A view that reacts to the reset may ask for more at once; that waits
    // until the first page is in.
    m_ekleniyor = true;
    const auto birak = qScopeGuard([this] { m_ekleniyor = false; });
    beginResetModel();
    sifirla();
    m_kosul = kosul;
    m_params = params;
    m_alt = alt;
    m_ust = ust;
    try {
        m_satirlar = sayfa(nullptr, false, m_sayfaBoyu);
    } catch (...) {
        m_satirlar.clear();
        endResetModel();
        emit toplamlarDegisti();
        throw;
    }
    m_acik = true;
    // A short first page means every row is held.
    m_bitti = m_satirlar.size() < m_sayfaBoyu;
    endResetModel();
    // Cleared before the totals are read, so a view reacting to their signal can fetch more.
    m_ekleniyor = false;
    if (toplamlarla)
        toplamlariOku();
    else
        emit toplamlarDegisti();
}

void SayfaliModel::kapat()
{
    beginResetModel();
    sifirla();
    endResetModel();
    emit toplamlarDegisti();
}

void SayfaliModel::yenile()
{
    if (!m_acik) return;
    // Example: with 350 rows held and a page of 200, 350 rows are read again.
    const int adet = std::max(int(m_satirlar.size()), m_sayfaBoyu);
    m_ekleniyor = true;
    const auto birak = qScopeGuard([this] { m_ekleniyor = false; });
    beginResetModel();
    try {
        QVector<Satir> yeni;
        // With rows before those held, the first held row is the place to restart from, itself
        // included; an empty answer means no row at or after it remains.
        if (m_oncesi > 0 && !m_satirlar.isEmpty()) yeni = sayfa(&m_satirlar.first(), true, adet);
        if (yeni.isEmpty()) {
            // From the start (the rows held before are gone, or were the first).
            m_oncesi = 0;
            yeni = sayfa(nullptr, false, adet);
        }
        m_satirlar = std::move(yeni);
        m_bitti = m_satirlar.size() < adet;
    } catch (...) {
        // A failure closes the list.
        sifirla();
        endResetModel();
        m_ekleniyor = false;
        emit toplamlarDegisti();
        throw;
    }
    endResetModel();
    m_ekleniyor = false;
    toplamlariOku();
}

qint64 SayfaliModel::toplamlariOku()
{
    m_toplamlar.clear();
    if (!m_acik) {
        m_sayim = -1;
    } else if (m_tanim.toplamlar.isEmpty() && m_bitti && m_oncesi == 0) {
        // Every row is held: the count needs no statement.
        m_sayim = m_satirlar.size();
    } else {
        // The count and every sum come from one statement over the list's condition and range.
        QStringList ifadeler{QStringLiteral("COUNT(*)")};
        for (const QString& t : m_tanim.toplamlar)
            ifadeler << QStringLiteral("SUM(%1)").arg(t);
        QStringList kosullar;
        QVariantList p;
        kosulEkle(kosullar, p);
        const Satir r = m_conn
                            .query(QStringLiteral("SELECT %1 FROM %2%3")
                                       .arg(ifadeler.join(QLatin1Char(',')), m_tanim.tablo, where(kosullar)),
                                   p)
                            .rows.value(0);
        m_sayim = r.value(0).toLongLong();
        for (int i = 0; i < m_tanim.toplamlar.size(); ++i)
            m_toplamlar.insert(m_tanim.toplamlar[i], r.value(i + 1).toDouble());
    }
    emit toplamlarDegisti();
    return m_sayim;
}

void SayfaliModel::sayfaEkle()
{
    if (!m_acik || m_bitti) return;
    QVector<Satir> yeni;
    try {
        yeni = m_satirlar.isEmpty() ? sayfa(nullptr, false, m_sayfaBoyu)
                                    : sayfa(&m_satirlar.last(), false, m_sayfaBoyu);
    } catch (...) {
        // The list stops growing, so a view does not retry the failing read on every scroll.
        m_bitti = true;
        throw;
    }
    m_bitti = yeni.size() < m_sayfaBoyu;
    if (yeni.isEmpty()) return;
    const int ilk = int(m_satirlar.size());
    // Views that react to the new rows may ask for more at once; that
    // waits until these rows are in.
    m_ekleniyor = true;
    beginInsertRows({}, ilk, ilk + int(yeni.size()) - 1);
    m_satirlar += yeni;
    endInsertRows();
    m_ekleniyor = false;
}

void SayfaliModel::hepsiniOku()
{
    // Ends when a short page sets m_bitti; an error from sayfaEkle propagates out.
    while (m_acik && !m_bitti)
        sayfaEkle();
}

QList<QVariantMap> SayfaliModel::tumSatirlar() const
{
    if (!m_acik) return {};
    QStringList kosullar;
    QVariantList p;
    kosulEkle(kosullar, p);
    // Each map holds only the selected fields; calculated fields and aliased order terms are left
    // out.
    const QVector<Satir> rows = calistir(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                                             .arg(secimListesi(), m_tanim.tablo, where(kosullar), siraSql()),
                                         p);
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const Satir& r : rows) {
        QVariantMap m;
        for (int c = 0; c < m_tanim.alanlar.size(); ++c)
            m.insert(m_tanim.alanlar[c], r.value(c));
        out << m;
    }
    return out;
}

int SayfaliModel::oncesiniOku()
{
    // Nothing is known to lie before the rows held, or there is no row to count back from.
    if (m_oncesi <= 0 || m_satirlar.isEmpty()) return 0;
    qint64 kalan = 0;
    const QVector<Satir> once = onceki(m_satirlar.first(), m_sayfaBoyu, &kalan);
    // An empty answer means nothing is left in front; otherwise kalan is what remains there.
    m_oncesi = once.isEmpty() ? 0 : kalan;
    if (once.isEmpty()) return 0;
    beginInsertRows({}, 0, int(once.size()) - 1);
    // Prepending shifts every row number; headerData's vertical numbers follow m_oncesi.
    m_satirlar = once + m_satirlar;
    endInsertRows();
    return int(once.size());
}

int SayfaliModel::satiraGit(const QVariant& anahtar)
{
    int r = satirBul(anahtar);
    // Held already, or there is no open list to search.
    if (r >= 0 || !m_acik) return r;
    const Satir hedef = konumOku(anahtar);
    // Not a row of the list under its condition and range.
    if (hedef.isEmpty()) return -1;
    // Rows between the last held and it, it included; none when it lies
    // before the rows held.
    qint64 arada = 0;
    // Counting is worth it only while rows follow those held; a target before the last held row
    // gives 0, which leads to the reset below.
    if (!m_satirlar.isEmpty() && !m_bitti) {
        QVariantList p;
        const QString sonra = otesi(m_satirlar.last(), Yon::Sonra, false, p);
        const QString once = otesi(hedef, Yon::Once, true, p);
        arada = say(sonra + QStringLiteral(" AND ") + once, p);
    }
    // Up to ten pages ahead the target is reached by reading on; farther, a page is built around
    // it. Example: page 200 and arada 1500: read on.
    if (arada > 0 && arada <= 10 * m_sayfaBoyu) {
        // A few pages on: read on up to it and a little beyond.
        while (r < 0 && canFetchMore())
            fetchMore();
        r = satirBul(anahtar);
        // When it lands within half a page of the last row, one more page is read so that it does
        // not sit at the very end.
        if (r >= 0 && satirSayisi() - r < m_sayfaBoyu / 2 && canFetchMore()) fetchMore();
        return r;
    }
    // Otherwise the rows held become a page around it.
    m_ekleniyor = true;
    const auto birak = qScopeGuard([this] { m_ekleniyor = false; });
    beginResetModel();
    try {
        qint64 kalan = 0;
        // Half a page before it, then a full page from it on, itself included.
        QVector<Satir> yeni = onceki(hedef, m_sayfaBoyu / 2, &kalan);
        const QVector<Satir> sonra = sayfa(&hedef, true, m_sayfaBoyu);
        m_oncesi = yeni.isEmpty() ? 0 : kalan;
        m_bitti = sonra.size() < m_sayfaBoyu;
        m_satirlar = yeni + sonra;
    } catch (...) {
        sifirla();
        endResetModel();
        throw;
    }
    endResetModel();
    return satirBul(anahtar);
}

int SayfaliModel::alanIndeksi(const QString& alan) const
{
    // Selected fields first, then the calculated fields after them, matching the row layout
    // hazirla makes; aliased order terms are not found here.
    for (int i = 0; i < m_tanim.alanlar.size(); ++i)
        if (m_tanim.alanlar[i].compare(alan, Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < m_tanim.hesapAlanlari.size(); ++i)
        if (m_tanim.hesapAlanlari[i].compare(alan, Qt::CaseInsensitive) == 0)
            return int(m_tanim.alanlar.size()) + i;
    return -1;
}

QVariant SayfaliModel::deger(int satir, const QString& alan) const
{
    const int i = alanIndeksi(alan);
    if (i < 0 || satir < 0 || satir >= m_satirlar.size()) return {};
    return m_satirlar[satir].value(i);
}

QVariantMap SayfaliModel::satir(int satir) const
{
    QVariantMap m;
    if (satir < 0 || satir >= m_satirlar.size()) return m;
    for (int c = 0; c < m_tanim.alanlar.size(); ++c)
        m.insert(m_tanim.alanlar[c], m_satirlar[satir].value(c));
    return m;
}

int SayfaliModel::satirBul(const QVariant& anahtar) const
{
    const int k = m_siraIndeksi.last();
    // Keys compare as whole numbers, so 42 and the text "42" match.
    const qint64 aranan = anahtar.toLongLong();
    for (int r = 0; r < m_satirlar.size(); ++r)
        if (m_satirlar[r].value(k).toLongLong() == aranan) return r;
    return -1;
}

bool SayfaliModel::satiriYenile(int satir)
{
    if (satir < 0 || satir >= m_satirlar.size()) return false;
    // Read again by key through the list's condition, so a row that no longer meets it counts as
    // gone.
    const Satir yeni = konumOku(m_satirlar[satir].value(m_siraIndeksi.last()));
    if (yeni.isEmpty()) {
        beginRemoveRows({}, satir, satir);
        m_satirlar.removeAt(satir);
        endRemoveRows();
        // The count and sums are read again only if they had been read before.
        if (m_sayim >= 0) toplamlariOku();
        return false;
    }
    m_satirlar[satir] = yeni;
    if (columnCount() > 0) emit dataChanged(index(satir, 0), index(satir, columnCount() - 1));
    return true;
}

QString SayfaliModel::metin(int satir, int sutun) const
{
    if (satir < 0 || satir >= m_satirlar.size() || sutun < 0 || sutun >= m_sutunlar.size()) return {};
    const QVariant v = m_satirlar[satir].value(m_sutunIndeksi[sutun]);
    if (v.isNull()) return {};
    const Sutun& s = m_sutunlar[sutun];
    return s.bicim ? s.bicim(v) : v.toString();
}

int SayfaliModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int SayfaliModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_sutunlar.size());
}

QVariant SayfaliModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size() || index.column() >= m_sutunlar.size())
        return {};
    const Sutun& s = m_sutunlar[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // A check column shows no text, only its check state.
        return s.onay ? QVariant() : QVariant(metin(index.row(), index.column()));
    case Qt::EditRole:
        return m_satirlar[index.row()].value(m_sutunIndeksi[index.column()]);
    case Qt::CheckStateRole:
        if (!s.onay) return {};
        return m_satirlar[index.row()].value(m_sutunIndeksi[index.column()]).toString() == QLatin1String("E")
                   ? Qt::Checked
                   : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(s.hiza);
    case Qt::ToolTipRole:
        return s.ipucu ? QVariant(metin(index.row(), index.column())) : QVariant();
    default:
        return {};
    }
}

QVariant SayfaliModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Row numbers count the rows before those held. Example: with 300 before, section 0 shows 301.
    if (orientation == Qt::Vertical) return m_oncesi + section + 1;
    return section >= 0 && section < m_sutunlar.size() ? QVariant(m_sutunlar[section].baslik) : QVariant();
}

Qt::ItemFlags SayfaliModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_duzenleme && m_yazici && index.column() < m_sutunlar.size() &&
        m_sutunlar[index.column()].duzenlenir)
        f |= Qt::ItemIsEditable;
    return f;
}

bool SayfaliModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int alan = m_sutunIndeksi[index.column()];
    QVariant yazilan;
    try {
        // The writer gets the key, the column's field, the value held and the value typed; what it
        // returns is stored, not what was typed.
        yazilan = m_yazici(m_satirlar[index.row()].value(m_siraIndeksi.last()),
                           m_sutunlar[index.column()].alan, m_satirlar[index.row()].value(alan), value);
    } catch (const db::DbError& e) {
        emit hata(e.text());
        return false;
    }
    // Invalid: the writer wrote nothing, so the held row stays as it was.
    if (!yazilan.isValid()) return false;
    m_satirlar[index.row()][alan] = yazilan;
    emit dataChanged(index, index);
    return true;
}

bool SayfaliModel::canFetchMore(const QModelIndex& parent) const
{
    // m_ekleniyor blocks a fetch asked for while rows are being inserted or reset.
    return !parent.isValid() && m_acik && !m_bitti && !m_ekleniyor;
}

void SayfaliModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) return;
    try {
        sayfaEkle();
    } catch (const db::DbError& e) {
        // Not rethrown, since the view cannot take it; sayfaEkle has already set m_bitti, so the
        // list stops growing.
        emit hata(e.text());
    }
}
