#pragma once

#include <QString>

// The program's version, fixed at build time (MELTANA_VERSION).
namespace AppVersion {

// "major.minor.release.build", e.g. "1.0.0.1"; empty when the build carries
// no version.
QString text();
// The version line of the login and main windows: "Sürüm : 1.0.0.1".
QString labelText();
// Any version text brought to four numbers joined by points ("3" -> "3.0.0.0",
// "3.0.0.0" stays); empty when it is empty or not made of up to four numbers.
QString normalized(const QString& raw);

} // namespace AppVersion
