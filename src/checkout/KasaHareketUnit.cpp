/*
 * Records cash put into or taken out of the till: the cashier picks a direction, types an amount
 * and a reason, and Kaydet passes them with the cashier's id to KasaHareketi::kaydet on the data
 * module's connection. The window title follows the chosen direction. A refusal or a database
 * error is shown, focus moves to the field to correct, and the dialog stays open. The dialog
 * closes with accept only when the result is Tamam.
 */
#include "KasaHareketUnit.h"

#include "data/DmUnit.h"
#include "ui/Mesaj.h"
#include "ui/SayiKutusu.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TKasaHareketForm::TKasaHareketForm(TDM& dm, const QString& kasiyerId, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_kasiyerId(kasiyerId)
{
    setObjectName(QStringLiteral("KasaHareketForm"));
    GirisRb = new QRadioButton(KasaHareketi::baslik(KasaHareketi::Yon::Giris), this);
    GirisRb->setObjectName(QStringLiteral("GirisRb"));
    CikisRb = new QRadioButton(KasaHareketi::baslik(KasaHareketi::Yon::Cikis), this);
    CikisRb->setObjectName(QStringLiteral("CikisRb"));
    // Entry into the till is preselected; the title is set from it by the basligiYaz call at the
    // end.
    GirisRb->setChecked(true);
    TutarEd = new SayiKutusu(this);
    TutarEd->setObjectName(QStringLiteral("TutarEd"));
    TutarEd->setOndalik(2);
    // The amount's range starts at 0.01, so zero or a negative amount cannot be entered.
    TutarEd->setAralik(0.01, 9999999999.0);
    AciklamaEd = new QLineEdit(this);
    AciklamaEd->setObjectName(QStringLiteral("AciklamaEd"));
    AciklamaEd->setMaxLength(100);
    AciklamaEd->setPlaceholderText(QStringLiteral("Açılış nakdi, bankaya yatırılan, tedarikçi ödemesi.."));
    KaydetBtn = new QPushButton(QStringLiteral("Kaydet"), this);
    KaydetBtn->setObjectName(QStringLiteral("KaydetBtn"));
    // Auto-default is off so that Enter is handled by the returnPressed connections below and does
    // not press a focused button.
    KaydetBtn->setAutoDefault(false);
    VazgecBtn = new QPushButton(QStringLiteral("Vazgeç"), this);
    VazgecBtn->setObjectName(QStringLiteral("VazgecBtn"));
    VazgecBtn->setAutoDefault(false);

    auto* yon = new QHBoxLayout;
    yon->addWidget(GirisRb);
    yon->addWidget(CikisRb);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tutar"), TutarEd);
    form->addRow(QStringLiteral("Açıklama"), AciklamaEd);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(KaydetBtn);
    dugmeler->addWidget(VazgecBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(yon);
    lay->addLayout(form);
    lay->addLayout(dugmeler);

    // toggled fires on GirisRb both when it is checked and when it is cleared, so this one
    // connection updates the title for both directions.
    connect(GirisRb, &QRadioButton::toggled, this, &TKasaHareketForm::basligiYaz);
    connect(KaydetBtn, &QPushButton::clicked, this, [this] {
        if (kaydet()) accept();
    });
    connect(VazgecBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves from the amount to the reason, and from the reason saves.
    connect(TutarEd, &QLineEdit::returnPressed, AciklamaEd, qOverload<>(&QWidget::setFocus));
    connect(AciklamaEd, &QLineEdit::returnPressed, KaydetBtn, &QPushButton::click);
    basligiYaz();
    // The width is fixed; the height comes from the layout.
    resize(460, sizeHint().height());
    TutarEd->setFocus();
}

KasaHareketi::Yon TKasaHareketForm::yon() const
{
    return GirisRb->isChecked() ? KasaHareketi::Yon::Giris : KasaHareketi::Yon::Cikis;
}

void TKasaHareketForm::basligiYaz()
{
    setWindowTitle(KasaHareketi::baslik(yon()));
}

bool TKasaHareketForm::kaydet()
{
    // An empty optional means the amount editor rejected its input; nothing is posted.
    const std::optional<double> tutar = TutarEd->denetle();
    if (!tutar) return false;
    try {
        // Money::kurusOf turns the typed amount into kuruş before posting.
        const KasaHareketi::Sonuc s = KasaHareketi::kaydet(m_dm.connection(), yon(), Money::kurusOf(*tutar),
                                                           AciklamaEd->text(), m_kasiyerId);
        if (s != KasaHareketi::Sonuc::Tamam) {
            Mesaj::uyari(this, KasaHareketi::sonucMetni(s));
            (s == KasaHareketi::Sonuc::AciklamaBos ? static_cast<QWidget*>(AciklamaEd) : TutarEd)->setFocus();
            return false;
        }
    } catch (const db::DbError& e) {
        Mesaj::uyari(this,
                     QStringLiteral("Kasa hareketi kaydedilemedi; hiçbir kayıt yazılmadı..\n\n") + e.text());
        return false;
    }
    return true;
}
