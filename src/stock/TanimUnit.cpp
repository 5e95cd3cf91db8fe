/*
 * Shows one table of definitions in an editable grid and posts every cell change to the data set
 * at once. TanimModeli puts a fixed hint row at grid row 0 above the data set's records, so grid
 * row r is record r-1. Typing in that hint row appends a record, and whole-number columns are
 * checked before anything is written. TTanimForm reopens the shared data set with the given
 * SELECT, wires Enter to move through the cells, and closes the data set again when the window is
 * destroyed. TKdvForm and TBirimForm only supply the table, the columns and the captions.
 */
#include "stock/TanimUnit.h"

#include "core/TurkishNumber.h"
#include "data/DataSet.h"
#include "data/DbError.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"
#include "ui/SayiHucresi.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

// The data set's rows below a new-item row. Typing into the new-item row
// adds a row; typing into a cell changes it; each change is written at once.
class TanimModeli : public QAbstractTableModel
{
public:
    TanimModeli(DataSet* ds, QList<TTanimForm::Kolon> kolonlar, QWidget* pencere, QObject* parent)
        : QAbstractTableModel(parent), m_ds(ds), m_kolonlar(std::move(kolonlar)), m_pencere(pencere)
    {
        // The data set's rows sit one below in this model. Rows added and
        // removed are passed on as such, not as a reset, so that the grid
        // keeps its current cell (Enter in the new-item row goes on to the
        // row just made).
        connect(ds, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex&, int a, int b) { beginInsertRows({}, a + 1, b + 1); });
        // Each end closes the range its begin opened just before, so the data set must send every
        // about-to signal before its matching done signal.
        connect(ds, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
        connect(ds, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int a, int b) { beginRemoveRows({}, a + 1, b + 1); });
        connect(ds, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
        // A reset of the data set, such as a reopen, is passed on as a reset, because its rows can
        // then no longer be matched one by one.
        connect(ds, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(ds, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    }

    const TTanimForm::Kolon& kolon(int c) const { return m_kolonlar[c]; }
    // The grid row of the row last made in the new-item row (taken once).
    int eklenenAl() { return std::exchange(m_eklenen, -1); }

    // Makes the grid re-read every row after a refresh, a delete or a failed write, so that it
    // shows what the data set now holds.
    void yenile()
    {
        beginResetModel();
        endResetModel();
    }

    // A data set that is not open, for example after a failed reopen, counts as empty, so the grid
    // still shows the new-item row on its own.
    int kayit() const { return m_ds->isActive() ? m_ds->recordCount() : 0; }
    // One extra row for the new-item row: 3 records give 4 grid rows, and grid row 1 shows record
    // 0.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kayit() + 1; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_kolonlar.size(); }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid()) return {};
        // The new-item row holds no data. The hint shows as text only in column 0, but as tooltip,
        // gray colour and italic font in every column.
        if (i.row() == 0) {
            if (role == Qt::ToolTipRole) return TTanimForm::yeniIpucu();
            if (role == Qt::DisplayRole && i.column() == 0) return TTanimForm::yeniIpucu();
            if (role == Qt::ForegroundRole) return QColor(Qt::gray);
            if (role == Qt::FontRole) {
                QFont f;
                f.setItalic(true);
                return f;
            }
            return {};
        }
        // Record rows give only display and edit values, read from record row-1 by the column's
        // field name.
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        return m_ds->fieldAt(i.row() - 1, m_kolonlar[i.column()].ad);
    }

    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole || o != Qt::Horizontal || s < 0 || s >= m_kolonlar.size()) return {};
        return m_kolonlar[s].baslik;
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        // Every cell is editable, the new-item row included, because an edit there is what makes a
        // new record in setData.
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
    }

    bool setData(const QModelIndex& i, const QVariant& value, int role) override
    {
        if (!i.isValid() || role != Qt::EditRole) return false;
        const TTanimForm::Kolon& k = m_kolonlar[i.column()];
        // Values are taken as text; only whole-number columns are converted further.
        QVariant v = value.toString();
        if (k.tamSayi) {
            const QString t = value.toString().trimmed();
            // An emptied whole-number cell is written as NULL instead of being refused.
            if (t.isEmpty()) {
                v = QVariant();
            } else {
                const TurkishNumber::Reading r = TurkishNumber::read(t);
                const std::optional<double> d = r.value;
                // A value is refused when it cannot be read, when it has a fraction (12.5
                // truncates to 12, which differs) or when it falls outside the 32-bit signed
                // range. The reader's own error is shown only when nothing could be read at all.
                if (!d || *d != static_cast<double>(static_cast<qint64>(*d)) || *d < -2147483648.0 ||
                    *d > 2147483647.0) {
                    Mesaj::uyari(m_pencere, d ? QStringLiteral("Lütfen tam sayı giriniz..") : r.error);
                    return false;
                }
                v = static_cast<qint64>(*d);
            }
        }
        try {
            if (i.row() == 0) {
                // An empty entry in the new-item row makes no record. Otherwise one record is
                // appended with only this column filled and posted at once, and its grid row is
                // kept for sonrakiHucre.
                if (v.isNull() || v.toString().isEmpty()) return false;
                m_ds->append();
                m_ds->setField(k.ad, v);
                m_ds->post();
                // Adding 1 turns the data set's current row after the post into a grid row, so 4
                // becomes 5.
                m_eklenen = m_ds->current() + 1;
                emit dataChanged(index(m_eklenen, 0), index(m_eklenen, columnCount() - 1));
                return true;
            }
            // The record is made current first, so that setField and post act on the row under the
            // edited cell.
            m_ds->setCurrent(i.row() - 1);
            m_ds->setField(k.ad, v);
            m_ds->post();
        } catch (const db::DbError& e) {
            // A failed append or edit is cancelled so that the data set is back in browse state
            // for the next edit. The reset then puts the stored values back in place of the
            // refused text.
            if (m_ds->state() != DataSet::State::Browse) m_ds->cancel();
            Mesaj::veritabaniHatasi(m_pencere, e);
            yenile();
            return false;
        }
        emit dataChanged(i, i);
        return true;
    }

