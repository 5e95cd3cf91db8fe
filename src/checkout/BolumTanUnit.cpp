/*
 * The department setup screen. Two single-column grids show TDM's BolumTB and BolumYaziciTB
 * through KolonModeli, each with a navigation bar beneath, and a list of installed printers with
 * "EKLE" sits above the printers. An edit in a grid reaches bolumYaz or yaziciYaz through the
 * model's write callback, which checks the text, sets the field and posts it at once. ekle appends
 * a printer row tied to the current department. The grids' current rows and the data sets' current
 * rows are kept in step both ways. Both data sets are closed in done and in the destructor.
 */
#include "checkout/BolumTanUnit.h"

#include "core/TurkishText.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
#include "print/TermalYaziciUnit.h"
#include "ui/Mesaj.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// One column of a data set as an editable grid, with an optional new-item
// row at the foot. Edits go through `yaz`, which writes the row.
class KolonModeli : public QAbstractTableModel
{
public:
    using Yaz = std::function<bool(int satir, const QString& deger)>;

    KolonModeli(DataSet* ds, QString kolon, QString baslik, QString yeniIpucu, Yaz yaz, QObject* parent)
        : QAbstractTableModel(parent), m_ds(ds), m_kolon(std::move(kolon)), m_baslik(std::move(baslik)),
          m_ipucu(std::move(yeniIpucu)), m_yaz(std::move(yaz))
    {
        // Every change of the data set resets the whole model. This keeps rowCount equal to the
        // record count plus the new-item row, including right after a post adds a record.
        const auto yenile = [this] {
            beginResetModel();
            endResetModel();
        };
        connect(ds, &QAbstractItemModel::modelReset, this, yenile);
        connect(ds, &QAbstractItemModel::rowsInserted, this, yenile);
        connect(ds, &QAbstractItemModel::rowsRemoved, this, yenile);
        connect(ds, &QAbstractItemModel::dataChanged, this, yenile);
        connect(ds, &DataSet::posted, this, yenile);
    }

    // A closed data set counts as no records, so the grid then holds only the new-item row, if
    // there is one.
    int kayitSayisi() const { return m_ds->isActive() ? m_ds->recordCount() : 0; }
    // The new-item row lies just past the records and exists only when a hint text was given. For
    // example, with 3 departments row 3 is the new-item row.
    bool yeniSatirMi(int satir) const { return !m_ipucu.isEmpty() && satir == kayitSayisi(); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.isValid()) return 0;
        return kayitSayisi() + (m_ipucu.isEmpty() ? 0 : 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        // The new-item row shows its hint in grey italics, but its editor starts from empty text,
        // so typing does not begin after the hint.
        if (yeniSatirMi(index.row())) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::ToolTipRole:
                return m_ipucu;
            case Qt::EditRole:
                return QString();
            case Qt::ForegroundRole:
                return QColor(Qt::gray);
            case Qt::FontRole: {
                QFont f;
                f.setItalic(true);
                return f;
            }
            default:
                return {};
            }
        }
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_ds->fieldAt(index.row(), m_kolon).toString();
        return {};
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        if (o == Qt::Horizontal) return m_baslik;
        // Records are numbered from 1, and the new-item row is marked "*".
        return yeniSatirMi(section) ? QVariant(QStringLiteral("*")) : QVariant(section + 1);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid()) return Qt::NoItemFlags;
        // Every cell is editable, the new-item row included.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole) return false;
        // The trimmed text goes to the writer. A false result makes the edit fail, and the cell
        // goes on showing the data set's value.
        return m_yaz(index.row(), value.toString().trimmed());
    }

private:
    DataSet* m_ds;
    QString m_kolon, m_baslik, m_ipucu;
    Yaz m_yaz;
};

// Rows are selected whole, one at a time, and any key press on a cell starts editing it.
QTableView* grid(QWidget* parent, QAbstractItemModel* model)
{
    auto* g = new QTableView(parent);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setDefaultSectionSize(26);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    return g;
}

