#pragma once

#include "FbConnection.h"

// A one-shot statement: set its text, execute it with parameter values, read
// the first row's columns by name. Prepared statements are cached by the
// connection, so running the same text again costs no new prepare.
class Query
{
public:
    explicit Query(db::Connection& connection) : m_conn(connection) {}

    void close();
    void setSql(const QString& sql) { close(); m_sql = sql; }
    const QString& sql() const { return m_sql; }
    // Selects read in a read-only transaction; other statements are committed.
    void exec(const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {})
    {
        setSql(sql);
        exec(params);
    }

    // A look-up of at most one row (FIRST 1, a unique key) in one round
    // trip (Connection::lookup); the statement is kept prepared.
    void lookup(const QString& sql, const QVariantList& params = {})
    {
        m_sql = sql;
        m_result = m_conn.lookup(sql, params);
    }

    int recordCount() const { return static_cast<int>(m_result.rows.size()); }
    bool found() const { return recordCount() >= 1; }
    const db::ResultSet& result() const { return m_result; }
    QVariant value(const QString& column) const { return m_result.first(column); }
    QString asString(const QString& column) const { return value(column).toString(); }
    qlonglong asInteger(const QString& column) const { return value(column).toLongLong(); }
    // A sum over no rows reads as 0.
    double asFloat(const QString& column) const { return value(column).toDouble(); }

private:
    db::Connection& m_conn;
    QString m_sql;
    db::ResultSet m_result;
};
