#pragma once

#include <QStyledItemDelegate>

// The editor of every number cell of the program's editable grids (prices
// in the product list, the VAT rates): the program's number entry
// (SayiKutusu). A cell opened by a key starts with exactly that key; the
// stored value is shown with all its decimals; a figure that cannot be read
// is refused with its Turkish reason and nothing is written; a cell left
// without a change writes nothing.
//
// The model receives the value as a double.
class SayiHucresi : public QStyledItemDelegate
{
    Q_OBJECT
public:
    SayiHucresi(int ondalik, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int m_ondalik;
};
