#include "LoginLogic.h"

#include "data/DataSet.h"
#include "data/DbError.h"
#include "data/Password.h"

namespace LoginLogic {

Outcome check(DataSet& cashiers, const QString& name, const QString& password)
{
    Outcome out;
    const QString n = name.trimmed();
    const QString p = password.trimmed();
    if (n.isEmpty() || p.isEmpty()) {
        out.result = Result::Empty;
        return out;
    }
    if (!cashiers.isActive() || cashiers.isEmpty()) return out;
    for (int r = 0; r < cashiers.recordCount(); ++r) {
        if (cashiers.fieldAt(r, QStringLiteral("KASIYER_ADI")).toString().trimmed() != n) continue;
        const QString stored = cashiers.fieldAt(r, QStringLiteral("KASIYER_SIFRE")).toString();
        if (!Password::verify(stored, p)) continue;
        cashiers.setCurrent(r);
        // A plain password of an older database is kept as its hash from now
        // on. The login does not depend on it: on a database error the plain
        // value stays and is hashed at the next login.
        if (!Password::isHash(stored)) {
            try {
                cashiers.setField(QStringLiteral("KASIYER_SIFRE"), Password::hash(p));
                cashiers.post();
            } catch (const db::DbError&) {
                cashiers.cancel();
            }
        }
        out.result = Result::Ok;
        out.cashierName = n;
        out.cashierId = QString::number(cashiers.fieldAt(r, QStringLiteral("KASIYER_ID")).toLongLong());
        return out;
    }
    return out;
}

} // namespace LoginLogic
