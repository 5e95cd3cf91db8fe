#pragma once

#include "FbConnection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace db {

// The one writer of a row of a table that several tills share (a product, a
// customer, a cashier ...), used by every card, list, grid and import that
// saves one. Its rule: an update writes only the columns whose value differs
// from the row as the caller read it, and never a column the database keeps
// itself (stock on hand, account totals, the day's sale counter), so that
// what another till changed in the meantime in a column this one left alone
// stays as that till left it. A new row starts with the kept columns at 0,
// whatever the caller passed.
//
// Whether a value changed is decided by the column's kind in the database's
// layout: texts exactly (an empty text and NULL are the same: a box shows
// both empty), whole numbers exactly, amounts as Money (exact
// ten-thousandths), other fixed-point numbers (quantities) at the decimals
// the column keeps. A display-rounded figure left as shown is therefore no
// change and is never written back over the stored one.
class RowWriter
{
public:
    RowWriter(Connection& connection, const QString& table, const QString& keyColumn);

    const QString& table() const { return m_table; }
    const QString& keyColumn() const { return m_key; }

    // Columns of a table that the database keeps from other rows (triggers,
    // the sale-number procedure).
    static QStringList keptColumns(const QString& table);
    bool isKept(const QString& column) const;

    // Whether two values of a column are the same as the database keeps them.
    static bool sameValue(const ColumnLayout& column, const QVariant& a, const QVariant& b);
    bool sameValue(const QString& column, const QVariant& a, const QVariant& b) const;

    // The columns of `wanted` to write over the row `read`: those whose value
    // changed, never a kept one. A column absent from `read` counts as NULL.
    QStringList changedColumns(const QVariantMap& read, const QVariantMap& wanted) const;

    // Inserts a row with the values given (the key among them, or drawn from
    // `generator` in the statement itself); kept columns start at 0. Returns
    // the key and then the columns of `readBack`.
    QVector<QVariant> insert(Transaction& tx, const QVariantMap& values, const QString& generator = {},
                             const QStringList& readBack = {});

    struct Update
    {
        bool found = true;           // false when the row was gone (known only when a statement ran)
        bool wrote = false;          // some column was changed
        QVector<QVariant> readBack;  // the columns asked for, as the row now stands
    };
    // Updates the row `key` in the changed columns. Nothing runs when none
    // changed, unless `readBack` asks for columns: then the row is updated
    // (in its key alone if need be) and read back, held by this transaction
    // until it ends.
    Update update(Transaction& tx, const QVariant& key, const QVariantMap& read, const QVariantMap& wanted,
                  const QStringList& readBack = {});
    // The same in a write transaction of its own, committed.
    Update update(const QVariant& key, const QVariantMap& read, const QVariantMap& wanted);

private:
    ColumnLayout layout(const QString& column) const;

    Connection& m_conn;
    QString m_table, m_key;
    QStringList m_kept;
};

} // namespace db
