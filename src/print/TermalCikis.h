#pragma once

#include <QByteArray>
#include <QString>

struct TermalYazici;

// Hands ESC/POS bytes to a thermal printer: a device file (a serial line
// is set raw, 8N1 at the printer's speed), a network printer (TCP) or a raw
// CUPS queue. Every way is bounded in time: a printer
// that is off, unplugged, out of paper or not reading, an unreachable host,
// a CUPS queue that refuses the job: the error comes back within the bound.
namespace TermalCikis {

// The bound for one receipt, in milliseconds.
constexpr int kSureMs = 4000;

// Sends the bytes on a thread of its own while the calling (window's)
// thread keeps painting but takes no keys or clicks, so nothing else is
// started meanwhile. Returns the error in Turkish, empty when the printer
// took every byte (a network printer: acknowledged them; a serial line: sent
// them). Never waits much longer than sureMs.
//
// A failure leaves nothing of the receipt behind to come out later: the
// connection is reset (the system's queue thrown away), a terminal's output
// queue flushed. The next receipt to that printer first brings it back to a
// known state (EscPos::toparla), in case part of the failed one, half a
// raster band say, reached it.
//
// `cekmece`: the bytes open the drawer. When the printer's state question
// (DURUM) says it cannot print (no paper, cover open), the receipt is not
// sent but the drawer still gets the real-time pulse (DLE DC4), so the
// cashier can give change.
QString gonder(const TermalYazici& yazici, const QByteArray& veri, int sureMs = kSureMs,
               bool cekmece = false);

// The same on the calling thread, blocking it up to sureMs.
QString gonderBekle(const TermalYazici& yazici, const QByteArray& veri, int sureMs = kSureMs,
                    bool cekmece = false);

} // namespace TermalCikis
