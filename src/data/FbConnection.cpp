/*
 * Implements the Firebird connection through the OO API. Attach and create build a UTF8 parameter
 * block with the sign-in and wire-encryption settings. Prepared statements are cached by SQL text.
 * query() uses a short read transaction, and lookup() keeps one read transaction alive across
 * calls. write() runs a unit of work in a write transaction and retries it on conflicts and lost
 * connections within a time budget. close() clears the statement cache, the look-up transaction
 * and the column layout, and open and reconnect both go through it. query, lookup and write
 * reconnect on their own using the stored params.
 */
#include "FbStatus.h"

#include "core/SettingsClient.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <ibase.h>
#include <random>

using namespace Firebird;

namespace db {

using fb::guarded;
using fb::Status;

IMaster* Connection::master()
{
    // The master interface is fetched once; C++ guarantees this static initialisation happens only
    // once, even across threads.
    static IMaster* m = fb_get_master_interface();
    return m;
}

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
    p.kasa = client.kasaAdi;
    return p;
}

// The same code fills a database (DPB) or a service (SPB) parameter block, choosing the tag for
// each kind. An empty user or password is left out of the block.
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
    IXpbBuilder* dpb =
        Connection::master()->getUtilInterface()->getXpbBuilder(&w, IXpbBuilder::DPB, nullptr, 0);
    // The attachment's character set is UTF8, which matches the toUtf8 conversion of every text
    // sent.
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
        // A new database gets 8 KB pages, SQL dialect 3, WIN1254 as its default character set, and
        // forced writes. UTF8 text outside WIN1254 is refused by the server as a transliteration
        // failure, which DbError::fromServer rewrites.
        dpb->insertInt(&st.w, isc_dpb_page_size, 8192);
        dpb->insertInt(&st.w, isc_dpb_sql_dialect, 3);
        dpb->insertString(&st.w, isc_dpb_set_db_charset, "WIN1254");
        dpb->insertInt(&st.w, isc_dpb_force_write, 1);
        IProvider* prov = Connection::master()->getDispatcher();
        IAttachment* att = nullptr;
        try {
            att = prov->createDatabase(&st.w, params.database.toUtf8().constData(),
                                       dpb->getBufferLength(&st.w), dpb->getBuffer(&st.w));
        } catch (...) {
            // If the create fails, the block and the provider are freed before the exception moves
            // on to guarded.
            dpb->dispose();
            prov->release();
            throw;
        }
        dpb->dispose();
        prov->release();
        // The created database is detached at once; using it takes a separate open().
        att->detach(&st.w);
    });
}

void Connection::open(const ConnectParams& params)
{
    close();
    // The params are stored before the attach, so a later reconnect by query() or write() retries
    // them even if this attach fails.
    m_params = params;
    guarded([&] {
        Status st;
        IXpbBuilder* dpb = makeDpb(st.w, params);
        IProvider* prov = Connection::master()->getDispatcher();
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
    // The till name is stored as a user-session context variable, which lasts only for this
    // attachment. Since reconnect goes through open(), the variable is set again each time.
    if (!params.kasa.isEmpty()) {
        Transaction tx(*this, Transaction::Kind::Read);
        prepare(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'MELTANA_KASA', CAST(? AS VARCHAR(50))) "
                               "FROM RDB$DATABASE"))
            ->query(tx, {params.kasa});
        tx.commit();
    }
}

void Connection::close()
{
    // The look-up transaction, the cached statements and the column layout all belong to the
    // attachment and are dropped before it detaches.
    m_lookupTx.reset();
    m_cache.clear();
    m_layout.clear();
    if (!m_att) return;
    IStatus* raw = Connection::master()->getStatus();
    CheckStatusWrapper w(raw);
    m_att->detach(&w);
    // If the detach fails, the handle is released instead so it is not kept.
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
    // Beyond 256 entries the whole cache is dropped. Statements still held by callers stay alive
    // through their shared_ptr.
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
            // A lost connection gets one reconnect and one retry; a second failure, or any other
            // error, is thrown.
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
            // A single read transaction serves consecutive look-ups and is rebuilt when it is
            // missing or no longer active.
            if (!m_lookupTx || !m_lookupTx->isActive())
                m_lookupTx = std::make_unique<Transaction>(*this, Transaction::Kind::Read);
            // The look-up joined to the one row of RDB$DATABASE always gives
            // exactly one row, all NULL when nothing was found: it runs as a
            // singleton, one round trip to a server. (A singleton that finds
            // no row would hand back the row of its previous run.)
            return prepare(QStringLiteral("SELECT L.* FROM RDB$DATABASE LEFT JOIN (%1) L ON 1=1").arg(sql))
                ->singleRow(*m_lookupTx, params);
        } catch (const DbError& e) {
            // After any error, the next call starts a new transaction.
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
    // Running through write() means the statement is retried on a conflict; the returned row is
    // the one from the last run.
    write([&](Transaction& tx) { row = prepare(sql)->execute(tx, params); });
    return row;
}

