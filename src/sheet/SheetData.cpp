/*
 * Stores only a sheet's filled cells in one vector of entries. Each entry is keyed by its row in
 * the high 32 bits and its column in the low 32 bits, so key order is row-then-column order.
 * Readers append with add() in any order, then call finish() to sort the entries and drop
 * duplicates. cell() and set() binary-search the vector and need it sorted, so set() calls
 * finish() first. The row and column counts are always the largest index seen plus one.
 */
#include "SheetData.h"

#include <algorithm>

const SheetCell& SheetData::cell(int row, int column) const
{
    // A static empty cell lets a miss return a reference that stays valid.
    static const SheetCell empty;
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return empty;
    const quint64 k = key(row, column);
    // The binary search needs sorted entries; cell() does not call finish(), so cells added out of
    // order must be finished first.
    const auto it = std::lower_bound(m_cells.begin(), m_cells.end(), k,
                                     [](const Entry& e, quint64 v) { return e.key < v; });
    return it != m_cells.end() && it->key == k ? it->cell : empty;
}

void SheetData::add(int row, int column, SheetCell cell)
{
    if (row < 0 || column < 0) return;
    // A cell with no text that is not a number is not stored and does not widen the counts.
    if (cell.text.isEmpty() && !cell.isNumber) return;
    const quint64 k = key(row, column);
    // An equal key also clears the flag, so finish() removes the duplicate. Adding (0,5) then
    // (1,0) gives keys 5 and 2^32 and stays sorted.
    if (!m_cells.empty() && m_cells.back().key >= k) m_sorted = false;
    m_cells.push_back({k, std::move(cell)});
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
}

void SheetData::finish()
{
    if (m_sorted) return;
    // Stable, so that of two cells at one place the later one is kept.
    std::stable_sort(m_cells.begin(), m_cells.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::vector<Entry> kept;
    kept.reserve(m_cells.size());
    // Within each run of equal keys, each later entry overwrites the one kept, so the last one
    // added wins.
    for (Entry& e : m_cells) {
        if (!kept.empty() && kept.back().key == e.key)
            kept.back() = std::move(e);
        else
            kept.push_back(std::move(e));
    }
    m_cells.swap(kept);
    m_sorted = true;
}

void SheetData::set(int row, int column, SheetCell cell)
{
    if (row < 0 || column < 0) return;
    if (cell.text.isEmpty() && !cell.isNumber) return;
    finish();
    const quint64 k = key(row, column);
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), k,
                               [](const Entry& e, quint64 v) { return e.key < v; });
    // Replaces a cell at the same place, or inserts at the found position so the vector stays
    // sorted.
    if (it != m_cells.end() && it->key == k)
        it->cell = std::move(cell);
    else
        m_cells.insert(it, {k, std::move(cell)});
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
}

QList<QStringList> SheetData::texts() const
{
    QList<QStringList> out;
    // Builds a full grid of rowCount by columnCount empty texts, then fills it from the keys.
    for (int r = 0; r < m_rows; ++r)
        out.append(QStringList(m_columns, QString()));
    for (const Entry& e : m_cells)
        out[int(e.key >> 32)][int(e.key & 0xFFFFFFFFu)] = e.cell.text;
    return out;
}

QString SheetData::columnName(int column)
{
    QString name;
    // Counts in base 26 with no zero digit. Column 27 gives n=28: (27%26)=1 gives 'B', then n=1
    // gives 'A', so the result is "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}
