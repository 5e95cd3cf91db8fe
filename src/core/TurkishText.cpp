#include "core/TurkishText.h"

namespace TurkishText {

QChar upper(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u'i') return QChar(u'\u0130'); // İ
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
    default:
        return c;
    }
}

QString upper(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = upper(c);
    return result;
}

} // namespace TurkishText
