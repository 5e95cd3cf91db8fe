#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QStringList>
#include <QTextOption>
#include <QVector>

#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

// Lays the data rows of a page report out directly, without a text
// document per page: the template's rows are measured once, from a few
// sample rows laid out by the text layout in the report's own table (so
// that fonts, column widths, paddings and borders are the template's), and
// then every row is measured by its text alone and painted with the
// painter: each cell's text at its column, the row's borders and fills as
// the text layout drew them for a sample row.
//
// Only a plain table row qualifies: one <tr> of <td> cells whose tags carry
// no template values, holding text only (see uygun). Everything else, the
// head, the table's heading and the foot, is still laid out and painted by
// the text layout, once per kind of page.
//
// Coordinates are those of the report's layout: pixels of its fixed
// resolution, from the top of the page's text area. Measuring runs on the
// reading thread; painting on the thread that paints, with its own
// documents, made once and kept.
class SatirDizgisi
{
public:
    // A row section ({{#Ad}}<tr>..</tr>{{/Ad}}) that can be laid out directly.
    static bool uygun(const QString& satirParcasi);
    // The text each cell of a rendered row shows, as the text layout reads
    // the cell's HTML (entities decoded, blanks collapsed).
    static QStringList hucreler(const QString& satirHtml);

    struct Girdi
    {
        QString ilkUst;           // the head of the first page, up to the rows
        QString devamUst;         // the head of every following page
        QStringList ornekler;     // rendered sample rows
        int tabloSirasi = 0;      // the data table among the first page's tables, from 1
        int devamTabloSirasi = 0; // the same on a following page
        int ilkTr = 0;            // table rows above the data rows
        double genislik = 0;      // text width, layout pixels
    };

    SatirDizgisi();
    ~SatirDizgisi();
    SatirDizgisi(const SatirDizgisi&) = delete;
    SatirDizgisi& operator=(const SatirDizgisi&) = delete;

    // Measures the table on `cihaz` (the layout device). False when the
    // rows do not stand in it as expected (cells spanning columns, a table
    // of another shape); the report then lays out with documents.
    bool kur(const Girdi& girdi, const QImage& cihaz);

    // Lines of a row: the most lines any of its cells takes.
    int satirSayisi(const QStringList& hucreler) const;
    // Height a row of that many lines takes, from its top to the next row's.
    double yukseklik(int satirSayisi) const { return m_bir + (satirSayisi - 1) * m_ek; }
    // Where the first row's text begins on the first and on a following page.
    double ilkUst() const { return m_ilkUst; }
    double devamUst() const { return m_devamUst; }
    // The foot's height under the last row (measured once, when it is known).
    double altYukseklik(const QString& alt);

    // Paints a page: the head (the first page's or a following page's), the
    // rows with their lines, and the foot when `alt` is set.
    void ciz(QPainter& p, bool ilk, const QList<QStringList>& satirlar, const QVector<int>& satirSayilari,
             bool alt) const;
    // The page's content height, as ciz() paints it.
    double icerikYuksekligi(bool ilk, const QVector<int>& satirSayilari, bool alt) const;

private:
    struct Kolon
    {
        double x = 0, genislik = 0, dy = 0;
        QFont font;
        QColor renk;
        QTextOption secenek;
    };
    // A row's borders and fills as the text layout drew them, in the
    // coordinates of that row (its text top at 0).
    struct Oge
    {
        QPainterPath yol;
        QPen kalem;
        QBrush firca;
    };
    struct Damga
    {
        QList<Oge> ogeler;    // from the row's top border down
        QList<Oge> ilkOgeler; // the first row of a page: from under that border
    };
    struct Boyama; // the painting thread's documents and row stamps

    QString ornekSatir(int satir) const;
    const Damga& damga(int satirSayisi) const;
    Boyama& boyama() const;

    Girdi m_girdi;
    QString m_kalip; // the first sample with its cells' texts cut out: "<tr><td ..>%1</td>..</tr>"
    QVector<Kolon> m_kolonlar;
    std::vector<QFontMetricsF> m_olcu; // each column's font, measured on the layout device
    QImage m_cihaz;
    double m_bir = 0, m_ek = 0;
    double m_ilkUst = 0, m_devamUst = 0;
    // Measured with the first row stamp, on the painting thread.
    mutable double m_bosluk = 0; // from a row's top border down to its text
    mutable double m_kenar = 0;  // the row's top border's thickness
    double m_alt = -1;
    QString m_altHtml;

    mutable QMutex m_kilit;
    mutable std::unique_ptr<Boyama> m_boyama;
};
