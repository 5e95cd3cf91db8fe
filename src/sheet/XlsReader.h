#pragma once

#include "SheetData.h"

#include <QByteArray>
#include <QString>

class SheetBudget;

// The first sheet of an Excel 97-2003 workbook (BIFF8 in a compound file),
// read by our own code beside our own writer: shared strings (with their
// CONTINUE parts), text, number, RK, boolean and error cells, and formula
// cells with the result the workbook keeps for them. Every sector chain and
// record is checked against the file's size, loops in chains are caught, and
// what is kept is counted against the budget.
namespace XlsReader {

// False with a Turkish message in *error (damaged, encrypted, too old a
// format, or beyond the budget's bounds).
bool read(const QString& path, SheetData* sheet, QString* error, SheetBudget& budget);
// The same from the file's bytes.
bool readBytes(const QByteArray& file, SheetData* sheet, QString* error, SheetBudget& budget);

} // namespace XlsReader
