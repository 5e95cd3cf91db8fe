#include "FbStatus.h"

#include <algorithm>
#include <ibase.h>

using namespace Firebird;

namespace db {

using fb::guarded;
using fb::Status;

namespace {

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
    IStatus* raw = Connection::master()->getStatus();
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

} // namespace db