private:
    DataSet* m_ds;
    QList<TTanimForm::Kolon> m_kolonlar;
    QWidget* m_pencere;
    int m_eklenen = -1;
};

TTanimForm::TTanimForm(DataSet* ds, const QString& select, const QList<Kolon>& kolonlar,
                       const QString& baslik, const QString& bolum, QWidget* parent)
    : QDialog(parent), m_ds(ds)
{
    setWindowTitle(baslik);
    try {
        // A failed reopen is reported, but the window is still built; the grid then shows only the
        // new-item row.
        ds->reopen(select);
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
    }
    m_model = new TanimModeli(ds, kolonlar, this, this);
    Grid = new QTableView;
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_model);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 160);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Starts on the first record when there is one, otherwise on the new-item row.
    Grid->setCurrentIndex(m_model->index(m_model->rowCount() > 1 ? 1 : 0, 0));
    // Whole numbers through the program's number entry.
    QList<QAbstractItemDelegate*> hucreler{Grid->itemDelegate()};
    for (int c = 0; c < kolonlar.size(); ++c) {
        if (!kolonlar[c].tamSayi) continue;
        hucreler << new SayiHucresi(0, Grid);
        Grid->setItemDelegateForColumn(c, hucreler.last());
    }
    // Enter ends an edit with this hint; the next cell follows once the
    // editor is gone.
    for (QAbstractItemDelegate* h : hucreler)
        connect(
            h, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint ipucu) {
                if (ipucu == QAbstractItemDelegate::SubmitModelCache) sonrakiHucre();
            },
            Qt::QueuedConnection);
    Grid->installEventFilter(this);

    auto* silBtn = new QPushButton(QStringLiteral("Sil"));
    auto* yenileBtn = new QPushButton(QStringLiteral("Yenile"));
    auto* kapatBtn = new QPushButton(QStringLiteral("Kapat"));
    // Without auto-default and focus, the buttons never take Enter or the keyboard focus from the
    // grid, so Enter keeps moving through the cells.
    for (QPushButton* b : {silBtn, yenileBtn, kapatBtn}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* bar = new QHBoxLayout;
    bar->addWidget(silBtn);
    bar->addWidget(yenileBtn);
    bar->addStretch();
    bar->addWidget(kapatBtn);
    auto* govde = new QVBoxLayout(this);
    auto* b = new QLabel(baslik);
    b->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #0b4f8a;"));
    govde->addWidget(b);
    govde->addWidget(Grid, 1);
    govde->addLayout(bar);

    connect(silBtn, &QPushButton::clicked, this, [this] {
        const QModelIndex i = Grid->currentIndex();
        // sil itself ignores the new-item row and any row past the last record.
        if (i.isValid()) sil(i.row());
    });
    connect(yenileBtn, &QPushButton::clicked, this, [this] {
        try {
            m_ds->refresh();
        } catch (const db::DbError& e) {
            Mesaj::veritabaniHatasi(this, e);
        }
        // The model is reset even when the refresh fails, so the grid does not go on showing rows
        // the data set no longer holds.
        m_model->yenile();
    });
    connect(kapatBtn, &QPushButton::clicked, this, &QDialog::accept);
    resize(480, 420);
    FormLayout::attach(this, bolum);
}

