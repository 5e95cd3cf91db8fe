/*
 * Prepares one SQL text on the connection's attachment and runs it with values given as QVariants.
 * The constructor reads the input and output descriptions once. bind() builds an input message
 * shaped by the types of the values given, or reuses one from a small cache kept per statement,
 * and then fills its buffer. decodeRow() turns a fetched output buffer into QVariants using the
 * layout saved at preparation. run() joins the two under every public method: query and execute
 * collect rows, singleRow runs a select as one execution, and forEachRow decodes each row as the
 * cursor fetches it.
 */
#include "FbStatus.h"

#include "core/Money.h"
#include "core/TurkishText.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <ibase.h>

using namespace Firebird;

namespace db {

using fb::guarded;
using fb::Status;

namespace {

// The character set given to every text parameter the builder describes, matching the UTF-8 bytes
// bind() writes.
constexpr unsigned kUtf8CharSet = 4;

} // namespace

// One run's input: the message chosen for the values' shape and a zeroed buffer of its length.
// bind() fills it and run() passes both to the server call.
struct Statement::InputBuffer
{
    // Points into m_inMessages. Only a later bind() can evict it, so it stays valid for this run.
    const InMessage* msg = nullptr; // owned by the statement
    std::vector<unsigned char> data;
};

Statement::Statement(Connection& connection, const QString& sql) : m_connection(connection), m_sql(sql)
{
    if (!connection.m_att) throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil"));
    guarded([&] {
        Status st;
        // Prepare needs a transaction, so a short read transaction is opened and committed at
        // once; the statement is later run under whatever transaction each call passes.
        Transaction tx(connection, Transaction::Kind::Read);
        const QByteArray text = sql.toUtf8();
        m_stmt = connection.m_att->prepare(&st.w, tx.handle(), 0, text.constData(), SQL_DIALECT_V6,
                                           IStatement::PREPARE_PREFETCH_METADATA);
        tx.commit();
        const unsigned type = m_stmt->getType(&st.w);
        // Plain selects and SELECT ... FOR UPDATE both return rows, so query() opens a cursor for
        // them; any other statement is executed once.
        m_isSelect = (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd);
        m_inMeta = m_stmt->getInputMetadata(&st.w);
        m_inCount = m_inMeta->getCount(&st.w);
        for (unsigned i = 0; i < m_inCount; ++i)
            m_inDescribed.push_back({m_inMeta->getType(&st.w, i) & ~1u, m_inMeta->getLength(&st.w, i)});
        IMessageMetadata* out = m_stmt->getOutputMetadata(&st.w);
        // Text columns are described in bytes of the connection character set
        // (UTF8: four per character); read the description as it is.
        m_outMeta = out;
        m_outLength = m_outMeta->getMessageLength(&st.w);
        const unsigned n = m_outMeta->getCount(&st.w);
        for (unsigned i = 0; i < n; ++i) {
            Column c;
            // ResultSet::indexOf matches on the alias, so callers look columns up by the names the
            // select gives them.
            c.name = QString::fromUtf8(m_outMeta->getAlias(&st.w, i));
            c.relation = QString::fromUtf8(m_outMeta->getRelation(&st.w, i));
            c.field = QString::fromUtf8(m_outMeta->getField(&st.w, i));
            m_columns.push_back(c);
            // The layout of a fetched row, read once: decoding a row then
            // makes no calls into the client library.
            m_outLayout.push_back({m_outMeta->getType(&st.w, i) & ~1u, m_outMeta->getScale(&st.w, i),
                                   m_outMeta->getLength(&st.w, i), m_outMeta->getOffset(&st.w, i),
                                   m_outMeta->getNullOffset(&st.w, i)});
        }
    });
}

Statement::~Statement()
{
    // A status object of the destructor's own; CheckStatusWrapper reports errors in its state
    // instead of throwing, so nothing leaves the destructor.
    IStatus* raw = Connection::master()->getStatus();
    CheckStatusWrapper w(raw);
    for (InMessage& m : m_inMessages)
        m.meta->release();
    if (m_inMeta) m_inMeta->release();
    if (m_outMeta) m_outMeta->release();
    if (m_stmt) {
        m_stmt->free(&w);
        // release runs only when free reported an error, because a successful free already drops
        // the interface.
        if (w.getState() & IStatus::STATE_ERRORS) m_stmt->release();
    }
    raw->dispose();
}

namespace {

// The scale of a money column: NUMERIC(18,4) keeps ten-thousandths.
constexpr int kMoneyScale = -4;

bool isMoney(const QVariant& v)
{
    // Only a QVariant holding Money matches; a double with the same amount is sent as a double.
    return v.metaType() == QMetaType::fromType<Money>();
}

// The wire type a value is sent as; the server converts to the column's own.
// Money goes as its exact count at the money scale.
unsigned typeOf(const QVariant& v)
{
    // Zero marks a NULL or invalid value; bind() then keeps the parameter's described type and
    // only sets its null flag.
    if (v.isNull() || !v.isValid()) return 0;
    // Checked before typeId so that Money goes as a scaled integer and never falls to the text
    // conversion.
    if (isMoney(v)) return SQL_INT64;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    // A bool goes as 0 or 1 in a 64-bit integer.
    case QMetaType::Bool:
        return SQL_INT64;
    case QMetaType::Double:
    case QMetaType::Float:
        return SQL_DOUBLE;
    case QMetaType::QDate:
        return SQL_TYPE_DATE;
    case QMetaType::QDateTime:
        return SQL_TIMESTAMP;
    default:
        // Any other type, QString included, is sent as the text QVariant::toString gives.
        return SQL_VARYING;
    }
}

} // namespace

