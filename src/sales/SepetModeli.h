#pragma once

#include <QAbstractTableModel>

class SaleBasket;

// The sales window's basket grid over the basket (Mdata): read-only, one row
// per basket line in the order the lines were added. Whoever changes the
// basket calls yenile() afterwards (the totals refresh does).
class SepetModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolon { UrunAdi, Kdv, Miktar, Fiyat, Tutar, KolonSayisi };

    explicit SepetModeli(const SaleBasket& sepet, QObject* parent = nullptr);

    // Decimals of the "Fiyat (F5)" column: the KURUS setting, at most seven.
    void setKurus(int kurus);
    int kurus() const { return m_kurus; }
    // The basket changed: rows and figures are read again.
    void yenile();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the figures as shown; EditRole: the raw values.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const SaleBasket& m_sepet;
    int m_kurus = 2;
};
