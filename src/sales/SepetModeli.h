#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

class SaleBasket;

// The sales window's basket grid over the basket (Mdata): read-only, one row
// per basket line in the order the lines were added. Whoever changes the
// basket calls yenile() afterwards (the totals refresh does); the model then
// tells the view only what changed (a line appended, a line's figures, a
// line removed), so a scan repaints one row of the grid, not all of it.
class SepetModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolon { UrunAdi, Kdv, Miktar, Fiyat, Tutar, KolonSayisi };

    explicit SepetModeli(const SaleBasket& sepet, QObject* parent = nullptr);

    // Decimals of the "Fiyat (F5)" column: the KURUS setting, at most seven.
    void setKurus(int kurus);
    int kurus() const { return m_kurus; }
    // The basket changed: compared with what the view was last told, the
    // rows appended, removed and changed are signalled row by row; any other
    // change resets the model.
    void yenile();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the figures as shown; EditRole: the raw values.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // What the view shows of a line, as of the last yenile().
    struct Gorunen
    {
        QString ad;
        int kdv = 0;
        double miktar = 0, fiyat = 0, tutar = 0;
        qint32 stokId = 0;
        bool operator==(const Gorunen&) const = default;
    };
    QVector<Gorunen> anlik() const;

    const SaleBasket& m_sepet;
    QVector<Gorunen> m_gorunen;
    int m_kurus = 2;
};
