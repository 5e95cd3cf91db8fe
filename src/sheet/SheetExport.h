#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;

// The one grid export of the program: a table written as a workbook file.
namespace SheetExport {

// Writes the header row and the rows into the first sheet of a workbook: an
// Excel 97-2003 file (.xls, written by our own BIFF8 writer), or an .xlsx
// file when the path ends with ".xlsx" (any letter case). Numbers go in as
// number cells, everything else as text. On failure returns false and puts
// a Turkish message into *error (when error is given); nothing half-written
// is left under the path.
bool writeTable(const QString& path, const QStringList& headers, const QList<QVariantList>& rows,
                QString* error);
// The same with a number format for the number cells of each column, in
// Excel's notation ("#,##0.00"; empty: General). The format only shows a
// number: the cell keeps the value it is given.
bool writeTable(const QString& path, const QStringList& headers, const QList<QVariantList>& rows,
                const QStringList& numberFormats, QString* error);

// Writes every row of a model: fetches all its rows first, takes the
// horizontal header texts and each cell's edit value (its display value when
// there is none).
bool writeModel(QAbstractItemModel* model, const QString& path, QString* error);

} // namespace SheetExport
