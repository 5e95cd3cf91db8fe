#pragma once

#include <QRect>
#include <QString>

#include <optional>

// Window layouts kept between runs in IniFile/Formlar.ini, one section per
// window under the name the window gives ("SATIŞ EKRANI", "PAra ÜStü"),
// stored exactly as given.
//
// A section holds the keys of the Windows form-placement storage, so a file
// carried over from a Windows till still reads:
//   ShowCmd=1 (normal) or 3 (maximised)
//   NormPos=left,top,right,bottom   the window's place when not maximised
// plus Flags, PixelsPerInch and MinMaxPos, written for that storage's sake.
// The rectangle here is the window's inner geometry (without frame).
class FormLayoutStore
{
public:
    struct Placement
    {
        QRect normalGeometry; // the place and size when not maximised
        bool maximized = false;
        bool operator==(const Placement&) const = default;
    };

    explicit FormLayoutStore(const QString& path = defaultPath());

    // IniFile/Formlar.ini in the program's folder (name matched without
    // regard to case).
    static QString defaultPath();

    QString path() const { return m_path; }

    // Nothing when the section is missing or holds no usable place; the
    // window then stays at its built-in place and size.
    std::optional<Placement> read(const QString& section) const;
    // Writes the section, keeping the rest of the file. False when the file
    // cannot be written.
    bool write(const QString& section, const Placement& placement) const;

private:
    QString m_path;
};
