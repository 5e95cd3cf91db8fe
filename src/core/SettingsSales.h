#pragma once

#include <QString>

class IniFile;

// The sales settings of this till (IniFile/Ayarlar.ini, section AYAR), held in
// memory for the whole run and read by every screen from there.
//
// Two sets of defaults apply to a missing key: load() gives the values the
// program works with, loadForScreen() the values the settings screen shows
// (AYRI and BOLUM ticked, ADET "29"), so that saving the screen writes the
// screen's values.
//
// Values outside what the settings screen can hold are made sane on reading,
// the same way for the program and for the screen:
// - KURUS below 2 is taken as 2 and above 4 as 4 (a price cannot show more
//   decimals than the screen allows, and no fewer than whole kuruş);
// - PORTNO outside 1..15 is a port the screen could not have written, so the
//   default 1 applies;
// - ADET other than "27", "28" or "29" counts as missing.
// Text where a number belongs gives the default.
struct SalesSettings
{
    static constexpr int KurusMin = 2;
    static constexpr int KurusMax = 4;
    static constexpr int PortMin = 1;
    static constexpr int PortMax = 15;

    int kurus = 2;        // KURUS: decimals of prices
    int portNo = 1;       // PORTNO: serial port of the shop scale, "COM" + number
    QString adet;         // ADET: prefix of counted-article barcodes, "" for none
    bool paraUstu = true; // PARAUSTU: change screen before a cash sale
    bool otoYaz = false;  // OTOYAZ: print a receipt at every sale
    QString yazici;       // YAZICI: receipt printer name, "" for the default
    bool onizleme = true; // ONIZLEME: preview receipts instead of printing at once
    bool ayri = false;    // AYRI: a product entered again goes on a new line
    bool bolum = false;   // BOLUM: choose a department when printing
    // PORTYOLU (optional, never written by the screen): the serial device of
    // the scale on systems without COM names, e.g. /dev/ttyUSB0.
    QString portYolu;

    static QString fileName() { return QStringLiteral("Ayarlar.ini"); }
    static QString section() { return QStringLiteral("AYAR"); }

    // The values the program works with (defaults "in use").
    static SalesSettings load();
    static SalesSettings load(const IniFile& ini);
    // The values the settings screen shows (screen defaults).
    static SalesSettings loadForScreen();
    static SalesSettings loadForScreen(const IniFile& ini);

    // Writes the nine keys in the settings screen's order (KURUS, ADET,
    // PARAUSTU, OTOYAZ, YAZICI, ONIZLEME, AYRI, BOLUM, PORTNO) into the file,
    // keeping whatever else it holds. False when the file cannot be written.
    bool save() const;
    void writeTo(IniFile& ini) const;

    // The port the scale is read from: PORTYOLU when set, else "COM" + PORTNO.
    QString scalePort() const;

    bool operator==(const SalesSettings&) const = default;
};
