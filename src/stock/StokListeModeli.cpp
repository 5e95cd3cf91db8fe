#include "stock/StokListeModeli.h"

#include "core/TurkishNumber.h"
#include "data/DbError.h"
#include "data/FbConnection.h"
#include "data/RowWriter.h"

#include <QScopeGuard>

namespace {

const QStringList& kolonlar()
{
    static const QStringList k = {
        QStringLiteral("STOK_ID"),  QStringLiteral("BARKOD"),       QStringLiteral("STOK_ADI"),
        QStringLiteral("BIRIM"),    QStringLiteral("ALIS_FIYATI"),  QStringLiteral("SATIS_FIYATI"),
        QStringLiteral("MEVCUT"),   QStringLiteral("KDV"),          QStringLiteral("TERAZI_PLU"),
        QStringLiteral("YERLI"),    QStringLiteral("BIRIM_FIYATI"), QStringLiteral("URETIM_YERI"),
        QStringLiteral("VERI_ALMA")};
    return k;
}

// The STOK column behind each grid column.
const char* const kGridKolonu[] = {"BARKOD", "STOK_ADI", "BIRIM",      "ALIS_FIYATI", "SATIS_FIYATI",
                                   "MEVCUT", "KDV",      "TERAZI_PLU", "YERLI"};

} // namespace

StokListeModeli::StokListeModeli(db::Connection& connection, QObject* parent)
    : QAbstractTableModel(parent), m_conn(connection), m_kolonlar(kolonlar())
{
}

QStringList StokListeModeli::basliklar()
{
    return {QStringLiteral("BARKOD"),      QStringLiteral("ÜRÜN ADI"),     QStringLiteral("BİRİM"),
            QStringLiteral("ALIŞ FİYATI"), QStringLiteral("SATIŞ FİYATI"), QStringLiteral("STOK MİKTARI"),
            QStringLiteral("KDV"),         QStringLiteral("PLU"),          QStringLiteral("YERLİ")};
}

QString StokListeModeli::secim() const
{
    return QStringLiteral("SELECT ") + m_kolonlar.join(QLatin1Char(',')) + QStringLiteral(" FROM STOK") +
           m_arama.where + m_arama.orderBy;
}

QVector<QVector<QVariant>> StokListeModeli::oku(int ilk, int son) const
{
    QVariantList p = m_arama.params;
    p << ilk << son;
    return m_conn.query(secim() + QStringLiteral(" ROWS ? TO ?"), p).rows;
}

void StokListeModeli::ara(const StokArama& arama)
{
    beginResetModel();
    m_arama = arama;
    m_satirlar.clear();
    m_bas = 0;
    m_dahaVar = false;
    m_sayim = -1;
    try {
        m_satirlar = oku(1, kSayfa);
        m_dahaVar = m_satirlar.size() == kSayfa;
    } catch (...) {
        endResetModel();
        emit sayimDegisti(m_sayim);
        throw;
    }
    endResetModel();
    emit sayimDegisti(m_sayim);
}

int StokListeModeli::yenile(qint64 stokId)
{
    const auto bul = [this, stokId] {
        for (int r = 0; r < m_satirlar.size(); ++r)
            if (m_satirlar[r][0].toLongLong() == stokId) return r;
        return -1;
    };
    const int okunan = std::max<int>(static_cast<int>(m_satirlar.size()), kSayfa);
    beginResetModel();
    try {
        m_satirlar = oku(m_bas + 1, m_bas + okunan);
        m_dahaVar = m_satirlar.size() == okunan;
        if (m_satirlar.isEmpty() && m_bas > 0) {
            // The rows held are gone (deleted elsewhere): from the start again.
            m_bas = 0;
            m_satirlar = oku(1, kSayfa);
            m_dahaVar = m_satirlar.size() == kSayfa;
        }
        if (stokId >= 0 && bul() < 0) {
            const int konum = konumu(stokId);
            const int son = m_bas + static_cast<int>(m_satirlar.size());
            if (konum >= m_bas && konum < son + 10 * kSayfa) {
                // A few pages on: read on up to it and a little beyond.
                const int kadar = konum + kSayfa / 2;
                if (kadar > son) {
                    m_satirlar += oku(son + 1, kadar);
                    m_dahaVar = m_bas + m_satirlar.size() == kadar;
                }
            } else if (konum >= 0) {
                m_bas = std::max(0, konum - kSayfa / 2);
                m_satirlar = oku(m_bas + 1, m_bas + kSayfa);
                m_dahaVar = m_satirlar.size() == kSayfa;
            }
        }
    } catch (...) {
        m_satirlar.clear();
        m_bas = 0;
        m_dahaVar = false;
        endResetModel();
        throw;
    }
    endResetModel();
    m_sayim = -1;
    sayimYap();
    return stokId < 0 ? -1 : bul();
}

