/*
 * Upper-cases text by Turkish rules one UTF-16 unit at a time, and finds the characters that the
 * Windows-1254 code page cannot hold so that a caller can refuse such text. win1254Disi collects
 * those characters with win1254, each once, and win1254Mesaji turns what it returns into the
 * Turkish message, quoting each character.
 */
#include "core/TurkishText.h"

#include <QStringList>

#include <algorithm>

namespace TurkishText {

QChar upper(QChar c)
{
    const char16_t u = c.unicode();
    // 'i' is tested before the a–z range so that it becomes dotted İ, not plain I.
    if (u == u'i') return QChar(u'\u0130'); // İ
    // Worked example: 'k' (0x6B) gives 0x6B - 0x61 + 0x41 = 0x4B, which is 'K'.
    if (u >= u'a' && u <= u'z') return QChar(char16_t(u - u'a' + u'A'));
    switch (u) {
    case u'\u0131': // ı
        return QChar(u'I');
    case u'\u00E7': // ç
        return QChar(u'\u00C7');
    case u'\u00F6': // ö
        return QChar(u'\u00D6');
    case u'\u00FC': // ü
        return QChar(u'\u00DC');
    case u'\u011F': // ğ
        return QChar(u'\u011E');
    case u'\u015F': // ş
        return QChar(u'\u015E');
    // Capitals, digits and letters outside this list, such as â or ß, come back unchanged.
    default:
        return c;
    }
}

QString upper(const QString& text)
{
    QString result = text;
    // Works per QChar, so each half of a surrogate pair falls to the default case and is kept as
    // it is.
    for (QChar& c : result)
        c = upper(c);
    return result;
}

} // namespace TurkishText

namespace TurkishText {

bool win1254(char32_t c)
{
    // All of ASCII fits the code page.
    if (c < 0x80) return true;
    if (c >= 0xA0 && c <= 0xFF) {
        // Ð Ý Þ ð ý þ gave their places to Ğ İ Ş ğ ı ş.
        switch (c) {
        case 0xD0:
        case 0xDD:
        case 0xDE:
        case 0xF0:
        case 0xFD:
        case 0xFE:
            return false;
        default:
            return true;
        }
    }
    // Above 0xFF only the six Turkish letters and the listed signs count; for example Ω (0x3A9)
    // gives false.
    switch (c) {
    case 0x011E: // Ğ
    case 0x011F: // ğ
    case 0x0130: // İ
    case 0x0131: // ı
    case 0x015E: // Ş
    case 0x015F: // ş
    // 0x80-0x9F of the code page
    case 0x20AC: // €
    case 0x201A: // ‚
    case 0x0192: // ƒ
    case 0x201E: // „
    case 0x2026: // …
    case 0x2020: // †
    case 0x2021: // ‡
    case 0x02C6: // ˆ
    case 0x2030: // ‰
    case 0x0160: // Š
    case 0x2039: // ‹
    case 0x0152: // Œ
    case 0x2018: // ‘
    case 0x2019: // ’
    case 0x201C: // “
    case 0x201D: // ”
    case 0x2022: // •
    case 0x2013: // –
    case 0x2014: // —
    case 0x02DC: // ˜
    case 0x2122: // ™
    case 0x0161: // š
    case 0x203A: // ›
    case 0x0153: // œ
    case 0x0178: // Ÿ
        return true;
    default:
        return false;
    }
}

QString win1254Disi(const QString& text)
{
    // Most texts are plain ASCII: no decoding for them.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) return {};
    QString disi;
    // Decoding to UCS-4 lets an emoji's surrogate pair be tested and reported as one character.
    for (const char32_t c : text.toUcs4()) {
        if (win1254(c)) continue;
        const QString s = QString::fromUcs4(&c, 1);
        // Keeps each character only once, in the order it first appears.
        if (!disi.contains(s)) disi += s;
    }
    return disi;
}

QString win1254Mesaji(const QString& karakterler)
{
    QStringList liste;
    for (const char32_t c : karakterler.toUcs4())
        liste << QStringLiteral("\"%1\"").arg(QString::fromUcs4(&c, 1));
    // An empty argument still gives a message, just without a list.
    const QString hangi = liste.isEmpty() ? QStringLiteral("bulunmayan bir karakter var")
                                          : QStringLiteral("bulunmayan karakter var: ") +
                                                liste.join(QStringLiteral(", "));
    return QStringLiteral("Yazılan metinde Türkçe kod sayfasında (WIN1254) %1\n"
                          "Veritabanı bu karakteri tutamaz; metni değiştiriniz. Hiçbir şey değişmedi..")
        .arg(hangi);
}

} // namespace TurkishText
