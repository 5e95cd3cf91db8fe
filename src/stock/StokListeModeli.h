#pragma once

#include "data/SayfaliModel.h"
#include "stock/StokArama.h"

// The products of the product list: the one paged list (SayfaliModel) over
// STOK with the grid's columns. A search reads only the first screenful; the
// view asks for more rows as it scrolls. The number of products found is
// counted by the database and read separately (sayimYap), so that the first
// rows are shown before a long count is done.
class StokListeModeli : public SayfaliModel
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
    // rows read (a new one at the end of a long list) is brought in
    // (SayfaliModel::satiraGit); earlier rows are read again as the list is
    // scrolled up (oncesiniOku).
    int yenile(qint64 stokId = -1);

    // The number of products the search finds, counted by the database once.
    qint64 sayimYap() { return sayim() >= 0 ? sayim() : toplamlariOku(); }

    qint64 stokId(int row) const;

    // Decimal places of the two price columns (the KURUS setting).
    void setKurus(int kurus);
    // Price editing: the two price columns become editable; an edited price
    // is written at once, that column only.
    void setFiyatDuzenleme(bool acik) { setDuzenleme(acik); }
    bool fiyatDuzenleme() const { return duzenleme(); }

    // The grid's column captions, in grid order.
    static QStringList basliklar();
    // The text a cell shows.
    QString hucreMetni(int row, int column) const { return metin(row, column); }

private:
    StokArama m_arama;
    int m_kurus = 2;
};
