#pragma once

#include <QString>

class QPrinter;
class QWidget;
class Rapor;

// The ways a prepared report (Rapor::hazirla) comes out: the preview window,
// a printer named in the settings without any dialog, the print dialog, a
// PDF file. Each lays the HTML out for the report's page on the printer it
// goes to and paints it there page by page; roll paper is cut as long as
// the content.
class RaporCikti
{
public:
    // Sets the printer's page from the report's page file and paints the
    // report on it. False when the printer cannot be written to.
    static bool ciz(QPrinter& printer, const Rapor& rapor);

    // The modal preview window; printing from it is the user's choice.
    static void onizle(QWidget* parent, const Rapor& rapor);

    // Prints at once on the printer of that name (matched without regard to
    // case; an empty name is the system's default printer), no dialog.
    // False after a warning that names the printer when it is not installed
    // or cannot print.
    static bool yazdir(QWidget* parent, const Rapor& rapor, const QString& yazici);
    // The same without a message: the error text, empty when it printed.
    static QString yaziciyaGonder(const Rapor& rapor, const QString& yazici);

    // The print dialog, then printing on the chosen printer. False when the
    // dialog is cancelled or printing fails (after a warning).
    static bool yazdirDiyalog(QWidget* parent, const Rapor& rapor);

    // Writes the report as a PDF file. False after a warning when the file
    // cannot be written.
    static bool pdf(QWidget* parent, const Rapor& rapor, const QString& dosya);

    // The installed printer whose name matches (case aside), or an empty text.
    static QString yaziciBul(const QString& ad);
};
