/*
 * Lets the user fetch the scale products into the data module's TeraziTB, see them in a read-only
 * list, write them as a scale import sheet, and print or design a PLU list. Fetching must come
 * first: sending refuses while TeraziTB is not open, while printing and designing use whatever
 * TeraziTB holds. Sending reads the rows into TeraziAktarim products and builds the LP1 or CL
 * table for the chosen scale. It then hands the table to SheetExport at a path given by a test
 * hook or by a save dialog. The count label is rewritten on each reset of the list model.
 */
#include "stock/TeraziUnit.h"

#include "core/SettingsFirma.h"
#include "core/TurkishNumber.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
#include "print/Rapor.h"
#include "print/RaporCikti.h"
#include "print/RaporTasarimci.h"
#include "print/RaporVerisi.h"
#include "sheet/SheetExport.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The fetched products as the list page shows them: five columns of
// TeraziTB, the sale price as money, nothing editable.
class TeraziListeModeli : public QAbstractTableModel
{
public:
    // The model keeps no rows of its own; on each reset or open of the data set it resets, so the
    // view re-reads every cell through fieldAt.
    explicit TeraziListeModeli(DataSet* ds, QObject* parent) : QAbstractTableModel(parent), m_ds(ds)
    {
        const auto yenile = [this] {
            beginResetModel();
            endResetModel();
        };
        connect(ds, &QAbstractItemModel::modelReset, this, yenile);
        connect(ds, &DataSet::opened, this, yenile);
    }

    int rowCount(const QModelIndex& p = {}) const override
    {
        // A closed data set shows as an empty list.
        return p.isValid() || !m_ds->isActive() ? 0 : m_ds->recordCount();
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 5; }

    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid()) return {};
        static const char* kolonlar[] = {"BARKOD", "STOK_ADI", "BIRIM", "SATIS_FIYATI", "TERAZI_PLU"};
        const QVariant v = m_ds->fieldAt(i.row(), QString::fromLatin1(kolonlar[i.column()]));
        // The two number columns, price and PLU, are right-aligned.
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter | (i.column() >= 3 ? Qt::AlignRight : Qt::AlignLeft));
        if (role != Qt::DisplayRole) return {};
        // A NULL price shows as a zero amount; other NULLs show as blank cells.
        if (i.column() == 3) return TurkishNumber::amount(v.isNull() ? 0.0 : v.toDouble());
        return v.isNull() ? QString() : v.toString();
    }

    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* basliklar[] = {"BARKOD", "ÜRÜN ADI", "BİRİM", "SATIŞ FİYATI", "PLU NO"};
        // s is used as a column from 0 to 4, matching columnCount.
        return QString::fromUtf8(basliklar[s]);
    }

private:
    DataSet* m_ds;
};

