// The main window's wiring of the subsystems that stand beside the sale:
// the checkout panel of the left column, the department definitions of the
// settings screen and the product reports of the menu.
#include "AnaUnit.h"

#include "app/AyarUnit.h"
#include "checkout/BolumSecUnit.h"
#include "checkout/BolumTanUnit.h"
#include "checkout/OdemePaneli.h"
#include "print/FisYazici.h"
#include "print/TermalFis.h"
#include "print/UrunRaporu.h"
#include "ui/MenuMetinleri.h"
#include "ui/Mesaj.h"

#include <QLabel>
#include <QPushButton>

QWidget* TAnaForm::kurOdemePaneli()
{
    auto* panel = new OdemePaneli(m_dm, *m_satis, m_yetki);
    // Receipts carry the store name and the cashier; printing goes to the
    // preview, the named printer or the chosen department's printers.
    panel->setYazdirici([this](const FisBilgisi& f) {
        FisBilgisi fis = f;
        fis.magazaAdi = BaslikLbl->text();
        fis.kasiyer = m_session.cashierName;
        return FisYazici::yazdir(this, m_dm, m_ayarlar, fis, TBolumSecForm::secici(m_dm));
    });
    panel->setTasarimci([this](const FisBilgisi& f) {
        FisBilgisi fis = f;
        fis.magazaAdi = BaslikLbl->text();
        fis.kasiyer = m_session.cashierName;
        FisYazici::tasarla(this, m_dm, m_ayarlar, fis);
    });
    panel->setCekmeceAcici([this] {
        const QString hata = TermalFis::cekmeceAc(m_ayarlar.yazici);
        if (!hata.isEmpty()) Mesaj::uyari(this, TermalFis::hataMesaji(m_ayarlar.yazici, hata));
    });
    connect(panel, &OdemePaneli::satisNoTiklandi, this, &TAnaForm::firmaAdiSor);
    // Compact buttons, so that the whole column fits a 768-line till screen.
    for (QPushButton* b : panel->findChildren<QPushButton*>()) b->setMinimumHeight(34);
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