void Statement::bind(InputBuffer& in, const QVariantList& params)
{
    const unsigned n = m_inCount;
    // The count must match exactly. A mismatch throws, naming the SQL, before any message is
    // built.
    if (static_cast<unsigned>(params.size()) != n)
        throw DbError(QStringLiteral("Parametre sayısı uyuşmuyor (%1 beklenen, %2 verilen): %3")
                          .arg(n)
                          .arg(params.size())
                          .arg(m_sql));
    // With no parameters the InputBuffer stays empty, and run() passes the prepared input metadata
    // with a null buffer.
    if (n == 0) return;

    // Describe each parameter by the type of the value given. A text is
    // sent in a field as long as the parameter's own, or longer when it does
    // not fit, so that the same statement run with other texts reuses the
    // message built the first time.
    std::vector<QByteArray> texts(n);
    // The shape key holds a wire type and a length for each parameter. Two runs give equal keys
    // when their types match and their texts fit the same length.
    std::vector<std::pair<unsigned, unsigned>> sig(n);
    for (unsigned i = 0; i < n; ++i) {
        const QVariant& v = params[static_cast<int>(i)];
        const unsigned t = typeOf(v);
        unsigned len = 0;
        // Length 4 for Money and 0 for other integers becomes the scale (-4 or 0) below, so Money
        // and whole numbers get different messages. Example: Money 12.5 is sent as 125000 at scale
        // -4.
        if (isMoney(v)) len = static_cast<unsigned>(-kMoneyScale); // a different shape from a whole number
        if (t == SQL_VARYING) {
            const QString text = v.toString();
            // Every text column of the database is in the Turkish code page:
            // a character outside it is refused here, naming it, before the
            // server would refuse it in English.
            if (const QString outside = TurkishText::win1254Disi(text); !outside.isEmpty())
                throw DbError(TurkishText::win1254Mesaji(outside), {gds::outsideCodePage});
            texts[i] = text.toUtf8();
            // The described length counts only when the parameter itself is text. A text sent into
            // a numeric or date parameter gets own 0, so its field is sized by the text alone.
            const unsigned own = (m_inDescribed[i].first == SQL_VARYING || m_inDescribed[i].first == SQL_TEXT)
                                     ? m_inDescribed[i].second
                                     : 0;
            // Example: own 160 and a 10-byte text give 160, so every text up to 160 bytes reuses
            // this message; a 200-byte text gives 200 and a new message. The floor of 1 stops an
            // empty string from making a zero-length field.
            len = std::max<unsigned>({static_cast<unsigned>(texts[i].size()), own, 1u});
        }
        sig[i] = {t, len};
    }
    const InMessage* msg = nullptr;
    // A match reuses the message's metadata, length and offsets without any call into the client
    // library.
    for (const InMessage& m : m_inMessages)
        if (m.sig == sig) msg = &m;
    if (!msg) {
        Status st;
        // The builder starts from the described input, so a parameter given NULL keeps its
        // described type.
        IMetadataBuilder* b = m_inMeta->getBuilder(&st.w);
        for (unsigned i = 0; i < n; ++i) {
            const auto [t, len] = sig[i];
            switch (t) {
            case 0:
                break; // keep the described type, sent as NULL
            case SQL_INT64:
            case SQL_DOUBLE:
                // t + 1 sets the nullable bit, so the parameter can carry the null flag written
                // below.
                b->setType(&st.w, i, t + 1);
                b->setLength(&st.w, i, 8);
                // Scale -4 for Money and 0 otherwise; a double's len is always 0.
                b->setScale(&st.w, i, -static_cast<int>(len));
                break;
            case SQL_TYPE_DATE:
                b->setType(&st.w, i, t + 1);
                b->setLength(&st.w, i, 4);
                break;
            case SQL_TIMESTAMP:
                b->setType(&st.w, i, t + 1);
                b->setLength(&st.w, i, 8);
                break;
            default:
                b->setType(&st.w, i, SQL_VARYING + 1);
                b->setLength(&st.w, i, len);
                b->setCharSet(&st.w, i, kUtf8CharSet);
                b->setScale(&st.w, i, 0);
                break;
            }
        }
        InMessage m;
        m.sig = sig;
        m.meta = b->getMetadata(&st.w);
        b->release();
        // Length, types and offsets are read once and stored, so later runs with this shape fill
        // the buffer without metadata calls.
        m.length = m.meta->getMessageLength(&st.w);
        for (unsigned i = 0; i < n; ++i) {
            m.types.push_back(m.meta->getType(&st.w, i) & ~1u);
            m.offsets.push_back(m.meta->getOffset(&st.w, i));
            m.nullOffsets.push_back(m.meta->getNullOffset(&st.w, i));
        }
        // A statement is run with few shapes of values; keep the last few.
        if (m_inMessages.size() >= 8) {
            // The oldest message is released before removal. A deque keeps the addresses of the
            // other entries valid through pop_front and push_back.
            m_inMessages.front().meta->release();
            m_inMessages.pop_front();
        }
        m_inMessages.push_back(std::move(m));
        msg = &m_inMessages.back();
    }
    in.msg = msg;
    // Zeroing the whole message leaves the bytes past each text's length zero.
    in.data.assign(msg->length, 0);
    unsigned char* buf = in.data.data();
    IUtil* util = Connection::master()->getUtilInterface();
    for (unsigned i = 0; i < n; ++i) {
        const QVariant& v = params[static_cast<int>(i)];
        // Each null flag is a short at the offset the message gives: -1 sends NULL and 0 sends a
        // value.
        auto* nullFlag = reinterpret_cast<short*>(buf + msg->nullOffsets[i]);
        unsigned char* p = buf + msg->offsets[i];
        if (v.isNull() || !v.isValid()) {
            *nullFlag = -1;
            continue;
        }
        *nullFlag = 0;
        switch (msg->types[i]) {
        case SQL_INT64: {
            // Money writes its exact count of ten-thousandths, matching the -4 scale of its shape.
            // Other integers write toLongLong at scale 0.
            const qint64 x = isMoney(v) ? v.value<Money>().tenThousandths() : v.toLongLong();
            std::memcpy(p, &x, 8);
            break;
        }
        case SQL_DOUBLE: {
            const double x = v.toDouble();
            std::memcpy(p, &x, 8);
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate d = v.toDate();
            const ISC_DATE x =
                util->encodeDate(static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                                 static_cast<unsigned>(d.day()));
            std::memcpy(p, &x, 4);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP x;
            x.timestamp_date = util->encodeDate(static_cast<unsigned>(dt.date().year()),
                                                static_cast<unsigned>(dt.date().month()),
                                                static_cast<unsigned>(dt.date().day()));
            // ISC time counts ten-thousandths of a second, so 250 ms is written as 2500.
            x.timestamp_time = util->encodeTime(
                static_cast<unsigned>(dt.time().hour()), static_cast<unsigned>(dt.time().minute()),
                static_cast<unsigned>(dt.time().second()), static_cast<unsigned>(dt.time().msec() * 10));
            std::memcpy(p, &x, 8);
            break;
        }
        case SQL_VARYING: {
            const QByteArray& t = texts[i];
            // A VARCHAR field is a 2-byte length followed by the bytes. The field was sized to at
            // least this text, so the copy fits.
            const auto len = static_cast<unsigned short>(t.size());
            std::memcpy(p, &len, 2);
            std::memcpy(p + 2, t.constData(), static_cast<size_t>(t.size()));
            break;
        }
        default:
            break;
        }
    }
}

