#pragma once

#include "data/FbConnection.h"
#include "print/RaporVerisi.h"
#include "print/SayfaDuzeni.h"

#include <QMutex>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class SablonParcasi;
class SatirDizgisi;
class QPrinter;
class QThread;
class QTemporaryFile;
class Rapor;

// A report over a data set too large to hold in memory (every product of
// the shop): the rows of one select are read one by one on a thread of
// their own, each rendered through the template's repeated section, and
// laid out into pages as they come. Finished pages are kept compressed in a
// temporary file, so memory does not grow with the table, and the preview
// can show the first page while the rest is still being read.
//
// The template is split at the section of its data set, {{#Ad}}..{{/Ad}}:
// what comes before is the head of the first page, what follows is the foot
// of the last. The table the section stands in (from its <table> tag to the
// section) is repeated, with the page's style, at the top of every following
// page. The section must give table rows; hazirla() says when a template
// does not have this shape, and the caller then renders it whole (Rapor).
// The head sees the variables only; the foot also sees Ad_SAYI, the sums
// Ad_TOPLAM and Ad itself as "has rows" for {{^Ad}}..{{/Ad}}.
//
// On pages, a section that is one plain table row (text in cells, see
// SatirDizgisi) is laid out directly: the table is measured once from the
// first rows, and every row after by its text, then painted with the
// painter. Other sections, and roll paper, are laid out a text document at
// a time.
//
// On roll paper (a page file with YUKSEKLIK=0) there are no pages: the rows
// are laid out in strips of some 25 cm, one after another, the head above
// the first and the foot under the last, and the whole is printed as one
// length of paper cut where the content ends. A following strip goes on with
// the section's table (its <table> tag, without the rows above the section),
// so the columns stand where the template's widths put them.
class RaporAkisi : public QObject
{
    Q_OBJECT
public:
    struct Kaynak
    {
        db::ConnectParams baglanti; // read on a connection of its own
        QString sql;                // values only as parameters
        QVariantList params;
        QString veriSeti; // the data set's name in the template ("StokLis")
        // Adds computed fields to a row before it is rendered.
        std::function<void(RaporVerisi::Satir&)> satirEki;
        // A nested data set read in the same select (the sale lines under
        // each account movement): the columns whose names begin with altOnEk
        // ("D_") go, the prefix taken off, into a list named altSet in the
        // row. Rows that follow one another with the same value of grupAlani
        // make one row of the data set (its other fields from the first),
        // each adding its nested row unless altAnahtar (a column with the
        // prefix) is null. Only one row's nested rows are held at a time.
        QString grupAlani;
        QString altSet;
        QString altOnEk;
        QString altAnahtar;
    };

    // The template, page, name and variables are taken from the loaded
    // report; its data sets are not used.
    RaporAkisi(const Rapor& rapor, Kaynak kaynak, QObject* parent = nullptr);
    ~RaporAkisi() override; // stops the reading and waits for it

    // Splits and parses the template. False, with hata() set, when it does
    // not have the shape above or a piece of it is unsound.
    bool hazirla();
    // Whether rows may be laid out directly (on by default); set before
    // hazirla(). Off, every page goes through a text document, which the
    // tests compare with.
    void setDogrudan(bool izin) { m_dogrudanIzin = izin; }
    // Whether the rows are being laid out directly.
    bool dogrudan() const { return m_dogrudan.load(); }
    // Starts reading and laying out on a thread of its own.
    void baslat();
    // Asks the reading to stop; the pages laid out so far stay.
    void durdur();
    // Waits until the reading has ended (finished, stopped or failed).
    void bekle();

    // Pages laid out so far; on roll paper, the strips.
    int sayfaSayisi() const;
    bool rulo() const { return m_sayfa.rulo(); }
    // On roll paper: the length of the content laid out so far, in mm, and
    // that of strip i.
    double ruloYuksekligi() const;
    double seritYuksekligi(int i) const;
    qint64 satirSayisi() const { return m_satir.load(); }
    bool bitti() const { return m_bitti.load(); }
    bool durduruldu() const { return m_dur.load(); }
    // What went wrong while reading, empty when nothing did.
    QString hata() const;

    const SayfaDuzeni& sayfa() const { return m_sayfa; }
    const QString& ad() const { return m_ad; }

    // The HTML of page i (from 0).
    QString sayfaHtml(int i) const;
    // Paints page i on a painter whose page area is `alan` device pixels
    // wide and high (the text width and height of the page). A strip of
    // roll paper is painted from the painter's origin down, as long as it is
    // at the scale of `alan`'s width.
    void sayfaCiz(QPainter& p, int i, const QSizeF& alan) const;
    // Sets the printer's page and paints every page laid out so far on it;
    // on roll paper one page as long as all the strips, painted one under
    // the other. `ilerleme` is told each page (strip) painted and returns
    // false to stop.
    bool ciz(QPrinter& printer, const std::function<bool(int)>& ilerleme = {}) const;

signals:
    // More pages are ready; `sayi` is how many there are now.
    void sayfaHazir(int sayi);
    // The reading has ended: finished, stopped or failed.
    void tamamlandi();

private:
    struct Bekleyen;
    void calis();
    void satirIsle(RaporVerisi::Satir s, Bekleyen& b, SablonParcasi& satir, QMap<QString, double>& toplam);
    void sayfala(Bekleyen& b, bool son);
    void seritle(Bekleyen& b, bool son);
    void sayfalaDogrudan(Bekleyen& b, bool son);
    void sayfaEkle(const QString& html, double yukseklik = 0);
    // A page of rows laid out directly: its rows' HTML and their lines.
    void sayfaEkle(bool ilk, const QStringList& satirlar, const QVector<int>& satirSayilari, bool alt);
    struct SayfaKaydi;
    SayfaKaydi sayfaKaydi(int i) const;

    QString m_sablon;
    SayfaDuzeni m_sayfa;
    QString m_ad;
    RaporVerisi m_veri;
    Kaynak m_kaynak;

    // Pieces of the template
    QString m_basParca, m_tabloParca, m_satirParca, m_altParca;
    QString m_ust;   // the head of the first page, rendered
    QString m_devam; // the top of every following page, rendered
    QString m_alt;   // the foot of the last page, rendered at the end
    // The data table is this table of the first page and of the following
    // pages, counted from 1 in the order their tags open.
    int m_tabloSirasi = 0;
    int m_devamTabloSirasi = 0;
    int m_ilkTr = 0;        // table rows above the data rows
    double m_devamUst = -1; // height of a following page's head, in layout pixels
    bool m_dogrudanIzin = true;
    std::atomic<bool> m_dogrudan{false};
    std::unique_ptr<SatirDizgisi> m_dizgi; // made by the reader before its first page

    // A QThread, not a bare thread: the text layout uses Qt's timers.
    std::unique_ptr<QThread> m_is;
    std::atomic<bool> m_dur{false};
    std::atomic<bool> m_bitti{false};
    std::atomic<qint64> m_satir{0};

    mutable QMutex m_kilit; // guards the page file, its index and the error
    std::unique_ptr<QTemporaryFile> m_dosya;
    struct Parca
    {
        qint64 yer = 0, uzunluk = 0; // in the page file
        double yukseklik = 0;        // a strip's height in layout pixels (roll paper)
    };
    std::vector<Parca> m_sayfalar;
    double m_ruloPiksel = 0; // all strips, in layout pixels
    QString m_hata;
    int m_sayfaNo = 0; // pages laid out (the worker's own count)
};
