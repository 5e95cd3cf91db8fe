/*
 * Holds the form shared by the dialogs for a hand-entered customer movement: the read-only
 * customer code and name, then the date, amount, description and cash/card kind. The constructor
 * fills the fields from the given movement and remembers the amount text as shown. tamam() builds
 * a new movement from a copy of the original and hands both to CariIslemleri::hareketKaydet.
 * Depending on the status, it keeps the dialog open on the faulty field, closes it with reject(),
 * or stores the written movement and accepts.
 */
#include "CariHareketDiyalogu.h"

#include "core/TurkishNumber.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"
#include "ui/MetinKutusu.h"
#include "ui/SayiKutusu.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Metinler supplies the texts that differ between the derived dialogs: the window title, the
// heading, the group title, the section passed to FormLayout::attach, and the message shown when
// the amount is refused.
CariHareketDiyalogu::CariHareketDiyalogu(db::Connection& conn, const QString& kodu, const QString& adi,
                                         const CariIslemleri::Hareket& hareket, const Metinler& metinler,
                                         QWidget* parent)
    : QDialog(parent), m_conn(conn), m_hareket(hareket), m_metinler(metinler)
{
    setWindowTitle(metinler.pencere);
    auto* kok = new QVBoxLayout(this);
    auto* baslik = new QLabel(metinler.baslik);
    baslik->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #0b4f8a;"));
    kok->addWidget(baslik);

    KoduEd = new QLineEdit(kodu);
    KoduEd->setReadOnly(true);
    AdiEd = new QLineEdit(adi);
    AdiEd->setReadOnly(true);
    // A name longer than the field shows from its start (a new line edit
    // keeps its cursor at the end, which would show only the tail).
    AdiEd->setCursorPosition(0);
    AdiEd->setToolTip(adi);
    auto* ust = new QFormLayout;
    ust->addRow(QStringLiteral(" Cari Kodu"), KoduEd);
    ust->addRow(QStringLiteral(" Cari Adı"), AdiEd);
    kok->addLayout(ust);

    auto* grup = new QGroupBox(metinler.grup);
    auto* gf = new QFormLayout(grup);
    // A movement without a valid date, such as a new one, starts at today's date.
    TarihEd = new QDateEdit(hareket.tarih.isValid() ? hareket.tarih : QDate::currentDate());
    TarihEd->setObjectName(QStringLiteral("TarihEd"));
    TarihEd->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    TarihEd->setCalendarPopup(true);
    TutarEd = new SayiKutusu;
    TutarEd->setObjectName(QStringLiteral("TutarEd"));
    TutarEd->setBosSifir(true);
    // A zero amount leaves the field empty, so a new movement opens blank rather than showing 0.
    if (hareket.tutar() != 0) TutarEd->setText(TurkishNumber::amount(hareket.tutar()));
    // This text is captured after setText so it matches the formatted text the field shows; both
    // the lambda below and tamam() compare against it.
    m_tutarMetni = TutarEd->text();
    // The amount is kept to the kuruş: leaving the field shows the figure
    // that will be checked and stored ("10,005" becomes "10,01").
    connect(TutarEd, &QLineEdit::editingFinished, this, [this] {
        // An untouched amount is not rounded, so a stored figure with more than two decimals keeps
        // them; an unreadable or empty text is also left as it is for tamam() to report.
        if (TutarEd->text() == m_tutarMetni) return;
        if (const auto v = TutarEd->deger(); v && !TutarEd->text().trimmed().isEmpty())
            TutarEd->setText(TurkishNumber::amount(TurkishNumber::kurusa(*v)));
    });
    AciklamaEd = new QLineEdit(hareket.aciklama);
    AciklamaEd->setObjectName(QStringLiteral("AciklamaEd"));
    MetinKutusu::sinirla(AciklamaEd, conn, QStringLiteral("CARI_HAREKET"), QStringLiteral("ACIKLAMA"));
    auto* tur = new QGroupBox(QStringLiteral("Türü"));
    auto* tl = new QHBoxLayout(tur);
    NakitRb = new QRadioButton(QStringLiteral("Nakit"));
    KartRb = new QRadioButton(QStringLiteral("Kredi Kartı"));
    tl->addWidget(NakitRb);
    tl->addWidget(KartRb);
    // The group makes the two kinds exclusive: a stored kind of "K" ticks "Kredi Kartı" and any
    // other value ticks "Nakit"; tamam() writes back "K" or "N".
    auto* tg = new QButtonGroup(this);
    tg->addButton(NakitRb);
    tg->addButton(KartRb);
    (hareket.turu == QLatin1String("K") ? KartRb : NakitRb)->setChecked(true);
    gf->addRow(QStringLiteral(" Tarih"), TarihEd);
    gf->addRow(QStringLiteral(" Tutar"), TutarEd);
    gf->addRow(QStringLiteral(" Açıklama"), AciklamaEd);
    gf->addRow(tur);
    kok->addWidget(grup);

    auto* butonlar = new QDialogButtonBox;
    auto* tamamBtn = butonlar->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    auto* vazgecBtn = butonlar->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    // With autoDefault off, no focused button becomes the dialog's default for Enter to fire.
    tamamBtn->setAutoDefault(false);
    vazgecBtn->setAutoDefault(false);
    connect(tamamBtn, &QPushButton::clicked, this, [this] { tamam(); });
    connect(vazgecBtn, &QPushButton::clicked, this, &QDialog::reject);
    kok->addWidget(butonlar);

    // The filter is installed on the five entry widgets only, so the buttons keep Qt's own key
    // handling.
    for (QWidget* w :
         {static_cast<QWidget*>(TarihEd), static_cast<QWidget*>(TutarEd), static_cast<QWidget*>(AciklamaEd),
          static_cast<QWidget*>(NakitRb), static_cast<QWidget*>(KartRb)})
        w->installEventFilter(this);
    setMinimumWidth(420);
    FormLayout::attach(this, metinler.bolum);
    // Focus starts in the amount field, the field a new movement needs first.
    TutarEd->setFocus();
}