TTeraziForm::TTeraziForm(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Teraziye Gönderme"));
    setObjectName(QStringLiteral("TeraziForm"));

    auto* panel = new QGroupBox(QStringLiteral("TERAZİ İŞLEMLERİ"), this);
    panel->setFixedWidth(270);
    auto* pLay = new QVBoxLayout(panel);
    pLay->addWidget(new QLabel(QStringLiteral(" Terazi Seçiniz"), panel));
    TeraziCb = new QComboBox(panel);
    // Index 0 is LP1; gonder relies on this order.
    TeraziCb->addItems({QStringLiteral("Cas LP1"), QStringLiteral("Cas CL-3000/CL-5000")});
    TeraziCb->setCurrentIndex(0);
    pLay->addWidget(TeraziCb);
    auto* sira = new QGroupBox(QStringLiteral("Sıralama"), panel);
    auto* sLay = new QVBoxLayout(sira);
    PluSiraRb = new QRadioButton(QStringLiteral("PLU No"), sira);
    AdSiraRb = new QRadioButton(QStringLiteral("Ürün Adı"), sira);
    PluSiraRb->setChecked(true);
    // The group keeps the two order choices exclusive, with PLU order as the default.
    auto* grup = new QButtonGroup(sira);
    grup->addButton(PluSiraRb);
    grup->addButton(AdSiraRb);
    sLay->addWidget(PluSiraRb);
    sLay->addWidget(AdSiraRb);
    pLay->addWidget(sira);
    GetirBtn = new QPushButton(QStringLiteral("Tartılı ve Adetli Stokları Getir"), panel);
    GonderBtn = new QPushButton(QStringLiteral("Teraziye Gönder"), panel);
    ListeBtn = new QPushButton(QStringLiteral("Terazi Ürün PLU Listesi"), panel);
    TasarimBtn = new QToolButton(panel);
    TasarimBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    TasarimBtn->setToolTip(QStringLiteral("PLU listesinin şablonunu düzenle"));
    KapatBtn = new QPushButton(QStringLiteral("KAPAT"), panel);
    for (QPushButton* b : {GetirBtn, GonderBtn, ListeBtn, KapatBtn}) {
        b->setMinimumHeight(36);
        // Not auto-default, so Enter does not press one of these buttons.
        b->setAutoDefault(false);
    }
    TasarimBtn->setMinimumHeight(36);
    pLay->addWidget(GetirBtn);
    pLay->addWidget(GonderBtn);
    auto* listeSatiri = new QHBoxLayout;
    listeSatiri->addWidget(ListeBtn, 1);
    listeSatiri->addWidget(TasarimBtn);
    pLay->addLayout(listeSatiri);
    pLay->addStretch(1);
    pLay->addWidget(KapatBtn);

    Sayfalar = new QTabWidget(this);
    auto* sayfa = new QWidget(Sayfalar);
    auto* sayfaLay = new QVBoxLayout(sayfa);
    m_model = new TeraziListeModeli(m_dm.TeraziTB, this);
    Izgara = new QTableView(sayfa);
    Izgara->setModel(m_model);
    Izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    Izgara->verticalHeader()->hide();
    Izgara->verticalHeader()->setDefaultSectionSize(22);
    Izgara->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Izgara->setColumnWidth(0, 120);
    sayfaLay->addWidget(Izgara, 1);
    AdetLbl = new QLabel(sayfa);
    AdetLbl->setAlignment(Qt::AlignCenter);
    sayfaLay->addWidget(AdetLbl);
    Sayfalar->addTab(sayfa, QStringLiteral("Ürün Listesii"));

    auto* ana = new QHBoxLayout(this);
    ana->addWidget(panel);
    ana->addWidget(Sayfalar, 1);

    connect(GetirBtn, &QPushButton::clicked, this, &TTeraziForm::getir);
    connect(GonderBtn, &QPushButton::clicked, this, &TTeraziForm::gonder);
    connect(ListeBtn, &QPushButton::clicked, this, &TTeraziForm::yazdir);
    connect(TasarimBtn, &QToolButton::clicked, this, &TTeraziForm::tasarla);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The count follows each reset of the list, for example after a new fetch.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TTeraziForm::adetYaz);

    adetYaz();
    resize(960, 640);
    FormLayout::attach(this, QStringLiteral("Treaziye Gönder"));
}

TTeraziForm::~TTeraziForm() = default;

void TTeraziForm::adetYaz()
{
    AdetLbl->setText(QStringLiteral("Ürün Adedi : %1").arg(QLocale().toString(m_model->rowCount())));
}

void TTeraziForm::getir()
{
    // Products made with a scale barcode prefix, whether or not they have a
    // PLU number; the order column comes from a fixed pair, never from input.
    const QString sira = AdSiraRb->isChecked() ? QStringLiteral("STOK_ADI") : QStringLiteral("TERAZI_PLU");
    try {
        m_dm.TeraziTB->reopen(QStringLiteral("SELECT * FROM STOK WHERE BARKOD STARTING WITH '27' OR BARKOD "
                                             "STARTING WITH '28' OR BARKOD STARTING WITH '29' ORDER BY ") +
                              sira);
    } catch (const db::DbError& e) {
        // On failure the message is shown, and the count is still rewritten from what the model
        // reports.
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Ürünler getirilemedi.."));
    }
    adetYaz();
}

