/*
 * Implements the single database exception: it keeps the message text and the status codes, and
 * each classifier checks whether particular codes are in that list. fromServer rewrites two
 * refusals caused by typed input into Turkish text. It keeps the original codes, so has() and the
 * classifiers still work on the rewritten error.
 */
#include "DbError.h"

#include "core/TurkishText.h"

#include <QRegularExpression>
#include <algorithm>

namespace db {

DbError::DbError(const QString& text, std::vector<long> codes)
    : std::runtime_error(text.toStdString()), m_text(text), m_codes(std::move(codes))
{
}

bool DbError::has(long code) const
{
    // A linear search through the codes of one status vector.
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

QString DbError::outOfMemoryText()
{
    return QStringLiteral("Bellek yetersiz: bilgisayarda program için yeterli boş bellek kalmadı. Bu bir "
                          "veritabanı hatası değildir; açık olan diğer programları kapatıp yeniden "
                          "deneyiniz..");
}

bool DbError::isUniqueViolation(const QString& name) const
{
    // Both a unique or duplicate code and the quoted name must be present. For example, name
    // "uq_x" matches a text containing "UQ_X" in quotes, compared case-insensitively.
    return (has(gds::uniqueKeyViolation) || has(gds::noDup)) &&
           m_text.contains(QLatin1Char('"') + name + QLatin1Char('"'), Qt::CaseInsensitive);
}

DbError DbError::fromServer(const QString& serverText, std::vector<long> codes)
{
    // A local helper, because the codes belong to the error not yet built.
    const auto has = [&](long c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); };
    // This message comes from TurkishText and contains none of the server's text.
    if (has(gds::transliterationFailed))
        return DbError(TurkishText::win1254Mesaji({}), std::move(codes));
    if (has(gds::stringTruncation)) {
        // "expected length 30, actual 31"
        static const QRegularExpression sinir(QStringLiteral("expected length (\\d+)"));
        // For "expected length 30, actual 31" the result reads "... (en çok 30 karakter); ...".
        // Without a match, the limit is simply left out.
        const auto m = sinir.match(serverText);
        QString metin = QStringLiteral("Yazılan metin alanın alabileceğinden uzun");
        if (m.hasMatch()) metin += QStringLiteral(" (en çok %1 karakter)").arg(m.captured(1));
        metin += QStringLiteral("; metni kısaltınız. Hiçbir şey değişmedi..");
        return DbError(metin, std::move(codes));
    }
    return DbError(serverText, std::move(codes));
}

} // namespace db
