// The main window's wiring of the product and stock screens: the product
// list (menu and F1 of the sales window), units and VAT rates, the quick-sale
// buttons of the sales window and their definitions screen.
#include "AnaUnit.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QTableView>

#include "data/DmUnit.h"
#include "sales/ButonTanUnit.h"
#include "sales/HizliSatisPaneli.h"
#include "sales/SatisEkrani.h"
#include "stock/StokUnit.h"
#include "stock/TanimUnit.h"
#include "stock/WebSorgu.h"
#include "ui/MenuMetinleri.h"

// The quick-sale buttons form the right column beside the basket, over the
// height of the basket only: the strip under the basket (the big total with
// the barcode line, the VAT figures, the customer) keeps the whole width, so
// that the window with the buttons fits a 1024-pixel screen. Should the
// basket not be found in the sales centre, the buttons take the main
// window's own right column.
QWidget* TAnaForm::kurHizliSatis()
{
    m_hizliSatis = new HizliSatisPaneli(m_dm, *m_satis);
    auto* sepet = m_satis->findChild<QTableView*>(QStringLiteral("SepetGrid"));
    if (sepet && m_satis->layout()) {
        auto* yan = new QWidget;
        yan->setObjectName(QStringLiteral("SepetVeHizliSatis"));
        auto* l = new QHBoxLayout(yan);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        QLayoutItem* eski = m_satis->layout()->replaceWidget(sepet, yan);
        if (eski) {
            delete eski;
            // The basket takes three parts of the width, the buttons one,
            // within the panel's own bounds.
            l->addWidget(sepet, 3);
            l->addWidget(m_hizliSatis, 1);
            return m_hizliSatis;
        }
        delete yan;
    }
    if (m_hizliSatisYeri && m_hizliSatisYeri->layout()) {
        m_hizliSatisYeri->layout()->addWidget(m_hizliSatis);
        m_hizliSatisYeri->show();
    }
    return m_hizliSatis;
}

void TAnaForm::stokEylemleriniKaydet()
{
    kurHizliSatis();
    // One connection to the online product database for the whole run.
    static WebSorgu web;
    m_actions.insert(MenuMetni::urunTanimlari(), [this] {
        web.setAyarlar(WebAyarlari::oku());
        TStokForm f(m_dm, m_yetki, m_ayarlar.kurus, this);
        f.setWebSorgu(&web);
        // A picked product goes into the sale as if its barcode were scanned;
        // only "SEÇ - KAPAT" or Enter on the list picks (the window is accepted).
        if (calistir(&f) == QDialog::Accepted && TStokForm::SecilenStokId > 0 && m_satis)
            m_satis->barkodGir(TStokForm::SecilenBarkod);
    });
    m_actions.insert(MenuMetni::kdvTanimlari(), [this] {
        TKdvForm f(m_dm.KdvTB, this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::birimTanimlari(), [this] {
        TBirimForm f(m_dm.BirimTB, this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::hizliSatisButonlari(), [this] {
        TButonTanForm f(
            m_dm,
            [this](QWidget* parent, QString& barkod, QString& ad) {
                TStokForm s(m_dm, m_yetki, m_ayarlar.kurus, parent);
                s.setWebSorgu(&web);
                calistir(&s);
                if (TStokForm::SecilenStokId <= 0) return false;
                barkod = TStokForm::SecilenBarkod;
                ad = TStokForm::SecilenStokAdi;
                return true;
            },
            this);
        calistir(&f);
        if (m_hizliSatis) m_hizliSatis->ButonlariYukle();
    });
}