QToolButton* dugme(QWidget* parent, const QString& metin, const QString& ipucu,
                   const std::function<void()>& is)
{
    auto* b = new QToolButton(parent);
    b->setText(metin);
    b->setToolTip(ipucu);
    b->setAutoRaise(false);
    // parent is the context of the connection, so the action is dropped once parent is destroyed.
    QObject::connect(b, &QToolButton::clicked, parent, is);
    return b;
}

// Moves through a data set and edits its rows; no deleting.
QHBoxLayout* gezgin(QWidget* parent, DataSet* ds, QTableView* g, const QString& yeniIpucu)
{
    auto* l = new QHBoxLayout;
    l->setSpacing(2);
    l->addWidget(dugme(parent, QStringLiteral("|<"), QStringLiteral("İlk kayıt"), [ds] { ds->first(); }));
    l->addWidget(dugme(parent, QStringLiteral("<"), QStringLiteral("Önceki kayıt"), [ds] { ds->prior(); }));
    l->addWidget(dugme(parent, QStringLiteral(">"), QStringLiteral("Sonraki kayıt"), [ds] { ds->next(); }));
    l->addWidget(dugme(parent, QStringLiteral(">|"), QStringLiteral("Son kayıt"), [ds] { ds->last(); }));
    // The "+" button exists only where there is a new-item row. It makes the last model row, which
    // is that row, current and opens its editor.
    if (!yeniIpucu.isEmpty())
        l->addWidget(dugme(parent, QStringLiteral("+"), yeniIpucu, [g] {
            const QModelIndex i = g->model()->index(g->model()->rowCount() - 1, 0);
            g->setCurrentIndex(i);
            g->edit(i);
        }));
    l->addWidget(dugme(parent, QStringLiteral("Düzelt"), QStringLiteral("Seçili satırı düzelt"), [g] {
        if (g->currentIndex().isValid()) g->edit(g->currentIndex());
    }));
    l->addWidget(
        dugme(parent, QStringLiteral("Yenile"), QStringLiteral("Yeniden oku"), [ds] { ds->refresh(); }));
    l->addStretch();
    return l;
}

} // namespace

