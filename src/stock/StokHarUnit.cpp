#include "stock/StokHarUnit.h"

#include "core/TurkishNumber.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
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

// The movement rows of StokHarTb in the grid's columns and formats.
class StokHareketModeli : public QAbstractTableModel
{
public:
    explicit StokHareketModeli(DataSet* ds, QObject* parent) : QAbstractTableModel(parent), m_ds(ds)
    {
        const auto yenile = [this] {
            beginResetModel();
            endResetModel();
        };
        connect(ds, &QAbstractItemModel::modelReset, this, yenile);
        connect(ds, &QAbstractItemModel::rowsRemoved, this, yenile);
    }

    static const QStringList& kolonlar()
    {
        static const QStringList k = {QStringLiteral("TARIH"),    QStringLiteral("HAREKET_TIPI"),
                                      QStringLiteral("MIKTAR"),   QStringLiteral("SAT_FIYAT"),
                                      QStringLiteral("AL_FIYAT"), QStringLiteral("GENEL_TOPLAM"),
                                      QStringLiteral("ACIKLAMA")};
        return k;
    }

    int rowCount(const QModelIndex& p = {}) const override
    {
        return p.isValid() || !m_ds->isActive() ? 0 : m_ds->recordCount();
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 7; }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid()) return {};
        const QVariant v = m_ds->fieldAt(i.row(), kolonlar()[i.column()]);
        if (role == Qt::TextAlignmentRole && i.column() >= 2 && i.column() <= 5)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole || v.isNull()) return {};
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

private:
    DataSet* m_ds;
};

TStokHarForm::TStokHarForm(TDM& dm, const QString& barkod, const QString& stokAdi, QWidget* parent)
    : QDialog(parent), m_dm(dm)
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

    m_model = new StokHareketModeli(dm.StokHarTb, this);
    Grid = new QTableView;
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 90);
    Grid->setColumnWidth(1, 40);
    if (m_model->rowCount() > 0) Grid->setCurrentIndex(m_model->index(0, 0));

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
    auto* govde = new QHBoxLayout(this);
    govde->addLayout(sol, 1);
    govde->addWidget(islem);

    connect(SayimSilBtn, &QPushButton::clicked, this, &TStokHarForm::sayimSil);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::accept);

    resize(860, 520);
    FormLayout::attach(this, QStringLiteral("STOK hareketleri"));
}

bool TStokHarForm::sayimMi(int row) const
{
    DataSet* ds = m_dm.StokHarTb;
    return ds->isActive() && row >= 0 && row < ds->recordCount() &&
           ds->fieldAt(row, QStringLiteral("SATIS_ID")).toLongLong() == -1 &&
           !ds->fieldAt(row, QStringLiteral("SATIS_ID")).isNull() &&
           ds->fieldAt(row, QStringLiteral("ACIKLAMA")).toString() == sayimAciklamasi();
}

void TStokHarForm::sayimSil()
{
    const QModelIndex i = Grid->currentIndex();
    const int row = i.isValid() ? i.row() : -1;
    if (!sayimMi(row)) return;
    if (!Mesaj::soru(this, QStringLiteral("Bu hareketi silmek istediğinizden emin misiniz ?"))) return;
    DataSet* ds = m_dm.StokHarTb;
    try {
        ds->setCurrent(row);
        ds->remove();
    } catch (const db::DbError& e) {
        Mesaj::uyari(this, e.text());
        return;
    }
    if (m_model->rowCount() > 0)
        Grid->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 0));
}
