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
// password must match exactly (upper and lower case differ) that of ONE
// cashier: the row `row` of the list when it holds that name (the entry
// chosen in the drop-down list), else the first row with that name. Two
// cashiers of the same name do not share their passwords.
Outcome check(DataSet& cashiers, int row, const QString& name, const QString& password);

} // namespace LoginLogic
