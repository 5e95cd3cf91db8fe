#include "ParcaUnit.h"

#include "TutarKutusu.h"
#include "VeresiyeOnay.h"
#include "core/TurkishNumber.h"
#include "ui/Mesaj.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* buyukEkran(QWidget* parent, const QString& ad)
{
    auto* l = new QLabel(parent);
    l->setObjectName(ad);
    QFont f = l->font();
    f.setPointSize(20);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background: black; color: #39ff14; padding: 4px 10px; }"));
    l->setMinimumWidth(240);
    return l;
}

} // namespace

TParcaForm::TParcaForm(TDM& dm, double satisTutari, qint64 cariId, const QString& cariKodu, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_satisTutari(satisTutari), m_cariId(cariId), m_cariKodu(cariKodu)
{
    setWindowTitle(QStringLiteral("Parçalı Tahsilat"));
    setModal(true);

    auto* baslik = new QLabel(QStringLiteral("Parçalı Tahsilat"), this);
    QFont bf = baslik->font();
    bf.setPointSize(16);
    bf.setBold(true);
    baslik->setFont(bf);

    SatisLbl = buyukEkran(this, QStringLiteral("SatisLbl"));
    SatisLbl->setText(TurkishNumber::amount(satisTutari));
    NakitEd = new TutarKutusu(this);
    NakitEd->setObjectName(QStringLiteral("NakitEd"));
    KartEd = new TutarKutusu(this);
    KartEd->setObjectName(QStringLiteral("KartEd"));
    VeresiyeED = new TutarKutusu(this);
    VeresiyeED->setObjectName(QStringLiteral("VeresiyeED"));
    OdenenEd = new QLineEdit(this);
    OdenenEd->setObjectName(QStringLiteral("OdenenEd"));
    OdenenEd->setEnabled(false);
    OdenenEd->setAlignment(Qt::AlignRight);
    KalanLbl = buyukEkran(this, QStringLiteral("KalanLbl"));

    VazgecBtn = new QPushButton(QStringLiteral("VAZGEÇ"), this);
    VazgecBtn->setObjectName(QStringLiteral("VazgecBtn"));
    TamamBtn = new QPushButton(QStringLiteral("TAMAM"), this);
    TamamBtn->setObjectName(QStringLiteral("TamamBtn"));
    // Enter in an entry moves on; it must not press a button by default.
    VazgecBtn->setAutoDefault(false);
    TamamBtn->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral(" Satış Tutarı"), SatisLbl);
    form->addRow(QStringLiteral(" Nakit"), NakitEd);
    form->addRow(QStringLiteral(" Kredi Kartı"), KartEd);
    form->addRow(QStringLiteral(" Veresiye"), VeresiyeED);
    form->addRow(QStringLiteral(" Toplam"), OdenenEd);
    form->addRow(QStringLiteral(" Kalan"), KalanLbl);

    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(VazgecBtn);
    tuslar->addWidget(TamamBtn);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(baslik);
    lay->addLayout(form);
    lay->addLayout(tuslar);

    for (TutarKutusu* e : {NakitEd, KartEd, VeresiyeED}) {
        connect(e, &QLineEdit::textChanged, this, &TParcaForm::hesapla);
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    connect(VazgecBtn, &QPushButton::clicked, this, [this] {
        m_onaylandi = false;
        reject();
    });
    connect(TamamBtn, &QPushButton::clicked, this, &TParcaForm::tamam);
    hesapla();
    NakitEd->setFocus();
}

bool TParcaForm::tutarlarEsit(double odenen, double toplam)
{
    return TurkishNumber::quantity(odenen) == TurkishNumber::quantity(toplam);
}

void TParcaForm::hesapla()
{
    const double odenen = NakitEd->deger() + KartEd->deger() + VeresiyeED->deger();
    OdenenEd->setText(TurkishNumber::amount(odenen));
    KalanLbl->setText(TurkishNumber::amount(m_satisTutari - odenen));
}

void TParcaForm::tamam()
{
    for (TutarKutusu* e : {NakitEd, KartEd, VeresiyeED}) {
        const auto t = e->tutar();
        if (!t) {
            Mesaj::uyari(this, QStringLiteral("Lütfen geçerli bir tutar giriniz.."));
            e->setFocus();
            return;
        }
        // A negative part would pay out money that no row records.
        if (*t < 0) {
            Mesaj::uyari(this, QStringLiteral("Tutarlar eksi olamaz.."));
            e->setFocus();
            return;
        }
    }
    const double nakit = NakitEd->deger(), kart = KartEd->deger(), veresiye = VeresiyeED->deger();
    if (!tutarlarEsit(nakit + kart + veresiye, m_satisTutari)) {
        Mesaj::uyari(this, QStringLiteral("Ödenen Tutar Satış Tutarı ile aynı olmalıdır..."));
        return;
    }
    if (veresiye > 0 && !VeresiyeOnay::sor(this, m_dm, m_cariId, m_cariKodu, veresiye, false)) return;
    m_nakit = nakit;
    m_kart = kart;
    m_veresiye = veresiye;
    m_onaylandi = true;
    accept();
}
