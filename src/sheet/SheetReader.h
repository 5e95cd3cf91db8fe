#pragma once

#include "SheetData.h"

#include <QString>
#include <atomic>

// Reads the first sheet of a workbook: .xls through our own BIFF8 reader,
// .xlsx through our own reader over QuaZip. The kind is taken from the file's first bytes, not
// from its name. Numbers read as their plain value, dates as dd.MM.yyyy (with
// the time when the cell holds one), texts as they stand, from both kinds alike.
namespace SheetReader {

// False with a Turkish message in *error when the file is missing, is not a
// workbook, is protected by a password, is damaged, or holds more than
// SheetLimits allows (SheetBudget.h). Setting *stop from another thread ends
// the reading soon after with a message. Safe to run off the window's thread.
bool read(const QString& path, SheetData* sheet, QString* error, const std::atomic_bool* stop = nullptr);

// The form a number cell's text takes: the plain value in the program's
// number format, without grouping or exponent ("12,5", "8690000000011",
// "8690000000000123", "0,00001").
QString numberText(double value);

} // namespace SheetReader
