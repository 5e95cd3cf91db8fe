#pragma once

#include "DbError.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class ClientSettings;

namespace Firebird {
class IXpbBuilder;
class IAttachment;
class ITransaction;
class IStatement;
class IMessageMetadata;
class IMaster;
class IStatus;
} // namespace Firebird

namespace db {

struct ConnectParams
{
    QString database; // a local path (embedded) or host:path (server)
    QString user = QStringLiteral("SYSDBA");
    QString password;
    // Where a main machine finds its own Firebird server when the file is
    // held by it ("localhost", or "host/port" for another port).
    QString localServer = QStringLiteral("localhost");
    // The server password must never reach a server in a form that can be
    // read or cracked: the client signs in with SRP only and requires wire
    // encryption. true (Client.Ini ESKI_GIRIS=1) also allows the legacy
    // sign-in and a plain wire, for a main machine whose server offers
    // nothing better.
    bool legacySignIn = false;
    // This till's name (Client.Ini KASA_ADI). The connection hands it to the
    // server as the session's MELTANA_KASA, and the database stamps it,
    // with the server's own clock, on every sale, purchase, collection and
    // payment written through this connection. Empty: no till is named.
    QString kasa;

    // The one way the program turns a till's Client.Ini into connection
    // parameters (database name, user, password, sign-in rules).
    static ConnectParams fromClient(const ClientSettings& client);
};

// Adds the user, the password and the sign-in rules of params to a database
// (DPB) or service (SPB) parameter block: the one builder of the sign-in for
// the connection, the database creation and the backup.
enum class ParamBlock { Database, Service };
void addSignIn(Firebird::IXpbBuilder* builder, ParamBlock kind, const ConnectParams& params);

struct Column
{
    QString name;     // the column's alias as the select names it
    QString relation; // the table it comes from, empty for expressions
    QString field;    // the column name in that table
};

// A column of a table as the database's own layout describes it: what a
// text may hold and how many decimals a number keeps.
struct ColumnLayout
{
    enum class Kind { Text, Whole, Fixed, Other };
    Kind kind = Kind::Other;
    int length = 0; // characters a text column holds
    int scale = 0;  // decimals a fixed-point column keeps: 4 for amounts, 3 for quantities
};

// How a statement hands back the money columns (NUMERIC(18,4)): as double,
// which every screen and report takes, or as Money, the exact count of
// ten-thousandths the column holds, for logic that sums and compares them.
// A Money given as a parameter is always sent as that exact count.
enum class Amounts { AsDouble, AsMoney };

// A fully fetched result: column descriptions and rows of values.
// Texts come as QString, whole numbers as qlonglong, fixed-point numbers as
// double (money as Money when asked), dates as QDate, NULL as an invalid
// QVariant.
struct ResultSet
{
    QVector<Column> columns;
    QVector<QVector<QVariant>> rows;

    int indexOf(const QString& name) const;
    bool isEmpty() const { return rows.isEmpty(); }
    QVariant value(int row, const QString& column) const;
    QVariant first(const QString& column) const { return value(0, column); }
};

class Connection;

// A short transaction: started on construction, rolled back on destruction
// unless committed. Write transactions wait at most a lock timeout for
// another till's uncommitted change; read transactions never block writers.
class Transaction
{
public:
    enum class Kind { Write, Read };
    // lockTimeout: seconds a write waits for another till's uncommitted change.
    Transaction(Connection& connection, Kind kind = Kind::Write, int lockTimeout = 10);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_handle != nullptr; }
    Firebird::ITransaction* handle() const { return m_handle; }
    Connection& connection() const { return m_connection; }

private:
    Connection& m_connection;
    Firebird::ITransaction* m_handle = nullptr;
};

// A statement prepared once on the attachment and executed any number of times.
class Statement
{
public:
    Statement(Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    ResultSet query(Transaction& tx, const QVariantList& params = {}, Amounts amounts = Amounts::AsDouble);
    // Executes and returns the first row (for EXECUTE PROCEDURE / RETURNING), if any.
    QVector<QVariant> execute(Transaction& tx, const QVariantList& params = {},
                              Amounts amounts = Amounts::AsDouble);
    // A select that always gives exactly one row, run as a singleton (one
    // round trip to a server); a row whose every column is NULL reads as no
    // row. Only for such selects: a singleton that finds no row hands back
    // the row its previous run found.
    ResultSet singleRow(Transaction& tx, const QVariantList& params = {});
    // Runs a select and hands each row to `row` as it is fetched, holding
    // none of them: for results too large to keep (reports over every
    // product). `row` returns false to stop early.
    void forEachRow(Transaction& tx, const QVariantList& params,
                    const std::function<bool(const QVector<QVariant>&)>& row);
    const QVector<Column>& columns() const { return m_columns; }
    const QString& sql() const { return m_sql; }
    bool returnsRows() const { return m_isSelect; }

private:
    struct InputBuffer;
    // An input message built for one shape of values (their wire types and
    // text lengths), kept with the statement for the next run.
    struct InMessage
    {
        std::vector<std::pair<unsigned, unsigned>> sig;
        Firebird::IMessageMetadata* meta = nullptr;
        unsigned length = 0;
        std::vector<unsigned> types, offsets, nullOffsets;
    };
    struct OutColumn
    {
        unsigned type;
        int scale;
        unsigned length, offset, nullOffset;
    };
    void bind(InputBuffer& in, const QVariantList& params);
    QVector<QVariant> decodeRow(const unsigned char* buffer, Amounts amounts = Amounts::AsDouble);
    // The one way the statement runs and its rows are consumed, under every
    // run method above: binds the values, then either opens a cursor and
    // hands each fetched row message to `row` until `row` returns false or
    // the rows end (Cursor), or executes once and hands the output message,
    // when the statement has one, to `row` (Once: EXECUTE PROCEDURE,
    // RETURNING, a singleton select).
    enum class Run { Cursor, Once };
    template <class Row> void run(Transaction& tx, const QVariantList& params, Run how, Row&& row);

    Connection& m_connection;
    QString m_sql;
    Firebird::IStatement* m_stmt = nullptr;
    Firebird::IMessageMetadata* m_inMeta = nullptr;
    Firebird::IMessageMetadata* m_outMeta = nullptr;
    QVector<Column> m_columns;
    std::vector<OutColumn> m_outLayout;
    unsigned m_inCount = 0;
    std::vector<std::pair<unsigned, unsigned>> m_inDescribed; // type, length
    std::deque<InMessage> m_inMessages;
    unsigned m_outLength = 0;
    bool m_isSelect = false;
};

class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Creates a new, empty database: dialect 3, default character set WIN1254,
    // forced writes on. The Turkish collation is set by the creation script.
    static void createDatabase(const ConnectParams& params);

