/*
 * Builds the customer card dialog, fills it from a CariIslemleri::Kart, and turns its fields back
 * into a card on "Tamam". kart() starts from a copy of the loaded card and takes each edited field
 * from its widget, trimmed. tamam() reads kart() once and checks the code, the name and the risk
 * limit in that order. It then hands both the loaded card and the new card to
 * CariIslemleri::kartKaydet, and closes or refocuses depending on the status that comes back. The
 * loaded risk text is kept as shown, so an untouched limit can be told apart from a typed one.
 */
#include "CRKartUnit.h"

#include "core/TurkishNumber.h"
#include "core/TurkishText.h"
#include "ui/Mesaj.h"
#include "ui/MetinKutusu.h"
#include "ui/SayiKutusu.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kKartBasligi = QStringLiteral("! ! !  U Y A R I  ! ! !");

// A field of the card: as wide as its CARI column, Turkish code page only.
QLineEdit* alan(db::Connection& conn, const QString& ad, const QString& kolon)
{
    auto* e = new QLineEdit;
    e->setObjectName(ad);
    MetinKutusu::sinirla(e, conn, QStringLiteral("CARI"), kolon);
    return e;
}

} // namespace

TCrKartForm::TCrKartForm(db::Connection& conn, const CariIslemleri::Kart& kart, QWidget* parent)
    : QDialog(parent), m_conn(conn), m_kart(kart)
{
    setWindowTitle(QStringLiteral("Cari Kartı"));
    auto* kok = new QVBoxLayout(this);
    auto* baslik = new QLabel(QStringLiteral("Cari Bilgileri"));
    baslik->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #0b4f8a;"));
    kok->addWidget(baslik);

    KoduEd = alan(conn, QStringLiteral("KoduEd"), QStringLiteral("CARI_KODU"));
    AdiEd = alan(conn, QStringLiteral("AdiEd"), QStringLiteral("CARI_ADI"));
    KaraListeCb = new QCheckBox(QStringLiteral("Kara Liste"));
    KaraListeCb->setObjectName(QStringLiteral("KaraListeCb"));
    auto* ust = new QFormLayout;
    ust->addRow(QStringLiteral(" Cari Kodu"), KoduEd);
    ust->addRow(QStringLiteral(" Cari Adı"), AdiEd);
    ust->addRow(QString(), KaraListeCb);
    kok->addLayout(ust);

    Adres1Ed = alan(conn, QStringLiteral("Adres1Ed"), QStringLiteral("ADRES_1"));
    Adres2Ed = alan(conn, QStringLiteral("Adres2Ed"), QStringLiteral("ADRES_2"));
    IlEd = alan(conn, QStringLiteral("IlEd"), QStringLiteral("IL"));
    IlceEd = alan(conn, QStringLiteral("IlceEd"), QStringLiteral("ILCE"));
    auto* adres = new QGroupBox(QStringLiteral("Adres Bilgileri"));
    auto* af = new QFormLayout(adres);
    af->addRow(QStringLiteral(" Adres"), Adres1Ed);
    af->addRow(QString(), Adres2Ed);
    af->addRow(QStringLiteral(" İl"), IlEd);
    af->addRow(QStringLiteral(" İlçe"), IlceEd);
    kok->addWidget(adres);

    Tel1Ed = alan(conn, QStringLiteral("Tel1Ed"), QStringLiteral("TELEFON_1"));
    Tel2Ed = alan(conn, QStringLiteral("Tel2Ed"), QStringLiteral("TELEFON_2"));
    Cep1Ed = alan(conn, QStringLiteral("Cep1Ed"), QStringLiteral("CEP_TEL_1"));
    Cep2Ed = alan(conn, QStringLiteral("Cep2Ed"), QStringLiteral("CEP_TEL_2"));
    auto* iletisim = new QGroupBox(QStringLiteral("İletişim Bilgileri"));
    auto* itf = new QFormLayout(iletisim);
    itf->addRow(QStringLiteral(" Telefon 1"), Tel1Ed);
    itf->addRow(QStringLiteral(" Telefon 2"), Tel2Ed);
    itf->addRow(QStringLiteral(" Cep Tel 1"), Cep1Ed);
    itf->addRow(QStringLiteral(" Cep Tel 2"), Cep2Ed);
    kok->addWidget(iletisim);

    RiskEd = new SayiKutusu;
    RiskEd->setObjectName(QStringLiteral("RiskEd"));
    RiskEd->setBosSifir(true);
    BakiyeEd = new QLineEdit;
    BakiyeEd->setObjectName(QStringLiteral("BakiyeEd"));
    BakiyeEd->setAlignment(Qt::AlignRight);
    // The balance field is disabled and never read back: kart() takes the balance from the m_kart
    // copy, so nothing shown here is saved.
    BakiyeEd->setEnabled(false);
    auto* bakiye = new QGroupBox(QStringLiteral("Bakiye Bilgileri"));
    auto* bf = new QFormLayout(bakiye);
    bf->addRow(QStringLiteral(" Risk Limiti"), RiskEd);
    bf->addRow(QStringLiteral(" Bakiye"), BakiyeEd);
    kok->addWidget(bakiye);

    auto* butonlar = new QDialogButtonBox;
    auto* tamamBtn = butonlar->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    auto* vazgecBtn = butonlar->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    // With autoDefault off, focusing a button does not make it the dialog's default, so Enter
    // cannot fire "Tamam" through QDialog's own default-button handling.
    tamamBtn->setAutoDefault(false);
    vazgecBtn->setAutoDefault(false);
    connect(tamamBtn, &QPushButton::clicked, this, [this] { tamam(); });
    connect(vazgecBtn, &QPushButton::clicked, this, &QDialog::reject);
    kok->addWidget(butonlar);

    // Typed letters of the code become capitals the Turkish way.
    connect(KoduEd, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString u = TurkishText::upper(t);
        // textEdited fires only on the user's edits and not on setText, so the setText below does
        // not call this lambda again; text that is already in capitals is left alone together with
        // its cursor.
        if (u == t) return;
        // setText moves the cursor to the end, so the position is taken first and restored,
        // letting typing in the middle carry on where it was.
        const int imlec = KoduEd->cursorPosition();
        KoduEd->setText(u);
        KoduEd->setCursorPosition(imlec);
    });

    // The card is loaded with setText, so a stored code is shown as stored; kart() upper-cases it
    // when it is read.
    KoduEd->setText(kart.kodu);
    AdiEd->setText(kart.adi);
    // Only "E" ticks the box; any other stored value, empty included, shows unticked.
    KaraListeCb->setChecked(kart.karaListe == QLatin1String("E"));
    Adres1Ed->setText(kart.adres1);
    Adres2Ed->setText(kart.adres2);
    IlEd->setText(kart.il);
    IlceEd->setText(kart.ilce);
    Tel1Ed->setText(kart.telefon1);
    Tel2Ed->setText(kart.telefon2);
    Cep1Ed->setText(kart.cep1);
    Cep2Ed->setText(kart.cep2);
    RiskEd->setText(TurkishNumber::amount(kart.riskLimiti));
    // The limit text is taken after setText, so it is the formatted text the field shows; kart()
    // compares against it to see whether the limit was typed.
    m_riskMetni = RiskEd->text();
    BakiyeEd->setText(TurkishNumber::amount(kart.bakiye));
    // Long names and addresses show from their start, not their tail.
    for (QLineEdit* e : {AdiEd, Adres1Ed, Adres2Ed, IlEd, IlceEd})
        e->setCursorPosition(0);
    setMinimumWidth(460);
}

