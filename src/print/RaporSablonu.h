#pragma once

#include <QString>

class QWidget;

// Where the report templates live: the folder Raporlar beside the program,
// one Mustache HTML file per report ("SatFis" is Raporlar/SatFis.html).
namespace RaporSablonu {

// The template file's extension, with its dot.
inline QString uzanti()
{
    return QStringLiteral(".html");
}

// The full path of template `ad` (a name without extension), its file name
// matched without regard to case. When there is no such file the notice
// "Rapor Dosyası Bulunamıyor.." is shown and an empty text returned.
QString yol(QWidget* parent, const QString& ad);

// The same path without any message; empty when the file is missing.
QString bul(const QString& ad);

// The path the template would have (whether or not it exists).
QString beklenenYol(const QString& ad);

// The message shown for a missing template.
inline QString bulunamadiMetni()
{
    return QStringLiteral("Rapor Dosyası Bulunamıyor..");
}

} // namespace RaporSablonu
