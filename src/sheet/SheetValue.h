#pragma once

#include <QString>
#include <QVariant>

// How a grid value is written into a workbook cell: numbers as numbers,
// dates in the program's day-first form, everything else as its text.
namespace SheetValue {

bool isNumber(const QVariant& value);
QString text(const QVariant& value);

} // namespace SheetValue
