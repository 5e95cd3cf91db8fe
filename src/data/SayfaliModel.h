#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>

namespace db {
class Connection;
}

// The one model of every list over a growing table (sales, products,
// customers, movements, the report lists): a grid's rows read a page at a
// time as the view scrolls (canFetchMore/fetchMore), so that opening a list
// costs one page whatever the table's size.
//
// The order always ends in the table's unique key, and each page continues
// after the order values and the key of the last row read (keyset paging,
// the values as statement parameters). Rows whose order values tie are
// therefore read each exactly once, a page deep in the list costs what the
// first does, and a row another till writes meanwhile shows up when its
// place is reached.
//
// The count and the sums of the footer come from the database, never from
// the rows read. One row can be read again by its key (after its card
// changed it); a column may be editable, written through a writer the list
// gives. A database error while scrolling or writing a cell, where the view
// cannot take an exception, is reported by the signal hata(); ac() and the
// other calls a screen makes throw db::DbError.
class SayfaliModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Satir = QVector<QVariant>;

    // A column of the grid: a field of the select (or a calculated one), its
    // caption and how its value reads.
    struct Sutun
    {
        QString alan;
        QString baslik;
        std::function<QString(const QVariant&)> bicim; // empty: the value as text
        Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter;
        bool onay = false;       // a check box, checked for "E"
        bool ipucu = false;      // the text also as a tooltip (a column that may cut it)
        bool duzenlenir = false; // editable while editing is on (setDuzenleme)

        static Sutun metin(const QString& alan, const QString& baslik);
        // "1.234,50", right aligned.
        static Sutun tutar(const QString& alan, const QString& baslik);
        // Three decimals, "1.234,500", right aligned.
        static Sutun miktar(const QString& alan, const QString& baslik);
        // dd.MM.yyyy
        static Sutun tarih(const QString& alan, const QString& baslik);
        // A check box for an "E"/"H" flag.
        static Sutun onayKutusu(const QString& alan, const QString& baslik);
    };

    // How the database answers the order.
    enum class Siralama {
        // An index holds the whole order (the key alone, or (date, key)):
        // a page is one statement the index serves.
        Dizin,
        // An index holds the first order term alone (an expression index
        // such as UPPER(STOK_ADI)), never NULL on the list's rows: a page is
        // read in that index's order and its rows of one value put in key
        // order; the value it ends on is read again by key. The index keeps
        // serving a search, and only a page's rows are sorted.
        IlkTerim,
        // Few rows (an exact barcode): the order is kept away from the key's
        // index, so that the condition's index answers.
        Az,
    };

    // Fills the calculated fields of a row; the row holds the selected
    // fields, then one empty value per calculated field.
    using Hesap = std::function<void(Satir& satir)>;

    // Writes an edited cell: the row's key, the field, the value the list
    // holds for it (as read) and the value typed; gives the value now stored,
    // an invalid one when nothing was written. Throws db::DbError.
    using Yazici = std::function<QVariant(const QVariant& anahtar, const QString& alan, const QVariant& okunan,
                                          const QVariant& deger)>;

    // Every name here is the program's own, never typed text.
    struct Tanim
    {
        QString tablo;       // "SATIS"
        QStringList alanlar; // the selected fields; the key is added when missing
        QStringList sira;    // order terms before the key, ascending ("TARIH", "UPPER(STOK_ADI)")
        QString anahtar;     // the unique key, a whole number never NULL; the order's last term
        Siralama siralama = Siralama::Dizin;
        QStringList toplamlar; // expressions summed over every row of the list (the footer)
        QStringList hesapAlanlari;
        Hesap hesap;
    };

    SayfaliModel(db::Connection& connection, const Tanim& tanim, QObject* parent = nullptr);

    // A new order for the next ac() (the product list orders by key or by name).
    void setSira(const QStringList& sira, Siralama siralama);
    void setSutunlar(const QList<Sutun>& sutunlar);
    const QList<Sutun>& sutunlar() const { return m_sutunlar; }
    QStringList sutunBasliklari() const;
    // The column that shows a field, -1 when none does.
    int sutunu(const QString& alan) const;
    void setSayfaBoyu(int n) { m_sayfaBoyu = std::max(1, n); }
    int sayfaBoyu() const { return m_sayfaBoyu; }

    // Opens the list on the rows meeting kosul (program-made SQL with "?"
    // for the values in params; empty: every row) and reads the first page;
    // with toplamlarla, the count and the sums too. Throws db::DbError; the
    // list is then empty.
    void ac(const QString& kosul, const QVariantList& params, bool toplamlarla = true);
    // The same with a range on the order's first term (a date), both ends
    // included; an invalid value leaves that end open. Given apart from the
    // condition, so that a page after a place starts at the place.
    void ac(const QString& kosul, const QVariantList& params, const QVariant& alt, const QVariant& ust,
            bool toplamlarla = true);
    void kapat();
    bool acik() const { return m_acik; }
    // Reads the list again from its first row held, as many rows as are
    // held (at least a page), and the count and sums when they were read.
    void yenile();
    // Whether every row after the last held has been read.
    bool bitti() const { return m_bitti; }
    // Reads pages until every row is held (an export of the list as shown).
    void hepsiniOku();
    // Every row of the open list, read at once and not held (labels, an
    // export of a search); field name to value.
    QList<QVariantMap> tumSatirlar() const;

    // The count and the sums over every row of the open list, from the
    // database; -1 until read. toplamlariOku reads them (again).
    qint64 sayim() const { return m_sayim; }
    double toplam(const QString& ifade) const { return m_toplamlar.value(ifade); }
    qint64 toplamlariOku();

    // Rows before the first held (a list opened around a row far down),
    // and reading up to a page of them in front; gives how many were read.
    bool oncesiVar() const { return m_oncesi > 0; }
    int oncesiniOku();
    // Brings the row of this key among the rows held and gives its row (-1
    // when the list does not hold it): rows read on up to it when it is a
    // few pages on, otherwise the rows held become a page around it.
    int satiraGit(const QVariant& anahtar);

    int satirSayisi() const { return int(m_satirlar.size()); }
    int alanIndeksi(const QString& alan) const;
    QVariant deger(int satir, const QString& alan) const;
    QVariantMap satir(int satir) const;
    // The row of a key among the rows held, -1 when not held.
    int satirBul(const QVariant& anahtar) const;
    // Reads one row again by its key; false when it is gone, and it then
    // leaves the list.
    bool satiriYenile(int satir);
    // The text a cell shows.
    QString metin(int satir, int sutun) const;

    void setYazici(Yazici yazici) { m_yazici = std::move(yazici); }
    void setDuzenleme(bool acik) { m_duzenleme = acik; }
    bool duzenleme() const { return m_duzenleme; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

signals:
    // The count and sums were read again (or emptied by kapat()).
    void toplamlarDegisti();
    // A database error where the view cannot take an exception: reading on
    // while scrolling (the list then stops growing) or writing a cell.
    void hata(const QString& metin);

private:
    enum class Yon { Sonra, Once };
    // The order's terms, the key last, as compared.
    QStringList terimler() const;
    // The ORDER BY list.
    QString siraSql() const;
    QString secimListesi() const;
    // The list's condition and range with their values; the range's lower
    // end only with alt.
    void kosulEkle(QStringList& kosullar, QVariantList& p, bool alt = true) const;
    // The rows after (or before) the row `konum` (its order values),
    // optionally the row itself too; parameters appended.
    QString otesi(const Satir& konum, Yon yon, bool dahil, QVariantList& p) const;
    QVector<Satir> sayfa(const Satir* sonra, bool dahil, int adet) const;
    QVector<Satir> onceki(const Satir& ilk, int adet, qint64* kalan) const;
    QVector<Satir> calistir(const QString& sql, const QVariantList& p) const;
    // Makes room for the calculated fields and fills them.
    void hazirla(QVector<Satir>& rows) const;
    // Reads a select in the first term's order and gives its rows with
    // equal first terms in key order, and each row's rank of value.
    QVector<Satir> sirala(const QString& ic, const QVariantList& p, QVector<qint64>& derece) const;
    Satir konumOku(const QVariant& anahtar) const;
    qint64 say(const QString& ek, const QVariantList& ekParams) const;
    void sayfaEkle();
    void sifirla();

    db::Connection& m_conn;
    Tanim m_tanim;
    QList<Sutun> m_sutunlar;
    QVector<int> m_sutunIndeksi; // the field of each column
    QVector<int> m_siraIndeksi;  // the field of each order term, the key last
    QStringList m_secim;         // the select list: fields, then order terms not among them
    QString m_ilkTerimAdi;       // the first order term's name in the select
    int m_sayfaBoyu = 200;

    QString m_kosul;
    QVariantList m_params;
    QVariant m_alt, m_ust; // the range on the order's first term
    QVector<Satir> m_satirlar;
    bool m_acik = false;
    bool m_bitti = true;
    bool m_ekleniyor = false;
    qint64 m_oncesi = 0; // rows before the first held
    qint64 m_sayim = -1;
    QHash<QString, double> m_toplamlar;
    Yazici m_yazici;
    bool m_duzenleme = false;
};
