/*
 * Keeps a snapshot of the basket lines as the view last saw them, and reads the figures it shows
 * from the live basket. yenile() builds a fresh snapshot and compares it with the old one. From
 * the difference it signals appended rows, one removed row or single changed rows, and it resets
 * the model in every other case. rowCount() follows the snapshot, so the basket may grow before
 * the view is told of it.
 */
#include "SepetModeli.h"

#include "core/SaleBasket.h"
#include "core/TurkishNumber.h"

#include <algorithm>

// The snapshot is taken here so that the first rowCount() already matches the basket.
SepetModeli::SepetModeli(const SaleBasket& sepet, QObject* parent)
    : QAbstractTableModel(parent), m_sepet(sepet), m_gorunen(anlik())
{
}

void SepetModeli::setKurus(int kurus)
{
    // The price format is ",0." followed by zeros taken from "0000000".
    m_kurus = std::clamp(kurus, 0, 7);
    // The guard is needed because with no rows, rowCount() - 1 would give an invalid index. Only
    // the price column's text depends on the decimals.
    if (rowCount() > 0) emit dataChanged(index(0, Fiyat), index(rowCount() - 1, Fiyat));
}

QVector<SepetModeli::Gorunen> SepetModeli::anlik() const
{
    QVector<Gorunen> v;
    v.reserve(m_sepet.count());
    for (const SaleBasket::Line& l : m_sepet.lines())
        v.push_back({l.URUN_ADI, l.KDV, l.MIKTAR, l.FIYAT, l.TUTAR, l.STOK_ID});
    return v;
}

void SepetModeli::yenile()
{
    QVector<Gorunen> yeni = anlik();
    const qsizetype eski = m_gorunen.size();
    // The rows both have in common at the front.
    qsizetype ortak = 0;
    // Rows are matched by stock id and name only. Their figures are compared separately by
    // Gorunen's ==, so a new quantity on a line counts as a change, not a different line.
    auto ayniSatir = [](const Gorunen& a, const Gorunen& b) { return a.stokId == b.stokId && a.ad == b.ad; };
    while (ortak < eski && ortak < yeni.size() && ayniSatir(m_gorunen[ortak], yeni[ortak]))
        ++ortak;

    // Each row that differs is copied into the snapshot and signalled on its own. For example, a
    // new quantity on row 3 emits one dataChanged for row 3 alone.
    auto degisenler = [this, &yeni](qsizetype bas, qsizetype bit) {
        for (qsizetype r = bas; r < bit; ++r)
            if (!(m_gorunen[r] == yeni[r])) {
                m_gorunen[r] = yeni[r];
                emit dataChanged(index(int(r), 0), index(int(r), KolonSayisi - 1));
            }
    };

    // For example, with 4 old rows and 5 new ones whose first 4 match, rows 0 to 3 are checked for
    // changed figures and then row 4 is inserted.
    if (ortak == eski && yeni.size() >= eski) {
        // Lines appended at the end (and figures changed above them).
        degisenler(0, eski);
        if (yeni.size() > eski) {
            beginInsertRows({}, int(eski), int(yeni.size() - 1));
            // The snapshot is replaced between begin and end, so that rowCount() already reports
            // the new size when endInsertRows() reaches the view.
            m_gorunen = yeni;
            endInsertRows();
        }
        return;
    }
    // For example, old A B C D and new A C D give ortak 1. Old row 2 matches new row 1 and old row
    // 3 matches new row 2, so only row 1 is removed.
    if (yeni.size() == eski - 1) {
        // One line removed: the rest follow it one place up.
        bool kayma = true;
        for (qsizetype r = ortak; r < yeni.size() && kayma; ++r)
            kayma = ayniSatir(m_gorunen[r + 1], yeni[r]);
        if (kayma) {
            beginRemoveRows({}, int(ortak), int(ortak));
            m_gorunen.removeAt(ortak);
            endRemoveRows();
            // After the removal the rows line up again, so every remaining row is compared for
            // changed figures.
            degisenler(0, yeni.size());
            return;
        }
    }
    // Any other case, such as reordered rows, several rows removed or a line replaced, resets the
    // whole view.
    beginResetModel();
    m_gorunen = std::move(yeni);
    endResetModel();
}

int SepetModeli::rowCount(const QModelIndex& parent) const
{
    // The rows the view has been told of; the basket may be ahead of them
    // until yenile().
    return parent.isValid() ? 0 : int(m_gorunen.size());
}

int SepetModeli::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QVariant SepetModeli::data(const QModelIndex& index, int role) const
{
    // Both counts are checked because the figures come from the live basket. A basket that shrank
    // before yenile() gives empty cells instead of an out-of-range line.
    if (!index.isValid() || index.row() >= m_sepet.count() || index.row() >= m_gorunen.size()) return {};
    const SaleBasket::Line& l = m_sepet.line(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == UrunAdi ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                         : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::EditRole) {
        switch (index.column()) {
        case UrunAdi:
            return l.URUN_ADI;
        case Kdv:
            return l.KDV;
        case Miktar:
            return l.MIKTAR;
        case Fiyat:
            return l.FIYAT;
        case Tutar:
            return l.TUTAR;
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case UrunAdi:
        return l.URUN_ADI;
    case Kdv:
        return QString::number(l.KDV);
    case Miktar:
        return TurkishNumber::quantity(l.MIKTAR);
    case Fiyat:
        return TurkishNumber::price(l.FIYAT, m_kurus);
    case Tutar:
        return TurkishNumber::amount(l.TUTAR);
    default:
        return {};
    }
}

QVariant SepetModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
    case UrunAdi:
        return QStringLiteral("Ürün Adı");
    case Kdv:
        return QStringLiteral("Kdv %");
    case Miktar:
        return QStringLiteral("Miktar (F4)");
    case Fiyat:
        return QStringLiteral("Fiyat (F5)");
    case Tutar:
        return QStringLiteral("Tutar");
    default:
        return {};
    }
}

Qt::ItemFlags SepetModeli::flags(const QModelIndex& index) const
{
    // Shown, selectable, never edited in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
