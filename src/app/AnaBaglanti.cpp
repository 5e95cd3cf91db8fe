// The main window's wiring of the subsystems that stand beside the sale:
// the checkout panel of the left column, the department definitions of the
// settings screen and the product reports of the menu.
#include "AnaUnit.h"

#include "app/AyarUnit.h"
#include "checkout/BolumSecUnit.h"
#include "checkout/BolumTanUnit.h"
#include "checkout/OdemePaneli.h"
#include "print/FisYazici.h"
#include "print/UrunRaporu.h"
#include "ui/MenuMetinleri.h"
#include "ui/Mesaj.h"

#include <QLabel>
#include <QPushButton>

QWidget* TAnaForm::kurOdemePaneli()
{
    auto* panel = new OdemePaneli(m_dm, *m_satis, m_yetki);
    // Printing goes to the preview, the named printer or the chosen
    // department's printers; the receipt comes from the sale with its store
    // name and cashier.
    panel->setYazdirici([this](const FisBilgisi& fis) {
        return FisYazici::yazdir(this, m_dm, m_ayarlar, fis, TBolumSecForm::secici(m_dm));
    });
    panel->setTasarimci([this](const FisBilgisi& fis) { FisYazici::tasarla(this, m_dm, m_ayarlar, fis); });
    panel->setCekmeceAcici([this] { FisYazici::cekmeceyiAc(this, m_ayarlar.yazici); });
    connect(panel, &OdemePaneli::satisNoTiklandi, this, &TAnaForm::firmaAdiSor);
    // Compact buttons, so that the whole column fits a 768-line till screen.
    for (QPushButton* b : panel->findChildren<QPushButton*>())
        b->setMinimumHeight(34);
    m_odemePaneli = panel;
    return panel;
}

void TAnaForm::odemePaneliBaslat()
{
    if (m_odemePaneli) m_odemePaneli->satisNoAl();
}

void TAnaForm::bolumTanimlamaBagla(TAyarForm& f)
{
    f.setBolumTanimlama([this](QWidget* parent) { TBolumTanForm::ac(parent, m_dm); });
}

void TAnaForm::urunRaporlariniKaydet()
{
    m_actions.insert(MenuMetni::urunListesiRaporu(), [this] {
        UrunRaporu::goster(this, m_dm, QStringLiteral("urunliste"), m_ayarlar.kurus);
    });
    m_actions.insert(MenuMetni::envanterRaporu(),
                     [this] { UrunRaporu::goster(this, m_dm, QStringLiteral("envanter"), m_ayarlar.kurus); });
}
