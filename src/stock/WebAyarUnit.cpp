/*
 * Builds and runs the dialog for the online lookup's server settings. The constructor loads the
 * saved settings once into m_kayitli and fills the fields from them. girilen merges the fields
 * back over that copy, so dene and kaydet both work on what is typed, even before it is saved.
 * dene opens and closes a throwaway WebSorgu to test the link. kaydet checks the values, writes
 * only what differs from m_kayitli and closes the dialog.
 */
#include "stock/WebAyarUnit.h"

#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// m_kayitli is read in the initializer, before any field is made, because every field below starts
// from it.
TWebAyarForm::TWebAyarForm(QWidget* parent) : QDialog(parent), m_kayitli(WebAyarlari::oku())
{
    setObjectName(QStringLiteral("WebAyarForm"));
    setWindowTitle(QStringLiteral("Web Sorgu Ayarları"));
    auto* baslik = new QLabel(QStringLiteral("Çevrimiçi Ürün Adı Sorgusu"));
    baslik->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #0b4f8a;"));
    auto* aciklama = new QLabel(QStringLiteral("Yeni ürünün barkodu girildiğinde adı bu sunucudan sorulur. "
                                               "Sunucu boş bırakılırsa sorgu yapılmaz."));
    aciklama->setWordWrap(true);

    SunucuEd = new QLineEdit(m_kayitli.sunucu);
    SunucuEd->setObjectName(QStringLiteral("SunucuEd"));
    PortEd = new QSpinBox;
    PortEd->setObjectName(QStringLiteral("PortEd"));
    PortEd->setRange(1, 65535);
    // A stored port outside 1..65535, for example 0 or 70000, is replaced by 3306 rather than
    // clamped by the spin box.
    PortEd->setValue(m_kayitli.port > 0 && m_kayitli.port <= 65535 ? m_kayitli.port : 3306);
    KullaniciEd = new QLineEdit(m_kayitli.kullanici);
    KullaniciEd->setObjectName(QStringLiteral("KullaniciEd"));
    // The stored password is never put into the field.
    SifreEd = new QLineEdit;
    SifreEd->setObjectName(QStringLiteral("SifreEd"));
    SifreEd->setEchoMode(QLineEdit::Password);
    // The placeholder only tells whether the password file held anything; the text itself stays in
    // m_kayitli.
    SifreEd->setPlaceholderText(m_kayitli.sifre.isEmpty() ? QStringLiteral("Şifre kayıtlı değil")
                                                          : QStringLiteral("Kayıtlı şifre korunur"));
    VeritabaniEd = new QLineEdit(m_kayitli.veritabani);
    VeritabaniEd->setObjectName(QStringLiteral("VeritabaniEd"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral(" Sunucu"), SunucuEd);
    form->addRow(QStringLiteral(" Port"), PortEd);
    form->addRow(QStringLiteral(" Kullanıcı"), KullaniciEd);
    form->addRow(QStringLiteral(" Şifre"), SifreEd);
    form->addRow(QStringLiteral(" Veritabanı"), VeritabaniEd);

    SonucLbl = new QLabel;
    SonucLbl->setObjectName(QStringLiteral("SonucLbl"));
    SonucLbl->setWordWrap(true);

    DeneBtn = new QPushButton(QStringLiteral("Bağlantıyı Dene"));
    KaydetBtn = new QPushButton(QStringLiteral("Kaydet"));
    VazgecBtn = new QPushButton(QStringLiteral("Vazgeç"));
    // With auto-default off, Enter in a field does not press one of these buttons.
    for (QPushButton* b : {DeneBtn, KaydetBtn, VazgecBtn})
        b->setAutoDefault(false);
    auto* butonlar = new QHBoxLayout;
    butonlar->addWidget(DeneBtn);
    butonlar->addStretch(1);
    butonlar->addWidget(KaydetBtn);
    butonlar->addWidget(VazgecBtn);

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(baslik);
    ana->addWidget(aciklama);
    ana->addLayout(form);
    ana->addWidget(SonucLbl);
    ana->addLayout(butonlar);

    connect(DeneBtn, &QPushButton::clicked, this, &TWebAyarForm::dene);
    connect(KaydetBtn, &QPushButton::clicked, this, &TWebAyarForm::kaydet);
    connect(VazgecBtn, &QPushButton::clicked, this, &QDialog::reject);

    resize(440, 330);
    FormLayout::attach(this, QStringLiteral("WEB SORGU AYARLARI"));
}

QPushButton* TWebAyarForm::dugme(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("Web Sorgu"), parent);
    b->setObjectName(QStringLiteral("WebSorguBtn"));
    b->setAutoDefault(false);
    b->setToolTip(QStringLiteral("Çevrimiçi ürün adı sorgusunun sunucu ayarları"));
    // Each click makes a new modal dialog on the stack, so the saved settings are read again every
    // time. Using parent as the context ends the connection when the parent is destroyed.
    QObject::connect(b, &QPushButton::clicked, parent, [parent] {
        TWebAyarForm f(parent);
        f.exec();
    });
    return b;
}

