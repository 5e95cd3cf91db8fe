#pragma once

#include <QString>

// The store's name (IniFile/Firma.ini, section FIRMA, key ADI), shown as the
// title of the main window's left column.
class FirmaSettings
{
public:
    static QString fileName() { return QStringLiteral("Firma.ini"); }
    static QString section() { return QStringLiteral("FIRMA"); }

    // Empty when the file, section or key is missing.
    static QString readAdi();
    // Keeps the rest of the file. False when it cannot be written.
    static bool writeAdi(const QString& adi);
    // The maker's web site opened from the menu (key WEB); a default when missing.
    static QString readWebSitesi();
};
