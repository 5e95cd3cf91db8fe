#include "LoginLogic.h"

#include "data/DataSet.h"
#include "data/Password.h"

namespace LoginLogic {

Outcome check(DataSet& cashiers, int row, const QString& name, const QString& password)
{
    Outcome out;
    const QString n = name.trimmed();
    const QString p = password.trimmed();
    if (n.isEmpty() || p.isEmpty()) {
        out.result = Result::Empty;
        return out;
    }
    if (!cashiers.isActive() || cashiers.isEmpty()) return out;
    const auto adi = [&](int r) {
        return cashiers.fieldAt(r, QStringLiteral("KASIYER_ADI")).toString().trimmed();
    };
    int secilen = -1;
    if (row >= 0 && row < cashiers.recordCount() && adi(row) == n) {
        secilen = row;
    } else {
        for (int r = 0; r < cashiers.recordCount() && secilen < 0; ++r)
            if (adi(r) == n) secilen = r;
    }
    if (secilen < 0) return out;
    if (!Password::verify(cashiers.fieldAt(secilen, QStringLiteral("KASIYER_SIFRE")).toString(), p))
        return out;
    cashiers.setCurrent(secilen);
    out.result = Result::Ok;
    out.cashierName = n;
    out.cashierId = QString::number(cashiers.fieldAt(secilen, QStringLiteral("KASIYER_ID")).toLongLong());
    return out;
}

} // namespace LoginLogic
