#pragma once

#include <QChar>
#include <QString>

// Upper case as Turkish cashiers type it: i -> İ and ı -> I, the Turkish
// letters to their capitals, a-z to A-Z, and nothing else. Deliberately not
// the general Unicode mapping, which would turn "istanbul" into "ISTANBUL"
// and change letters (â, ß, ...) that the searches expect untouched.
namespace TurkishText {

QChar upper(QChar c);
QString upper(const QString& text);

} // namespace TurkishText
