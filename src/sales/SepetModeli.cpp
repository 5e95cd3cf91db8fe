#include "SepetModeli.h"

#include "core/SaleBasket.h"
#include "core/TurkishNumber.h"

#include <algorithm>

SepetModeli::SepetModeli(const SaleBasket& sepet, QObject* parent)
    : QAbstractTableModel(parent), m_sepet(sepet)
{
}

void SepetModeli::setKurus(int kurus)
{
    // The price format is ",0." followed by zeros taken from "0000000".
    m_kurus = std::clamp(kurus, 0, 7);
    if (rowCount() > 0) emit dataChanged(index(0, Fiyat), index(rowCount() - 1, Fiyat));
}

void SepetModeli::yenile()
{
    beginResetModel();
    endResetModel();
}

int SepetModeli::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_sepet.count();
}

int SepetModeli::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QVariant SepetModeli::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_sepet.count()) return {};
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
