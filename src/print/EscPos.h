#pragma once

#include <QByteArray>

class QImage;

// The ESC/POS commands a receipt uses, as bytes. Pure code: the caller puts
// them together and sends them (TermalCikis).
namespace EscPos {

// ESC @: back to the printer's power-on state (font, sizes, code page).
QByteArray baslat();
// ESC t n: the character table; n depends on the printer model (PC857 is
// 13 on Epson and compatible printers).
QByteArray kodSayfasi(int n);
// ESC E n: bold on or off.
QByteArray kalin(bool acik);
// GS ! n: double-height characters on or off (the width stays, so a line
// keeps its number of columns).
QByteArray ciftYukseklik(bool acik);
// GS V 66 0: feed the paper to the cutter and cut it, leaving a small hinge.
QByteArray kes();
// ESC p 0 25 250: a pulse on the drawer connector (pin 2), 50 ms on and
// 500 ms off, which opens the cash drawer hanging on the printer.
QByteArray cekmeceAc();

// DLE DC4 1 0 1: a real-time pulse on the drawer connector (pin 2, 100 ms).
// A printer that takes real-time commands acts on it at once, even while it
// is out of paper or its cover is open, when it prints nothing.
QByteArray cekmeceAnlik();

// What brings a printer back to a known state whatever it was doing when a
// receipt was cut off on its way: zero bytes enough to fill the rest of a
// raster band begun at this width (`nokta` dots, 0 for a printer that is
// sent no pictures; outside a band a zero byte prints nothing), then ESC @.
QByteArray toparla(int nokta);

// The image as raster bit images (GS v 0), black where a pixel is darker
// than middle grey. Each command carries at most kBantYuksekligi rows, as
// many printers take no taller image; the image's width is rounded up to
// whole bytes (8 dots) with white.
constexpr int kBantYuksekligi = 255;
QByteArray raster(const QImage& resim);

} // namespace EscPos
