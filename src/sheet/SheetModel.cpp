/*
 * Shows a SheetData as a flat table: setSheet swaps the whole sheet inside a model reset, and
 * every role is read straight from the stored cells.
 */
#include "SheetModel.h"

void SheetModel::setSheet(SheetData sheet)
{
    beginResetModel();
    m_sheet = std::move(sheet);
    endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const
{
    // A flat table, so a valid parent index gets no rows.
    return parent.isValid() ? 0 : m_sheet.rowCount();
}

int SheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_sheet.columnCount();
}

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const SheetCell& c = m_sheet.cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return c.text;
    case Qt::TextAlignmentRole:
        // Number cells are aligned right and all others left, both centred vertically.
        return QVariant::fromValue(Qt::AlignVCenter | (c.isNumber ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Columns take SheetData's name for the index; rows count from 1, so section 0 shows "1".
    return orientation == Qt::Horizontal ? SheetData::columnName(section) : QString::number(section + 1);
}
