#include "print/Pc857.h"

#include <QHash>

namespace {

// Bytes 0x80..0xFF of IBM 857; 0xFFFD where the code page has no character.
constexpr char16_t kUst[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x0131, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x0130, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x015E, 0x015F, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x011E, 0x011F, // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8
    0x00BA, 0x00AA, 0x00CA, 0x00CB, 0x00C8, 0xFFFD, 0x00CD, 0x00CE, // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0xFFFD, // E0
    0x00D7, 0x00DA, 0x00DB, 0x00D9, 0x00EC, 0x00FF, 0x00AF, 0x00B4, // E8
    0x00AD, 0x00B1, 0xFFFD, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // F8
};

const QHash<char16_t, char>& tersTablo()
{
    static const QHash<char16_t, char> t = [] {
        QHash<char16_t, char> h;
        for (int i = 0; i < 128; ++i)
            if (kUst[i] != 0xFFFD) h.insert(kUst[i], char(0x80 + i));
        return h;
    }();
    return t;
}

// What a receipt may hold that PC857 lacks, said in plain letters.
QByteArray yerine(char16_t c)
{
    switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2032:
        return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
        return "\"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
        return "-";
    case 0x2026:
        return "...";
    case 0x20AC:
        return "EUR";
    case 0x20BA: // Turkish lira sign
        return "TL";
    case 0x2022:
        return "*";
    case 0x0009:
        return " ";
    default:
        return "?";
    }
}

} // namespace

namespace Pc857 {

QByteArray kodla(const QString& metin)
{
    // Letters typed as a base letter and a combining mark become one letter.
    const QString nfc = metin.normalized(QString::NormalizationForm_C);
    QByteArray out;
    out.reserve(nfc.size());
    for (const QChar ch : nfc) {
        const char16_t c = ch.unicode();
        if (c == u'\n') {
            out += '\n';
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            continue; // control characters: never passed to the printer
        } else if (const auto it = tersTablo().constFind(c); it != tersTablo().cend()) {
            out += it.value();
        } else if (ch.isLowSurrogate()) {
            continue; // the high half already stood for the whole character
        } else {
            out += yerine(c);
        }
    }
    return out;
}

QChar karakter(unsigned char bayt)
{
    if (bayt < 0x80) return QChar(char16_t(bayt));
    return QChar(kUst[bayt - 0x80]);
}

QString coz(const QByteArray& baytlar)
{
    QString s;
    s.reserve(baytlar.size());
    for (const char b : baytlar)
        s += karakter(static_cast<unsigned char>(b));
    return s;
}

QString yazilan(const QString& metin)
{
    return coz(kodla(metin));
}

} // namespace Pc857
