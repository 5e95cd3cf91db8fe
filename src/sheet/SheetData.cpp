#include "SheetData.h"

const SheetCell& SheetData::cell(int row, int column) const
{
    static const SheetCell empty;
    if (row < 0 || row >= m_rows.size() || column < 0) return empty;
    const QVector<SheetCell>& r = m_rows[row];
    return column < r.size() ? r[column] : empty;
}

void SheetData::set(int row, int column, SheetCell cell)
{
    if (row < 0 || column < 0) return;
    if (cell.text.isEmpty() && !cell.isNumber) return;
    if (row >= m_rows.size()) m_rows.resize(row + 1);
    QVector<SheetCell>& r = m_rows[row];
    if (column >= r.size()) r.resize(column + 1);
    r[column] = std::move(cell);
    m_columns = std::max(m_columns, column + 1);
}

QList<QStringList> SheetData::texts() const
{
    QList<QStringList> out;
    for (const QVector<SheetCell>& r : m_rows) {
        QStringList line;
        for (int c = 0; c < m_columns; ++c)
            line.append(c < r.size() ? r[c].text : QString());
        out.append(line);
    }
    return out;
}

QString SheetData::columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}
