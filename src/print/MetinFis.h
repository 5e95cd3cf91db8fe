#pragma once

#include "print/RaporVerisi.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The receipt for a thermal printer: a plain-text Mustache template
// (Raporlar/SatFis.txt) filled with the same data as the page template,
// laid out in the printer's columns and turned into ESC/POS bytes. Pure
// code: no widgets, no files, no printer.
//
// Besides Mustache (see SablonIsleyici for the names and number forms), a
// line of the template may carry:
//   [ORTA] at its start       the line is centred
//   [SAG] at its start        the line is set to the right edge
//   [KALIN] at its start      bold
//   [BUYUK] at its start      double height (the width stays)
//   [CIZGI] alone             a rule across the paper of "-"; [CIZGI]= of "="
//   a ~ b                     a at the left edge, b at the right edge
//   a ~ b ~ c ~ d             a at the left in a narrow column, the rest
//                             right-aligned in equal columns (the VAT table)
// Lines are laid out as they will be printed in PC857 (Pc857::yazilan), so
// "€" counts as the three columns of "EUR". A line too long for the paper
// is wrapped at spaces; an amount after ~ is never cut and never touches
// another: at least one blank stands between two parts, and an amount that
// does not fit goes to a line of its own (in a column line, at its column's
// edge). A section
// tag ({{#..}}, {{^..}}, {{/..}}) or comment alone on its line leaves no
// empty line. The characters ~ and [ in the data are printed as they are.
class MetinFis
{
public:
    struct Satir
    {
        QString metin;
        bool kalin = false;
        bool buyuk = false;
        bool operator==(const Satir&) const = default;
    };

    struct Sonuc
    {
        QList<Satir> satirlar;
        // Empty when the template is sound; otherwise what is wrong and the
        // line it is on (satir, from 1).
        QString hata;
        int satir = 0;
        bool ok() const { return hata.isEmpty(); }
    };

    // The template filled with the data and laid out in `kolon` columns.
    static Sonuc duzenle(const QString& sablon, const RaporVerisi& veri, int kolon);

    // Lays out text that is already filled in (the markup above; data
    // characters as SablonIsleyici's text escaping left them).
    static QList<Satir> satirlar(const QString& metin, int kolon);

    // The ESC/POS bytes of the laid-out receipt: the printer reset, the code
    // page n, the drawer pulse when asked for (first, so the drawer opens
    // while the receipt prints), the lines in PC857 with bold and double
    // height switched where they change, the cut.
    static QByteArray baytlar(const QList<Satir>& satirlar, int kodSayfasi, bool cekmece);

    // The receipt as it will look on paper `noktaGenisligi` dots wide, for
    // the designer's preview: a monospaced font fitted to `kolon` columns.
    static QImage resim(const QList<Satir>& satirlar, int kolon, int noktaGenisligi);
};