QList<TeraziAktarim::Urun> TTeraziForm::urunler() const
{
    QList<TeraziAktarim::Urun> out;
    const DataSet* ds = m_dm.TeraziTB;
    // One product per record in data set order, which is the order chosen at fetch time; a NULL
    // price or PLU is passed on as it is.
    for (int r = 0; r < ds->recordCount(); ++r)
        out.append({ds->fieldAt(r, QStringLiteral("BARKOD")).toString(),
                    ds->fieldAt(r, QStringLiteral("STOK_ADI")).toString(),
                    ds->fieldAt(r, QStringLiteral("SATIS_FIYATI")),
                    ds->fieldAt(r, QStringLiteral("TERAZI_PLU"))});
    return out;
}

QString TTeraziForm::kayitYeri()
{
    // A set path source replaces the dialog; an empty result stops the send just like a cancel.
    if (m_kayitYeri) return m_kayitYeri();
    QFileDialog d(this, QStringLiteral("Kaydet"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilters({QStringLiteral("Excel 97-2003 Çalışma Kitabı (*.xls)"),
                      QStringLiteral("Excel Çalışma Kitabı (*.xlsx)")});
    d.setDefaultSuffix(QStringLiteral("xls"));
    // Picking the other filter switches the suffix that is added to a name typed without one.
    connect(&d, &QFileDialog::filterSelected, &d, [&d](const QString& f) {
        d.setDefaultSuffix(f.contains(QStringLiteral(".xlsx")) ? QStringLiteral("xlsx")
                                                               : QStringLiteral("xls"));
    });
    d.selectFile(QStringLiteral("ExportStok"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().constFirst();
}

void TTeraziForm::gonder()
{
    if (!m_dm.TeraziTB->isActive()) {
        Mesaj::uyari(this,
                     QStringLiteral("Önce \"Tartılı ve Adetli Stokları Getir\" ile ürünleri getiriniz.."));
        return;
    }
    const QList<TeraziAktarim::Urun> liste = urunler();
    TeraziAktarim::Tablo tablo;
    // LP1 can fail on a barcode that carries no item code, and then no dialog opens; the CL layout
    // cannot fail.
    if (TeraziCb->currentIndex() == 0) {
        QString hata;
        if (!TeraziAktarim::lp1(liste, &tablo, &hata)) {
            Mesaj::uyari(this, hata);
            return;
        }
    } else {
        tablo = TeraziAktarim::cl(liste);
    }
    // The table is kept before the path is asked for, so it holds the last built table even when
    // the save is cancelled or fails.
    m_sonTablo = tablo;
    const QString yol = kayitYeri();
    if (yol.isEmpty()) return;
    QString hata;
    // The writer's own message is shown when writing fails.
    if (!SheetExport::writeTable(yol, tablo.basliklar, tablo.satirlar, &hata)) Mesaj::uyari(this, hata);
}

namespace {
RaporVerisi pluVerisi(const DataSet& ds)
{
    RaporVerisi v;
    // The report template refers to these rows as the data set "TeraziLis".
    v.setVeriSeti(QStringLiteral("TeraziLis"), RaporVerisi::satirlar(ds));
    // Date and time come from one reading of the clock, so they always belong to the same moment.
    const QDateTime an = QDateTime::currentDateTime();
    v.setDegisken(QStringLiteral("TARIH"), an.date());
    v.setDegisken(QStringLiteral("SAAT"), an.time());
    v.setDegisken(QStringLiteral("MAGAZA"), FirmaSettings::readAdi());
    return v;
}
} // namespace

void TTeraziForm::yazdir()
{
    Rapor rapor;
    // The preview opens only when the "plulist" template loads and the report can be prepared.
    if (!rapor.yukle(this, QStringLiteral("plulist"))) return;
    rapor.veri() = pluVerisi(*m_dm.TeraziTB);
    if (!rapor.hazirla(this)) return;
    RaporCikti::onizle(this, rapor);
}

void TTeraziForm::tasarla()
{
    // The designer gets the same data as printing, so the design shows the current rows.
    RaporTasarimci::ac(this, QStringLiteral("plulist"), pluVerisi(*m_dm.TeraziTB));
}