void TCrKartForm::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next field wherever it is pressed (the "Kara Liste"
    // tick box included); it never saves the card by itself. On a focused
    // button it presses that button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A focused button is clicked directly, which is the only way Enter can trigger "Tamam" or
        // "Vazgeç".
        auto* dugme = qobject_cast<QPushButton*>(focusWidget());
        if (dugme)
            dugme->click();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

CariIslemleri::Kart TCrKartForm::kart() const
{
    // Starting from the loaded card keeps the id, the balances and any field not on the form
    // unchanged.
    CariIslemleri::Kart k = m_kart;
    // The code is upper-cased here as well, so a code loaded in lower case is saved in capitals
    // even if it was never edited.
    k.kodu = TurkishText::upper(KoduEd->text().trimmed());
    k.adi = AdiEd->text().trimmed();
    // An empty flag that stays unticked stays empty.
    k.karaListe = KaraListeCb->isChecked()     ? QStringLiteral("E")
                  : m_kart.karaListe.isEmpty() ? QString()
                                               : QStringLiteral("H");
    k.adres1 = Adres1Ed->text().trimmed();
    k.adres2 = Adres2Ed->text().trimmed();
    k.il = IlEd->text().trimmed();
    k.ilce = IlceEd->text().trimmed();
    k.telefon1 = Tel1Ed->text().trimmed();
    k.telefon2 = Tel2Ed->text().trimmed();
    k.cep1 = Cep1Ed->text().trimmed();
    k.cep2 = Cep2Ed->text().trimmed();
    // A limit is an amount of money: a typed one is kept to the kuruş as it
    // is shown; an untouched one keeps every decimal it has.
    if (RiskEd->text() != m_riskMetni)
        k.riskLimiti = RiskEd->deger() ? TurkishNumber::kurusa(*RiskEd->deger()) : -1;
    return k;
}

bool TCrKartForm::tamam()
{
    using CariIslemleri::KayitSonucu;
    // kart() is read once so the checks and the save see the same values; a changed limit that
    // deger() could not read arrives as -1 and is caught by the < 0 check below.
    const CariIslemleri::Kart k = kart();
    // The checks run in order (code, name, limit), and each failure puts focus on its own field
    // and keeps the dialog open.
    if (k.kodu.isEmpty()) {
        Mesaj::goster(this, kKartBasligi, QStringLiteral("Lütfen Cari Kodunu Giriniz.."),
                      QMessageBox::Information);
        KoduEd->setFocus();
        return false;
    }
    if (k.adi.isEmpty()) {
        Mesaj::goster(this, kKartBasligi, QStringLiteral("Lütfen Cari Adını Giriniz.."),
                      QMessageBox::Information);
        AdiEd->setFocus();
        return false;
    }
    // denetle() runs before the sign check; when it returns false, tamam() stops here without a
    // message of its own.
    if (!RiskEd->denetle()) return false;
    if (k.riskLimiti < 0) {
        Mesaj::uyari(this, QStringLiteral("Risk Limiti geçerli bir tutar değil.."));
        RiskEd->setFocus();
        return false;
    }
    // kartKaydet gets both the card as loaded and the edited card and answers with a status; only
    // Tamam falls through to close the dialog.
    const KayitSonucu s = CariIslemleri::kartKaydet(m_conn, m_kart, k);
    switch (s.durum) {
    case KayitSonucu::KodKullanilmis:
        // The message names the customer that already holds the code, taken from s.digerAdi.
        Mesaj::goster(this, Mesaj::uyariBasligi(),
                      QStringLiteral("Bu Cari Kodu daha önce aşağıdaki caride kullanılmış..\nCari Adı :'%1'")
                          .arg(s.digerAdi),
                      QMessageBox::Warning);
        KoduEd->setFocus();
        return false;
    case KayitSonucu::Bulunamadi:
        Mesaj::uyari(this, QStringLiteral("Bu cari kartı başka bir kasada silinmiş.."));
        // The flag is set before reject() so the caller can tell this close apart from "Vazgeç"
        // through silinmisBildirildi().
        m_silinmisBildirildi = true;
        reject();
        return false;
    case KayitSonucu::KodBos:
    case KayitSonucu::AdBos:
        return false;
    case KayitSonucu::Tamam:
        break;
    }
    // The field is updated to show the code as saved, trimmed and upper-cased, before the dialog
    // closes.
    KoduEd->setText(k.kodu);
    accept();
    return true;
}
