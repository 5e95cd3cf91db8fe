#include "FbConnection.h"

#include "core/Money.h"
#include "core/SettingsClient.h"
#include "core/TurkishText.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>
#include <random>

using namespace Firebird;

namespace db {

namespace {

constexpr unsigned kUtf8CharSet = 4;

IMaster* theMaster()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

// A status object released when the scope ends.
struct Status
{
    IStatus* raw = theMaster()->getStatus();
    ThrowStatusWrapper w{raw};
    ~Status() { raw->dispose(); }
};

std::vector<long> codesOf(IStatus* status)
{
    std::vector<long> codes;
    const intptr_t* v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t type = v[0];
        if (type == isc_arg_gds) codes.push_back(static_cast<long>(v[1]));
        v += (type == isc_arg_cstring) ? 3 : 2;
    }
    return codes;
}

QString textOf(IStatus* status)
{
    char buf[2048] = {0};
    theMaster()->getUtilInterface()->formatStatus(buf, sizeof buf - 1, status);
    return QString::fromUtf8(buf).trimmed();
}

template <class F> auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException& e) {
        throwStatus(e.getStatus());
    }
}

std::vector<unsigned char> tpbFor(Transaction::Kind kind, int lockTimeout)
{
    if (kind == Transaction::Kind::Read)
        return {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    // Wait for another till's commit at most lockTimeout seconds, then fail
    // with a lock time-out that the caller retries as a conflict.
    const auto t = static_cast<unsigned char>(std::clamp(lockTimeout, 1, 255));
    return {isc_tpb_version3,
            isc_tpb_write,
            isc_tpb_read_committed,
            isc_tpb_rec_version,
            isc_tpb_wait,
            isc_tpb_lock_timeout,
            4,
            t,
            0,
            0,
            0};
}

} // namespace

[[noreturn]] void throwStatus(IStatus* status)
{
    throw DbError::fromServer(textOf(status), codesOf(status));
}

IMaster* Connection::master()
{
    return theMaster();
}

// ---------------------------------------------------------------- ResultSet

