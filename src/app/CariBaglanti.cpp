// The main window's wiring of the customer side: the customer list (menu and
// F2), which hands a picked customer to the sale, the balance maintenance
// window and the balance report.
#include "AnaUnit.h"

#include "accounts/BakimUnit.h"
#include "accounts/CariBakiyeUnit.h"
#include "accounts/CariUnit.h"
#include "data/DmUnit.h"
#include "sales/SatisEkrani.h"
#include "ui/MenuMetinleri.h"

void TAnaForm::cariEylemleriniKaydet()
{
    m_actions.insert(MenuMetni::cariListesi(), [this] {
        TCariForm f(m_dm, m_yetki, m_secilenCari, this);
        f.setModalRunner(m_modalRunner);
        calistir(&f);
        if (m_secilenCari.secildi() && m_satis)
            m_satis->cariSec(m_secilenCari.id, m_secilenCari.kodu, m_secilenCari.adi);
    });
    m_actions.insert(MenuMetni::bakimIslemi(), [this] {
        TBakimForm f(m_dm.connection(), this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::cariBakiyeRaporu(),
                     [this] { TCariBakiyeForm::calistir(this, m_dm.connection(), m_modalRunner); });
    // A customer typed in the barcode line becomes the picked customer too.
    if (m_satis)
        connect(m_satis, &SatisEkrani::cariSecildi, this,
                [this](qint64 id, const QString& kod, const QString& adi) {
                    m_secilenCari = SecilenCari{id, kod, adi};
                });
}
