#pragma once

#include "SheetData.h"

#include <QByteArray>

// The first sheet of an Office Open XML workbook (.xlsx): the package's
// relationships lead to the workbook, its first sheet, the shared strings and
// the cell styles (to tell dates from numbers).
class SheetBudget;

namespace XlsxReader {
// The sheet and its shared strings are read as they unpack, each part and
// every cell and text counted against the budget.
bool read(const QString& path, SheetData* sheet, QString* error, SheetBudget& budget);
// The same from the file's bytes.
bool readBytes(const QByteArray& file, SheetData* sheet, QString* error, SheetBudget& budget);
} // namespace XlsxReader
