#include "ParcaUnit.h"

#include "VeresiyeOnay.h"
#include "core/Money.h"
#include "core/TurkishNumber.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"
#include "ui/SayiKutusu.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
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
    NakitEd = new SayiKutusu(this);
    NakitEd->setObjectName(QStringLiteral("NakitEd"));
    KartEd = new SayiKutusu(this);
    KartEd->setObjectName(QStringLiteral("KartEd"));
    VeresiyeED = new SayiKutusu(this);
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

    for (SayiKutusu* e : {NakitEd, KartEd, VeresiyeED}) {
        e->setBosSifir(true);
        e->setDeger(0);
        connect(e, &QLineEdit::textChanged, this, &TParcaForm::hesapla);
    }
    // Enter moves on: cash, card, account, then "TAMAM", where Enter
    // confirms. "VAZGEÇ" comes after "TAMAM" in the order.
    connect(NakitEd, &QLineEdit::returnPressed, KartEd, [this] { KartEd->setFocus(); });
    connect(KartEd, &QLineEdit::returnPressed, VeresiyeED, [this] { VeresiyeED->setFocus(); });
    connect(VeresiyeED, &QLineEdit::returnPressed, TamamBtn, [this] { TamamBtn->setFocus(); });
    setTabOrder(NakitEd, KartEd);
    setTabOrder(KartEd, VeresiyeED);
    setTabOrder(VeresiyeED, TamamBtn);
    setTabOrder(TamamBtn, VazgecBtn);
    for (QPushButton* b : {TamamBtn, VazgecBtn})
        b->installEventFilter(this);
    connect(VazgecBtn, &QPushButton::clicked, this, [this] {
        m_onaylandi = false;
        reject();
    });
    connect(TamamBtn, &QPushButton::clicked, this, &TParcaForm::tamam);
    hesapla();
    NakitEd->setFocus();
    FormLayout::attach(this, QStringLiteral("PArçalı Tahsilat"));
}

bool TParcaForm::eventFilter(QObject* o, QEvent* e)
{
    // Enter on a button presses it, as a click would.
    if (e->type() == QEvent::KeyPress && (o == TamamBtn || o == VazgecBtn)) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            static_cast<QPushButton*>(o)->click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool TParcaForm::tutarlarEsit(double odenen, double toplam)
{
    // As the cashier sees them: both to the kuruş.
    return Money::kurusOf(odenen) == Money::kurusOf(toplam);
}

TParcaForm::Parcalar TParcaForm::dengele(double toplam, double nakit, double kart, double veresiye)
{
    // The debit row carries the whole total; the cash and card rows what was
    // paid; the account part is whatever no credit row covers. A total with
    // more than two decimals (weighed goods, a discount) leaves a fraction of
    // a kuruş between what the cashier typed and the total: the account part,
    // when there is one, takes it up; otherwise the cash part (or the card
    // part), so that a sale paid in full leaves no debt behind.
    const double kalan = toplam - nakit - kart - veresiye;
    if (veresiye > 0)
        veresiye = toplam - nakit - kart;
    else if (nakit > 0)
        nakit += kalan;
    else if (kart > 0)
        kart += kalan;
    return {nakit, kart, veresiye};
}

void TParcaForm::hesapla()
{
    const double odenen = NakitEd->degerVeya(0) + KartEd->degerVeya(0) + VeresiyeED->degerVeya(0);
    OdenenEd->setText(TurkishNumber::amount(odenen));
    KalanLbl->setText(TurkishNumber::amount(m_satisTutari - odenen));
}

void TParcaForm::tamam()
{
    for (SayiKutusu* e : {NakitEd, KartEd, VeresiyeED}) {
        const auto t = e->denetle();
        if (!t) return;
        // A negative part would pay out money that no row records.
        if (*t < 0) {
            Mesaj::uyari(this, QStringLiteral("Tutarlar eksi olamaz.."));
            e->setFocus();
            return;
        }
    }
    const double nakit = NakitEd->degerVeya(0), kart = KartEd->degerVeya(0),
                 veresiye = VeresiyeED->degerVeya(0);
    if (!tutarlarEsit(nakit + kart + veresiye, m_satisTutari)) {
        Mesaj::uyari(this, QStringLiteral("Ödenen Tutar Satış Tutarı ile aynı olmalıdır..."));
        return;
    }
    const Parcalar p = dengele(m_satisTutari, nakit, kart, veresiye);
    if (p.veresiye > 0 && !VeresiyeOnay::sor(this, m_dm, m_cariId, m_cariKodu, p.veresiye, false)) return;
    m_nakit = p.nakit;
    m_kart = p.kart;
    m_veresiye = p.veresiye;
    m_onaylandi = true;
    accept();
}
