/*
 * Serves a read-only grid over one select that loads rows a page at a time. ac stores a WHERE
 * clause, its parameters and an ORDER BY, then calls yenile, which reads the first page and then
 * the count and sums. The view then pulls later pages through canFetchMore and fetchMore. Every
 * query is built from the constructor's FROM text, column list and key. The loaded rows,
 * m_sonSayfa and the totals therefore describe the condition that is currently open.
 */
#include "SayfaliTablo.h"

#include "core/TurkishDate.h"
#include "core/TurkishNumber.h"

#include <QDate>

SayfaliTablo::SayfaliTablo(db::Connection& conn, const QString& kaynak, const QStringList& alanlar,
                           const QString& anahtar, const QList<Kolon>& kolonlar,
                           const QStringList& toplamAlanlari, QObject* parent)
    : QAbstractTableModel(parent), m_conn(conn), m_kaynak(kaynak), m_alanlar(alanlar), m_anahtar(anahtar),
      m_kolonlar(kolonlar), m_toplamAlanlari(toplamAlanlari)
{
}

// Matches column names without regard to case, so deger and the key lookup accept a field written
// in any case; gives -1 for a column the select does not read.
int SayfaliTablo::alanSirasi(const QString& alan) const
{
    for (int i = 0; i < m_alanlar.size(); ++i)
        if (m_alanlar[i].compare(alan, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVector<QVector<QVariant>> SayfaliTablo::sayfaOku(int bas, int adet) const
{
    // ROWS counts from 1 and includes both ends.
    const QString sql = QStringLiteral("SELECT %1 %2 %3 ORDER BY %4 ROWS ? TO ?")
                            .arg(m_alanlar.join(QLatin1Char(',')), m_kaynak, m_kosul, m_siralama);
    QVariantList p = m_parametreler;
    // Turns the zero-based start into the 1-based, inclusive ROWS range: bas 0 and adet 100 become
    // ROWS 1 TO 100.
    p << qlonglong(bas + 1) << qlonglong(bas + adet);
    return m_conn.query(sql, p).rows;
}

void SayfaliTablo::toplamlariYenile()
{
    // COUNT(*) comes first, so each sum sits one column later: with A and B as total fields the
    // select reads COUNT(*),SUM(A),SUM(B) and SUM(B) is column 2.
    QStringList ifadeler{QStringLiteral("COUNT(*)")};
    for (const QString& a : m_toplamAlanlari)
        ifadeler << QStringLiteral("SUM(%1)").arg(a);
    const db::ResultSet rs = m_conn.query(
        QStringLiteral("SELECT %1 %2 %3").arg(ifadeler.join(QLatin1Char(',')), m_kaynak, m_kosul),
        m_parametreler);
    m_toplamlar.clear();
    // An empty result leaves the count and every sum at zero. Sums are stored under upper-case
    // names to match toplam, which upper-cases its argument.
    m_sayi = rs.rows.isEmpty() ? 0 : rs.rows[0].value(0).toLongLong();
    for (int i = 0; i < m_toplamAlanlari.size(); ++i)
        m_toplamlar.insert(m_toplamAlanlari[i].toUpper(),
                           rs.rows.isEmpty() ? 0.0 : rs.rows[0].value(i + 1).toDouble());
    emit toplamlarDegisti();
}

void SayfaliTablo::ac(const QString& kosul, const QVariantList& parametreler, const QString& siralama)
{
    m_kosul = kosul;
    m_parametreler = parametreler;
    m_siralama = siralama;
    m_acik = true;
    yenile();
}

void SayfaliTablo::yenile()
{
    if (!m_acik) return;
    QVector<QVector<QVariant>> ilk = sayfaOku(0, m_sayfa);
    beginResetModel();
    // A first page shorter than the page size is also the last one: 40 rows with m_sayfa 100 sets
    // m_sonSayfa, and canFetchMore then stops asking.
    m_sonSayfa = ilk.size() < m_sayfa;
    m_satirlar = std::move(ilk);
    endResetModel();
    // The totals are read after the reset, so the footer's count and sums follow the newly opened
    // condition.
    toplamlariYenile();
}

void SayfaliTablo::kapat()
{
    beginResetModel();
    m_satirlar.clear();
    m_acik = false;
    // With m_acik false and m_sonSayfa true, canFetchMore will not query a closed list.
    m_sonSayfa = true;
    m_sayi = 0;
    m_toplamlar.clear();
    endResetModel();
    // Emitted so that the footer empties together with the grid.
    emit toplamlarDegisti();
}

QVariant SayfaliTablo::deger(int satir, const QString& alan) const
{
    const int c = alanSirasi(alan);
    // An unknown column or a row outside the loaded rows gives an invalid QVariant.
    if (c < 0 || satir < 0 || satir >= m_satirlar.size()) return {};
    return m_satirlar[satir].value(c);
}

int SayfaliTablo::satirBul(const QVariant& anahtar) const
{
    const int k = alanSirasi(m_anahtar);
    for (int r = 0; r < m_satirlar.size(); ++r)
        if (m_satirlar[r].value(k).toLongLong() == anahtar.toLongLong()) return r;
    return -1;
}

bool SayfaliTablo::satiriYenile(int satir)
{
    if (satir < 0 || satir >= m_satirlar.size()) return false;
    const QVariant anahtar = deger(satir, m_anahtar);
    // The row is read by its key alone, without m_kosul, so a row that no longer meets the open
    // condition is kept with its new values.
    const db::ResultSet rs = m_conn.query(
        QStringLiteral("SELECT %1 %2 WHERE %3=?").arg(m_alanlar.join(QLatin1Char(',')), m_kaynak, m_anahtar),
        {anahtar});
    // No row for the key means it is gone. It leaves the list, and the count and sums are read
    // again so the footer agrees.
    if (rs.rows.isEmpty()) {
        beginRemoveRows({}, satir, satir);
        m_satirlar.removeAt(satir);
        endRemoveRows();
        toplamlariYenile();
        return false;
    }
    m_satirlar[satir] = rs.rows[0];
    // Only this row's cells are repainted.
    emit dataChanged(index(satir, 0), index(satir, columnCount() - 1));
    return true;
}

int SayfaliTablo::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_satirlar.size());
}

int SayfaliTablo::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_kolonlar.size());
}