QString StokListeModeli::veKosul(const QString& kosul) const
{
    return m_arama.where.isEmpty() ? QStringLiteral(" WHERE ") + kosul
                                   : m_arama.where + QStringLiteral(" AND ") + kosul;
}

int StokListeModeli::konumu(qint64 stokId) const
{
    static const QString orderBy = QStringLiteral(" ORDER BY ");
    if (!m_arama.orderBy.startsWith(orderBy)) return -1;
    // The order's own expression (STOK_ID or the upper-cased name), never typed text.
    const QString ifade = m_arama.orderBy.mid(orderBy.size());
    QVariantList p = m_arama.params;
    p << stokId;
    const db::ResultSet var =
        m_conn.query(QStringLiteral("SELECT COUNT(*) FROM STOK") + veKosul(QStringLiteral("STOK_ID = ?")), p);
    if (var.rows.isEmpty() || var.rows.first().value(0).toLongLong() == 0) return -1;
    const db::ResultSet once = m_conn.query(
        QStringLiteral("SELECT COUNT(*) FROM STOK") +
            veKosul(ifade + QStringLiteral(" < (SELECT ") + ifade + QStringLiteral(" FROM STOK WHERE STOK_ID = ?)")),
        p);
    return once.rows.isEmpty() ? -1 : static_cast<int>(once.rows.first().value(0).toLongLong());
}

int StokListeModeli::oncesiniOku()
{
    if (m_bas <= 0) return 0;
    const int n = std::min(m_bas, kSayfa);
    const QVector<QVector<QVariant>> once = oku(m_bas - n + 1, m_bas);
    if (once.isEmpty()) return 0;
    beginInsertRows({}, 0, static_cast<int>(once.size()) - 1);
    m_satirlar = once + m_satirlar;
    m_bas -= static_cast<int>(once.size());
    endInsertRows();
    return static_cast<int>(once.size());
}

bool StokListeModeli::satiriYenile(int row)
{
    if (row < 0 || row >= m_satirlar.size()) return false;
    const db::ResultSet rs = m_conn.query(QStringLiteral("SELECT ") + m_kolonlar.join(QLatin1Char(',')) +
                                              QStringLiteral(" FROM STOK WHERE STOK_ID = ?"),
                                          {m_satirlar[row][0]});
    if (rs.rows.isEmpty()) return false;
    m_satirlar[row] = rs.rows.first();
    emit dataChanged(index(row, 0), index(row, KolonSayisi - 1));
    return true;
}

qint64 StokListeModeli::sayimYap()
{
    if (m_sayim >= 0) return m_sayim;
    if (!m_dahaVar && m_bas == 0) {
        m_sayim = m_satirlar.size();
    } else {
        const db::ResultSet rs =
            m_conn.query(QStringLiteral("SELECT COUNT(*) FROM STOK") + m_arama.where, m_arama.params);
        m_sayim = rs.rows.isEmpty() ? 0 : rs.rows.first().value(0).toLongLong();
    }
    emit sayimDegisti(m_sayim);
    return m_sayim;
}

int StokListeModeli::kolonIndeksi(const QString& kolon) const
{
    return m_kolonlar.indexOf(kolon.toUpper());
}

QVariantMap StokListeModeli::satir(int row) const
{
    QVariantMap m;
    if (row < 0 || row >= m_satirlar.size()) return m;
    for (int c = 0; c < m_kolonlar.size(); ++c)
        m.insert(m_kolonlar[c], m_satirlar[row][c]);
    return m;
}

QVariant StokListeModeli::deger(int row, const QString& kolon) const
{
    const int c = kolonIndeksi(kolon);
    if (c < 0 || row < 0 || row >= m_satirlar.size()) return {};
    return m_satirlar[row][c];
}

