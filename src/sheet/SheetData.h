#pragma once

#include <QString>
#include <QVector>

// One cell of a read sheet: its text as the program shows it, and for a
// number cell also the plain number (never its displayed form: a price shown
// as "12,50 TL" reads as 12.5).
struct SheetCell
{
    QString text;
    bool isNumber = false;
    double number = 0;
};

// The cells of one sheet; row and column numbers start at 0. A cell outside
// what the sheet holds reads as an empty cell.
class SheetData
{
public:
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return m_columns; }
    const SheetCell& cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }

    void set(int row, int column, SheetCell cell);
    void clear()
    {
        m_rows.clear();
        m_columns = 0;
    }

    // The texts of every row, trailing empty rows left off (for tests and the viewer).
    QList<QStringList> texts() const;

    // Column letters as Excel names them: 0 -> "A", 25 -> "Z", 26 -> "AA".
    static QString columnName(int column);

private:
    QVector<QVector<SheetCell>> m_rows;
    int m_columns = 0;
};
