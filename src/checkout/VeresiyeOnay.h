#pragma once

#include <QString>

class QWidget;
class TDM;

// Runs the account checks (VeresiyeKontrol) for an amount put on a
// customer's account and talks to the cashier: a refusal is shown as a
// warning, a credit limit that would be passed is asked about with "Hayır"
// as the default button. True when the amount may go on the account.
class VeresiyeOnay
{
public:
    static bool sor(QWidget* parent, TDM& dm, qint64 cariId, const QString& cariKodu, double tutar,
                    bool nakitDenetle);
};
