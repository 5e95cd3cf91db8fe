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

// The database keeps its texts in the Turkish Windows code page (WIN1254):
// ASCII, the Latin-1 letters without Ð Ý Þ ð ý þ (whose places hold Ğ İ Ş ğ ı
// ş) and the typographic signs of 0x80-0x9F (€, „, “, ”, –, —, …, ™, ...).
// A character outside it ("Ω", "я", an emoji) can be neither stored nor
// searched for.
bool win1254(char32_t c);
// The characters of `text` that the code page lacks, each once, in the order
// they first appear; empty when the whole text can be stored.
QString win1254Disi(const QString& text);
// The message for a text holding such characters ("Ω"): what is wrong and
// that nothing was written or searched.
QString win1254Mesaji(const QString& karakterler);

} // namespace TurkishText