bool CariHareketDiyalogu::eventFilter(QObject* o, QEvent* e)
{
    // Enter moves to the next field.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the key, so it reaches neither the widget nor the dialog's
            // own Enter handling.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool CariHareketDiyalogu::tamam()
{
    using CariIslemleri::HareketSonucu;
    // deger() is empty when the text cannot be read as a number; the field's own error text is
    // then shown.
    const std::optional<double> tutar = TutarEd->deger();
    if (!tutar) {
        Mesaj::bilgi(this, TutarEd->hata());
        TutarEd->setFocus();
        return false;
    }
    // The new movement is built on a copy of the loaded one, so its id and any field not on the
    // form are kept.
    CariIslemleri::Hareket h = m_hareket;
    // An amount left as shown keeps the stored figure with all its decimals.
    h.setTutar(TutarEd->text() == m_tutarMetni ? m_hareket.tutar() : *tutar);
    h.tarih = TarihEd->date();
    h.aciklama = AciklamaEd->text().trimmed();
    h.turu = KartRb->isChecked() ? QStringLiteral("K") : QStringLiteral("N");
    // hareketKaydet gets the original movement and the edited one; a refusal either refocuses the
    // field at fault or closes the dialog.
    switch (CariIslemleri::hareketKaydet(m_conn, m_hareket, h).durum) {
    case HareketSonucu::TutarGecersiz:
        Mesaj::bilgi(this, m_metinler.tutarYok);
        TutarEd->setFocus();
        return false;
    case HareketSonucu::TarihGecersiz:
        Mesaj::bilgi(this, QStringLiteral("Geçersiz Tarih.."));
        TarihEd->setFocus();
        return false;
    case HareketSonucu::CariYok:
        Mesaj::uyari(this, QStringLiteral("Bu cari kartı başka bir kasada silinmiş.."));
        // The flag is set before reject() so the caller can tell a deleted customer apart from
        // "Vazgeç".
        m_silinmisBildirildi = true;
        reject();
        return false;
    // A movement that proved to be a sale line or no longer exists closes the dialog without
    // setting the flag, which reports only a deleted customer.
    case HareketSonucu::SatisHareketi:
    case HareketSonucu::Bulunamadi:
        Mesaj::uyari(this, QStringLiteral("Bu hareket başka bir kasada silinmiş veya değiştirilmiş.."));
        reject();
        return false;
    case HareketSonucu::Tamam:
        break;
    }
    // The written movement is kept so hareket() returns it with the amount as stored.
    m_hareket = h;
    accept();
    return true;
}