TBolumTanForm::TBolumTanForm(TDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_bolum(dm.BolumTB), m_yazici(dm.BolumYaziciTB)
{
    setWindowTitle(QStringLiteral("Bölüm Tanımlama"));
    resize(720, 420);

    m_bolum->reopen(QStringLiteral("SELECT * FROM BOLUM"));
    m_yazici->reopen(QStringLiteral("SELECT * FROM BOLUM_YAZICI WHERE BOLUM_ID=:BOLUM_ID"));

    auto* bolumModel = new KolonModeli(
        m_bolum, QStringLiteral("BOLUM_ADI"), QStringLiteral("BÖLÜM ADI"), yeniBolumIpucu(),
        [this](int satir, const QString& ad) { return bolumYaz(satir, ad); }, this);
    // Without a hint the printer grid has no new-item row, so printer rows are added only through
    // EKLE.
    auto* yaziciModel = new KolonModeli(
        m_yazici, QStringLiteral("YAZICI"), QStringLiteral("YAZICI"), QString(),
        [this](int satir, const QString& ad) { return yaziciYaz(satir, ad); }, this);
    BolumGrid = grid(this, bolumModel);
    YaziciGrid = grid(this, yaziciModel);

    YaziciCb = new QComboBox(this);
    YaziciCb->setEditable(false);
    // The printer names are read once, when the screen is built. With no entry chosen at the
    // start, ekle does nothing until one is picked.
    YaziciCb->addItems(QPrinterInfo::availablePrinterNames());
    YaziciCb->setCurrentIndex(-1);
    YaziciCb->setPlaceholderText(QStringLiteral("Yazıcı seçiniz"));
    EkleBtn = new QPushButton(QStringLiteral("EKLE"), this);
    EkleBtn->setAutoDefault(false);
    TamamBtn = new QPushButton(QStringLiteral("Tamam"), this);
    TamamBtn->setAutoDefault(false);

    auto* sol = new QVBoxLayout;
    sol->addWidget(new QLabel(QStringLiteral("BÖLÜMLER"), this));
    sol->addWidget(BolumGrid, 1);
    sol->addLayout(gezgin(this, m_bolum, BolumGrid, yeniBolumIpucu()));

    auto* ust = new QHBoxLayout;
    ust->addWidget(YaziciCb, 1);
    ust->addWidget(EkleBtn);
    ust->addWidget(TTermalYaziciForm::dugme(YaziciCb, this));
    auto* sag = new QVBoxLayout;
    sag->addWidget(new QLabel(QStringLiteral("BÖLÜM YAZICILARI"), this));
    sag->addLayout(ust);
    sag->addWidget(YaziciGrid, 1);
    sag->addLayout(gezgin(this, m_yazici, YaziciGrid, QString()));

    auto* govde = new QHBoxLayout;
    govde->addLayout(sol, 1);
    govde->addLayout(sag, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(TamamBtn);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(govde, 1);
    ana->addLayout(alt);

    connect(EkleBtn, &QPushButton::clicked, this, [this] { ekle(); });
    connect(TamamBtn, &QPushButton::clicked, this, &QDialog::accept);

    // The grids' current rows and the data sets' current rows follow each other.
    connect(BolumGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                // The bound check skips the new-item row, which has no record to make current.
                if (i.isValid() && i.row() < m_bolum->recordCount()) m_bolum->setCurrent(i.row());
            });
    connect(YaziciGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid() && i.row() < m_yazici->recordCount()) m_yazici->setCurrent(i.row());
            });
    // Once the data set moves, or once a model reset clears the grid's current index, the grid is
    // put back on the data set's current row.
    connect(m_bolum, &DataSet::currentChanged, this, &TBolumTanForm::seciliSatirlariEsle);
    connect(m_yazici, &DataSet::currentChanged, this, &TBolumTanForm::seciliSatirlariEsle);
    connect(bolumModel, &QAbstractItemModel::modelReset, this, &TBolumTanForm::seciliSatirlariEsle);
    connect(yaziciModel, &QAbstractItemModel::modelReset, this, &TBolumTanForm::seciliSatirlariEsle);
    // Puts the grids on the rows the data sets are already on when the screen opens.
    seciliSatirlariEsle();
}

TBolumTanForm::~TBolumTanForm()
{
    // Also covers the dialog being destroyed without passing through done.
    kapat();
}

void TBolumTanForm::ac(QWidget* parent, TDM& dm)
{
    TBolumTanForm f(dm, parent);
    f.exec();
}

void TBolumTanForm::seciliSatirlariEsle()
{
    const auto esle = [](QTableView* g, DataSet* ds) {
        if (!g) return;
        // A data set with no current record (-1) leaves the grid alone. The grid is moved only
        // when its row differs, which keeps the two signal paths from calling each other without
        // end.
        const int r = ds->current();
        if (r >= 0 && g->currentIndex().row() != r) g->setCurrentIndex(g->model()->index(r, 0));
    };
    esle(BolumGrid, m_bolum);
    esle(YaziciGrid, m_yazici);
}

