#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace db {
class Connection;
}

// A read-only list over one table that reads a page of rows at a time, in the
// order of a date column and then the key, and reads the next page only when
// the view scrolls to the end of what it holds (canFetchMore/fetchMore). A
// year of sales therefore never sits in memory to open the list.
//
// Each page continues after the last row read (keyset: date, then key), so a
// page deep in the list costs what the first page costs, given an index on
// (date column, key). A row written by another till while the list is open
// shows up when its place is reached, and a row never shows twice.
class SayfaliModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // A column of the view: a field of the select or a calculated one, its
    // caption and how its value reads.
    struct Sutun
    {
        QString alan;
        QString baslik;
        std::function<QString(const QVariant&)> bicim; // empty: the value as text
        Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter;
    };
    // Fills the calculated fields of a row; the row holds the selected fields
    // followed by one empty value per calculated field.
    using Hesap = std::function<void(QVector<QVariant>& satir)>;

    // tablo, siraAlani (a date column) and anahtar (the key) are the
    // program's own names, never user text; alanlar are the selected fields
    // (the two ordering fields are added when missing).
    SayfaliModel(db::Connection& connection, const QString& tablo, const QString& siraAlani,
                 const QString& anahtar, const QStringList& alanlar, QObject* parent = nullptr);

    void setHesap(const QStringList& hesapAlanlari, Hesap hesap);
    void setSutunlar(const QList<Sutun>& sutunlar);
    const QList<Sutun>& sutunlar() const { return m_sutunlar; }
    void setSayfaBoyu(int n) { m_sayfaBoyu = qMax(1, n); }
    int sayfaBoyu() const { return m_sayfaBoyu; }

    // Opens the list: rows matching kosul (fixed SQL with "?" markers for the
    // values in params) whose date lies between bas and bit, both included;
    // a null date leaves that end open. Reads the first page. Throws
    // db::DbError; the list is then empty.
    void ac(const QString& kosul, const QVariantList& params, const QDate& bas = {}, const QDate& bit = {});
    void kapat();
    bool acik() const { return m_acik; }
    // Whether every row has been read.
    bool bitti() const { return m_bitti; }
    // Reads pages until every row is held (for an export).
    void hepsiniOku();
    // Aggregates (program-made expressions such as "SUM(GENEL_TOPLAM)") over
    // every row of the open list, read by the database, not from the pages
    // held. One value per expression; degerler are the values of the "?"
    // markers in the expressions, in order. Throws db::DbError.
    QVector<QVariant> ozet(const QStringList& ifadeler, const QVariantList& degerler = {}) const;

    int satirSayisi() const { return int(m_satirlar.size()); }
    QVariant deger(int satir, const QString& alan) const;
    int alanIndeksi(const QString& alan) const;
    // The text a cell shows.
    QString metin(int satir, int sutun) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A page could not be read while scrolling; the list stops growing.
    void okumaHatasi(const QString& metin);

private:
    QVector<QVector<QVariant>> sayfaOku() const;
    QStringList aralikKosullari(QVariantList& params) const;
    void sayfaEkle();

    db::Connection& m_conn;
    QString m_tablo, m_sira, m_anahtar;
    QStringList m_alanlar, m_hesapAlanlari;
    Hesap m_hesap;
    QList<Sutun> m_sutunlar;
    QVector<int> m_sutunIndeksi; // field index of each view column
    int m_sayfaBoyu = 200;

    QString m_kosul;
    QVariantList m_params;
    QDate m_bas, m_bit;
    QVector<QVector<QVariant>> m_satirlar;
    bool m_acik = false;
    bool m_bitti = true;
    bool m_ekleniyor = false;
};