    void open(const ConnectParams& params);
    void close();
    bool isOpen() const { return m_att != nullptr; }
    const ConnectParams& params() const { return m_params; }
    // Re-opens after a lost connection; statements prepared before are dropped.
    void reconnect();

    std::shared_ptr<Statement> prepare(const QString& sql);
    // Forgets prepared statements, so that "SELECT *" sees columns added since.
    void clearStatementCache()
    {
        m_cache.clear();
        m_layout.clear();
    }

    // A column of a table as the database's own layout says; nothing for a
    // column that is not there. The layout of every table is read once.
    std::optional<ColumnLayout> columnLayout(const QString& table, const QString& column);
    // How many characters a text column of a table holds (0 for a column
    // that is not text or not there): what an entry box for that column or
    // a text written into it may take.
    int textLength(const QString& table, const QString& column)
    {
        const auto c = columnLayout(table, column);
        return c && c->kind == ColumnLayout::Kind::Text ? c->length : 0;
    }

    // A select in a read-only read-committed transaction of its own.
    ResultSet query(const QString& sql, const QVariantList& params = {});
    // A look-up that gives at most one row (its select says FIRST 1 or reads
    // by a unique key), in one round trip: its first row, read in a read-only
    // read-committed transaction the connection keeps open for look-ups. It
    // sees every commit as it happens, takes no locks and, being read-only,
    // does not hold back garbage collection; a prepared statement and its
    // messages are reused from the cache. A row whose every column is NULL
    // reads as no row.
    ResultSet lookup(const QString& sql, const QVariantList& params = {});
    // A single statement in a write transaction of its own, committed.
    QVector<QVariant> execute(const QString& sql, const QVariantList& params = {});
    struct WriteOptions
    {
        // Wall time the whole operation may take, lock waits and retries
        // included, before its error goes back to the person waiting.
        int budgetMs = 6000;
        int attempts = 30;
        // The work finds out by itself whether an earlier run of it was
        // stored (a posting looks for its key) and then stores nothing more:
        // after a connection lost during the commit it is run again.
        bool idempotent = false;
    };
    // Runs a business operation in one write transaction, committed once.
    // On a conflict with another till the whole operation is tried again
    // while the budget lasts. After a connection lost before the commit it
    // reconnects and tries again (nothing was stored). A connection lost
    // during the commit leaves the outcome unknown: an idempotent work is
    // run again on a new connection; any other throws a DbError with
    // isOutcomeUnknown(), which never claims that nothing was stored.
    void write(const std::function<void(Transaction&)>& work, const WriteOptions& options);
    void write(const std::function<void(Transaction&)>& work, int attempts = 30)
    {
        WriteOptions o;
        o.attempts = attempts;
        write(work, o);
    }
    // Called right before each commit of write() (tests use it to cut the
    // line at that moment).
    void setBeforeCommit(std::function<void()> hook) { m_beforeCommit = std::move(hook); }
    // Statements run on this connection (each execution or cursor opened),
    // for the tests and benchmarks that count the database work of an action.
    quint64 statementRuns() const { return m_statementRuns; }
    qint64 totalRetries() const { return m_totalRetries; }

    // Asks the server to end the statement this connection is running now
    // (it fails with the server's error for a cancelled operation). Safe to call from
    // another thread while the connection is open and in use there.
    void cancel();

    // Draws the next value of a generator (never rolled back).
    qint64 nextValue(const QString& generator);

    // Statement of the ISO/IEC text of the last attach error, for messages.
    Firebird::IAttachment* handle() const { return m_att; }
    static Firebird::IMaster* master();

private:
    friend class Transaction;
    friend class Statement;
    Firebird::IAttachment* m_att = nullptr;
    ConnectParams m_params;
    QHash<QString, std::shared_ptr<Statement>> m_cache;
    QHash<QString, ColumnLayout> m_layout; // by "TABLE.COLUMN"
    std::unique_ptr<Transaction> m_lookupTx;
    qint64 m_totalRetries = 0;
    quint64 m_statementRuns = 0;
    std::function<void()> m_beforeCommit;
};

// Turns the status of a failed Firebird call into a DbError.
[[noreturn]] void throwStatus(Firebird::IStatus* status);

} // namespace db
