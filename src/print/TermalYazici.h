#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// A thermal receipt printer spoken to in ESC/POS, named in the settings like
// any printer but with the prefix "escpos:":
//   escpos:/dev/usb/lp0        a device file (USB, serial or parallel port)
//   escpos:192.168.1.50:9100   a network printer, host:port (port 9100 when
//                              left out)
//   escpos:cups:Termal         the CUPS queue "Termal", sent as raw data
// What the name does not say is kept per till in IniFile/Yazicilar.ini, one
// section per printer name: KODSAYFASI (the n of ESC t n for PC857, 13 on
// Epson-compatible printers), RESIM (1: the printer has no Turkish code page;
// the receipt is printed as a picture of the page template), KOLON (42 or
// 48 on 80 mm paper, 32 on 58 mm), NOKTA (dots across the paper: 576 on
// 80 mm, 384 on 58 mm), CEKMECE (1: the cash drawer hangs on this printer),
// DURUM (1: ask the printer for its state before sending, DLE EOT; only for
// network printers that answer it), HIZ (the line speed of a serial printer:
// 9600, 19200, 38400 or 115200; the line is set to raw 8N1 at that speed
// whenever the device is a terminal). A printer without a section uses the
// defaults below.
struct TermalYazici
{
    enum class Baglanti { Aygit, Tcp, Cups };

    QString ad; // the name as the settings hold it
    Baglanti baglanti = Baglanti::Tcp;
    QString hedef;       // device path, host or queue
    quint16 port = 9100; // network printers
    int kodSayfasi = 13;
    bool resim = false;
    int kolon = 42;
    int nokta = 576;
    bool cekmece = false;
    bool durumSor = false;
    int hiz = 9600; // serial line speed (bits per second)
    // Why the name cannot be used, in Turkish; empty when it can.
    QString hata;

    static QString onek() { return QStringLiteral("escpos:"); }
    static QString dosyaAdi() { return QStringLiteral("Yazicilar.ini"); }
    // The code page numbers offered on the settings screen with their makers.
    static constexpr int kEpsonPc857 = 13;
    // The serial line speeds offered; anything else read from the file is 9600.
    static QList<int> hizlar() { return {9600, 19200, 38400, 115200}; }

    // Whether a printer name is a thermal printer's (its prefix, any case).
    static bool termalMi(const QString& ad);
    // What the name says, with the default settings.
    static TermalYazici coz(const QString& ad);
    // The name with this till's settings for it.
    static TermalYazici oku(const QString& ad);
    static TermalYazici oku(const IniFile& ini, const QString& ad);
    // Writes the settings of this printer into Yazicilar.ini; false when the
    // file cannot be written.
    bool kaydet() const;
    void yaz(IniFile& ini) const;
    // Every thermal printer this till has settings for, in file order.
    static QStringList tanimlilar();

    // Dots across the paper for a number of columns: 384 for 32, else 576.
    static int varsayilanNokta(int kolon) { return kolon <= 32 ? 384 : 576; }
    // The name of the place the bytes go, for messages ("192.168.1.50:9100").
    QString hedefMetni() const;
};
