/*
 * Shows the stock movements of one product in a dialog. hareketListesi builds a paged model over
 * STOK_HAREKET with the grid's columns and a sum kept over GENEL_TOPLAM, and the constructor lays
 * out the read-only barcode and name fields, the grid and the "SAYIM SİL" and "KAPAT" buttons.
 * Nothing is read until ac() is called: it opens the model on the product's key, sets the column
 * widths and writes the count and the sum under the grid. sayimSil deletes the current row only
 * when sayimMi finds it to be a count adjustment, then reopens the list and puts the cursor back
 * near where the row was.
 */
#include "stock/StokHarUnit.h"

#include "core/TurkishNumber.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
#include "data/SayfaliModel.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The movements of one product in the grid's columns and formats; the key
// and the sale they belong to are read but not shown.
SayfaliModel* hareketListesi(db::Connection& conn, QObject* parent)
{
    SayfaliModel::Tanim t;
    t.tablo = QStringLiteral("STOK_HAREKET");
    t.alanlar = QStringList{
        QStringLiteral("TARIH"),     QStringLiteral("HAREKET_TIPI"), QStringLiteral("MIKTAR"),
        QStringLiteral("SAT_FIYAT"), QStringLiteral("AL_FIYAT"),     QStringLiteral("GENEL_TOPLAM"),
        QStringLiteral("ACIKLAMA"),  QStringLiteral("HAREKET_ID"),   QStringLiteral("SATIS_ID")};
    // The order the movements were written in, which is their date order.
    t.anahtar = QStringLiteral("HAREKET_ID");
    // GENEL_TOPLAM is summed by the model for the whole condition, and ac() shows that sum under
    // the grid; it is not a sum of the rows read so far.
    t.toplamlar = QStringList{QStringLiteral("GENEL_TOPLAM")};
    auto* m = new SayfaliModel(conn, t, parent);
    using S = SayfaliModel::Sutun;
    // Seven shown columns from the nine fields read: HAREKET_ID and SATIS_ID have no column but
    // stay readable through deger(), which sayimMi and sayimSil rely on; column 6 is "Açıklama",
    // the one ac() stretches.
    m->setSutunlar({S::tarih(QStringLiteral("TARIH"), QStringLiteral("Tarih")),
                    S::metin(QStringLiteral("HAREKET_TIPI"), QStringLiteral("Tip")),
                    S{QStringLiteral("MIKTAR"), QStringLiteral("Miktar"),
                      [](const QVariant& v) { return TurkishNumber::quantity(v.toDouble()); },
                      Qt::AlignRight | Qt::AlignVCenter},
                    S::tutar(QStringLiteral("SAT_FIYAT"), QStringLiteral("Sat.Fiyatı")),
                    S::tutar(QStringLiteral("AL_FIYAT"), QStringLiteral("Al.Fiyatı")),
                    S::tutar(QStringLiteral("GENEL_TOPLAM"), QStringLiteral("Toplam")),
                    S::metin(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"))});
    return m;
}

} // namespace

TStokHarForm::TStokHarForm(TDM& dm, qint64 stokId, const QString& barkod, const QString& stokAdi,
                           QWidget* parent)
    : QDialog(parent), m_dm(dm), m_stokId(stokId)
{
    setObjectName(QStringLiteral("StokHarForm"));
    setWindowTitle(QStringLiteral("Stok Hareketleri"));
    auto* baslik = new QLabel(QStringLiteral("Stok Hareket Listesi"));
    baslik->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #0b4f8a;"));

    BarkodEd = new QLineEdit(barkod);
    BarkodEd->setReadOnly(true);
    AdEd = new QLineEdit(stokAdi);
    AdEd->setReadOnly(true);
    auto* ust = new QFormLayout;
    ust->addRow(QStringLiteral(" Barkod"), BarkodEd);
    ust->addRow(QStringLiteral(" Ürün Adı"), AdEd);

    // The model is parented to the dialog, and with kSayfa it holds 100 rows per page.
    m_sorgu = hareketListesi(dm.connection(), this);
    m_sorgu->setSayfaBoyu(kSayfa);
    Grid = new QTableView;
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_sorgu);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    // Errors the model raises on its own, such as while reading a later page as the grid scrolls,
    // arrive through this signal; ac() and the DELETE in sayimSil throw instead and are caught
    // where they are called.
    connect(m_sorgu, &SayfaliModel::hata, this,
            [this](const QString& m) { Mesaj::veritabaniHatasi(this, m); });
    OzetLbl = new QLabel;
    OzetLbl->setObjectName(QStringLiteral("OzetLbl"));

    auto* islem = new QGroupBox(QStringLiteral("İŞLEMLER"));
    islem->setFixedWidth(170);
    auto* il = new QVBoxLayout(islem);
    SayimSilBtn = new QPushButton(QStringLiteral("SAYIM SİL"));
    KapatBtn = new QPushButton(QStringLiteral("KAPAT"));
    for (QPushButton* b : {SayimSilBtn, KapatBtn}) {
        b->setMinimumHeight(36);
        // Without autoDefault a focused button does not turn into the default one, so Enter does
        // not press it.
        b->setAutoDefault(false);
    }
    il->addWidget(SayimSilBtn);
    il->addStretch();
    il->addWidget(KapatBtn);

    auto* sol = new QVBoxLayout;
    sol->addWidget(baslik);
    sol->addLayout(ust);
    sol->addWidget(Grid, 1);
    sol->addWidget(OzetLbl);
    auto* govde = new QHBoxLayout(this);
    govde->addLayout(sol, 1);
    govde->addWidget(islem);

    connect(SayimSilBtn, &QPushButton::clicked, this, &TStokHarForm::sayimSil);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::accept);

    resize(920, 540);
    FormLayout::attach(this, QStringLiteral("STOK hareketleri"));
}

