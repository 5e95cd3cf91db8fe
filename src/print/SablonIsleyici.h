#pragma once

#include "print/RaporVerisi.h"

#include <QString>

#include <string>
#include <memory>

// Turns a report template (Mustache over HTML) and its data into HTML text.
// Pure code: no widgets, no files, no printer.
//
// What a template can use:
//   {{AD}}                 a variable, or a field inside a data set's rows;
//                          HTML special characters are escaped
//   {{#SatisLis}}..{{/SatisLis}}   repeated once per row of a data set;
//                          {{SIRA}} is the row's number from 1
//   {{^SatisLis}}..{{/SatisLis}}   shown when the data set has no rows
//   {{SatisLis_SAYI}}      the number of rows
//   {{SatisLis_TOPLAM.TUTAR_TL}}   the sum of a fractional (money or
//                          quantity) field over the rows, in any of the
//                          forms below
// Every number X comes in four forms, in the Turkish number format:
//   X         the plain number: "1,25", "2", "1000"
//   X_TL      an amount: two decimals, thousands grouped: "1.234,50"
//   X_KURUS   a unit price with the KURUS decimals: "12,500" for 3
//   X_VAR     true when the number is not 0, for {{#X_VAR}}..{{/X_VAR}}
// A text X also has X_VAR, true when it is not blank.
// Dates read dd.MM.yyyy, date and time dd.MM.yyyy HH:mm, times HH:mm; an
// empty database value reads as an empty text.
class SablonIsleyici
{
public:
    struct Sonuc
    {
        QString html;
        // Empty when the template is sound; otherwise what is wrong, in
        // Turkish, with the line it is on (satir, from 1).
        QString hata;
        int satir = 0;
        bool ok() const { return hata.isEmpty(); }
    };

    // How the values of {{AD}} are written: by default the HTML special
    // characters are escaped; a function of the caller's own (plain-text templates)
    // writes them its way. {{{AD}}} is always written as it is.
    using Kacis = std::string (*)(const std::string&);
    static Sonuc isle(const QString& sablon, const RaporVerisi& veri, Kacis kacis = nullptr);

    // "SatFis.html, satır 12: ..." for the messages.
    static QString hataMetni(const QString& dosyaAdi, const Sonuc& sonuc);
};

// A piece of a template rendered many times against the same variables and
// a few values of its own: a report that is laid out row by row renders its
// head once, each row with that row as a one-row data set, and its foot
// with the counts and sums. Parsed once; the variables are converted once.
class SablonParcasi
{
public:
    SablonParcasi(const QString& metin, const QVariantMap& degiskenler, int kurus);
    ~SablonParcasi();
    SablonParcasi(const SablonParcasi&) = delete;
    SablonParcasi& operator=(const SablonParcasi&) = delete;

    // Empty when the piece is sound; otherwise what is wrong, in Turkish.
    const QString& hata() const;
    bool ok() const { return hata().isEmpty(); }
    // Renders with `ek` beside the variables (a data set as a list of rows,
    // its _SAYI, its _TOPLAM map, a flag for an inverted section).
    QString isle(const QVariantMap& ek = {});

private:
    struct Ic;
    std::unique_ptr<Ic> m;
};
