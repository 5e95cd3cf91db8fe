/*
 * Runs the first-start dialog: it asks for the administrator's name, a password typed twice and
 * whether to add sample data, then creates the database at the path it was given. "Oluştur" calls
 * create, and the dialog accepts only when create succeeds, so a failed check or a database error
 * keeps it open with the entries in place.
 */
#include "IlkKurulumUnit.h"

#include "data/DatabaseSetup.h"
#include "ui/Mesaj.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TIlkKurulumForm::TIlkKurulumForm(const QString& databasePath, QWidget* parent) : QDialog(parent), m_path(databasePath)
{
    setWindowTitle(QStringLiteral("Meltana - İlk Kurulum"));
    auto* lay = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral("Bu bilgisayarda veritabanı bulunamadı. Yeni bir veritabanı oluşturulacak:\n%1\n\n"
                                           "Yönetici kasiyerin adını ve şifresini belirleyiniz.")
                                .arg(databasePath));
    info->setWordWrap(true);
    lay->addWidget(info);
    auto* form = new QFormLayout;
    AdEd = new QLineEdit;
    AdEd->setObjectName(QStringLiteral("AdEd"));
    // The name is cut at 50 characters as it is typed.
    AdEd->setMaxLength(50);
    SifreEd = new QLineEdit;
    SifreEd->setObjectName(QStringLiteral("SifreEd"));
    SifreEd->setEchoMode(QLineEdit::Password);
    Sifre2Ed = new QLineEdit;
    Sifre2Ed->setObjectName(QStringLiteral("Sifre2Ed"));
    Sifre2Ed->setEchoMode(QLineEdit::Password);
    DemoCb = new QCheckBox(QStringLiteral("Örnek ürün ve carilerle doldur (deneme için)"));
    form->addRow(QStringLiteral("Yönetici Adı"), AdEd);
    form->addRow(QStringLiteral("Şifre"), SifreEd);
    form->addRow(QStringLiteral("Şifre (Tekrar)"), Sifre2Ed);
    lay->addLayout(form);
    lay->addWidget(DemoCb);
    auto* box = new QDialogButtonBox;
    auto* ok = box->addButton(QStringLiteral("Oluştur"), QDialogButtonBox::AcceptRole);
    box->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("OlusturBtn"));
    lay->addWidget(box);
    // The button box does not close the dialog by itself; this lambda closes it only when create
    // reports success.
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        if (create()) accept();
    });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TIlkKurulumForm::create()
{
    const QString name = AdEd->text().trimmed();
    if (name.isEmpty()) {
        Mesaj::uyari(this, QStringLiteral("Lütfen Yönetici Adını Giriniz.."));
        AdEd->setFocus();
        return false;
    }
    // A password made only of blanks is refused. A password that passes is compared and sent on
    // untrimmed, so blanks around it become part of it.
    if (SifreEd->text().trimmed().isEmpty()) {
        Mesaj::uyari(this, QStringLiteral("Şifre Boş Olamaz.."));
        SifreEd->setFocus();
        return false;
    }
    if (SifreEd->text() != Sifre2Ed->text()) {
        Mesaj::uyari(this, QStringLiteral("Girilen Şifreler Aynı Değil.."));
        // Only the repeat box is cleared, so the first entry stays for the next try.
        Sifre2Ed->clear();
        Sifre2Ed->setFocus();
        return false;
    }
    db::ConnectParams params;
    params.database = m_path;
    // The wait cursor is restored on the DbError path before the message and on the success path
    // before returning.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        DatabaseSetup::create(params, name, SifreEd->text(), DemoCb->isChecked());
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Veritabanı Oluşturulamadı.."));
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}
