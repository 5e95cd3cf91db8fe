#include "stock/StokHarUnit.h"

#include "core/TurkishNumber.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
#include "data/SayfaliSorgu.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The view's columns first, then the two the form needs but does not show.
const QStringList& kolonlar()
{
    static const QStringList k = {
        QStringLiteral("TARIH"),     QStringLiteral("HAREKET_TIPI"), QStringLiteral("MIKTAR"),
        QStringLiteral("SAT_FIYAT"), QStringLiteral("AL_FIYAT"),     QStringLiteral("GENEL_TOPLAM"),
        QStringLiteral("ACIKLAMA"),  QStringLiteral("HAREKET_ID"),   QStringLiteral("SATIS_ID")};
    return k;
}
constexpr int kGorunen = 7;

} // namespace

// The movement rows in the grid's columns and formats, read a page at a
// time by SayfaliSorgu as the grid scrolls.
class StokHareketModeli : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid()) return {};
        if (role == Qt::TextAlignmentRole && i.column() >= 2 && i.column() <= 5)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        const QVariant v = QIdentityProxyModel::data(i, Qt::DisplayRole);
        if (v.isNull()) return {};
        switch (i.column()) {
        case 0:
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case 2:
            return TurkishNumber::quantity(v.toDouble());
        case 3:
        case 4:
        case 5:
            return TurkishNumber::amount(v.toDouble());
        default:
            return v.toString();
        }
    }

    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const QStringList b = {QStringLiteral("Tarih"),     QStringLiteral("Tip"),
                                      QStringLiteral("Miktar"),    QStringLiteral("Sat.Fiyatı"),
                                      QStringLiteral("Al.Fiyatı"), QStringLiteral("Toplam"),
                                      QStringLiteral("Açıklama")};
        if (role != Qt::DisplayRole || o != Qt::Horizontal || s < 0 || s >= b.size()) return {};
        return b[s];
    }
};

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

    m_sorgu = new SayfaliSorgu(dm.connection(), this);
    m_model = new StokHareketModeli(this);
    m_model->setSourceModel(m_sorgu);
    Grid = new QTableView;
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    connect(m_sorgu, &SayfaliSorgu::hata, this,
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
    SayfaliSorgu::Tanim t;
    t.kolonlar = kolonlar().join(QStringLiteral(", "));
    t.kaynak = QStringLiteral("STOK_HAREKET");
    t.kosul = QStringLiteral("STOK_ID = ?");
    t.params = {m_stokId};
    // The order the movements were written in, which is their date order.
    t.anahtar = {QStringLiteral("HAREKET_ID")};
    t.toplamlar = {QStringLiteral("GENEL_TOPLAM")};
    m_sorgu->ac(t, kSayfa);
    for (int c = kGorunen; c < kolonlar().size(); ++c)
        Grid->setColumnHidden(c, true);
    // Widths once the model has its columns (set before, they are lost):
    // narrow figures, and the rest of the width for "Açıklama", which tells
    // the rows "SAYIM SİL" may remove.
    QHeaderView* h = Grid->horizontalHeader();
    h->setStretchLastSection(false);
    const int genislik[] = {86, 36, 78, 82, 82, 86};
    for (int c = 0; c < 6; ++c) {
        h->setSectionResizeMode(c, QHeaderView::Interactive);
        Grid->setColumnWidth(c, genislik[c]);
    }
    h->setSectionResizeMode(6, QHeaderView::Stretch);
    OzetLbl->setText(QStringLiteral("Hareket Sayısı : %1     Toplam : %2")
                         .arg(m_sorgu->toplamSatir())
                         .arg(TurkishNumber::amount(m_sorgu->toplam(QStringLiteral("GENEL_TOPLAM")))));
    if (m_model->rowCount() > 0) Grid->setCurrentIndex(m_model->index(0, 0));
}

qint64 TStokHarForm::hareketSayisi() const
{
    return m_sorgu->toplamSatir();
}

int TStokHarForm::okunanSatir() const
{
    return m_sorgu->recordCount();
}

bool TStokHarForm::sayimMi(int row) const
{
    if (row < 0 || row >= m_sorgu->recordCount()) return false;
    const QVariant satis = m_sorgu->fieldAt(row, QStringLiteral("SATIS_ID"));
    return !satis.isNull() && satis.toLongLong() == -1 &&
           m_sorgu->fieldAt(row, QStringLiteral("ACIKLAMA")).toString() == sayimAciklamasi();
}

void TStokHarForm::sayimSil()
{
    const QModelIndex i = Grid->currentIndex();
    const int row = i.isValid() ? i.row() : -1;
    if (!sayimMi(row)) return;
    if (!Mesaj::soru(this, QStringLiteral("Bu hareketi silmek istediğinizden emin misiniz ?"))) return;
    const qint64 id = m_sorgu->fieldAt(row, QStringLiteral("HAREKET_ID")).toLongLong();
    try {
        // Only the count adjustment itself; the database gives its effect
        // back to the product's stock.
        m_dm.connection().execute(
            QStringLiteral("DELETE FROM STOK_HAREKET WHERE HAREKET_ID = ? AND SATIS_ID = -1 "
                           "AND ACIKLAMA = ?"),
            {id, sayimAciklamasi()});
        ac();
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return;
    }
    // Back near the row that was deleted, reading pages up to it.
    while (m_model->rowCount() <= row && m_model->canFetchMore({}))
        m_model->fetchMore({});
    if (m_model->rowCount() > 0)
        Grid->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 0));
}
