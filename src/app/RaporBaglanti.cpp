// The main window's wiring of the screen reports of the RAPORLAR menu: the
// sales list, turnover and profit, the period summary, the best sellers and
// the day close (X, Z, the stored Z's, the deleted sales). The menu checks
// the RAPORLAR right before any of them opens.
#include "AnaUnit.h"

#include "checkout/KasaHareketUnit.h"
#include "data/DmUnit.h"
#include "print/ZRaporYazici.h"
#include "reports/CiroRaporUnit.h"
#include "reports/CokSatanUnit.h"
#include "reports/GunSonu.h"
#include "reports/SatOzetUnit.h"
#include "reports/SatRaporUnit.h"
#include "reports/SilinenSatisUnit.h"
#include "reports/XRaporUnit.h"
#include "reports/ZListeUnit.h"
#include "reports/ZRaporUnit.h"
#include "sales/SatisEkrani.h"
#include "sales/SatisIslemi.h"
#include "ui/MenuMetinleri.h"
#include "ui/Mesaj.h"

#include <QLabel>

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
    const auto yazdirici = [this](QWidget* parent, const GunSonu::Baski& b) {
        ZRaporYazici::yazdir(parent, m_ayarlar, b, BaslikLbl->text());
    };
    m_actions.insert(MenuMetni::araRapor(), [this, yazdirici] {
        TXRaporForm f(m_dm, kasaAdi(), yazdirici, this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::gunSonu(), [this, yazdirici] {
        TZRaporForm f(m_dm, kasaAdi(), m_session.cashierId, m_yetki.verildi(QStringLiteral("Z_BEKLENEN")),
                      yazdirici, this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::zRaporlari(), [this, yazdirici] {
        TZListeForm f(m_dm, yazdirici, this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::silinenSatislar(), [this] {
        TSilinenSatisForm f(m_dm, this);
        calistir(&f);
    });
}

QString TAnaForm::kasaAdi() const
{
    return GunSonu::kasaAdi(m_dm.connection());
}

void TAnaForm::kasaHareketi()
{
    if (m_satis && (!m_satis->satis().giris() || m_satis->satis().mesgul())) return;
    if (!m_yetki.kontrol(this, QStringLiteral("KASA_HAREKET"),
                         QStringLiteral("Kasa Hareketi Yapmaya Yetkiniz Bulunmamaktadır..")))
        return;
    TKasaHareketForm f(m_dm, m_session.cashierId, this);
    calistir(&f);
}
