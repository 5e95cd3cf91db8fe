/*
 * Feeds a Qt table view from a query, one page at a time. ac() resets the model and runs one
 * COUNT/SUM query for the totals. It then builds two SQL texts, one for the first page and one for
 * the rows after a given key, and reads the first page. After that, each fetchMore() call uses
 * oku() to read the page after the last row held and appends it, until a page comes back shorter
 * than the page size. Captions set by setCaption() are kept through ac() and kapat().
 */
#include "SayfaliSorgu.h"

namespace {

// "(k1 > ? OR (k1 = ? AND (k2 > ? ...)))": the rows after the last one read.
QString sonrasi(const QStringList& anahtar, int i)
{
    const QString& k = anahtar[i];
    if (i == anahtar.size() - 1) return QStringLiteral("%1 > ?").arg(k);
    // n keys give 2n-1 placeholders: the last key takes one ("> ?") and every other key takes two
    // (its "> ?" and "= ?").
    return QStringLiteral("(%1 > ? OR (%1 = ? AND %2))").arg(k, sonrasi(anahtar, i + 1));
}

} // namespace

SayfaliSorgu::SayfaliSorgu(db::Connection& connection, QObject* parent)
    : QAbstractTableModel(parent), m_conn(connection)
{
}

void SayfaliSorgu::ac(const Tanim& tanim, int sayfa)
{
    // The model is emptied before any query runs. If the count or the first read throws, the view
    // is left empty and isActive() returns false.
    beginResetModel();
    m_tanim = tanim;
    m_sayfa = std::max(1, sayfa);
    m_acik = false;
    m_bitti = true;
    m_satirlar.clear();
    m_kolonlar.clear();
    m_toplamlar.clear();
    m_toplamSatir = 0;
    endResetModel();

    const QString where = tanim.kosul.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(tanim.kosul);
    QStringList sayim{QStringLiteral("COUNT(*)")};
    for (const QString& t : tanim.toplamlar)
        sayim << QStringLiteral("SUM(%1)").arg(t);
    const db::ResultSet say = m_conn.query(
        QStringLiteral("SELECT %1 FROM %2%3").arg(sayim.join(QStringLiteral(", ")), tanim.kaynak, where),
        tanim.params);
    // value(0) gives an empty row if the result has none; the count and the sums then read as 0.
    const QVector<QVariant> r = say.rows.value(0);
    m_toplamSatir = r.value(0).toLongLong();
    for (int i = 0; i < tanim.toplamlar.size(); ++i)
        m_toplamlar.insert(tanim.toplamlar[i].toUpper(), r.value(i + 1).toDouble());

    const QString sira = tanim.anahtar.join(QStringLiteral(", "));
    m_ilkSql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 ROWS ?")
                   .arg(tanim.kolonlar, tanim.kaynak, where, sira);
    // The first key's lower bound lets the database start in its index.
    const QString devam =
        QStringLiteral("%1 >= ? AND %2").arg(tanim.anahtar.first(), sonrasi(tanim.anahtar, 0));
    // The caller's condition comes before the key test, so its placeholders take the leading
    // parameters. This matches oku(), which appends the key values after m_tanim.params.
    m_sonrakiSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %5 ROWS ?")
                       .arg(tanim.kolonlar, tanim.kaynak,
                            tanim.kosul.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(tanim.kosul),
                            QStringLiteral("(%1)").arg(devam), sira);

    db::ResultSet ilk = oku(true);
    m_anahtarSira.clear();
    for (const QString& k : tanim.anahtar)
        m_anahtarSira << ilk.indexOf(k);
    beginResetModel();
    m_kolonlar = ilk.columns;
    m_satirlar = std::move(ilk.rows);
    m_acik = true;
    // A short first page means every row was read. A full page leaves more to fetch, even when the
    // next read turns out to be empty, as happens with exactly as many rows as the page size.
    m_bitti = m_satirlar.size() < m_sayfa;
    endResetModel();
}

db::ResultSet SayfaliSorgu::oku(bool ilk)
{
    QVariantList p = m_tanim.params;
    if (!ilk) {
        const QVector<QVariant>& son = m_satirlar.last();
        auto deger = [&](int i) { return m_anahtarSira[i] >= 0 ? son.value(m_anahtarSira[i]) : QVariant(); };
        // Values go in placeholder order: the first key once for the ">=" bound, then each key
        // twice except the last, which goes once. For keys A and B this gives A, A, A, B. A key
        // missing from the result gives a null.
        p << deger(0);
        for (int i = 0; i < m_anahtarSira.size(); ++i) {
            p << deger(i);
            if (i < m_anahtarSira.size() - 1) p << deger(i);
        }
    }
    p << m_sayfa;
    return m_conn.query(ilk ? m_ilkSql : m_sonrakiSql, p);
}

void SayfaliSorgu::kapat()
{
    beginResetModel();
    m_acik = false;
    m_bitti = true;
    m_satirlar.clear();
    m_kolonlar.clear();
    m_toplamlar.clear();
    m_toplamSatir = 0;
    endResetModel();
}

int SayfaliSorgu::columnIndex(const QString& kolon) const
{
    for (int i = 0; i < m_kolonlar.size(); ++i)
        if (m_kolonlar[i].name.compare(kolon, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant SayfaliSorgu::fieldAt(int row, const QString& kolon) const
{
    const int c = columnIndex(kolon);
    if (row < 0 || row >= m_satirlar.size() || c < 0) return {};
    return m_satirlar[row].value(c);
}

void SayfaliSorgu::setCaption(const QString& kolon, const QString& baslik)
{
    // Captions are kept by upper-case name and are not cleared by ac() or kapat(), so one can be
    // set before its column exists.
    m_basliklar.insert(kolon.toUpper(), baslik);
    const int c = columnIndex(kolon);
    if (c >= 0) emit headerDataChanged(Qt::Horizontal, c, c);
}

int SayfaliSorgu::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int SayfaliSorgu::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_kolonlar.size());
}

QVariant SayfaliSorgu::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size() || index.column() >= m_kolonlar.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return m_satirlar[index.row()].value(index.column());
    return {};
}

QVariant SayfaliSorgu::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= m_kolonlar.size()) return {};
    return m_basliklar.value(m_kolonlar[section].name.toUpper(), m_kolonlar[section].name);
}

bool SayfaliSorgu::canFetchMore(const QModelIndex& parent) const
{
    // The row list must be non-empty because oku(false) continues after the last row held.
    return !parent.isValid() && m_acik && !m_bitti && !m_satirlar.isEmpty();
}

void SayfaliSorgu::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) return;
    db::ResultSet rs;
    try {
        rs = oku(false);
    } catch (const db::DbError& e) {
        m_bitti = true;
        emit hata(e.text());
        return;
    }
    // A short page ends the reading. An empty page also adds no rows.
    m_bitti = rs.rows.size() < m_sayfa;
    if (rs.rows.isEmpty()) return;
    beginInsertRows({}, int(m_satirlar.size()), int(m_satirlar.size() + rs.rows.size() - 1));
    m_satirlar += rs.rows;
    endInsertRows();
}
