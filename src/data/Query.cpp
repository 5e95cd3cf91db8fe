/*
 * Runs the statement once, preparing it to decide: a select fills the result through query,
 * anything else keeps execute's one returned row.
 */
#include "Query.h"

void Query::close() { m_result = {}; }

void Query::exec(const QVariantList& params)
{
    m_result = {};
    auto stmt = m_conn.prepare(m_sql);
    if (stmt->returnsRows()) {
        m_result = m_conn.query(m_sql, params);
    } else {
        const QVector<QVariant> row = m_conn.execute(m_sql, params);
        m_result.columns = stmt->columns();
        if (!row.isEmpty()) m_result.rows.push_back(row);
    }
}
