#pragma once

#include "SheetData.h"

#include <QString>

// Reads the first sheet of a workbook: .xls through FreeXL, .xlsx through our
// own reader over QuaZip. The kind is taken from the file's first bytes, not
// from its name. Numbers read as their plain value, dates as dd.MM.yyyy (with
// the time when the cell holds one), texts as they stand, from both kinds alike.
namespace SheetReader {

// False with a Turkish message in *error when the file is missing, is not a
// workbook, is protected by a password or is damaged.
bool read(const QString& path, SheetData* sheet, QString* error);

// The form a number cell's text takes: the plain value in the program's
// number format, without grouping ("12,5", "8690000000011").
QString numberText(double value);

} // namespace SheetReader
