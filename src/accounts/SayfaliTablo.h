#pragma once

#include "data/FbConnection.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

// A read-only grid model over one select that reads its rows a page at a
// time as the view scrolls (canFetchMore/fetchMore), so that a list over a
// growing table opens and follows a keystroke without reading the table.
// The number of rows and the sums of the footer come from the database.
class SayfaliTablo : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Bicim { Metin, Tutar, Miktar, Tarih, Onay };
    struct Kolon
    {
        QString alan;   // column of the select
        QString baslik; // grid caption
        Bicim bicim = Bicim::Metin;
    };

    // kaynak: "FROM TABLE"; alanlar: the columns read; anahtar: the key that
    // re-reads one row; toplamAlanlari: columns summed for the footer.
    SayfaliTablo(db::Connection& conn, const QString& kaynak, const QStringList& alanlar,
                 const QString& anahtar, const QList<Kolon>& kolonlar, const QStringList& toplamAlanlari = {},
                 QObject* parent = nullptr);

    // Opens the list with a WHERE clause (parameters as "?") and an ORDER BY.
    void ac(const QString& kosul, const QVariantList& parametreler, const QString& siralama);
    void kapat();
    // Reads the first page again with the same condition.
    void yenile();
    bool acik() const { return m_acik; }

    int sayfaBoyu() const { return m_sayfa; }
    void setSayfaBoyu(int n) { m_sayfa = std::max(1, n); }
    // The number of rows the condition selects (from the database).
    qint64 toplamSayi() const { return m_sayi; }
    double toplam(const QString& alan) const { return m_toplamlar.value(alan.toUpper()); }

    QVariant deger(int satir, const QString& alan) const;
    // The row of a key among the loaded rows, -1 when not loaded.
    int satirBul(const QVariant& anahtar) const;
    // Reads one row again by its key (after a collection, a deletion on
    // another till...). False when the row no longer exists; it is then
    // left out of the list.
    bool satiriYenile(int satir);
    // Reads the count and sums again.
    void toplamlariYenile();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void toplamlarDegisti();

private:
    int alanSirasi(const QString& alan) const;
    QVector<QVector<QVariant>> sayfaOku(int bas, int adet) const;

    db::Connection& m_conn;
    QString m_kaynak;
    QStringList m_alanlar;
    QString m_anahtar;
    QList<Kolon> m_kolonlar;
    QStringList m_toplamAlanlari;
    QString m_kosul, m_siralama;
    QVariantList m_parametreler;
    QVector<QVector<QVariant>> m_satirlar;
    QHash<QString, double> m_toplamlar;
    qint64 m_sayi = 0;
    int m_sayfa = 100;
    bool m_acik = false;
    bool m_sonSayfa = true;
};
