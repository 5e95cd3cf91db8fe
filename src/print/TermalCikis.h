#pragma once

#include <QByteArray>
#include <QString>

struct TermalYazici;

// Hands ESC/POS bytes to a thermal printer: a device file, a network
// printer (TCP) or a raw CUPS queue. Every way is bounded in time: a printer
// that is off, unplugged, out of paper or not reading, an unreachable host,
// a CUPS queue that refuses the job: the error comes back within the bound.
namespace TermalCikis {

// The bound for one receipt, in milliseconds.
constexpr int kSureMs = 4000;

// Sends the bytes on a thread of its own while the calling (window's)
// thread keeps painting but takes no keys or clicks, so nothing else is
// started meanwhile. Returns the error in Turkish, empty when every byte was
// handed over. Never waits much longer than sureMs.
QString gonder(const TermalYazici& yazici, const QByteArray& veri, int sureMs = kSureMs);

// The same on the calling thread, blocking it up to sureMs.
QString gonderBekle(const TermalYazici& yazici, const QByteArray& veri, int sureMs = kSureMs);

} // namespace TermalCikis
