/*
 * Hashes cashier passwords into libsodium's argon2id string form and checks a typed password
 * against either such a string or a plain stored value. Each path calls ensureInit first, so
 * sodium_init runs once and a failure throws a DbError.
 */
#include "Password.h"

#include "DbError.h"

#include <sodium.h>

namespace Password {

namespace {
const QString kPrefix = QStringLiteral("$argon2id$");

void ensureInit()
{
    // The static runs sodium_init only once; a failed start is kept, so every later call throws.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw db::DbError(QStringLiteral("Şifreleme kitaplığı başlatılamadı"));
}
} // namespace

QString hash(const QString& plain)
{
    ensureInit();
    const QByteArray p = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw db::DbError(QStringLiteral("Şifre saklanamadı: bellek yetersiz"));
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

bool verify(const QString& stored, const QString& typed)
{
    if (!isHash(stored)) {
        // A plain value of an older database, compared in constant time.
        const QByteArray a = stored.toUtf8();
        const QByteArray b = typed.toUtf8();
        // An empty stored value never matches; differing lengths return early because
        // sodium_memcmp compares equal sizes.
        if (a.isEmpty() || a.size() != b.size()) return false;
        ensureInit();
        return sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
    }
    ensureInit();
    const QByteArray s = stored.toLatin1();
    const QByteArray t = typed.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), t.constData(),
                                    static_cast<unsigned long long>(t.size())) == 0;
}

} // namespace Password
