#pragma once

#include <QString>

class DataSet;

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
// password must match exactly (upper and lower case differ). The cashier is
// chosen by exact name in the list's rows.
Outcome check(DataSet& cashiers, const QString& name, const QString& password);

} // namespace LoginLogic
