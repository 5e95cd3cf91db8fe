/*
 * Shows a modal window that runs a CariBakim pass with the Yuvarlanmis method on the interface
 * thread, showing the current customer's name and a progress bar, then closes with accept once the
 * pass ends. m_calisiyor is set for the length of the run, and reject and closeEvent check it, so
 * neither the KAPAT button nor the window's close can end the dialog mid-run. A db::DbError puts
 * the window back in its waiting state, shows the error and leaves it open for another try.
 */
#include "BakimUnit.h"

#include "accounts/CariBakim.h"
#include "data/DbError.h"
#include "ui/Mesaj.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TBakimForm::TBakimForm(db::Connection& conn, QWidget* parent) : QDialog(parent), m_conn(conn)
{
    setWindowTitle(QStringLiteral("Bakım İşlemi"));
    auto* kok = new QVBoxLayout(this);
    auto* baslik = new QLabel(QStringLiteral("Bakım İşlemi"));
    baslik->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #0b4f8a;"));
    kok->addWidget(baslik);
    DurumLbl = new QLabel(QStringLiteral("Bekleniyor..."));
    DurumLbl->setObjectName(QStringLiteral("DurumLbl"));
    kok->addWidget(DurumLbl);
    Ilerleme = new QProgressBar;
    Ilerleme->setObjectName(QStringLiteral("Ilerleme"));
    Ilerleme->setValue(0);
    kok->addWidget(Ilerleme);
    BakimBtn = new QPushButton(QStringLiteral("CARİ BAKIM İŞLEMİ"));
    BakimBtn->setObjectName(QStringLiteral("BakimBtn"));
    BakimBtn->setMinimumHeight(40);
    KapatBtn = new QPushButton(QStringLiteral("KAPAT"));
    KapatBtn->setObjectName(QStringLiteral("KapatBtn"));
    KapatBtn->setMinimumHeight(40);
    kok->addWidget(BakimBtn);
    kok->addWidget(KapatBtn);
    connect(BakimBtn, &QPushButton::clicked, this, &TBakimForm::calistir);
    connect(KapatBtn, &QPushButton::clicked, this, &TBakimForm::reject);
    setMinimumWidth(420);
}

void TBakimForm::calistir()
{
    // Refuses a second start while a run is in progress.
    if (m_calisiyor) return;
    m_calisiyor = true;
    BakimBtn->setEnabled(false);
    KapatBtn->setEnabled(false);
    CariBakim bakim(m_conn);
    QElapsedTimer boyama;
    try {
        bakim.calistir(CariBakim::Yontem::Yuvarlanmis, [&](int sira, int adet, const QString& adi) {
            // Painted at once, since the run holds the interface thread, but
            // a few times a second only: thousands of customers go by in a
            // second, and painting each would cost more than the work.
            if (boyama.isValid() && boyama.elapsed() < 40 && sira > 0 && sira < adet) return;
            // The first call, sira 0 and sira == adet always reach here, so the bar starts at zero
            // and ends full. Between them, a paint happens at most once per 40 ms, counted from
            // this restart.
            boyama.start();
            // With no customers (adet 0) the range becomes 0..1 rather than 0..0, so the bar still
            // has a positive maximum.
            Ilerleme->setMaximum(std::max(1, adet));
            Ilerleme->setValue(sira);
            // At sira == adet there is no current customer, so the last name shown stays on the
            // label.
            if (sira < adet) DurumLbl->setText(adi);
            DurumLbl->repaint();
            Ilerleme->repaint();
        });
    } catch (const db::DbError& e) {
        // The customers already committed keep their new totals.
        m_calisiyor = false;
        // Both buttons are enabled again so the user can retry or close.
        BakimBtn->setEnabled(true);
        KapatBtn->setEnabled(true);
        DurumLbl->setText(QStringLiteral("Bekleniyor..."));
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Cari bakım işlemi yarıda kaldı.."));
        return;
    }
    DurumLbl->setText(QStringLiteral("Tamamlandı.."));
    DurumLbl->repaint();
    Mesaj::bilgi(this, QStringLiteral("Cari bakım işlemi sona erdi.."));
    m_calisiyor = false;
    // Runs only after the message box is dismissed, so the result is seen before the window goes.
    accept();
}

void TBakimForm::reject()
{
    // While a run is in progress this does nothing, which also covers Escape, since QDialog turns
    // that key into reject.
    if (!m_calisiyor) QDialog::reject();
}

void TBakimForm::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the window open during a run.
    if (m_calisiyor)
        e->ignore();
    else
        QDialog::closeEvent(e);
}
