#pragma once

#include <QString>

class QLineEdit;

namespace db {
class Connection;
}

// What a text entry may take, from the database column it is written to or
// searched in: no more characters than the column holds (its width read from
// the database's own layout) and no character outside the Turkish code page
// the database keeps its texts in. A typed or pasted text with such a
// character is refused whole: the box keeps what it had and a Turkish
// message names the character. Used by every card field and search box, so
// that no such text reaches the database and its English refusal.
namespace MetinKutusu {

// Both limits, the width from TABLE.COLUMN.
void sinirla(QLineEdit* kutu, db::Connection& conn, const QString& tablo, const QString& kolon);
// The code page alone (a box whose text is not one column's).
void kodSayfasi(QLineEdit* kutu);

} // namespace MetinKutusu
