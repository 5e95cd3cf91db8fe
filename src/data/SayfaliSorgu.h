#pragma once

#include "FbConnection.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

// A grid's rows over a growing table (sales, products, customers,
// movements), read a page at a time as the view scrolls (canFetchMore /
// fetchMore): opening costs one count and one page whatever the table's
// size. Each page continues after the last row read by its order key
// (keyset paging), so a page deep in the list costs what the first does.
// The row count and the sums shown under a grid come from the database,
// not from the rows read.
class SayfaliSorgu : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Tanim
    {
        QString kolonlar; // the select list; must name the key columns
        QString kaynak;   // the FROM part ("SATIS")
        QString kosul;    // the WHERE condition with "?" for its values, or empty
        QVariantList params;
        // The order, ascending; the columns together must be unique and never
        // NULL ("TARIH", "SATIS_ID").
        QStringList anahtar;
        // Columns summed over every row that meets the condition.
        QStringList toplamlar;
    };

    explicit SayfaliSorgu(db::Connection& connection, QObject* parent = nullptr);

    // Counts, sums and reads the first page; throws db::DbError.
    void ac(const Tanim& tanim, int sayfa = 200);
    void kapat();
    bool isActive() const { return m_acik; }

    // Every row that meets the condition, read or not.
    qint64 toplamSatir() const { return m_toplamSatir; }
    double toplam(const QString& kolon) const { return m_toplamlar.value(kolon.toUpper()); }

    int recordCount() const { return int(m_satirlar.size()); }
    int columnIndex(const QString& kolon) const;
    QVariant fieldAt(int row, const QString& kolon) const;
    void setCaption(const QString& kolon, const QString& baslik);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    // A database error while scrolling ends the reading and is reported by
    // hata(): a view's scrolling cannot take an exception.
    void fetchMore(const QModelIndex& parent = {}) override;

signals:
    void hata(const QString& metin);

private:
    db::ResultSet oku(bool ilk);

    db::Connection& m_conn;
    Tanim m_tanim;
    int m_sayfa = 200;
    bool m_acik = false;
    bool m_bitti = true;
    qint64 m_toplamSatir = 0;
    QHash<QString, double> m_toplamlar;
    QVector<db::Column> m_kolonlar;
    QVector<QVector<QVariant>> m_satirlar;
    QVector<int> m_anahtarSira; // where the key columns are in a row
    QHash<QString, QString> m_basliklar;
    QString m_ilkSql, m_sonrakiSql;
};
