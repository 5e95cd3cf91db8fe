/*
 * A read-only table model that reads one table a page at a time by keyset, ordered by a sort field
 * and a key. ac stores the condition, its parameters and the range, then reads the first page. The
 * view's fetchMore then adds pages, each continuing after the last row held, until a short page or
 * an error sets m_bitti. A row holds the selected fields followed by slots for computed fields,
 * which the Hesap callback fills, and columns map to those slots by name through m_sutunIndeksi.
 * kapat empties the model and stops further reads.
 */
#include "SayfaliModel.h"

#include "data/FbConnection.h"

SayfaliModel::SayfaliModel(db::Connection& connection, const QString& tablo, const QString& siraAlani,
                           const QString& anahtar, const QStringList& alanlar, QObject* parent)
    : QAbstractTableModel(parent), m_conn(connection), m_tablo(tablo), m_sira(siraAlani), m_anahtar(anahtar),
      m_alanlar(alanlar)
{
    // The sort field and the key are always read, since each next page starts from the last row's
    // values of both.
    for (const QString& a : {siraAlani, anahtar})
        if (!m_alanlar.contains(a, Qt::CaseInsensitive)) m_alanlar << a;
}

void SayfaliModel::setHesap(const QStringList& hesapAlanlari, Hesap hesap)
{
    m_hesapAlanlari = hesapAlanlari;
    m_hesap = std::move(hesap);
    // Re-resolves the columns, as a column may name a computed field that was unknown until now.
    setSutunlar(m_sutunlar);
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

int SayfaliModel::alanIndeksi(const QString& alan) const
{
    for (int i = 0; i < m_alanlar.size(); ++i)
        if (m_alanlar[i].compare(alan, Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < m_hesapAlanlari.size(); ++i)
        if (m_hesapAlanlari[i].compare(alan, Qt::CaseInsensitive) == 0) return int(m_alanlar.size()) + i;
    return -1;
}

void SayfaliModel::ac(const QString& kosul, const QVariantList& params, const QDate& bas, const QDate& bit)
{
    // Closing first resets the view and clears the old rows before the new condition is stored.
    kapat();
    m_kosul = kosul;
    m_params = params;
    m_bas = bas;
    m_bit = bit;
    m_acik = true;
    m_bitti = false;
    try {
        sayfaEkle();
    } catch (...) {
        // A failed first page leaves the model closed and empty, and the error then goes on to the
        // caller.
        kapat();
        throw;
    }
}

void SayfaliModel::kapat()
{
    beginResetModel();
    m_satirlar.clear();
    m_acik = false;
    m_bitti = true;
    endResetModel();
}

QStringList SayfaliModel::aralikKosullari(QVariantList& params) const
{
    QStringList kosullar;
    params = m_params;
    // The condition is wrapped in brackets so that an OR inside it stays within the AND; no
    // condition gives 1=1.
    kosullar << (m_kosul.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("(%1)").arg(m_kosul));
    if (m_bas.isValid()) {
        kosullar << m_sira + QStringLiteral(">=?");
        params << m_bas;
    }
    if (m_bit.isValid()) {
        kosullar << m_sira + QStringLiteral("<=?");
        params << m_bit;
    }
    return kosullar;
}

QVector<QVariant> SayfaliModel::ozet(const QStringList& ifadeler, const QVariantList& degerler) const
{
    // When the model is not open, this returns one null per expression without running a query.
    if (!m_acik) return QVector<QVariant>(ifadeler.size());
    QVariantList aralik;
    const QStringList kosullar = aralikKosullari(aralik);
    // The values for the expressions come first, because their placeholders stand in SELECT,
    // before those of WHERE.
    const QVariantList params = degerler + aralik;
    const db::ResultSet rs = m_conn.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(ifadeler.join(QLatin1Char(',')), m_tablo, kosullar.join(QStringLiteral(" AND "))),
        params);
    // No row gives an empty vector.
    return rs.rows.value(0);
}

QVector<QVector<QVariant>> SayfaliModel::sayfaOku() const
{
    QStringList kosullar;
    QVariantList params = m_params;
    kosullar << (m_kosul.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("(%1)").arg(m_kosul));
    const int sira = alanIndeksi(m_sira);
    const int anahtar = alanIndeksi(m_anahtar);
    // Only the first page uses the start date; later pages start from the last row, which already
    // lies at or after it. A last row without a date can appear only when there is no start date,
    // as >=? leaves NULL dates out.
    if (m_satirlar.isEmpty()) {
        if (m_bas.isValid()) {
            kosullar << m_sira + QStringLiteral(">=?");
            params << m_bas;
        }
    } else {
        // Continue after the last row held: its date (or a later one), and
        // on its date only keys above its key. Rows without a date come
        // first in the order, so after one of them every dated row follows.
        // "+0" keeps the key out of the index choice: the (date, key) index
        // then serves the range and the order alone, and a page does not
        // first mark every later key of the table.
        const QVector<QVariant>& son = m_satirlar.last();
        if (son[sira].isNull()) {
            kosullar << QStringLiteral("(%1 IS NOT NULL OR %2+0>?)").arg(m_sira, m_anahtar);
            params << son[anahtar];
        } else {
            kosullar << m_sira + QStringLiteral(">=?");
            params << son[sira];
            // For example, a last row dated 05.03 with key 120 gives TARIH>=05.03 AND (TARIH>05.03
            // OR SATIS_ID+0>120).
            kosullar << QStringLiteral("(%1>? OR %2+0>?)").arg(m_sira, m_anahtar);
            params << son[sira] << son[anahtar];
        }
    }
    // The end date bounds every page.
    if (m_bit.isValid()) {
        kosullar << m_sira + QStringLiteral("<=?");
        params << m_bit;
    }
    // FIRST n is Firebird's row limit. Ordering by both the sort field and the key makes the
    // continuation point unique even when dates repeat.
    const QString sql = QStringLiteral("SELECT FIRST %1 %2 FROM %3 WHERE %4 ORDER BY %5, %6")
                            .arg(m_sayfaBoyu)
                            .arg(m_alanlar.join(QLatin1Char(',')), m_tablo,
                                 kosullar.join(QStringLiteral(" AND ")), m_sira, m_anahtar);
    db::ResultSet rs = m_conn.query(sql, params);
    if (m_hesap || !m_hesapAlanlari.isEmpty()) {
        for (QVector<QVariant>& r : rs.rows) {
            // Each row is widened with empty slots for the computed fields before the callback
            // fills them.
            r.resize(m_alanlar.size() + m_hesapAlanlari.size());
            if (m_hesap) m_hesap(r);
        }
    }
    return std::move(rs.rows);
}

void SayfaliModel::sayfaEkle()
{
    QVector<QVector<QVariant>> sayfa;
    try {
        sayfa = sayfaOku();
    } catch (...) {
        // A failed read ends fetching, so the view does not retry it on every scroll.
        m_bitti = true;
        throw;
    }
    // A page shorter than the page size ends the list; a full last page costs one more read, which
    // comes back empty.
    if (sayfa.size() < m_sayfaBoyu) m_bitti = true;
    if (sayfa.isEmpty()) return;
    const int ilk = int(m_satirlar.size());
    // Views and checkers that react to the new rows may ask for more at
    // once; that waits until these rows are in.
    m_ekleniyor = true;
    beginInsertRows({}, ilk, ilk + int(sayfa.size()) - 1);
    m_satirlar += sayfa;
    endInsertRows();
    m_ekleniyor = false;
}

void SayfaliModel::hepsiniOku()
{
    // Reads until a short page or a close; a read error leaves through the exception.
    while (m_acik && !m_bitti)
        sayfaEkle();
}

bool SayfaliModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_acik && !m_bitti && !m_ekleniyor;
}

void SayfaliModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) return;
    try {
        sayfaEkle();
    } catch (const db::DbError& e) {
        // Only database errors are turned into a signal; the rows stay as they were, and fetching
        // has ended.
        emit okumaHatasi(e.text());
    }
}

QVariant SayfaliModel::deger(int satir, const QString& alan) const
{
    const int i = alanIndeksi(alan);
    // Takes a field name, computed ones included; a bad name or row gives a null value.
    if (i < 0 || satir < 0 || satir >= m_satirlar.size()) return {};
    return m_satirlar[satir].value(i);
}

QString SayfaliModel::metin(int satir, int sutun) const
{
    if (satir < 0 || satir >= m_satirlar.size() || sutun < 0 || sutun >= m_sutunlar.size()) return {};
    // A column whose field was not found has index -1, for which value() gives a null QVariant, so
    // it shows empty.
    const QVariant v = m_satirlar[satir].value(m_sutunIndeksi[sutun]);
    const Sutun& s = m_sutunlar[sutun];
    // NULL shows as empty before the column's formatter is called; with no formatter, the value's
    // own text is used.
    if (v.isNull()) return {};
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
    switch (role) {
    case Qt::DisplayRole:
        return metin(index.row(), index.column());
    case Qt::EditRole:
        // EditRole gives the raw, unformatted value.
        return m_satirlar[index.row()].value(m_sutunIndeksi[index.column()]);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_sutunlar[index.column()].hiza);
    default:
        return {};
    }
}

QVariant SayfaliModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= m_sutunlar.size()) return {};
    return m_sutunlar[section].baslik;
}
