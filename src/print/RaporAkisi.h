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
    };

    // The template, page, name and variables are taken from the loaded
    // report; its data sets are not used.
    RaporAkisi(const Rapor& rapor, Kaynak kaynak, QObject* parent = nullptr);
    ~RaporAkisi() override; // stops the reading and waits for it

    // Splits and parses the template. False, with hata() set, when it does
    // not have the shape above or a piece of it is unsound.
    bool hazirla();
    // Starts reading and laying out on a thread of its own.
    void baslat();
    // Asks the reading to stop; the pages laid out so far stay.
    void durdur();
    // Waits until the reading has ended (finished, stopped or failed).
    void bekle();

    int sayfaSayisi() const;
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
    // wide and high (the text width and height of the page).
    void sayfaCiz(QPainter& p, int i, const QSizeF& alan) const;
    // Sets the printer's page and paints every page laid out so far on it.
    // `ilerleme` is told each page painted and returns false to stop.
    bool ciz(QPrinter& printer, const std::function<bool(int)>& ilerleme = {}) const;

signals:
    // More pages are ready; `sayi` is how many there are now.
    void sayfaHazir(int sayi);
    // The reading has ended: finished, stopped or failed.
    void tamamlandi();

private:
    struct Bekleyen;
    void calis();
    void sayfala(Bekleyen& b, bool son);
    void sayfaEkle(const QString& html);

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

    // A QThread, not a bare thread: the text layout uses Qt's timers.
    std::unique_ptr<QThread> m_is;
    std::atomic<bool> m_dur{false};
    std::atomic<bool> m_bitti{false};
    std::atomic<qint64> m_satir{0};

    mutable QMutex m_kilit; // guards the page file, its index and the error
    std::unique_ptr<QTemporaryFile> m_dosya;
    std::vector<std::pair<qint64, qint64>> m_sayfalar; // offset, length
    QString m_hata;
    int m_sayfaNo = 0; // pages laid out (the worker's own count)
};
