/*
 * Builds a read-only dialog with two tables: the upper one lists deleted sales, read once from
 * GunSonu::silinenKayitlar while the dialog is built, and the lower one shows the lines of
 * whichever upper row is current. Each change of the current row calls satirlariGoster, which
 * reads that row's lines by its silinenId and refills the lower table from scratch. A read error
 * shows a warning and leaves the affected table with zero rows; nothing is ever written back.
 */
#include "SilinenSatisUnit.h"

#include "core/TurkishNumber.h"
#include "data/DmUnit.h"
#include "ui/Mesaj.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Makes a table that cannot be edited and selects one whole row at a time; the column count
// follows the number of captions passed in.
QTableWidget* tablo(const QString& ad, const QStringList& basliklar, QWidget* parent)
{
    auto* t = new QTableWidget(parent);
    t->setObjectName(ad);
    t->setColumnCount(int(basliklar.size()));
    t->setHorizontalHeaderLabels(basliklar);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Puts one item per text into row satir, so the row must already exist through setRowCount.
// Columns listed in sagaYasli are right-aligned; for example {3, 7} right-aligns the sale number
// and the amount of the upper table.
void doldur(QTableWidget* t, int satir, const QStringList& hucreler, const QList<int>& sagaYasli)
{
    for (int c = 0; c < hucreler.size(); ++c) {
        auto* h = new QTableWidgetItem(hucreler[c]);
        if (sagaYasli.contains(c)) h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(satir, c, h);
    }
}

// Formats a timestamp to the minute as day.month.year hours:minutes.
QString zaman(const QDateTime& t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

TSilinenSatisForm::TSilinenSatisForm(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("SilinenSatisForm"));
    setWindowTitle(QStringLiteral("Silinen Satışlar"));
    Liste = tablo(QStringLiteral("Liste"),
                  {QStringLiteral("Silinme"), QStringLiteral("Kasa"), QStringLiteral("Silen"),
                   QStringLiteral("Satış No"), QStringLiteral("Satış Zamanı"), QStringLiteral("Tür"),
                   QStringLiteral("Cari"), QStringLiteral("Tutar")},
                  this);
    Satirlar = tablo(QStringLiteral("Satirlar"),
                     {QStringLiteral("Barkod"), QStringLiteral("Ürün"), QStringLiteral("Miktar"),
                      QStringLiteral("Fiyat"), QStringLiteral("Kdv"), QStringLiteral("Tutar")},
                     this);
    KapatBtn = new QPushButton(QStringLiteral("Kapat"), this);
    KapatBtn->setAutoDefault(false);
    auto* d = new QHBoxLayout;
    d->addStretch();
    d->addWidget(KapatBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Liste, 3);
    lay->addWidget(new QLabel(QStringLiteral("Silinen satışın satırları"), this));
    lay->addWidget(Satirlar, 2);
    lay->addLayout(d);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Liste, &QTableWidget::currentCellChanged, this, &TSilinenSatisForm::satirlariGoster);

    // On a read failure m_liste stays empty, so the table below gets zero rows and no row is made
    // current.
    try {
        m_liste = GunSonu::silinenKayitlar(m_dm.connection());
    } catch (const db::DbError& e) {
        Mesaj::uyari(this, QStringLiteral("Silinen satışlar okunamadı..\n\n") + e.text());
    }
    Liste->setRowCount(int(m_liste.size()));
    for (int i = 0; i < m_liste.size(); ++i) {
        const GunSonu::SilinenKayit& k = m_liste[i];
        // When satisZamani is not valid, the sale's date alone is shown in that column instead of
        // a date and time.
        doldur(
            Liste, i,
            {zaman(k.silmeZamani), k.kasa, k.kasiyer, QString::number(k.satisId),
             k.satisZamani.isValid() ? zaman(k.satisZamani) : k.tarih.toString(QStringLiteral("dd.MM.yyyy")),
             k.aciklama, k.cariAdi, TurkishNumber::amount(k.tutar.toDouble())},
            {3, 7});
    }
    Liste->resizeColumnsToContents();
    resize(980, 620);
    // Making the first row current emits currentCellChanged, which fills the lower table for that
    // row at once.
    if (!m_liste.isEmpty()) Liste->setCurrentCell(0, 0);
}

// The signal's row and column arguments are ignored; the current row is read from the table
// itself.
void TSilinenSatisForm::satirlariGoster()
{
    const int r = Liste->currentRow();
    QList<SaleBasket::Line> satirlar;
    // currentRow is -1 when no row is current, and then the lower table is cleared to zero rows; a
    // failed read clears it the same way because satirlar stays empty.
    if (r >= 0 && r < m_liste.size()) {
        try {
            satirlar = GunSonu::silinenSatirlar(m_dm.connection(), m_liste[r].silinenId);
        } catch (const db::DbError& e) {
            Mesaj::uyari(this, QStringLiteral("Satırlar okunamadı..\n\n") + e.text());
        }
    }
    Satirlar->setRowCount(int(satirlar.size()));
    for (int i = 0; i < satirlar.size(); ++i) {
        const SaleBasket::Line& l = satirlar[i];
        // Quantity is shown with three decimals and the KDV rate with a percent sign in front of
        // it.
        doldur(Satirlar, i,
               {l.BARKOD, l.URUN_ADI, TurkishNumber::fixed(l.MIKTAR, 3), TurkishNumber::amount(l.FIYAT),
                QStringLiteral("%") + QString::number(l.KDV), TurkishNumber::amount(l.TUTAR)},
               {2, 3, 4, 5});
    }
    Satirlar->resizeColumnsToContents();
}
