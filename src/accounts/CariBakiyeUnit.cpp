/*
 * Asks which customers the balance report should cover, then loads the "CrBakiye" layout, fills it
 * with CariRaporlari::bakiyeVerisi for that choice and previews it. The dialog only records the
 * ticked option's index. The static calistir() runs the dialog, through a test runner if one is
 * given, and stops at the first step that fails or is cancelled.
 */
#include "CariBakiyeUnit.h"

#include "accounts/CariRaporlari.h"
#include "print/Rapor.h"
#include "print/RaporCikti.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TCariBakiyeForm::TCariBakiyeForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cari Bakiye Raporu"));
    auto* kok = new QVBoxLayout(this);
    auto* baslik = new QLabel(QStringLiteral("Cari Bakiye Raporu"));
    baslik->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #0b4f8a;"));
    kok->addWidget(baslik);
    auto* kutu = new QGroupBox(QStringLiteral("Rapor Kıstasları"));
    auto* kl = new QVBoxLayout(kutu);
    m_grup = new QButtonGroup(this);
    const QStringList metinler = CariRaporlari::bakiyeSecenekleri();
    for (int i = 0; i < metinler.size(); ++i) {
        auto* r = new QRadioButton(metinler[i]);
        // Each button's id is its index in bakiyeSecenekleri(), so checkedId() is the value passed
        // on to bakiyeVerisi().
        m_grup->addButton(r, i);
        kl->addWidget(r);
        Secenekler << r;
    }
    // The first option starts ticked, and an exclusive button group keeps one ticked, so tamam()
    // reads an index rather than -1.
    Secenekler.first()->setChecked(true);
    kok->addWidget(kutu);
    auto* butonlar = new QDialogButtonBox;
    auto* tamamBtn = butonlar->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    auto* vazgecBtn = butonlar->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    connect(tamamBtn, &QPushButton::clicked, this, &TCariBakiyeForm::tamam);
    connect(vazgecBtn, &QPushButton::clicked, this, [this] {
        m_secim = -1;
        reject();
    });
    kok->addWidget(butonlar);
    setMinimumWidth(320);
}

void TCariBakiyeForm::tamam()
{
    m_secim = m_grup->checkedId();
    accept();
}

void TCariBakiyeForm::calistir(QWidget* parent, db::Connection& conn, const ModalRunner& runner)
{
    TCariBakiyeForm f(parent);
    if (runner)
        runner(&f);
    else
        f.exec();
    // "Vazgeç", Escape or closing the window leave secim() at -1, because only tamam() sets it,
    // and then no report is made.
    if (f.secim() < 0) return;
    Rapor rapor;
    // If the layout cannot be loaded or hazirla fails, the function returns without showing a
    // preview.
    if (!rapor.yukle(parent, QStringLiteral("CrBakiye"))) return;
    rapor.veri() = CariRaporlari::bakiyeVerisi(conn, f.secim());
    if (!rapor.hazirla(parent)) return;
    RaporCikti::onizle(parent, rapor);
}