// Decodes one fetched row using only m_outLayout and the date helpers, giving one QVariant per
// output column.
QVector<QVariant> Statement::decodeRow(const unsigned char* buf, Amounts amounts)
{
    IUtil* util = Connection::master()->getUtilInterface();
    const int n = static_cast<int>(m_outLayout.size());
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i) {
        const OutColumn& col = m_outLayout[static_cast<std::size_t>(i)];
        // A set null flag leaves the column as an invalid QVariant.
        if (*reinterpret_cast<const short*>(buf + col.nullOffset)) continue;
        const unsigned char* p = buf + col.offset;
        const unsigned type = col.type;
        const int scale = col.scale;
        const unsigned len = col.length;

        // Scale 0 gives qlonglong, the money scale with AsMoney gives exact Money, and any other
        // negative scale gives a double. Example: 2500 at scale -3 reads 2.5.
        auto scaled = [&](qint64 raw) -> QVariant {
            if (scale >= 0) return QVariant::fromValue<qlonglong>(raw);
            if (scale == kMoneyScale && amounts == Amounts::AsMoney)
                return Money::fromTenThousandths(raw).toVariant();
            // One division by the exact power of ten gives the double nearest
            // to the decimal (1400 at scale -4 reads 0.14, not 0.13999...).
            double p10 = 1.0;
            for (int s = 0; s < -scale; ++s)
                p10 *= 10.0;
            return static_cast<double>(raw) / p10;
        };
        QVariant v;
        switch (type) {
        case SQL_TEXT: {
            QByteArray b(reinterpret_cast<const char*>(p), static_cast<qsizetype>(len));
            // CHAR values arrive padded to the field length, so 'ABC   ' reads 'ABC'.
            while (b.endsWith(' '))
                b.chop(1);
            v = QString::fromUtf8(b);
            break;
        }
        case SQL_VARYING: {
            unsigned short l;
            std::memcpy(&l, p, 2);
            v = QString::fromUtf8(reinterpret_cast<const char*>(p + 2), l);
            break;
        }
        case SQL_SHORT: {
            short x;
            std::memcpy(&x, p, 2);
            v = scaled(x);
            break;
        }
        case SQL_LONG: {
            qint32 x;
            std::memcpy(&x, p, 4);
            v = scaled(x);
            break;
        }
        case SQL_INT64: {
            qint64 x;
            std::memcpy(&x, p, 8);
            v = scaled(x);
            break;
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, p, 4);
            v = static_cast<double>(x);
            break;
        }
        case SQL_DOUBLE: {
            double x;
            std::memcpy(&x, p, 8);
            v = x;
            break;
        }
        case SQL_BOOLEAN:
            // Any nonzero byte reads true.
            v = (*p != 0);
            break;
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, p, 4);
            unsigned y, m, d;
            util->decodeDate(x, &y, &m, &d);
            v = QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, p, 4);
            unsigned h, mi, s, f;
            util->decodeTime(x, &h, &mi, &s, &f);
            // Fractions come in ten-thousandths of a second; dividing by ten gives milliseconds
            // and drops the last digit.
            v = QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                      static_cast<int>(f / 10));
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, p, 8);
            unsigned y, m, d, h, mi, s, f;
            util->decodeDate(x.timestamp_date, &y, &m, &d);
            util->decodeTime(x.timestamp_time, &h, &mi, &s, &f);
            v = QDateTime(QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)),
                          QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                                static_cast<int>(f / 10)));
            break;
        }
        default:
            break; // blobs and arrays are not used by this program
        }
        row[i] = v;
    }
    return row;
}

