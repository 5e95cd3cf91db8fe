/*
 * Builds the modal change dialog of a cash sale and keeps its change display in step with the
 * amount typed. The constructor lays out the sale total, the tendered-amount entry and the change
 * display, then connects the entry's text changes to tutarDegisti, which updates m_tahsilat,
 * m_paraUstu and the change display. Enter in the entry, or the button, accepts; the getters read
 * the two figures after the dialog closes.
 */
#include "ParaUstuUnit.h"

#include "core/TurkishNumber.h"
#include "ui/FormLayout.h"
#include "ui/SayiKutusu.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Builds the large right-aligned display used for both the total and the change rows; the caller
// sets its text and place, and the parent widget owns it.
QLabel* ledEkran(QWidget* parent)
{
    auto* l = new QLabel(parent);
    QFont f = l->font();
    f.setPointSize(26);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background: black; color: #39ff14; padding: 4px 10px; }"));
    l->setMinimumWidth(260);
    return l;
}

} // namespace

TParaUstuForm::TParaUstuForm(double satisTutari, QWidget* parent)
    : QDialog(parent), m_satisTutari(satisTutari)
{
    setWindowTitle(QStringLiteral("Tahsilat"));
    setModal(true);

    auto* baslik = new QLabel(QStringLiteral("Tahsilat"), this);
    QFont bf = baslik->font();
    bf.setPointSize(16);
    bf.setBold(true);
    baslik->setFont(bf);

    AdvSmoothLedLabel1 = ledEkran(this);
    AdvSmoothLedLabel1->setObjectName(QStringLiteral("AdvSmoothLedLabel1"));
    AdvSmoothLedLabel1->setText(TurkishNumber::amount(satisTutari));

    cxCurrencyEdit1 = new SayiKutusu(this);
    cxCurrencyEdit1->setObjectName(QStringLiteral("cxCurrencyEdit1"));
    cxCurrencyEdit1->setBosSifir(true);
    cxCurrencyEdit1->setDeger(0);
    QFont ef = cxCurrencyEdit1->font();
    ef.setPointSize(20);
    cxCurrencyEdit1->setFont(ef);

    AdvSmoothLedLabel2 = ledEkran(this);
    AdvSmoothLedLabel2->setObjectName(QStringLiteral("AdvSmoothLedLabel2"));
    AdvSmoothLedLabel2->setText(TurkishNumber::amount(0));

    TamamBtn = new QPushButton(QStringLiteral("TAMAM"), this);
    TamamBtn->setObjectName(QStringLiteral("TamamBtn"));
    TamamBtn->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral(" Satış Tutarı"), AdvSmoothLedLabel1);
    form->addRow(QStringLiteral(" AlınanTutar"), cxCurrencyEdit1);
    form->addRow(QStringLiteral(" Para Üstü"), AdvSmoothLedLabel2);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(baslik);
    lay->addLayout(form);
    lay->addWidget(TamamBtn);

    connect(cxCurrencyEdit1, &QLineEdit::textChanged, this, &TParaUstuForm::tutarDegisti);
    connect(cxCurrencyEdit1, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(TamamBtn, &QPushButton::clicked, this, &QDialog::accept);
    cxCurrencyEdit1->setFocus();
    FormLayout::attach(this, QStringLiteral("PAra ÜStü"));
}

void TParaUstuForm::tutarDegisti()
{
    const double alinan = cxCurrencyEdit1->degerVeya(0);
    // Amounts of 0 or below only reset the display; m_tahsilat and m_paraUstu keep the last
    // positive figures.
    if (alinan <= 0) {
        AdvSmoothLedLabel2->setText(TurkishNumber::amount(0));
        return;
    }
    m_tahsilat = alinan;
    // fabs makes a shortfall positive as well: with a total of 100, a tendered 80 gives 20, the
    // same as a tendered 120.
    m_paraUstu = std::fabs(m_satisTutari - alinan);
    AdvSmoothLedLabel2->setText(TurkishNumber::amount(m_paraUstu));
}
