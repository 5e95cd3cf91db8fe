// The main window's wiring of the screen reports of the RAPORLAR menu: the
// sales list, turnover and profit, the period summary and the best sellers.
// The menu checks the RAPORLAR right before any of them opens.
#include "AnaUnit.h"

#include "reports/CiroRaporUnit.h"
#include "reports/CokSatanUnit.h"
#include "reports/SatOzetUnit.h"
#include "reports/SatRaporUnit.h"
#include "ui/MenuMetinleri.h"

void TAnaForm::raporEylemleriniKaydet()
{
    m_actions.insert(MenuMetni::satisListesiRaporu(), [this] {
        TSatRapor f(m_dm, this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::ciroRaporlari(), [this] {
        TCiroRapor f(m_dm, m_ayarlar.kurus, this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::ozetRapor(), [this] {
        TSatOzetForm f(m_dm, this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::enCokSatan(), [this] {
        TCokSatanForm f(m_dm, this);
        calistir(&f);
    });
}