// One output buffer is reused for every fetched row, so `row` must decode or copy it before
// returning.
template <class Row> void Statement::run(Transaction& tx, const QVariantList& params, Run how, Row&& row)
{
    guarded([&] {
        Status st;
        InputBuffer in;
        bind(in, params);
        // With no parameters no message was chosen, so the prepared input description goes with a
        // null buffer.
        IMessageMetadata* inMeta = in.msg ? in.msg->meta : m_inMeta;
        unsigned char* inBuf = in.data.empty() ? nullptr : in.data.data();
        // At least one byte, so out.data() always points at storage.
        std::vector<unsigned char> out(m_outLength ? m_outLength : 1);
        // Counted before the server call, so a run that fails is still counted.
        ++m_connection.m_statementRuns;
        if (how == Run::Once) {
            // EXECUTE PROCEDURE and RETURNING have output columns. A plain INSERT or UPDATE has
            // none, and then `row` is never called.
            const bool hasOutput = !m_columns.isEmpty();
            m_stmt->execute(&st.w, tx.handle(), inMeta, inBuf, hasOutput ? m_outMeta : nullptr,
                            hasOutput ? out.data() : nullptr);
            if (hasOutput) row(static_cast<const unsigned char*>(out.data()));
            return;
        }
        IResultSet* cur = m_stmt->openCursor(&st.w, tx.handle(), inMeta, inBuf, m_outMeta, 0);
        try {
            // Fetching stops at the first result other than RESULT_OK, which marks the end of the
            // rows, or when `row` returns false.
            while (cur->fetchNext(&st.w, out.data()) == IStatus::RESULT_OK)
                if (!row(static_cast<const unsigned char*>(out.data()))) break;
            cur->close(&st.w);
        } catch (...) {
            cur->release();
            throw;
        }
    });
}

