#include "DbError.h"

#include <algorithm>

namespace db {

DbError::DbError(const QString& text, std::vector<long> codes)
    : std::runtime_error(text.toStdString()), m_text(text), m_codes(std::move(codes))
{
}

bool DbError::has(long code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool DbError::isConflict() const
{
    return has(gds::deadlock) || has(gds::lockConflict) || has(gds::updateConflict) ||
           has(gds::uniqueKeyViolation) || has(gds::lockTimeout);
}

bool DbError::isConnectionLost() const
{
    return has(gds::networkError) || has(gds::netReadError) || has(gds::netWriteError) ||
           has(gds::connectionShutdown) || has(gds::connectionLost) || has(gds::badDbHandle) ||
           has(gds::shutdownDb);
}

bool DbError::isOutcomeUnknown() const
{
    return has(gds::outcomeUnknown);
}

bool DbError::isWireEncryptionRefused() const
{
    return has(gds::wireCryptIncompatible) || has(gds::wireCryptMissing);
}

bool DbError::isOutOfMemory() const
{
    return has(gds::outOfMemory);
}

} // namespace db
