#pragma once

#include <QString>
#include <QStringList>
#include <vector>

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
//
// Only filled cells are kept, in row and column order, so a sheet whose rows
// each touch column XFD holds one cell per row, not 16,384.
class SheetData
{
public:
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    // Filled cells held.
    qsizetype filledCount() const { return static_cast<qsizetype>(m_cells.size()); }
    const SheetCell& cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }

    // Puts a cell in place (a later cell at the same place replaces it).
    void set(int row, int column, SheetCell cell);
    // For readers: adds a cell in any order; finish() puts the cells in
    // order before the sheet is read.
    void add(int row, int column, SheetCell cell);
    void finish();
    void clear()
    {
        m_cells.clear();
        m_rows = m_columns = 0;
        m_sorted = true;
    }

    // The texts of every row, trailing empty rows left off (for tests).
    QList<QStringList> texts() const;

    // Column letters as Excel names them: 0 -> "A", 25 -> "Z", 26 -> "AA".
    static QString columnName(int column);

private:
    struct Entry
    {
        quint64 key; // row in the high half, column in the low half
        SheetCell cell;
    };
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }

    std::vector<Entry> m_cells;
    int m_rows = 0;
    int m_columns = 0;
    bool m_sorted = true;
};