ResultSet Statement::query(Transaction& tx, const QVariantList& params, Amounts amounts)
{
    ResultSet rs;
    rs.columns = m_columns;
    // A statement that is not a select gives its output message as its one row, or no rows when it
    // has none.
    run(tx, params, m_isSelect ? Run::Cursor : Run::Once, [&](const unsigned char* out) {
        rs.rows.push_back(decodeRow(out, amounts));
        return true;
    });
    return rs;
}

QVector<QVariant> Statement::execute(Transaction& tx, const QVariantList& params, Amounts amounts)
{
    // For a select, query() still fetches every row before the first is taken; no row gives an
    // empty vector.
    ResultSet rs = query(tx, params, amounts);
    return rs.rows.isEmpty() ? QVector<QVariant>{} : rs.rows.first();
}

ResultSet Statement::singleRow(Transaction& tx, const QVariantList& params)
{
    ResultSet rs;
    rs.columns = m_columns;
    run(tx, params, Run::Once, [&](const unsigned char* out) {
        // The null flags are read in the raw buffer before decoding, so an all-NULL singleton
        // result gives an empty ResultSet. Amounts always decode as double here.
        const bool allNull = std::all_of(m_outLayout.begin(), m_outLayout.end(), [&](const OutColumn& c) {
            return *reinterpret_cast<const short*>(out + c.nullOffset) != 0;
        });
        if (!allNull) rs.rows.push_back(decodeRow(out));
        return true;
    });
    return rs;
}

void Statement::forEachRow(Transaction& tx, const QVariantList& params,
                           const std::function<bool(const QVector<QVariant>&)>& row)
{
    // Checked before binding, so a statement that returns no rows sends nothing to the server.
    if (!m_isSelect) throw DbError(QStringLiteral("Satır okunacak bir sorgu değil: %1").arg(m_sql));
    // Each row is decoded and handed on at once, so only one row is held at a time; amounts decode
    // as double.
    run(tx, params, Run::Cursor, [&](const unsigned char* out) { return row(decodeRow(out)); });
}

} // namespace db
