#pragma once

#include "FbConnection.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

// A table-bound data set: rows of one select held in memory, with the insert,
// update, delete and re-read of its table. Each post and delete runs in a
// short write transaction of its own and is durable when the call returns.
// The key of a new row is drawn from the table's generator at append, so it
// is known before the row is written. Serves any grid as a table model.
//
// Several tills share the rows: a post writes only what this window changed,
// through the one writer of rows (db::RowWriter). An update sets only the
// columns whose value differs from the row as it was read, and never the
// columns the database keeps itself (stock on hand, account totals, the
// day's sale counter; RowWriter::keptColumns), so a card saved
// on one till keeps the stock or balance another till's sale changed in the
// meantime. An insert writes the columns that were given a value; the kept
// ones start at 0 and the others take the table's defaults. After a post the database-kept columns of the
// row are read again, so the row shows what the database holds.
class DataSet : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    DataSet(db::Connection& connection, const QString& name, const QString& table, const QString& keyField,
            const QString& generator, const QString& designSelect, QObject* parent = nullptr);

    const QString& name() const { return m_name; }
    const QString& table() const { return m_table; }
    const QString& keyField() const { return m_key; }
    State state() const { return m_state; }
    bool isActive() const { return m_state != State::Inactive; }

    // Replaces the select (named parameters ":NAME" allowed) and opens it.
    void reopen(const QString& select, const QVariantList& params = {});
    void open();
    void close();
    // Runs the select again; the current row stays on the same key if it is still there.
    void refresh();
    // Opens (or re-opens) the set on rows another statement has just read,
    // with the same columns as this set's select and what it would give for
    // the parameters set: nothing is read again (the purchase-price strip
    // takes the product row the scan's look-up read).
    void openWith(const db::ResultSet& rows);
    // The same for rows read elsewhere (on another thread) by this select
    // with these parameters, which the set then keeps as its own.
    void openWith(const QString& select, const QVariantList& params, const db::ResultSet& rows);

    // Values of named parameters; a detail set takes them from its master's
    // current row and re-reads itself whenever the master moves.
    void setParam(const QString& name, const QVariant& value);
    void setMaster(DataSet* master);

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int current() const { return m_current; }
    void setCurrent(int row);
    void first() { setCurrent(0); }
    void last() { setCurrent(recordCount() - 1); }
    bool next();
    bool prior();
    // Moves to the row whose column equals value; false when there is none.
    bool locate(const QString& column, const QVariant& value);

    QVariant field(const QString& column) const;
    QString fieldText(const QString& column) const { return field(column).toString(); }
    QVariant fieldAt(int row, const QString& column) const;
    void setField(const QString& column, const QVariant& value);
    bool hasField(const QString& column) const { return columnIndex(column) >= 0; }
    int columnIndex(const QString& column) const;
    QStringList columnNames() const;

    // Appends an empty row and draws its key; returns the key.
    qint64 append();
    void edit();
    // Writes the row (see the class comment); a row edited without any change
    // writes nothing.
    void post();
    void cancel();
    void remove();

    // Table model
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void setCaption(const QString& column, const QString& caption);

signals:
    void currentChanged(int row);
    void opened();
    void posted();
    void removed();

private:
    QString prepareSelect(const QString& select, QStringList& names) const;
    QVariantList paramValues() const;
    void load();
    void followMaster();
    void rereadKeptColumns();

    db::Connection& m_conn;
    QString m_name, m_table, m_key, m_generator, m_select, m_preparedSelect;
    QStringList m_paramNames;
    QVariantList m_positional;
    QHash<QString, QVariant> m_params;
    QPointer<DataSet> m_master;
    QVector<db::Column> m_columns;
    QVector<QVector<QVariant>> m_rows;
    QVector<QVariant> m_backup;         // the row as it was before edit
    QVector<bool> m_setColumns;         // columns given a value since append
    QHash<QString, QString> m_captions; // by upper-case column name
    int m_current = -1;
    State m_state = State::Inactive;
};
