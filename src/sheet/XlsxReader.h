#pragma once

#include "SheetData.h"

// The first sheet of an Office Open XML workbook (.xlsx): the package's
// relationships lead to the workbook, its first sheet, the shared strings and
// the cell styles (to tell dates from numbers).
namespace XlsxReader {
bool read(const QString& path, SheetData* sheet, QString* error);
}