int ResultSet::indexOf(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant ResultSet::value(int row, const QString& column) const
{
    const int c = indexOf(column);
    if (row < 0 || row >= rows.size() || c < 0) return {};
    return rows[row][c];
}

// -------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& connection, Kind kind, int lockTimeout) : m_connection(connection)
{
    if (!connection.m_att) throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil"));
    const auto tpb = tpbFor(kind, lockTimeout);
    m_handle = guarded([&] {
        Status st;
        return connection.m_att->startTransaction(&st.w, static_cast<unsigned>(tpb.size()), tpb.data());
    });
}

Transaction::~Transaction()
{
    if (!m_handle) return;
    // Rolling back a transaction whose connection died fails; the server has
    // already undone it, so only the handle has to go.
    IStatus* raw = theMaster()->getStatus();
    CheckStatusWrapper w(raw);
    m_handle->rollback(&w);
    if (w.getState() & IStatus::STATE_ERRORS) m_handle->release();
    raw->dispose();
}

void Transaction::commit()
{
    if (!m_handle) return;
    guarded([&] {
        Status st;
        m_handle->commit(&st.w);
    });
    m_handle = nullptr;
}

void Transaction::rollback()
{
    if (!m_handle) return;
    ITransaction* h = m_handle;
    m_handle = nullptr;
    guarded([&] {
        Status st;
        h->rollback(&st.w);
    });
}

// ---------------------------------------------------------------- Statement

struct Statement::InputBuffer
{
    const InMessage* msg = nullptr; // owned by the statement
    std::vector<unsigned char> data;
};

Statement::Statement(Connection& connection, const QString& sql) : m_connection(connection), m_sql(sql)
{
    if (!connection.m_att) throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil"));
    guarded([&] {
        Status st;
        Transaction tx(connection, Transaction::Kind::Read);
        const QByteArray text = sql.toUtf8();
        m_stmt = connection.m_att->prepare(&st.w, tx.handle(), 0, text.constData(), SQL_DIALECT_V6,
                                           IStatement::PREPARE_PREFETCH_METADATA);
        tx.commit();
        const unsigned type = m_stmt->getType(&st.w);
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
    IStatus* raw = theMaster()->getStatus();
    CheckStatusWrapper w(raw);
    for (InMessage& m : m_inMessages)
        m.meta->release();
    if (m_inMeta) m_inMeta->release();
    if (m_outMeta) m_outMeta->release();
    if (m_stmt) {
        m_stmt->free(&w);
        if (w.getState() & IStatus::STATE_ERRORS) m_stmt->release();
    }
    raw->dispose();
}

namespace {

// The scale of a money column: NUMERIC(18,4) keeps ten-thousandths.
constexpr int kMoneyScale = -4;

bool isMoney(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}

// The wire type a value is sent as; the server converts to the column's own.
// Money goes as its exact count at the money scale.
unsigned typeOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    if (isMoney(v)) return SQL_INT64;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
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
        return SQL_VARYING;
    }
}

} // namespace

void Statement::bind(InputBuffer& in, const QVariantList& params)
{
    const unsigned n = m_inCount;
    if (static_cast<unsigned>(params.size()) != n)
        throw DbError(QStringLiteral("Parametre sayısı uyuşmuyor (%1 beklenen, %2 verilen): %3")
                          .arg(n)
                          .arg(params.size())
                          .arg(m_sql));
    if (n == 0) return;

    // Describe each parameter by the type of the value given. A text is
    // sent in a field as long as the parameter's own, or longer when it does
    // not fit, so that the same statement run with other texts reuses the
    // message built the first time.
    std::vector<QByteArray> texts(n);
    std::vector<std::pair<unsigned, unsigned>> sig(n);
    for (unsigned i = 0; i < n; ++i) {
        const QVariant& v = params[static_cast<int>(i)];
        const unsigned t = typeOf(v);
        unsigned len = 0;
        if (isMoney(v)) len = static_cast<unsigned>(-kMoneyScale); // a different shape from a whole number
        if (t == SQL_VARYING) {
            const QString text = v.toString();
            // Every text column of the database is in the Turkish code page:
            // a character outside it is refused here, naming it, before the
            // server would refuse it in English.
            if (const QString outside = TurkishText::win1254Disi(text); !outside.isEmpty())
                throw DbError(TurkishText::win1254Mesaji(outside), {gds::outsideCodePage});
            texts[i] = text.toUtf8();
            const unsigned own = (m_inDescribed[i].first == SQL_VARYING || m_inDescribed[i].first == SQL_TEXT)
                                     ? m_inDescribed[i].second
                                     : 0;
            len = std::max<unsigned>({static_cast<unsigned>(texts[i].size()), own, 1u});
        }
        sig[i] = {t, len};
    }
    const InMessage* msg = nullptr;
    for (const InMessage& m : m_inMessages)
        if (m.sig == sig) msg = &m;
    if (!msg) {
        Status st;
        IMetadataBuilder* b = m_inMeta->getBuilder(&st.w);
        for (unsigned i = 0; i < n; ++i) {
            const auto [t, len] = sig[i];
            switch (t) {
            case 0:
                break; // keep the described type, sent as NULL
            case SQL_INT64:
            case SQL_DOUBLE:
                b->setType(&st.w, i, t + 1);
                b->setLength(&st.w, i, 8);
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
        m.length = m.meta->getMessageLength(&st.w);
        for (unsigned i = 0; i < n; ++i) {
            m.types.push_back(m.meta->getType(&st.w, i) & ~1u);
            m.offsets.push_back(m.meta->getOffset(&st.w, i));
            m.nullOffsets.push_back(m.meta->getNullOffset(&st.w, i));
        }
        // A statement is run with few shapes of values; keep the last few.
        if (m_inMessages.size() >= 8) {
            m_inMessages.front().meta->release();
            m_inMessages.pop_front();
        }
        m_inMessages.push_back(std::move(m));
        msg = &m_inMessages.back();
    }
    in.msg = msg;
    in.data.assign(msg->length, 0);
    unsigned char* buf = in.data.data();
    IUtil* util = theMaster()->getUtilInterface();
    for (unsigned i = 0; i < n; ++i) {
        const QVariant& v = params[static_cast<int>(i)];
        auto* nullFlag = reinterpret_cast<short*>(buf + msg->nullOffsets[i]);
        unsigned char* p = buf + msg->offsets[i];
        if (v.isNull() || !v.isValid()) {
            *nullFlag = -1;
            continue;
        }
        *nullFlag = 0;
        switch (msg->types[i]) {
        case SQL_INT64: {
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
            x.timestamp_time = util->encodeTime(
                static_cast<unsigned>(dt.time().hour()), static_cast<unsigned>(dt.time().minute()),
                static_cast<unsigned>(dt.time().second()), static_cast<unsigned>(dt.time().msec() * 10));
            std::memcpy(p, &x, 8);
            break;
        }
        case SQL_VARYING: {
            const QByteArray& t = texts[i];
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

QVector<QVariant> Statement::decodeRow(const unsigned char* buf, Amounts amounts)
{
    IUtil* util = theMaster()->getUtilInterface();
    const int n = static_cast<int>(m_outLayout.size());
    QVector<QVariant> row(n);
    for (int i = 0; i < n; ++i) {
        const OutColumn& col = m_outLayout[static_cast<std::size_t>(i)];
        if (*reinterpret_cast<const short*>(buf + col.nullOffset)) continue;
        const unsigned char* p = buf + col.offset;
        const unsigned type = col.type;
        const int scale = col.scale;
        const unsigned len = col.length;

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

ResultSet Statement::query(Transaction& tx, const QVariantList& params, Amounts amounts)
{
    ResultSet rs;
    rs.columns = m_columns;
    guarded([&] {
        Status st;
        InputBuffer in;
        bind(in, params);
        IMessageMetadata* inMeta = in.msg ? in.msg->meta : m_inMeta;
        unsigned char* inBuf = in.data.empty() ? nullptr : in.data.data();
        std::vector<unsigned char> out(m_outLength ? m_outLength : 1);
        ++m_connection.m_statementRuns;
        if (m_isSelect) {
            IResultSet* cur = m_stmt->openCursor(&st.w, tx.handle(), inMeta, inBuf, m_outMeta, 0);
            try {
                while (cur->fetchNext(&st.w, out.data()) == IStatus::RESULT_OK)
                    rs.rows.push_back(decodeRow(out.data(), amounts));
                cur->close(&st.w);
            } catch (...) {
                cur->release();
                throw;
            }
        } else {
            m_stmt->execute(&st.w, tx.handle(), inMeta, inBuf, m_columns.isEmpty() ? nullptr : m_outMeta,
                            m_columns.isEmpty() ? nullptr : out.data());
            if (!m_columns.isEmpty()) rs.rows.push_back(decodeRow(out.data(), amounts));
        }
    });
    return rs;
}

QVector<QVariant> Statement::execute(Transaction& tx, const QVariantList& params, Amounts amounts)
{
    ResultSet rs = query(tx, params, amounts);
    return rs.rows.isEmpty() ? QVector<QVariant>{} : rs.rows.first();
}

ResultSet Statement::queryOne(Transaction& tx, const QVariantList& params)
{
    if (!m_isSelect) return query(tx, params);
    ResultSet rs;
    rs.columns = m_columns;
    guarded([&] {
        Status st;
        InputBuffer in;
        bind(in, params);
        IMessageMetadata* inMeta = in.msg ? in.msg->meta : m_inMeta;
        unsigned char* inBuf = in.data.empty() ? nullptr : in.data.data();
        std::vector<unsigned char> out(m_outLength ? m_outLength : 1);
        ++m_connection.m_statementRuns;
        // A cursor and one fetch, not a singleton execute: a singleton that
        // finds no row hands back the row its previous run found (the
        // engine's message buffer is not cleared), so a look-up that misses
        // would read as the previous hit. The client sends the open with the
        // first fetch and the close with the next request: still one round
        // trip to a server.
        IResultSet* cur = m_stmt->openCursor(&st.w, tx.handle(), inMeta, inBuf, m_outMeta, 0);
        try {
            if (cur->fetchNext(&st.w, out.data()) == IStatus::RESULT_OK)
                rs.rows.push_back(decodeRow(out.data()));
            cur->close(&st.w);
        } catch (...) {
            cur->release();
            throw;
        }
    });
    return rs;
}

ResultSet Statement::singleRow(Transaction& tx, const QVariantList& params)
{
    ResultSet rs;
    rs.columns = m_columns;
    guarded([&] {
        Status st;
        InputBuffer in;
        bind(in, params);
        IMessageMetadata* inMeta = in.msg ? in.msg->meta : m_inMeta;
        unsigned char* inBuf = in.data.empty() ? nullptr : in.data.data();
        std::vector<unsigned char> out(m_outLength ? m_outLength : 1);
        ++m_connection.m_statementRuns;
        m_stmt->execute(&st.w, tx.handle(), inMeta, inBuf, m_outMeta, out.data());
        bool bos = true;
        for (const OutColumn& c : m_outLayout)
            if (!*reinterpret_cast<const short*>(out.data() + c.nullOffset)) bos = false;
        if (!bos) rs.rows.push_back(decodeRow(out.data()));
    });
    return rs;
}

void Statement::forEachRow(Transaction& tx, const QVariantList& params,
                           const std::function<bool(const QVector<QVariant>&)>& row)
{
    if (!m_isSelect) throw DbError(QStringLiteral("Satır okunacak bir sorgu değil: %1").arg(m_sql));
    guarded([&] {
        Status st;
        InputBuffer in;
        bind(in, params);
        IMessageMetadata* inMeta = in.msg ? in.msg->meta : m_inMeta;
        unsigned char* inBuf = in.data.empty() ? nullptr : in.data.data();
        std::vector<unsigned char> out(m_outLength ? m_outLength : 1);
        ++m_connection.m_statementRuns;
        IResultSet* cur = m_stmt->openCursor(&st.w, tx.handle(), inMeta, inBuf, m_outMeta, 0);
        try {
            while (cur->fetchNext(&st.w, out.data()) == IStatus::RESULT_OK)
                if (!row(decodeRow(out.data()))) break;
            cur->close(&st.w);
        } catch (...) {
            cur->release();
            throw;
        }
    });
}

// --------------------------------------------------------------- Connection

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

ConnectParams ConnectParams::fromClient(const ClientSettings& client)
{
    ConnectParams p;
    p.database = client.databaseName();
    p.user = client.serverUser;
    p.password = client.serverPassword;
    p.legacySignIn = client.legacySignIn;
    return p;
}

void addSignIn(IXpbBuilder* b, ParamBlock kind, const ConnectParams& p)
{
    const bool dpb = kind == ParamBlock::Database;
    // The client's own settings for this attachment only (firebird.conf
    // syntax): which sign-in methods it offers and whether the wire must be
    // encrypted. SRP never sends the password or a hash of it, and a server
    // that cannot encrypt the wire is refused.
    const char* config = p.legacySignIn ? "AuthClient = Srp256, Srp, Legacy_Auth\nWireCrypt = Enabled\n"
                                        : "AuthClient = Srp256, Srp\nWireCrypt = Required\n";
    guarded([&] {
        Status st;
        if (!p.user.isEmpty())
            b->insertString(&st.w, dpb ? isc_dpb_user_name : isc_spb_user_name, p.user.toUtf8().constData());
        if (!p.password.isEmpty())
            b->insertString(&st.w, dpb ? isc_dpb_password : isc_spb_password,
                            p.password.toUtf8().constData());
        b->insertString(&st.w, dpb ? isc_dpb_config : isc_spb_config, config);
    });
}

namespace {
IXpbBuilder* makeDpb(ThrowStatusWrapper& w, const ConnectParams& p)
{
    IXpbBuilder* dpb = theMaster()->getUtilInterface()->getXpbBuilder(&w, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&w, isc_dpb_lc_ctype, "UTF8");
    addSignIn(dpb, ParamBlock::Database, p);
    return dpb;
}
} // namespace

void Connection::createDatabase(const ConnectParams& params)
{
    guarded([&] {
        Status st;
        IXpbBuilder* dpb = makeDpb(st.w, params);
        dpb->insertInt(&st.w, isc_dpb_page_size, 8192);
        dpb->insertInt(&st.w, isc_dpb_sql_dialect, 3);
        dpb->insertString(&st.w, isc_dpb_set_db_charset, "WIN1254");
        dpb->insertInt(&st.w, isc_dpb_force_write, 1);
        IProvider* prov = theMaster()->getDispatcher();
        IAttachment* att = nullptr;
        try {
            att = prov->createDatabase(&st.w, params.database.toUtf8().constData(),
                                       dpb->getBufferLength(&st.w), dpb->getBuffer(&st.w));
        } catch (...) {
            dpb->dispose();
            prov->release();
            throw;
        }
        dpb->dispose();
        prov->release();
        att->detach(&st.w);
    });
}

void Connection::open(const ConnectParams& params)
{
    close();
    m_params = params;
    guarded([&] {
        Status st;
        IXpbBuilder* dpb = makeDpb(st.w, params);
        IProvider* prov = theMaster()->getDispatcher();
        try {
            m_att = prov->attachDatabase(&st.w, params.database.toUtf8().constData(),
                                         dpb->getBufferLength(&st.w), dpb->getBuffer(&st.w));
        } catch (...) {
            dpb->dispose();
            prov->release();
            throw;
        }
        dpb->dispose();
        prov->release();
    });
}

void Connection::close()
{
    m_lookupTx.reset();
    m_cache.clear();
    m_textLengths.clear();
    if (!m_att) return;
    IStatus* raw = theMaster()->getStatus();
    CheckStatusWrapper w(raw);
    m_att->detach(&w);
    if (w.getState() & IStatus::STATE_ERRORS) m_att->release();
    raw->dispose();
    m_att = nullptr;
}

void Connection::reconnect()
{
    const ConnectParams p = m_params;
    close();
    open(p);
}

std::shared_ptr<Statement> Connection::prepare(const QString& sql)
{
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) return it.value();
    auto s = std::make_shared<Statement>(*this, sql);
    if (m_cache.size() > 256) m_cache.clear();
    m_cache.insert(sql, s);
    return s;
}

ResultSet Connection::query(const QString& sql, const QVariantList& params)
{
    for (int attempt = 0;; ++attempt) {
        try {
            // Left closed by a write whose reconnect failed: opened again
            // here, as write() does, so a till can read once the server is back.
            if (!m_att && !m_params.database.isEmpty()) reconnect();
            Transaction tx(*this, Transaction::Kind::Read);
            ResultSet rs = prepare(sql)->query(tx, params);
            tx.commit();
            return rs;
        } catch (const DbError& e) {
            if (attempt == 0 && e.isConnectionLost()) {
                reconnect();
                continue;
            }
            throw;
        }
    }
}

ResultSet Connection::lookup(const QString& sql, const QVariantList& params)
{
    for (int attempt = 0;; ++attempt) {
        try {
            if (!m_att && !m_params.database.isEmpty()) reconnect();
            if (!m_lookupTx || !m_lookupTx->isActive())
                m_lookupTx = std::make_unique<Transaction>(*this, Transaction::Kind::Read);
            // The look-up joined to the one row of RDB$DATABASE always gives
            // exactly one row, all NULL when nothing was found: it runs as a
            // singleton, one round trip to a server. (A singleton that finds
            // no row would hand back the row of its previous run.)
            return prepare(QStringLiteral("SELECT L.* FROM RDB$DATABASE LEFT JOIN (%1) L ON 1=1").arg(sql))
                ->singleRow(*m_lookupTx, params);
        } catch (const DbError& e) {
            m_lookupTx.reset();
            if (attempt == 0 && e.isConnectionLost()) {
                reconnect();
                continue;
            }
            throw;
        }
    }
}

QVector<QVariant> Connection::execute(const QString& sql, const QVariantList& params)
{
    QVector<QVariant> row;
    write([&](Transaction& tx) { row = prepare(sql)->execute(tx, params); });
    return row;
}

void Connection::write(const std::function<void(Transaction&)>& work, const WriteOptions& options)
{
    static thread_local std::mt19937 rng{std::random_device{}()};
    QElapsedTimer clock;
    clock.start();
    const auto remainingMs = [&] { return options.budgetMs - static_cast<int>(clock.elapsed()); };
    m_lastRetries = 0;
    int reconnects = 0;
    for (int attempt = 1;; ++attempt) {
        bool committing = false;
        try {
            if (!m_att) reconnect();
            // A lock wait never outlasts what is left of the budget.
            Transaction tx(*this, Transaction::Kind::Write, std::max(1, (remainingMs() + 999) / 1000));
            work(tx);
            if (m_beforeCommit) m_beforeCommit();
            committing = true;
            tx.commit();
            return;
        } catch (const DbError& e) {
            if (e.isConnectionLost()) {
                const DbError unknown(
                    QStringLiteral(
                        "Veritabanı bağlantısı kayıt onaylanırken koptu; kaydın yazılıp yazılmadığı "
                        "bilinmiyor.\n") +
                        e.text(),
                    [&] {
                        auto c = e.codes();
                        c.push_back(gds::outcomeUnknown);
                        return c;
                    }());
                if (committing && !options.idempotent) throw unknown;
                if (++reconnects > 2 || remainingMs() <= 0) throw committing ? unknown : e;
                try {
                    reconnect();
                } catch (const DbError&) {
                    throw committing ? unknown : e;
                }
                continue;
            }
            if (!e.isConflict() || attempt >= options.attempts || remainingMs() <= 0) throw;
            ++m_lastRetries;
            ++m_totalRetries;
            // The other till has just committed: try again at once, then
            // back off with growing random pauses so that a till writing
            // without a break cannot starve this one.
            if (attempt > 1) {
                const int cap = std::min({250, 1 << std::min(attempt + 1, 12), std::max(0, remainingMs())});
                std::uniform_int_distribution<int> pause(0, cap);
                QThread::msleep(static_cast<unsigned long>(pause(rng)));
            }
        }
    }
}

int Connection::textLength(const QString& table, const QString& column)
{
    if (m_textLengths.isEmpty()) {
        const ResultSet rs = query(QStringLiteral(
            "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$CHARACTER_LENGTH IS NOT NULL"));
        for (const auto& row : rs.rows)
            m_textLengths.insert(row.value(0).toString(), row.value(1).toInt());
    }
    return m_textLengths.value(table.toUpper() + QLatin1Char('.') + column.toUpper(), 0);
}

void Connection::cancel()
{
    IAttachment* att = m_att;
    if (!att) return;
    IStatus* status = master()->getStatus();
    ThrowStatusWrapper st(status);
    try {
        att->cancelOperation(&st, fb_cancel_raise);
    } catch (const FbException&) {
        // Nothing running, or already ended: nothing to cancel.
    }
    status->dispose();
}

qint64 Connection::nextValue(const QString& generator)
{
    // Generator names come from the program's own table list, never from input.
    const ResultSet rs = query(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generator));
    return rs.rows.value(0).value(0).toLongLong();
}

} // namespace db
