/*
 * A small modal dialog that asks for one number and keeps it with a confirmed flag for the caller
 * to read after exec. Each showing resets the field and the result to 0. Enter and Tamam go
 * through tamam, which accepts only a value that SayiKutusu::denetle returns. Esc and Vazgeç go
 * through vazgec, which zeroes the result.
 */
#include "GirisUnit.h"

#include "ui/EnterEsc.h"
#include "ui/SayiKutusu.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Quantities and prices have no limit of their own; the field only has to
// hold any figure a till meets, negative ones included.
constexpr double kSinir = 999999999.0;
} // namespace

TGirisForm::TGirisForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GirisForm"));
    setWindowTitle(QStringLiteral("Giriş Ekranı"));

    m_etiket = new QLabel(QStringLiteral(" Miktar"), this);
    m_etiket->setObjectName(QStringLiteral("EtiketLbl"));
    QFont f = m_etiket->font();
    f.setBold(true);
    m_etiket->setFont(f);

    m_alan = new SayiKutusu(this);
    m_alan->setObjectName(QStringLiteral("DegerEd"));
    // The range is symmetric, so negative quantities and prices are accepted as well.
    m_alan->setAralik(-kSinir, kSinir);
    m_alan->setOndalik(3);
    m_alan->setDeger(0);
    QFont af = m_alan->font();
    af.setPointSizeF(af.pointSizeF() * 1.6);
    m_alan->setFont(af);
    m_alan->setMinimumWidth(220);
    EnterEsc::bagla(
        m_alan, [this] { tamam(); }, [this] { vazgec(); });

    m_tamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_tamam->setObjectName(QStringLiteral("TamamBtn"));
    m_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    m_vazgec->setObjectName(QStringLiteral("VazgecBtn"));
    m_tamam->setAutoDefault(false);
    m_vazgec->setAutoDefault(false);
    connect(m_tamam, &QPushButton::clicked, this, &TGirisForm::tamam);
    connect(m_vazgec, &QPushButton::clicked, this, &TGirisForm::vazgec);

    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(m_tamam);
    butonlar->addWidget(m_vazgec);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_etiket);
    l->addWidget(m_alan);
    l->addLayout(butonlar);
    // The fixed size constraint keeps the dialog at the size its layout needs, so it cannot be
    // resized.
    l->setSizeConstraint(QLayout::SetFixedSize);
}

void TGirisForm::setEtiket(const QString& metin)
{
    m_etiket->setText(metin);
}

void TGirisForm::setOndalik(int ondalik)
{
    // Values outside 0 to 7 are clamped, so setOndalik(9) gives 7 decimals and -1 gives 0.
    m_alan->setOndalik(std::clamp(ondalik, 0, 7));
}

void TGirisForm::showEvent(QShowEvent* e)
{
    // Resetting here, not in the constructor, means a reused dialog never shows or returns the
    // previous entry.
    m_deger = 0;
    m_onay = false;
    m_alan->setDeger(0);
    QDialog::showEvent(e);
    m_alan->setFocus();
    // The whole 0 is selected, so the first key typed replaces it.
    m_alan->selectAll();
}

void TGirisForm::tamam()
{
    // An unclear figure is refused here and the dialog stays open.
    const auto v = m_alan->denetle();
    if (!v) return;
    m_deger = *v;
    m_onay = true;
    accept();
}

void TGirisForm::vazgec()
{
    // A cancelled entry leaves deger() at 0 and onaylandi() false.
    m_deger = 0;
    m_onay = false;
    reject();
}
