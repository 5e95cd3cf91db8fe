/*
 * A table model that holds the rows of one SELECT in memory and edits one table through them, with
 * a current row and a Browse, Edit, Insert or Inactive state. open and refresh run the query with
 * named parameters taken from a master data set's current row or from setParam values; openWith
 * fills in rows fetched elsewhere. setField moves Browse into Edit, and append starts an Insert
 * with a generator key. post writes the changed table columns through RowWriter and rereads the
 * columns RowWriter keeps, while cancel undoes the change. Moving off a row posts pending changes,
 * and a detail set reloads whenever its master's current row changes.
 */
#include "DataSet.h"

#include "RowWriter.h"

// Nothing is queried until open or openWith.
DataSet::DataSet(db::Connection& connection, const QString& name, const QString& table,
                 const QString& keyField, const QString& generator, const QString& designSelect,
                 QObject* parent)
    : QAbstractTableModel(parent), m_conn(connection), m_name(name), m_table(table), m_key(keyField),
      m_generator(generator), m_select(designSelect)
{
}

// Turns ":NAME" placeholders outside quoted text into positional markers.
QString DataSet::prepareSelect(const QString& select, QStringList& names) const
{
    QString out;
    out.reserve(select.size());
    bool inQuote = false;
    for (int i = 0; i < select.size(); ++i) {
        const QChar c = select[i];
        // A single quote toggles the quoted state, so a doubled quote inside text toggles twice
        // and stays quoted, and a colon inside text is left alone.
        if (c == QLatin1Char('\'')) inQuote = !inQuote;
        // A colon must be followed by a letter or underscore, so 12:30 is left as it is. Names are
        // uppercased, and each occurrence adds an entry: A=:ID OR B=:ID gives two '?' and ID
        // twice.
        if (!inQuote && c == QLatin1Char(':') && i + 1 < select.size() &&
            (select[i + 1].isLetter() || select[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < select.size() && (select[j].isLetterOrNumber() || select[j] == QLatin1Char('_')))
                ++j;
            names << select.mid(i + 1, j - i - 1).toUpper();
            out += QLatin1Char('?');
            // i moves to the name's last character, and the loop's ++i continues after it.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QVariantList DataSet::paramValues() const
{
    QVariantList values;
    // A select without named parameters uses the positional list given to reopen or openWith.
    if (m_paramNames.isEmpty()) return m_positional;
    for (const QString& n : m_paramNames) {
        // A field of an active master with the same name wins over a setParam value. A name found
        // in neither gives an invalid QVariant.
        if (m_master && m_master->isActive() && m_master->hasField(n))
            values << m_master->field(n);
        else
            values << m_params.value(n);
    }
    return values;
}

void DataSet::reopen(const QString& select, const QVariantList& params)
{
    close();
    m_select = select;
    m_positional = params;
    open();
}

void DataSet::open()
{
    m_paramNames.clear();
    // Parameters are parsed again on every open because m_select may have changed.
    m_preparedSelect = prepareSelect(m_select, m_paramNames);
    load();
    m_state = State::Browse;
    emit opened();
}

void DataSet::load()
{
    // The query runs before beginResetModel, so a query that throws leaves the rows as they were.
    // The currentChanged emitted below makes detail sets reload in turn.
    db::ResultSet rs = m_conn.query(m_preparedSelect, paramValues());
    beginResetModel();
    m_columns = rs.columns;
    m_rows = std::move(rs.rows);
    m_current = m_rows.isEmpty() ? -1 : 0;
    endResetModel();
    emit currentChanged(m_current);
}

void DataSet::openWith(const db::ResultSet& rows)
{
    if (m_state == State::Edit || m_state == State::Insert) cancel();
    const bool wasOpen = isActive();
    m_paramNames.clear();
    // The select is parsed again so that later refreshes bind parameters matching m_select.
    m_preparedSelect = prepareSelect(m_select, m_paramNames);
    beginResetModel();
    m_columns = rows.columns;
    m_rows = rows.rows;
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_state = State::Browse;
    endResetModel();
    // opened fires only when an inactive set opens; currentChanged fires every time.
    if (!wasOpen) emit opened();
    emit currentChanged(m_current);
}

void DataSet::openWith(const QString& select, const QVariantList& params, const db::ResultSet& rows)
{
    if (m_state == State::Edit || m_state == State::Insert) cancel();
    m_select = select;
    m_positional = params;
    openWith(rows);
}

void DataSet::close()
{
    if (m_state == State::Inactive) return;
    beginResetModel();
    m_rows.clear();
    m_current = -1;
    m_state = State::Inactive;
    endResetModel();
}

void DataSet::refresh()
{
    if (!isActive()) return;
    if (m_state == State::Edit || m_state == State::Insert) cancel();
    // The current key is saved before the reload. Afterwards that key is located again, or else
    // the old position is clamped: row 9 with 5 rows left becomes row 4.
    const QVariant key = field(m_key);
    const int old = m_current;
    load();
    if (!key.isNull() && !locate(m_key, key) && !m_rows.isEmpty())
        setCurrent(std::min(old, recordCount() - 1));
}

void DataSet::setParam(const QString& name, const QVariant& value)
{
    // Names are stored uppercased to match the names prepareSelect collects.
    m_params.insert(name.toUpper(), value);
}

void DataSet::setMaster(DataSet* master)
{
    // Every connection from the old master to this set is dropped, so only one master drives
    // reloads.
    if (m_master) disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (master) connect(master, &DataSet::currentChanged, this, &DataSet::followMaster);
}

void DataSet::followMaster()
{
    if (isActive()) load();
}

void DataSet::setCurrent(int row)
{
    if (m_rows.isEmpty())
        row = -1;
    else
        row = std::clamp(row, 0, recordCount() - 1);
    if (row == m_current) return;
    // Leaving a row posts its pending edit or insert. If post throws, the current row stays
    // unchanged.
    if (m_state == State::Edit || m_state == State::Insert) post();
    m_current = row;
    emit currentChanged(m_current);
}

bool DataSet::next()
{
    // Returns false at the last row, and also when the set is empty, since -1+1 >= 0.
    if (m_current + 1 >= recordCount()) return false;
    setCurrent(m_current + 1);
    return true;
}

bool DataSet::prior()
{
    if (m_current <= 0) return false;
    setCurrent(m_current - 1);
    return true;
}

bool DataSet::locate(const QString& column, const QVariant& value)
{
    const int c = columnIndex(column);
    if (c < 0) return false;
    for (int r = 0; r < recordCount(); ++r) {
        // A row matches on equal variants or equal text, so an int 5 finds a row holding "5". A
        // null value matches only by QVariant equality.
        if (m_rows[r][c] == value || (m_rows[r][c].toString() == value.toString() && !value.isNull())) {
            setCurrent(r);
            return true;
        }
    }
    return false;
}

int DataSet::columnIndex(const QString& column) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList DataSet::columnNames() const
{
    QStringList n;
    for (const auto& c : m_columns)
        n << c.name;
    return n;
}

QVariant DataSet::field(const QString& column) const
{
    return fieldAt(m_current, column);
}

QVariant DataSet::fieldAt(int row, const QString& column) const
{
    const int c = columnIndex(column);
    // An unknown column or no current row gives an invalid QVariant rather than throwing.
    if (c < 0 || row < 0 || row >= recordCount()) return {};
    return m_rows[row][c];
}

void DataSet::setField(const QString& column, const QVariant& value)
{
    const int c = columnIndex(column);
    if (c < 0) throw db::DbError(QStringLiteral("%1: '%2' alanı yok").arg(m_name, column));
    if (m_current < 0) throw db::DbError(QStringLiteral("%1: kayıt yok").arg(m_name));
    // The first change in Browse saves the row, both for cancel and as the update's old values.
    if (m_state == State::Browse) edit();
    m_rows[m_current][c] = value;
    // In Insert, the column is marked as set, so post sends it even when its value is null.
    if (m_state == State::Insert && c < m_setColumns.size()) m_setColumns[c] = true;
    emit dataChanged(index(m_current, c), index(m_current, c));
}

qint64 DataSet::append()
{
    // An inactive set is opened, and a pending change is posted before the new row is added.
    if (m_state == State::Inactive) open();
    if (m_state == State::Edit || m_state == State::Insert) post();
    if (m_generator.isEmpty()) throw db::DbError(QStringLiteral("%1: yeni kayıt eklenemez").arg(m_name));
    // The generator value is spent even if the row is cancelled later.
    const qint64 key = m_conn.nextValue(m_generator);
    const int row = recordCount();
    beginInsertRows({}, row, row);
    m_rows.push_back(QVector<QVariant>(m_columns.size()));
    endInsertRows();
    m_current = row;
    m_state = State::Insert;
    m_setColumns = QVector<bool>(m_columns.size(), false);
    // The generator value goes into the key column when the select contains it, and it is returned
    // either way.
    const int k = columnIndex(m_key);
    if (k >= 0) {
        m_rows[row][k] = key;
        m_setColumns[k] = true;
    }
    emit currentChanged(m_current);
    return key;
}

void DataSet::edit()
{
    if (m_state == State::Edit || m_state == State::Insert) return;
    if (m_current < 0) throw db::DbError(QStringLiteral("%1: düzeltilecek kayıt yok").arg(m_name));
    // m_backup holds the row as read. post takes the update's old values and key from it, and
    // cancel restores it.
    m_backup = m_rows[m_current];
    m_state = State::Edit;
}

void DataSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert) return;
    const QVector<QVariant>& row = m_rows[m_current];
    QVariantMap read, wanted;
    for (int i = 0; i < m_columns.size(); ++i) {
        const db::Column& c = m_columns[i];
        // Only columns selected from m_table with a known source field are written; joined or
        // computed columns are skipped.
        if (c.relation.compare(m_table, Qt::CaseInsensitive) != 0 || c.field.isEmpty()) continue;
        const QString field = c.field.toUpper();
        if (wanted.contains(field) || read.contains(field)) continue; // the same column selected twice
        if (m_state == State::Insert) {
            // An insert sends columns set through setField or holding a non-null value, so
            // untouched columns take the table's defaults.
            if ((i < m_setColumns.size() && m_setColumns[i]) || !(row[i].isNull() || !row[i].isValid()))
                wanted.insert(field, row[i]);
        } else {
            // An update sends every table column with both its old and new value, and the key
            // comes from the saved row, so a changed key is still found by its old value.
            read.insert(field, m_backup.value(i));
            wanted.insert(field, row[i]);
        }
    }
    db::RowWriter writer(m_conn, m_table, m_key);
    if (m_state == State::Insert)
        m_conn.write([&](db::Transaction& tx) { writer.insert(tx, wanted); });
    else
        writer.update(m_backup.value(columnIndex(m_key)), read, wanted);
    // The state is reset only after the write succeeds. A throw leaves the set in Edit or Insert
    // with its values kept.
    m_state = State::Browse;
    m_backup.clear();
    m_setColumns.clear();
    rereadKeptColumns();
    emit posted();
}

// Shows on the current row the stock or totals the database holds now (a
// column left out of an insert took its default; another till may have moved
// it since the row was read).
void DataSet::rereadKeptColumns()
{
    QStringList cols;
    QVector<int> at;
    // RowWriter's kept columns are matched to the selected columns of m_table, and the first
    // selected match for each wins.
    for (const QString& k : db::RowWriter::keptColumns(m_table)) {
        for (int i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i].relation.compare(m_table, Qt::CaseInsensitive) == 0 &&
                m_columns[i].field.compare(k, Qt::CaseInsensitive) == 0) {
                cols << k;
                at << i;
                break;
            }
        }
    }
    const int k = columnIndex(m_key);
    if (cols.isEmpty() || k < 0 || m_current < 0) return;
    const db::ResultSet rs = m_conn.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(cols.join(QLatin1Char(',')), m_table, m_key),
        {m_rows[m_current][k]});
    // A row that is no longer found leaves the shown values alone.
    if (rs.rows.isEmpty()) return;
    for (int j = 0; j < at.size(); ++j) {
        m_rows[m_current][at[j]] = rs.rows[0].value(j);
        emit dataChanged(index(m_current, at[j]), index(m_current, at[j]));
    }
}

