#pragma once

#include "SheetData.h"

// The first sheet of an Excel 97-2003 workbook, through FreeXL.
namespace XlsReader {
bool read(const QString& path, SheetData* sheet, QString* error);
}
