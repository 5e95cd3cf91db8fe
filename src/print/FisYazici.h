#pragma once

#include "core/Settings.h"
#include "print/FisBilgisi.h"
#include "print/RaporVerisi.h"

#include <QString>

#include <functional>

class QWidget;
class TDM;

// The receipt of the sales window: the template "SatFis" filled with the
// sale, sent where the settings say (F7 and the automatic print of the
// payment actions), and the template's designer (the picture button beside
// F7).
class FisYazici
{
public:
    // Where a receipt goes, decided by ONIZLEME, OTOYAZ and BOLUM:
    //   ONIZLEME on                  -> Onizleme (the preview window)
    //   ONIZLEME off, BOLUM on       -> Bolum (the department's printers)
    //   ONIZLEME off, OTOYAZ on      -> Yazici (the YAZICI printer, no dialog)
    //   all three off                -> Diyalog (the print dialog)
    enum class Cikti { Onizleme, Yazici, Bolum, Diyalog };
    static Cikti cikti(const SalesSettings& ayarlar);

    // Asks for a department and returns its name; empty when none was
    // chosen. The checkout passes TBolumSecForm's chooser.
    using BolumSecici = std::function<QString(QWidget* parent)>;

    static QString sablonAdi() { return QStringLiteral("SatFis"); }

    // Prints the receipt of `fis`. An empty basket does nothing. Returns true
    // when the receipt was shown in the preview or printed on every printer
    // it was meant for; false when nothing (or not all of it) came out: a
    // missing or faulty template, a cancelled dialog or chooser, a printer
    // that is not installed, a department without printers. Every failure
    // has been told to the cashier by a message when this returns; nothing
    // is thrown, so a payment action can go on and store the sale.
    static bool yazdir(QWidget* parent, TDM& dm, const SalesSettings& ayarlar, const FisBilgisi& fis,
                       const BolumSecici& bolumSec);

    // Opens the drawer hanging on the till's own printer (YAZICI) with no
    // receipt; a printer without a drawer, or not a thermal one, gets
    // nothing. A failure is told to the cashier.
    static void cekmeceyiAc(QWidget* parent, const QString& yazici);

    // Opens "SatFis" in the designer, its preview filled with this sale.
    static void tasarla(QWidget* parent, TDM& dm, const SalesSettings& ayarlar, const FisBilgisi& fis);

    // What the receipt is given: the sale (FisBilgisi::raporVerisi), and the
    // shared data sets as they are open now: "StokLis" (StokTB, every STOK
    // column) and "CariLis" (CariTB, the customer columns).
    static RaporVerisi veri(TDM& dm, const SalesSettings& ayarlar, const FisBilgisi& fis);
};
