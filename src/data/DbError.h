#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace db {

// One exception type for every database failure: the server's own text plus
// the GDS codes of its status vector, so callers can tell conflicts and lost
// connections apart from real errors.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& text, std::vector<long> codes = {});

    const QString& text() const { return m_text; }
    const std::vector<long>& codes() const { return m_codes; }
    bool has(long code) const;

    // Another till holds or changed the same row, or a unique key collided:
    // the whole business operation may be tried again.
    bool isConflict() const;
    // The server went away (network error, shutdown): reconnect and retry.
    bool isConnectionLost() const;
    // The connection went away while a commit was on its way: whether the
    // work was stored is not known.
    bool isOutcomeUnknown() const;
    // The server and this client could not agree on wire encryption (the
    // server offers none, or only the legacy sign-in).
    bool isWireEncryptionRefused() const;
    // The engine ran out of memory: not a fault of the database.
    bool isOutOfMemory() const;
    // What a person is told when the engine or the program ran out of memory
    // (never shown as a database error).
    static QString outOfMemoryText();

    // Another row already holds the value of the unique key (constraint or
    // index) `name`: the text of the server's refusal names it.
    bool isUniqueViolation(const QString& name) const;

    // The error of a failed server call: the server's own text with its
    // codes, except for refusals caused by what a person typed (a character
    // outside the database's code page, a text longer than its column),
    // which read in Turkish so that no screen shows the English text.
    static DbError fromServer(const QString& serverText, std::vector<long> codes);

private:
    QString m_text;
    std::vector<long> m_codes;
};

namespace gds {
constexpr long deadlock = 335544336;
constexpr long lockConflict = 335544345;
constexpr long updateConflict = 335544451;
constexpr long uniqueKeyViolation = 335544665;
constexpr long lockTimeout = 335544510;
constexpr long networkError = 335544721;
constexpr long netReadError = 335544726;
constexpr long netWriteError = 335544727;
constexpr long connectionShutdown = 335544856;
constexpr long connectionLost = 335544741;
constexpr long badDbHandle = 335544324;
constexpr long shutdownDb = 335544528;
constexpr long outOfMemory = 335544430; // isc_virmemexh
constexpr long login = 335544472;       // isc_login
constexpr long wireCryptIncompatible = 335545064;
constexpr long wireCryptMissing = 335545065;
constexpr long noDup = 335544349;
constexpr long arithExcept = 335544321;
constexpr long stringTruncation = 335544914;
constexpr long transliterationFailed = 335544565;
// Not a server code: marks a DbError whose commit may or may not have been stored.
constexpr long outcomeUnknown = 1;
// Not a server code: a text parameter held a character the database's code
// page lacks; refused before it was sent.
constexpr long outsideCodePage = 2;
} // namespace gds

} // namespace db