qint64 StokListeModeli::stokId(int row) const
{
    const QVariant v = deger(row, QStringLiteral("STOK_ID"));
    return v.isNull() ? -1 : v.toLongLong();
}

QList<QVariantMap> StokListeModeli::tumSatirlar() const
{
    const db::ResultSet rs = m_conn.query(secim(), m_arama.params);
    QList<QVariantMap> out;
    out.reserve(rs.rows.size());
    for (const auto& r : rs.rows) {
        QVariantMap m;
        for (int c = 0; c < m_kolonlar.size(); ++c)
            m.insert(m_kolonlar[c], r[c]);
        out << m;
    }
    return out;
}

void StokListeModeli::setKurus(int kurus)
{
    m_kurus = std::clamp(kurus, 0, 7);
    if (!m_satirlar.isEmpty()) emit dataChanged(index(0, AlisFiyati), index(rowCount() - 1, SatisFiyati));
}

QString StokListeModeli::hucreMetni(int row, int column) const
{
    if (column < 0 || column >= KolonSayisi) return {};
    const QVariant v = deger(row, QString::fromLatin1(kGridKolonu[column]));
    if (v.isNull()) return {};
    switch (column) {
    case AlisFiyati:
    case SatisFiyati:
        return TurkishNumber::price(v.toDouble(), m_kurus);
    case Mevcut:
        return TurkishNumber::fixed(v.toDouble(), 3);
    default:
        return v.toString();
    }
}

int StokListeModeli::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_satirlar.size());
}

int StokListeModeli::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QVariant StokListeModeli::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= KolonSayisi) return {};
    switch (role) {
    case Qt::DisplayRole:
        return hucreMetni(index.row(), index.column());
    case Qt::EditRole:
        return deger(index.row(), QString::fromLatin1(kGridKolonu[index.column()]));
    case Qt::ToolTipRole:
        // The whole name, when the column shows it cut.
        return index.column() == StokAdi ? hucreMetni(index.row(), index.column()) : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() >= AlisFiyati && index.column() <= Plu)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant StokListeModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return m_bas + section + 1;
    const QStringList b = basliklar();
    return section >= 0 && section < b.size() ? QVariant(b[section]) : QVariant();
}

Qt::ItemFlags StokListeModeli::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_fiyatDuzenleme && (index.column() == AlisFiyati || index.column() == SatisFiyati))
        f |= Qt::ItemIsEditable;
    return f;
}

bool StokListeModeli::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    bool ok = false;
    const double fiyat = value.toDouble(&ok);
    if (!ok) return false;
    const QString kolon = QString::fromLatin1(kGridKolonu[index.column()]);
    try {
        // Only the edited price is written, and only when it changed: what
        // another till changed in the meantime (stock, the other price)
        // stays as it is.
        db::RowWriter(m_conn, QStringLiteral("STOK"), QStringLiteral("STOK_ID"))
            .update(m_satirlar[index.row()][0], {{kolon, m_satirlar[index.row()][kolonIndeksi(kolon)]}},
                    {{kolon, fiyat}});
    } catch (const db::DbError& e) {
        emit hata(e.text());
        return false;
    }
    m_satirlar[index.row()][kolonIndeksi(kolon)] = fiyat;
    emit dataChanged(index, index);
    return true;
}

bool StokListeModeli::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_dahaVar && !m_okunuyor;
}

void StokListeModeli::fetchMore(const QModelIndex& parent)
{
    // A view may ask again while the rows read are being inserted.
    if (parent.isValid() || !m_dahaVar || m_okunuyor) return;
    m_okunuyor = true;
    const auto bitti = qScopeGuard([this] { m_okunuyor = false; });
    const int ilk = static_cast<int>(m_satirlar.size()) + 1;
    QVector<QVector<QVariant>> yeni;
    try {
        yeni = oku(m_bas + ilk, m_bas + ilk + kSayfa - 1);
    } catch (const db::DbError& e) {
        m_dahaVar = false;
        emit hata(e.text());
        return;
    }
    m_dahaVar = yeni.size() == kSayfa;
    if (yeni.isEmpty()) return;
    beginInsertRows({}, ilk - 1, ilk - 2 + static_cast<int>(yeni.size()));
    m_satirlar += yeni;
    endInsertRows();
}
