#pragma once

#include "SheetData.h"

#include <QAbstractTableModel>

// A read sheet as a grid: column letters and row numbers in the headers, as
// a spreadsheet program shows them; number cells aligned to the right.
class SheetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SheetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setSheet(SheetData sheet);
    const SheetData& sheet() const { return m_sheet; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    SheetData m_sheet;
};
