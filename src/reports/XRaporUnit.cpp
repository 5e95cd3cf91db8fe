/*
 * Shows the running X report of one till in a read-only fixed-width text box. yenile asks GunSonu
 * for the current figures, keeps them in m_rapor and shows their printable text; it runs once at
 * the end of the constructor and again on each "Yenile". "Yazdır" hands the printable form of the
 * stored m_rapor to the printer callback, so printing does not read the database again.
 */
#include "XRaporUnit.h"

#include "data/DmUnit.h"
#include "ui/Mesaj.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TXRaporForm::TXRaporForm(TDM& dm, const QString& kasa, Yazdirici yazdirici, QWidget* parent)
    : QDialog(parent), m_gunSonu(dm.connection(), kasa), m_yazdirici(std::move(yazdirici))
{
    setObjectName(QStringLiteral("XRaporForm"));
    setWindowTitle(QStringLiteral("Ara Rapor (X)"));
    RaporEd = new QPlainTextEdit(this);
    RaporEd->setObjectName(QStringLiteral("RaporEd"));
    RaporEd->setReadOnly(true);
    RaporEd->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    YenileBtn = new QPushButton(QStringLiteral("Yenile"), this);
    YazdirBtn = new QPushButton(QStringLiteral("Yazdır"), this);
    KapatBtn = new QPushButton(QStringLiteral("Kapat"), this);
    for (QPushButton* b : {YenileBtn, YazdirBtn, KapatBtn})
        b->setAutoDefault(false);
    auto* d = new QHBoxLayout;
    d->addStretch();
    d->addWidget(YenileBtn);
    d->addWidget(YazdirBtn);
    d->addWidget(KapatBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(RaporEd);
    lay->addLayout(d);
    connect(YenileBtn, &QPushButton::clicked, this, &TXRaporForm::yenile);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(YazdirBtn, &QPushButton::clicked, this, [this] {
        // With no printer callback given, the button does nothing.
        if (m_yazdirici) m_yazdirici(this, GunSonu::baski(m_rapor));
    });
    resize(520, 640);
    yenile();
}

// On a DbError the assignment never happens, so m_rapor and the text box keep their previous
// contents and "Yazdır" still prints the last figures read.
void TXRaporForm::yenile()
{
    try {
        m_rapor = m_gunSonu.x();
        RaporEd->setPlainText(GunSonu::metin(GunSonu::baski(m_rapor)));
    } catch (const db::DbError& e) {
        Mesaj::uyari(this, QStringLiteral("Ara rapor okunamadı..\n\n") + e.text());
    }
}
