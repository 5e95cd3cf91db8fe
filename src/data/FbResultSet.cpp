/*
 * Finds result columns by alias, ignoring case, and reads one cell; an unknown column or
 * out-of-range row gives an invalid QVariant.
 */
#include "FbConnection.h"

namespace db {

int ResultSet::indexOf(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant ResultSet::value(int row, const QString& column) const
{
    const int c = indexOf(column);
    if (row < 0 || row >= rows.size() || c < 0) return {};
    return rows[row][c];
}

} // namespace db