TTanimForm::~TTanimForm()
{
    // The data set belongs to the data module and is shared, so it is only closed here; the next
    // window reopens it with its own SELECT.
    m_ds->close();
}

void TTanimForm::sonrakiHucre()
{
    // The added row is taken only once, so only the first Enter after an append jumps to that
    // row's second column, and later Enters move normally.
    const int eklenen = m_model->eklenenAl();
    if (eklenen > 0 && eklenen < m_model->rowCount() && m_model->columnCount() > 1) {
        Grid->setCurrentIndex(m_model->index(eklenen, 1));
        return;
    }
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid()) return;
    // Moves right within the row, then to column 0 of the next row, and stays put on the last cell
    // of the last row; with 2 columns, (3,1) goes to (4,0).
    if (i.column() + 1 < m_model->columnCount())
        Grid->setCurrentIndex(i.siblingAtColumn(i.column() + 1));
    else if (i.row() + 1 < m_model->rowCount())
        Grid->setCurrentIndex(m_model->index(i.row() + 1, 0));
}

bool TTanimForm::eventFilter(QObject* o, QEvent* e)
{
    // Enter on a cell that is not being edited moves on as well.
    if (o == Grid && e->type() == QEvent::KeyPress && QApplication::focusWidget() == Grid) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            sonrakiHucre();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TTanimForm::sil(int gridSatiri)
{
    // Grid row 0 is the new-item row and has no record behind it; grid row r is record r-1.
    if (gridSatiri < 1 || gridSatiri > m_model->kayit()) return;
    if (!Mesaj::soru(this, QStringLiteral("Kaydı silmek istediğinizden emin misiniz ?"), true)) return;
    try {
        m_ds->setCurrent(gridSatiri - 1);
        m_ds->remove();
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
    }
    // Resets after a delete, and also after a failed one, so that the grid matches the data set.
    m_model->yenile();
}

// KDV_ORANI is a whole-number column, so rates go through SayiHucresi and the integer check;
// ACIKLAMA is plain text.
TKdvForm::TKdvForm(DataSet* kdvTB, QWidget* parent)
    : TTanimForm(kdvTB, QStringLiteral("SELECT * FROM KDV_TANIM"),
                 {{QStringLiteral("KDV_ORANI"), QStringLiteral("KDV ORANI"), true},
                  {QStringLiteral("ACIKLAMA"), QStringLiteral("AÇIKLAMA"), false}},
                 QStringLiteral("KDV Tanımları"), QStringLiteral("KDV TANIMLARI"), parent)
{
    // Replaces the title the base constructor set from baslik; the caption label inside the window
    // keeps baslik.
    setWindowTitle(QStringLiteral("Kdv Tanımları"));
    setObjectName(QStringLiteral("KdvForm"));
}

// Both unit columns are text, so no number checks apply to them.
TBirimForm::TBirimForm(DataSet* birimTB, QWidget* parent)
    : TTanimForm(birimTB, QStringLiteral("SELECT * FROM BIRIM_TANIM"),
                 {{QStringLiteral("BIRIM"), QStringLiteral("BİRİM"), false},
                  {QStringLiteral("ACIKLAMA"), QStringLiteral("AÇIKLAMA"), false}},
                 QStringLiteral("Birim Tanımları"), QStringLiteral("BİRİM TANIMLARI"), parent)
{
    setObjectName(QStringLiteral("BirimForm"));
}
