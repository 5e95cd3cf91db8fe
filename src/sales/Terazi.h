#pragma once

#include <QObject>
#include <QString>

// The shop scale on a serial port. The scale sends its weight by itself; one
// reading opens the port (9600 baud, 8 data bits, no parity, 1 stop bit, no
// flow control, DTR and RTS off), collects what arrives for at most the given
// time while the window keeps processing its events, takes the first stable
// line ("S ... kg") that is followed by another line, and closes the port.
class Terazi : public QObject
{
    Q_OBJECT
public:
    enum class Durum {
        Tamam,       // a stable line with a readable weight
        BaglantiYok, // the port could not be opened
        BilgiYok,    // no stable line in time
        Okunamadi,   // a stable line whose weight is not a number
        Gecersiz     // a weight that cannot be sold: 0 or less, or beyond a shop scale
    };
    struct Sonuc
    {
        Durum durum = Durum::BilgiYok;
        double kg = 0;
        QString satir; // the stable line found, if any
    };

    static constexpr int kBekleme = 3500; // ms

    explicit Terazi(QObject* parent = nullptr);

    // The device to open for a port name of the settings: on Windows the name
    // itself; elsewhere "COMn" is the n-th serial port /dev/ttyS(n-1), and any
    // other name (a path such as /dev/ttyUSB0) is used as it is.
    static QString sistemAdi(const QString& portAdi);

    // One reading. Runs a local event loop until a stable line arrives or the
    // time is up.
    Sonuc oku(const QString& portAdi, int beklemeMs = kBekleme);

private:
    // True while a reading waits for the scale.
    bool m_okuyor = false;
};