WebAyarlari TWebAyarForm::girilen() const
{
    // Starting from the saved copy is what keeps the stored password when the field is left empty.
    // The text fields are trimmed; the password is taken as typed.
    WebAyarlari a = m_kayitli;
    a.sunucu = SunucuEd->text().trimmed();
    a.port = PortEd->value();
    a.kullanici = KullaniciEd->text().trimmed();
    a.veritabani = VeritabaniEd->text().trimmed();
    if (!SifreEd->text().isEmpty()) a.sifre = SifreEd->text();
    return a;
}

bool TWebAyarForm::dene()
{
    // Tests the typed values, whether or not they are saved.
    const WebAyarlari a = girilen();
    if (!a.kurulu()) {
        SonucLbl->clear();
        Mesaj::uyari(this, QStringLiteral("Lütfen sunucu adresini giriniz.."));
        SunucuEd->setFocus();
        return false;
    }
    // The lookup's own time-outs bound the wait for a server that does not answer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The lookup object lives only for this test, and closing it before the cursor is restored
    // leaves no connection behind.
    WebSorgu sorgu(a);
    QString hata;
    const bool oldu = sorgu.baglan(&hata);
    sorgu.kapat();
    QApplication::restoreOverrideCursor();
    if (oldu) {
        SonucLbl->setStyleSheet(QStringLiteral("color: #12703e; font-weight: bold;"));
        SonucLbl->setText(QStringLiteral("Bağlantı başarılı."));
        Mesaj::bilgi(this, QStringLiteral("Bağlantı başarılı. Sunucu ürün adı sorgusuna hazır."));
    } else {
        SonucLbl->setStyleSheet(QStringLiteral("color: #a01010; font-weight: bold;"));
        SonucLbl->setText(QStringLiteral("Bağlantı kurulamadı: %1").arg(hata));
        Mesaj::uyari(this, QStringLiteral("Bağlantı kurulamadı..\n%1").arg(hata));
    }
    return oldu;
}

void TWebAyarForm::kaydet()
{
    const WebAyarlari a = girilen();
    // A user name or a typed password without a server is refused. With all three empty the check
    // passes, and saving then clears the server so no lookup is made.
    if (!a.kurulu() && (!a.kullanici.isEmpty() || !SifreEd->text().isEmpty())) {
        Mesaj::uyari(this, QStringLiteral("Lütfen sunucu adresini giriniz.."));
        SunucuEd->setFocus();
        return;
    }
    // Only checked when a server is given; without one, an empty database name is accepted.
    if (a.kurulu() && a.veritabani.isEmpty()) {
        Mesaj::uyari(this, QStringLiteral("Lütfen veritabanı adını giriniz.."));
        VeritabaniEd->setFocus();
        return;
    }
    QString hata;
    // Compared with m_kayitli, so untouched keys and an unchanged password are not rewritten.
    if (!a.degisenleriYaz(m_kayitli, &hata)) {
        Mesaj::uyari(this, QStringLiteral("Ayarlar kaydedilemedi: %1").arg(hata));
        return;
    }
    // The typed password is cleared from the field once it is written.
    SifreEd->clear();
    accept();
}
