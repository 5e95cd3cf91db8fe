#pragma once

#include <QPageLayout>
#include <QString>

// The page a report is printed on, read from the small file beside its
// template (SatFis.html has SatFis.ini): section SAYFA with the keys
// GENISLIK and YUKSEKLIK (paper size in mm), SOL, UST, SAG, ALT (margins in
// mm) and YON (DIKEY or YATAY). YUKSEKLIK=0 means roll paper: the page is as
// long as its content, as on a receipt printer. A missing file or key gives
// an upright A4 page with 10 mm margins; a value that cannot be a page (no
// width left between the margins, text where a number belongs) gives the
// default of that key.
struct SayfaDuzeni
{
    double genislik = 210;  // mm
    double yukseklik = 297; // mm; 0 for roll paper
    double sol = 10;
    double ust = 10;
    double sag = 10;
    double alt = 10;
    bool yatay = false;

    static QString bolum() { return QStringLiteral("SAYFA"); }

    // Reads the page file; a missing file gives the defaults.
    static SayfaDuzeni oku(const QString& dosya);
    // The page file that belongs to a template: the same name with ".ini".
    static QString dosyaYolu(const QString& sablonYolu);

    bool rulo() const { return yukseklik <= 0; }
    // Width of the text between the margins, in mm (across the paper when yatay).
    double yaziGenisligi() const;
    // The page for a content of the given height (mm), which only roll paper uses.
    QPageLayout sayfa(double icerikYuksekligi = 0) const;

    bool operator==(const SayfaDuzeni&) const = default;
};
