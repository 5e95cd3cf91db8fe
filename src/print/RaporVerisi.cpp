/*
 * Copies a DataSet into report rows: one map per record, keyed by every column name.
 */
#include "print/RaporVerisi.h"

#include "data/DataSet.h"

QList<RaporVerisi::Satir> RaporVerisi::satirlar(const DataSet& ds)
{
    QList<Satir> out;
    // A data set that is not active gives an empty list.
    if (!ds.isActive()) return out;
    const QStringList cols = ds.columnNames();
    out.reserve(ds.recordCount());
    for (int r = 0; r < ds.recordCount(); ++r) {
        Satir s;
        for (const QString& c : cols)
            s.insert(c, ds.fieldAt(r, c));
        out << s;
    }
    return out;
}
