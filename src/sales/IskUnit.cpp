/*
 * Builds the discount-rate dialog: a bold label and a two-decimal number box above the Tamam and
 * Vazgeç buttons, with Enter and Esc in the box bound to the same two handlers as the buttons.
 * Each showing resets the rate and the box to 0 and selects the box's text. tamam() stores a rate
 * only when it is above 0 and at most 100, then accepts; vazgec() zeroes the rate and rejects, so
 * oran() reads 0 after any cancel.
 */
#include "IskUnit.h"

#include "ui/EnterEsc.h"
#include "ui/Mesaj.h"
#include "ui/SayiKutusu.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr double kSinir = 999999.0;
} // namespace

TIskForm::TIskForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IskForm"));
    setWindowTitle(QStringLiteral("İskonto"));

    auto* etiket = new QLabel(QStringLiteral(" İskonto %"), this);
    QFont f = etiket->font();
    f.setBold(true);
    etiket->setFont(f);

    m_alan = new SayiKutusu(this);
    m_alan->setObjectName(QStringLiteral("OranEd"));
    m_alan->setOndalik(2);
    // The box's range is far wider than the rate tamam() takes; the rate's own limits are checked
    // in tamam().
    m_alan->setAralik(-kSinir, kSinir);
    m_alan->setDeger(0);
    QFont af = m_alan->font();
    af.setPointSizeF(af.pointSizeF() * 1.6);
    m_alan->setFont(af);
    m_alan->setMinimumWidth(160);
    EnterEsc::bagla(
        m_alan, [this] { tamam(); }, [this] { vazgec(); });

    m_tamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_tamam->setObjectName(QStringLiteral("TamamBtn"));
    m_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    m_vazgec->setObjectName(QStringLiteral("VazgecBtn"));
    // Neither button becomes the default when focused, so Enter in the box goes through the
    // EnterEsc binding.
    m_tamam->setAutoDefault(false);
    m_vazgec->setAutoDefault(false);
    connect(m_tamam, &QPushButton::clicked, this, &TIskForm::tamam);
    connect(m_vazgec, &QPushButton::clicked, this, &TIskForm::vazgec);

    auto* satir = new QHBoxLayout;
    satir->addWidget(etiket);
    satir->addWidget(m_alan);
    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(m_tamam);
    butonlar->addWidget(m_vazgec);
    auto* l = new QVBoxLayout(this);
    l->addLayout(satir);
    l->addLayout(butonlar);
    l->setSizeConstraint(QLayout::SetFixedSize);
}

void TIskForm::showEvent(QShowEvent* e)
{
    // The same dialog may be shown again, so a rate from an earlier showing is cleared here.
    m_oran = 0;
    m_alan->setDeger(0);
    QDialog::showEvent(e);
    m_alan->setFocus();
    m_alan->selectAll();
}

void TIskForm::tamam()
{
    // With no value from denetle() the dialog stays open with no message from here; for 15,5 the
    // rate is stored and the dialog accepted, for 0 or 120 a message shows and the text is
    // selected for retyping.
    const auto okunan = m_alan->denetle();
    if (!okunan) return;
    const double deger = *okunan;
    if (deger <= 0) {
        Mesaj::duz(this, QStringLiteral("İskonto Oranı Yazılmamış.."));
        m_alan->setFocus();
        m_alan->selectAll();
        return;
    }
    if (deger > 100) {
        Mesaj::uyari(this, QStringLiteral("İskonto Oranı 100'den büyük olamaz.."));
        m_alan->setFocus();
        m_alan->selectAll();
        return;
    }
    m_oran = deger;
    accept();
}

void TIskForm::vazgec()
{
    m_oran = 0;
    reject();
}
