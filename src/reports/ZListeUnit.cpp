/*
 * Lists stored Z closes in a table on the left and shows the chosen one's stored report text on
 * the right. The list is read once in the constructor; each change of the current row calls
 * goster, which reads the full stored report for that row through secilen. "Yazdır" also calls
 * secilen, so the print is read from the database again rather than taken from the text box. Read
 * errors leave the list empty or put the error text in the report box.
 */
#include "ZListeUnit.h"

#include "core/TurkishNumber.h"
#include "data/DmUnit.h"
#include "ui/Mesaj.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TZListeForm::TZListeForm(TDM& dm, Yazdirici yazdirici, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_yazdirici(std::move(yazdirici))
{
    setObjectName(QStringLiteral("ZListeForm"));
    setWindowTitle(QStringLiteral("Z Raporları"));
    Liste = new QTableWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setColumnCount(7);
    Liste->setHorizontalHeaderLabels({QStringLiteral("Kasa"), QStringLiteral("Z No"), QStringLiteral("Zaman"),
                                      QStringLiteral("Kasiyer"), QStringLiteral("Beklenen"),
                                      QStringLiteral("Sayılan"), QStringLiteral("Fark")});
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->verticalHeader()->hide();
    Liste->horizontalHeader()->setStretchLastSection(true);
    RaporEd = new QPlainTextEdit(this);
    RaporEd->setObjectName(QStringLiteral("RaporEd"));
    RaporEd->setReadOnly(true);
    RaporEd->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    YazdirBtn = new QPushButton(QStringLiteral("Yazdır"), this);
    KapatBtn = new QPushButton(QStringLiteral("Kapat"), this);
    YazdirBtn->setAutoDefault(false);
    KapatBtn->setAutoDefault(false);
    auto* ust = new QHBoxLayout;
    ust->addWidget(Liste, 3);
    ust->addWidget(RaporEd, 2);
    auto* d = new QHBoxLayout;
    d->addStretch();
    d->addWidget(YazdirBtn);
    d->addWidget(KapatBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addLayout(d);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(YazdirBtn, &QPushButton::clicked, this, [this] {
        const GunSonu::Baski b = secilen();
        // An empty kalemler means no row is current or the stored report has no items; nothing is
        // printed then.
        if (b.kalemler.isEmpty() || !m_yazdirici) return;
        m_yazdirici(this, b);
    });
    connect(Liste, &QTableWidget::currentCellChanged, this, &TZListeForm::goster);

    // A failure here leaves m_liste empty: the table gets zero rows and no row is made current.
    try {
        m_liste = GunSonu::zListesi(m_dm.connection());
    } catch (const db::DbError& e) {
        Mesaj::uyari(this, QStringLiteral("Z raporları okunamadı..\n\n") + e.text());
    }
    Liste->setRowCount(int(m_liste.size()));
    for (int i = 0; i < m_liste.size(); ++i) {
        const GunSonu::ZOzeti& z = m_liste[i];
        const QStringList hucreler{z.kasa,
                                   QString::number(z.zNo),
                                   z.zaman.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                   z.kasiyer,
                                   TurkishNumber::amount(z.beklenen.toDouble()),
                                   TurkishNumber::amount(z.sayilan.toDouble()),
                                   TurkishNumber::amount(z.fark.toDouble())};
        for (int c = 0; c < hucreler.size(); ++c) {
            auto* h = new QTableWidgetItem(hucreler[c]);
            // Right-aligns the Z number (column 1) and the three amounts in columns 4 to 6.
            if (c == 1 || c >= 4) h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Liste->setItem(i, c, h);
        }
    }
    Liste->resizeColumnsToContents();
    resize(980, 600);
    // Making the first row current emits currentCellChanged, so the report of that row is shown as
    // soon as the dialog opens.
    if (!m_liste.isEmpty()) Liste->setCurrentCell(0, 0);
}

// Returns an empty Baski when no row is current (currentRow is -1 or out of range); otherwise
// reads the stored report by the row's zId and lets db::DbError reach the caller.
GunSonu::Baski TZListeForm::secilen() const
{
    const int r = Liste->currentRow();
    if (r < 0 || r >= m_liste.size()) return {};
    return GunSonu::kayitliZ(m_dm.connection(), m_liste[r].zId);
}

// The read error from secilen is caught here and written into the report box, so a failed read
// replaces the previous report instead of leaving it on screen.
void TZListeForm::goster()
{
    try {
        RaporEd->setPlainText(GunSonu::metin(secilen(), 40));
    } catch (const db::DbError& e) {
        RaporEd->setPlainText(QStringLiteral("Rapor okunamadı: ") + e.text());
    }
}