void Connection::write(const std::function<void(Transaction&)>& work, const WriteOptions& options)
{
    // One generator per thread, seeded once, supplies the back-off pauses.
    static thread_local std::mt19937 rng{std::random_device{}()};
    QElapsedTimer clock;
    clock.start();
    const auto remainingMs = [&] { return options.budgetMs - static_cast<int>(clock.elapsed()); };
    int reconnects = 0;
    for (int attempt = 1;; ++attempt) {
        bool committing = false;
        try {
            if (!m_att) reconnect();
            // A lock wait never outlasts what is left of the budget.
            Transaction tx(*this, Transaction::Kind::Write, std::max(1, (remainingMs() + 999) / 1000));
            work(tx);
            // The hook runs inside the attempt, so a DbError it throws goes through the same retry
            // rules.
            if (m_beforeCommit) m_beforeCommit();
            // Set just before commit, so a connection lost from here on leaves the outcome
            // unknown.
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
                // When a commit is lost, the work is repeated only if the options say it is
                // idempotent; otherwise the unknown-outcome error is thrown.
                if (committing && !options.idempotent) throw unknown;
                // At most two reconnects per call; a third lost connection, or a spent budget,
                // ends the write.
                if (++reconnects > 2 || remainingMs() <= 0) throw committing ? unknown : e;
                try {
                    reconnect();
                } catch (const DbError&) {
                    throw committing ? unknown : e;
                }
                continue;
            }
            // Any error other than a conflict is thrown at once. A conflict is retried until
            // options.attempts is reached or the budget runs out.
            if (!e.isConflict() || attempt >= options.attempts || remainingMs() <= 0) throw;
            ++m_totalRetries;
            // The other till has just committed: try again at once, then
            // back off with growing random pauses so that a till writing
            // without a break cannot starve this one.
            if (attempt > 1) {
                // The cap doubles with each attempt and is limited to 250 ms and to the budget
                // left. Attempt 2 pauses 0–8 ms, attempt 3 pauses 0–16 ms, and from attempt 7 on
                // the pause is 0–250 ms. Attempt 1 retries with no pause.
                const int cap = std::min({250, 1 << std::min(attempt + 1, 12), std::max(0, remainingMs())});
                std::uniform_int_distribution<int> pause(0, cap);
                QThread::msleep(static_cast<unsigned long>(pause(rng)));
            }
        }
    }
}

std::optional<ColumnLayout> Connection::columnLayout(const QString& table, const QString& column)
{
    // The layout of every user-table column is read once per attachment; close() clears it.
    if (m_layout.isEmpty()) {
        const ResultSet rs = query(QStringLiteral(
            "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
            "F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0"));
        for (const auto& row : rs.rows) {
            ColumnLayout c;
            const int type = row.value(1).toInt();
            const int scale = row.value(2).toInt();
            switch (type) {
            case 14: // CHAR
            case 37: // VARCHAR
                c.kind = ColumnLayout::Kind::Text;
                c.length = row.value(3).toInt();
                break;
            case 7:  // SMALLINT
            case 8:  // INTEGER
            case 16: // BIGINT, NUMERIC(18, n)
                // Firebird stores decimals as a negative scale. NUMERIC(15,2) arrives as BIGINT
                // with scale -2, so it becomes Fixed with scale 2.
                c.kind = scale < 0 ? ColumnLayout::Kind::Fixed : ColumnLayout::Kind::Whole;
                c.scale = -scale;
                break;
            default:
                break;
            }
            m_layout.insert(row.value(0).toString(), c);
        }
    }
    // Names are upper-cased into "TABLE.COLUMN", so ("stok", "barkod") looks up "STOK.BARKOD".
    const auto it = m_layout.constFind(table.toUpper() + QLatin1Char('.') + column.toUpper());
    if (it == m_layout.cend()) return std::nullopt;
    return *it;
}

void Connection::cancel()
{
    IAttachment* att = m_att;
    if (!att) return;
    IStatus* status = master()->getStatus();
    ThrowStatusWrapper st(status);
    try {
        // fb_cancel_raise makes the statement running on this attachment fail with a cancellation
        // error.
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
    // An empty result gives 0. GEN_ID advances the generator even though it runs in a read
    // transaction.
    return rs.rows.value(0).value(0).toLongLong();
}

} // namespace db
