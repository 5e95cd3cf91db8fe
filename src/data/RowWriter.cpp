#include "RowWriter.h"

#include "core/Money.h"

namespace db {

namespace {

bool isEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// A number that may have a fraction (a whole number compares exactly as one).
bool isFraction(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
           v.metaType() == QMetaType::fromType<Money>();
}

// A value as a number: numbers, Money and numeric texts ("9.5"); nothing
// for any other text.
std::optional<double> number(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

} // namespace

RowWriter::RowWriter(Connection& connection, const QString& table, const QString& keyColumn)
    : m_conn(connection), m_table(table.toUpper()), m_key(keyColumn.toUpper()), m_kept(keptColumns(table))
{
}

QStringList RowWriter::keptColumns(const QString& table)
{
    // The triggers STOK_HAREKET_MEVCUT and CARI_HAREKET_BAKIYE and the
    // procedure SATIS_NO_AL of the creation script.
    const QString t = table.toUpper();
    if (t == QLatin1String("STOK")) return {QStringLiteral("MEVCUT")};
    if (t == QLatin1String("CARI"))
        return {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE")};
    if (t == QLatin1String("SATIS_ARTAN")) return {QStringLiteral("ARTAN_NO")};
    return {};
}

bool RowWriter::isKept(const QString& column) const
{
    return m_kept.contains(column, Qt::CaseInsensitive);
}

bool RowWriter::sameValue(const ColumnLayout& column, const QVariant& a, const QVariant& b)
{
    const bool emptyA = isEmpty(a), emptyB = isEmpty(b);
    if (emptyA || emptyB) return emptyA && emptyB;
    switch (column.kind) {
    case ColumnLayout::Kind::Text:
        return a.toString() == b.toString();
    case ColumnLayout::Kind::Other: // dates and the like
        return a.typeId() == b.typeId() ? a == b : a.toString() == b.toString();
    default:
        break;
    }
    const std::optional<double> na = number(a), nb = number(b);
    // A text that is no number never equals a number: it is written and the
    // database says what is wrong with it.
    if (!na || !nb) return a.toString() == b.toString();
    if (column.kind == ColumnLayout::Kind::Whole)
        return isFraction(a) || isFraction(b) ? *na == *nb : a.toLongLong() == b.toLongLong();
    // Amounts (NUMERIC(18,4)) are Money's exact ten-thousandths.
    if (column.scale == 4) return Money::fromVariant(a) == Money::fromVariant(b);
    return Rounding::toDecimals(*na, column.scale) == Rounding::toDecimals(*nb, column.scale);
}

ColumnLayout RowWriter::layout(const QString& column) const
{
    return m_conn.columnLayout(m_table, column).value_or(ColumnLayout{});
}

bool RowWriter::sameValue(const QString& column, const QVariant& a, const QVariant& b) const
{
    return sameValue(layout(column), a, b);
}

QStringList RowWriter::changedColumns(const QVariantMap& read, const QVariantMap& wanted) const
{
    QStringList out;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (isKept(it.key())) continue;
        if (!sameValue(it.key(), read.value(it.key()), it.value())) out << it.key();
    }
    return out;
}

QVector<QVariant> RowWriter::insert(Transaction& tx, const QVariantMap& values, const QString& generator,
                                    const QStringList& readBack)
{
    QStringList cols, marks;
    QVariantList params;
    if (!generator.isEmpty()) {
        // Generator names come from the program's own table list, never from input.
        cols << m_key;
        marks << QStringLiteral("NEXT VALUE FOR %1").arg(generator);
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (isKept(it.key()) || (!generator.isEmpty() && it.key().compare(m_key, Qt::CaseInsensitive) == 0))
            continue;
        cols << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    for (const QString& k : m_kept) {
        if (!m_conn.columnLayout(m_table, k)) continue;
        cols << k;
        marks << QStringLiteral("0");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                            .arg(m_table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')),
                                 (QStringList{m_key} + readBack).join(QLatin1Char(',')));
    return m_conn.prepare(sql)->execute(tx, params);
}

RowWriter::Update RowWriter::update(Transaction& tx, const QVariant& key, const QVariantMap& read,
                                    const QVariantMap& wanted, const QStringList& readBack)
{
    Update u;
    const QStringList changed = changedColumns(read, wanted);
    if (changed.isEmpty() && readBack.isEmpty()) return u;
    QStringList sets;
    QVariantList params;
    for (const QString& c : changed) {
        sets << c + QStringLiteral("=?");
        params << wanted.value(c);
    }
    // Nothing changed but the row is to be read back: setting the key to
    // itself holds the row as an update does.
    if (sets.isEmpty()) sets << m_key + QLatin1Char('=') + m_key;
    params << key;
    const QVector<QVariant> r = m_conn
                                    .prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3=? RETURNING %4")
                                                 .arg(m_table, sets.join(QLatin1Char(',')), m_key,
                                                      (QStringList{m_key} + readBack).join(QLatin1Char(','))))
                                    ->execute(tx, params);
    u.found = !r.isEmpty() && !r[0].isNull();
    u.wrote = u.found && !changed.isEmpty();
    if (u.found) u.readBack = r.mid(1);
    return u;
}

RowWriter::Update RowWriter::update(const QVariant& key, const QVariantMap& read, const QVariantMap& wanted)
{
    if (changedColumns(read, wanted).isEmpty()) return {};
    Update u;
    m_conn.write([&](Transaction& tx) { u = update(tx, key, read, wanted); });
    return u;
}

} // namespace db
