#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Dates as the Turkish regional settings write them: dd.MM.yyyy, optionally
// followed by a time (H:mm or H:mm:ss). Day and month may be typed with one
// digit; the year always has four.
namespace TurkishDate {

// The date (and time, 00:00:00 when none was typed) the text stands for, or
// an invalid QDateTime when it is not a date. Never throws.
QDateTime parse(const QString& text);
// True when parse() gives a valid value.
bool isValid(const QString& text);
// "dd.MM.yyyy"
QString toText(const QDate& date);

} // namespace TurkishDate
