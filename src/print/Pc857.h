#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// Code page PC857 (IBM 857, Turkish), the table thermal receipt printers
// switch to for Turkish letters. The table is our own: Qt's codecs do not
// promise this code page on every system.
namespace Pc857 {

// The text in PC857. Letters the code page lacks are replaced by the
// nearest plain letters where there is one (typographic quotes and dashes,
// "€" as "EUR") and by "?" otherwise; control characters other than the
// line feed are dropped, so that text can never carry a printer command.
QByteArray kodla(const QString& metin);

// The character of a PC857 byte; U+FFFD for the three bytes the code page
// leaves undefined.
QChar karakter(unsigned char bayt);

// The text of PC857 bytes (the reverse of kodla for what it can encode).
QString coz(const QByteArray& baytlar);

// The text as the printer prints it: one character per column ("…" as
// "...", "€" as "EUR", "₺" as "TL", letters outside the code page as "?",
// control characters gone). Lay out this text, not the original: what is
// counted is then what comes out.
QString yazilan(const QString& metin);

} // namespace Pc857
