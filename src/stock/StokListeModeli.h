#pragma once

#include "stock/StokArama.h"

#include <QAbstractTableModel>
#include <QVariantMap>
#include <QVector>

namespace db {
class Connection;
}

// The products of the product list as a grid model. A search reads only the
// first screenful and a little more; the view asks for more rows as it
// scrolls (canFetchMore/fetchMore). The number of products found is counted
// by the database and read separately (sayimYap), so that the first rows
// are shown before a long count is done.
class StokListeModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolon { Barkod, StokAdi, Birim, AlisFiyati, SatisFiyati, Mevcut, Kdv, Plu, Yerli, KolonSayisi };

    explicit StokListeModeli(db::Connection& connection, QObject* parent = nullptr);

    // Rows read per trip to the database.
    static constexpr int kSayfa = 100;

    // Runs a search: the first rows are read now, the count is left for sayimYap().
    void ara(const StokArama& arama);
    const StokArama& arama() const { return m_arama; }
    // Reads the current search again and gives the row of the product with
    // this key (-1 when the search does not find it). A product beyond the
    // rows read (a new one at the end of a long list) is brought in: the
    // rows up to it are read when they are few, otherwise the rows read
    // become a screenful around it, and the earlier ones are read again as
    // the list is scrolled up (oncesiniOku).
    int yenile(qint64 stokId = -1);
    // Whether rows of the search come before the first row held, and reads
    // up to a screenful of them in front; gives how many were read.
    bool oncesiVar() const { return m_bas > 0; }
    int oncesiniOku();
    // Reads one product again from the database (after its card or a
    // movement changed it); false when it is no longer there.
    bool satiriYenile(int row);

    // The number of products the search finds, counted by the database.
    // -1 until counted.
    qint64 sayim() const { return m_sayim; }
    qint64 sayimYap();

    // Every column of STOK for a row read so far.
    QVariantMap satir(int row) const;
    QVariant deger(int row, const QString& kolon) const;
    qint64 stokId(int row) const;
    // Every row the search finds (labels and the spreadsheet export need them all).
    QList<QVariantMap> tumSatirlar() const;

    // Decimal places of the two price columns (the KURUS setting).
    void setKurus(int kurus);
    // Price editing: the two price columns become editable; an edited price
    // is written at once, that column only.
    void setFiyatDuzenleme(bool acik) { m_fiyatDuzenleme = acik; }
    bool fiyatDuzenleme() const { return m_fiyatDuzenleme; }

    // The grid's column captions, in grid order.
    static QStringList basliklar();
    // The text a cell shows.
    QString hucreMetni(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void sayimDegisti(qint64 sayim);
    // An edited price could not be written; the message is the database's.
    void hata(const QString& mesaj);

private:
    QString secim() const;
    QVector<QVector<QVariant>> oku(int ilk, int son) const;
    int kolonIndeksi(const QString& kolon) const;
    // The place (from 0) of a product in the search's order; -1 when the
    // search does not find it or has no order.
    int konumu(qint64 stokId) const;
    QString veKosul(const QString& kosul) const;

    db::Connection& m_conn;
    StokArama m_arama;
    QStringList m_kolonlar; // columns of each row held
    QVector<QVector<QVariant>> m_satirlar;
    int m_bas = 0; // the place in the search of the first row held
    bool m_dahaVar = false;
    bool m_okunuyor = false;
    qint64 m_sayim = -1;
    int m_kurus = 2;
    bool m_fiyatDuzenleme = false;
};