void DataSet::cancel()
{
    if (m_state == State::Insert) {
        // A grid may move the current row while rows are being removed:
        // take the row first.
        const int row = m_current;
        m_state = State::Browse;
        m_setColumns.clear();
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
        // Cancelling the last row moves to the new last row, and cancelling the only row gives -1.
        m_current = std::min(row, recordCount() - 1);
        emit currentChanged(m_current);
    } else if (m_state == State::Edit) {
        m_rows[m_current] = m_backup;
        m_state = State::Browse;
        emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
    }
}

void DataSet::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_current < 0) return;
    // A pending edit is discarded before the DELETE, which then uses the key as last read.
    if (m_state == State::Edit) cancel();
    // The DELETE runs before the row leaves the model, so a failing delete throws and the row
    // stays shown.
    m_conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(m_table, m_key), {field(m_key)});
    const int row = m_current;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    m_current = std::min(row, recordCount() - 1);
    emit removed();
    emit currentChanged(m_current);
}

int DataSet::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table: a valid parent has no children.
    return parent.isValid() ? 0 : recordCount();
}

int DataSet::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant DataSet::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= recordCount() || index.column() >= m_columns.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return m_rows[index.row()][index.column()];
    return {};
}

QVariant DataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= m_columns.size()) return {};
    // A caption set through setCaption replaces the column name, matched uppercased.
    return m_captions.value(m_columns[section].name.toUpper(), m_columns[section].name);
}

void DataSet::setCaption(const QString& column, const QString& caption)
{
    m_captions.insert(column.toUpper(), caption);
    // A caption may be set before its column exists; it is shown once a select brings that column.
    const int c = columnIndex(column);
    if (c >= 0) emit headerDataChanged(Qt::Horizontal, c, c);
}
