#pragma once

#include <QString>

// Dates in workbooks are day numbers with a fraction for the time of day.
// These give both readers one text for them.
namespace SheetDates {

enum class Kind { None, Date, DateTime, Time };

// What a number format shows: a date, a date with time, a time, or a number.
Kind formatKind(const QString& formatCode);
// The kind of Excel's built-in number formats 0 to 49.
Kind builtinKind(int numFmtId);
// The text of a day number in the 1900 (or 1904) date system.
QString text(double serial, Kind kind, bool date1904);

} // namespace SheetDates
