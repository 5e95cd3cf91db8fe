/*
 * Reads and writes one window's placement in one INI section through IniFile, converting between
 * Qt's left/top/width/height rectangle and the right/bottom pair stored in NormPos. Each call
 * opens the file afresh, so write keeps the other sections as they are on disk at that moment.
 */
#include "FormLayoutStore.h"

#include "IniFile.h"

#include <QStringList>

namespace {

const QString kFlags = QStringLiteral("Flags");
const QString kShowCmd = QStringLiteral("ShowCmd");
const QString kPixels = QStringLiteral("PixelsPerInch");
const QString kMinMaxPos = QStringLiteral("MinMaxPos");
const QString kNormPos = QStringLiteral("NormPos");

// The ShowCmd values for a normal and a maximised window; any other stored value reads as not
// maximised.
constexpr int ShowNormal = 1;
constexpr int ShowMaximized = 3;

} // namespace

FormLayoutStore::FormLayoutStore(const QString& path) : m_path(path) {}

QString FormLayoutStore::defaultPath()
{
    return IniFile::pathInIniDir(QStringLiteral("Formlar.ini"));
}

std::optional<FormLayoutStore::Placement> FormLayoutStore::read(const QString& section) const
{
    const IniFile ini(m_path);
    const QStringList parts = ini.readString(section, kNormPos).split(QLatin1Char(','));
    // A missing key reads as empty text, which splits into one part and so fails here.
    if (parts.size() != 4) return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    // Right and bottom lie just outside the window, as in a Windows RECT.
    const int width = v[2] - v[0];
    const int height = v[3] - v[1];
    if (width <= 0 || height <= 0) return std::nullopt;
    Placement p;
    p.normalGeometry = QRect(v[0], v[1], width, height);
    p.maximized = ini.readInteger(section, kShowCmd, ShowNormal) == ShowMaximized;
    return p;
}

bool FormLayoutStore::write(const QString& section, const Placement& placement) const
{
    IniFile ini(m_path);
    const QRect& r = placement.normalGeometry;
    ini.writeInteger(section, kFlags, 0);
    ini.writeInteger(section, kShowCmd, placement.maximized ? ShowMaximized : ShowNormal);
    // Always 96; read never looks at this key.
    ini.writeInteger(section, kPixels, 96);
    ini.writeString(section, kMinMaxPos, QStringLiteral("-1,-1,-1,-1"));
    ini.writeString(section, kNormPos,
                    QStringLiteral("%1,%2,%3,%4")
                        .arg(r.left())
                        .arg(r.top())
                        .arg(r.left() + r.width())
                        .arg(r.top() + r.height()));
    return ini.save();
}