QVariant SayfaliTablo::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size() || index.column() >= m_kolonlar.size())
        return {};
    const Kolon& k = m_kolonlar[index.column()];
    const QVariant v = deger(index.row(), k.alan);
    switch (role) {
    case Qt::DisplayRole:
        switch (k.bicim) {
        case Bicim::Tutar:
            // Null amounts and quantities show as blank rather than as zero. Quantities always
            // keep three decimals.
            return v.isNull() ? QString() : TurkishNumber::amount(v.toDouble());
        case Bicim::Miktar:
            return v.isNull() ? QString() : TurkishNumber::fixed(v.toDouble(), 3);
        case Bicim::Tarih:
            return v.toDate().isValid() ? TurkishDate::toText(v.toDate()) : QString();
        case Bicim::Onay:
            return {};
        case Bicim::Metin:
            return v.toString();
        }
        return {};
    case Qt::CheckStateRole:
        // A check column is ticked only for the text "E"; any other value, null included, shows
        // unchecked.
        if (k.bicim == Bicim::Onay) return v.toString() == QLatin1String("E") ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (k.bicim == Bicim::Tutar || k.bicim == Bicim::Miktar)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (k.bicim == Bicim::Onay) return QVariant::fromValue(Qt::AlignCenter);
        return {};
    case Qt::EditRole:
        return v;
    default:
        return {};
    }
}

QVariant SayfaliTablo::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Row headers show 1-based row numbers.
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < m_kolonlar.size() ? m_kolonlar[section].baslik : QVariant();
}

bool SayfaliTablo::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_acik && !m_sonSayfa;
}

void SayfaliTablo::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) return;
    // The next page starts after the rows already held: with 100 loaded, rows 101 to 200 are read.
    QVector<QVector<QVariant>> yeni = sayfaOku(static_cast<int>(m_satirlar.size()), m_sayfa);
    m_sonSayfa = yeni.size() < m_sayfa;
    // An empty page only marks the end. No insert is announced, since an insert range of zero rows
    // would end before it starts.
    if (yeni.isEmpty()) return;
    const int bas = static_cast<int>(m_satirlar.size());
    beginInsertRows({}, bas, bas + static_cast<int>(yeni.size()) - 1);
    m_satirlar += yeni;
    endInsertRows();
}