void TStokHarForm::ac()
{
    // Only this product's movements: the key is bound to the "?", and the first page is read.
    m_sorgu->ac(QStringLiteral("STOK_ID = ?"), {m_stokId});
    // Widths once the model has its columns (set before, they are lost):
    // narrow figures, and the rest of the width for "Açıklama", which tells
    // the rows "SAYIM SİL" may remove.
    QHeaderView* h = Grid->horizontalHeader();
    h->setStretchLastSection(false);
    // Widths for columns 0 to 5 (Tarih, Tip, Miktar, Sat.Fiyatı, Al.Fiyatı, Toplam), in that
    // order.
    const int genislik[] = {86, 36, 78, 82, 82, 86};
    for (int c = 0; c < 6; ++c) {
        h->setSectionResizeMode(c, QHeaderView::Interactive);
        Grid->setColumnWidth(c, genislik[c]);
    }
    h->setSectionResizeMode(6, QHeaderView::Stretch);
    OzetLbl->setText(QStringLiteral("Hareket Sayısı : %1     Toplam : %2")
                         .arg(m_sorgu->sayim())
                         .arg(TurkishNumber::amount(m_sorgu->toplam(QStringLiteral("GENEL_TOPLAM")))));
    // With an empty list no current index is set, and sayimSil then gets row -1 and does nothing.
    if (m_sorgu->rowCount() > 0) Grid->setCurrentIndex(m_sorgu->index(0, 0));
}

qint64 TStokHarForm::hareketSayisi() const
{
    return m_sorgu->sayim();
}

int TStokHarForm::okunanSatir() const
{
    return m_sorgu->rowCount();
}

bool TStokHarForm::sayimMi(int row) const
{
    // Row -1, which sayimSil passes when nothing is current, falls here and gives false.
    if (row < 0 || row >= m_sorgu->rowCount()) return false;
    // SATIS_ID -1 together with the adjustment description is the mark of a count adjustment; a
    // row with only one of the two is not one.
    const QVariant satis = m_sorgu->deger(row, QStringLiteral("SATIS_ID"));
    return !satis.isNull() && satis.toLongLong() == -1 &&
           m_sorgu->deger(row, QStringLiteral("ACIKLAMA")).toString() == sayimAciklamasi();
}

void TStokHarForm::sayimSil()
{
    const QModelIndex i = Grid->currentIndex();
    const int row = i.isValid() ? i.row() : -1;
    // Any other movement is ignored with no message.
    if (!sayimMi(row)) return;
    if (!Mesaj::soru(this, QStringLiteral("Bu hareketi silmek istediğinizden emin misiniz ?"))) return;
    // The key is read before ac() reloads the model, after which row may point at another
    // movement.
    const qint64 id = m_sorgu->deger(row, QStringLiteral("HAREKET_ID")).toLongLong();
    try {
        // Only the count adjustment itself; the database gives its effect
        // back to the product's stock.
        m_dm.connection().execute(
            QStringLiteral("DELETE FROM STOK_HAREKET WHERE HAREKET_ID = ? AND SATIS_ID = -1 "
                           "AND ACIKLAMA = ?"),
            {id, sayimAciklamasi()});
        // Reopening reads from the first page again, so the count and the sum under the grid
        // include the deletion.
        ac();
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return;
    }
    // Back near the row that was deleted, reading pages up to it.
    while (m_sorgu->rowCount() <= row && m_sorgu->canFetchMore({}))
        m_sorgu->fetchMore({});
    if (m_sorgu->rowCount() > 0)
        Grid->setCurrentIndex(m_sorgu->index(std::min(row, m_sorgu->rowCount() - 1), 0));
}
