#include "LoginLogic.h"

#include "data/DataSet.h"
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
        if (!Password::verify(cashiers.fieldAt(r, QStringLiteral("KASIYER_SIFRE")).toString(), p)) continue;
        cashiers.setCurrent(r);
        out.result = Result::Ok;
        out.cashierName = n;
        out.cashierId = QString::number(cashiers.fieldAt(r, QStringLiteral("KASIYER_ID")).toLongLong());
        return out;
    }
    return out;
}

} // namespace LoginLogic
