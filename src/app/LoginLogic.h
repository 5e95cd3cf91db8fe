#pragma once

#include <QString>

class DataSet;

namespace db {
class DbError;
}

// The check of a cashier's name and password against the cashier list.
namespace LoginLogic {

enum class Result { Empty, Wrong, Ok };

struct Outcome
{
    Result result = Result::Wrong;
    QString cashierName;
    QString cashierId;
};

// Name and password are taken with leading and trailing blanks removed; the
// password must match exactly (upper and lower case differ) that of ONE
// cashier: the row `row` of the list when it holds that name (the entry
// chosen in the drop-down list), else the first row with that name. Two
// cashiers of the same name do not share their passwords.
Outcome check(DataSet& cashiers, int row, const QString& name, const QString& password);

// What the login window says when the connection cannot be opened: the
// system's "Veritabanına Bağlanılamıyor.." and, where the cause is one a
// cashier or technician can act on, that cause in Turkish. A server without
// wire encryption (or with only the legacy sign-in) is named as such, with
// the fix on the server and what ESKI_GIRIS=1 in Client.Ini does (when it is
// already set, that it is). The engine's English text is never shown.
QString connectFailureText(const db::DbError& e, bool legacySignIn);

// Memory ran out (in the program or in the engine): said as such, never as
// a database fault.
QString outOfMemoryText();

} // namespace LoginLogic