bool TBolumTanForm::bolumYaz(int satir, const QString& adGirilen)
{
    const QString ad = adGirilen.trimmed();
    // A row at or past the record count is the new-item row. A blank name there is dropped
    // silently; a blank name on an existing row is warned about.
    const bool yeni = satir >= m_bolum->recordCount();
    if (ad.isEmpty()) {
        if (!yeni) Mesaj::uyari(this, QStringLiteral("Bölüm adı boş olamaz.."));
        return false;
    }
    // A length that is not positive puts no limit on the name. For example, with a length of 30, a
    // 31-character name is refused.
    if (const int boy = m_dm.connection().textLength(QStringLiteral("BOLUM"), QStringLiteral("BOLUM_ADI"));
        boy > 0 && ad.size() > boy) {
        Mesaj::uyari(this, QStringLiteral("Bölüm adı en fazla %1 karakter olabilir..").arg(boy));
        return false;
    }
    // The chooser hands the receipt printing a name, so two departments of
    // one name could never be told apart there.
    const QString buyuk = TurkishText::upper(ad);
    // Names are compared trimmed and in Turkish upper case, so "içecek" matches "İÇECEK". The row
    // being edited is skipped, so only the case of its own name can be changed.
    for (int r = 0; r < m_bolum->recordCount(); ++r) {
        if (r == satir) continue;
        if (TurkishText::upper(m_bolum->fieldAt(r, QStringLiteral("BOLUM_ADI")).toString().trimmed()) ==
            buyuk) {
            Mesaj::uyari(this, QStringLiteral("\"%1\" adında bir bölüm zaten var..").arg(ad));
            return false;
        }
    }
    // A new name is appended; an existing row is made current first so that setField changes that
    // row.
    try {
        if (yeni)
            m_bolum->append();
        else
            m_bolum->setCurrent(satir);
        m_bolum->setField(QStringLiteral("BOLUM_ADI"), ad);
        m_bolum->post();
    } catch (const db::DbError& e) {
        // cancel drops the half-made append or edit, so the data set is not left in an editing
        // state after the error.
        m_bolum->cancel();
        Mesaj::veritabaniHatasi(this, e);
        return false;
    }
    return true;
}

bool TBolumTanForm::yaziciYaz(int satir, const QString& adGirilen)
{
    const QString ad = adGirilen.trimmed();
    // Only existing printer rows can be written; this grid has no new-item row.
    if (satir < 0 || satir >= m_yazici->recordCount()) return false;
    if (ad.isEmpty()) {
        Mesaj::uyari(this, QStringLiteral("Yazıcı adı boş olamaz.."));
        return false;
    }
    if (const int boy = m_dm.connection().textLength(QStringLiteral("BOLUM_YAZICI"), QStringLiteral("YAZICI"));
        boy > 0 && ad.size() > boy) {
        Mesaj::uyari(this, QStringLiteral("Yazıcı adı en fazla %1 karakter olabilir..").arg(boy));
        return false;
    }
    try {
        m_yazici->setCurrent(satir);
        m_yazici->setField(QStringLiteral("YAZICI"), ad);
        m_yazici->post();
    } catch (const db::DbError& e) {
        m_yazici->cancel();
        Mesaj::veritabaniHatasi(this, e);
        return false;
    }
    return true;
}

bool TBolumTanForm::ekle()
{
    // An index of -1 is the placeholder, meaning no printer has been chosen.
    if (YaziciCb->currentIndex() < 0) return false;
    const QString ad = YaziciCb->currentText();
    if (ad.isEmpty()) return false;
    if (m_bolum->current() < 0) {
        Mesaj::uyari(this, QStringLiteral("Önce bir bölüm seçiniz.."));
        return false;
    }
    try {
        // The new printer row is tied to the department through the current department's BOLUM_ID.
        const QVariant bolumId = m_bolum->field(QStringLiteral("BOLUM_ID"));
        m_yazici->append();
        m_yazici->setField(QStringLiteral("BOLUM_ID"), bolumId);
        m_yazici->setField(QStringLiteral("YAZICI"), ad);
        m_yazici->post();
    } catch (const db::DbError& e) {
        m_yazici->cancel();
        Mesaj::veritabaniHatasi(this, e);
        return false;
    }
    return true;
}

void TBolumTanForm::kapat()
{
    m_yazici->close();
    m_bolum->close();
}

void TBolumTanForm::done(int r)
{
    // Whichever way the dialog closes (Tamam, Escape or the window's close), both data sets are
    // closed before it finishes.
    kapat();
    QDialog::done(r);
}
