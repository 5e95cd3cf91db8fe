/*
 * Implements the sale search dialog: date fields and a kind list on the left, a paged grid and a
 * sum label on the right. The grid's model is created in the constructor but is attached to the
 * view only by a successful suz. suz opens the model through SatisArama::ac, sizes the columns and
 * refreshes the sum. secKapat runs from the button, a double click or Enter on the grid; it stores
 * the current row's SATIS_ID and accepts. done clears the choice on any other result and closes
 * both the model and SatTB.
 */
#include "SatisBulUnit.h"

#include "SatisArama.h"
#include "core/TurkishDate.h"
#include "core/TurkishNumber.h"
#include "data/DmUnit.h"
#include "data/SayfaliModel.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A date field's value: the date, a null date for an empty field, nothing
// for text that is not a date.
std::optional<QDate> tarihOku(const QLineEdit* e)
{
    // Surrounding spaces are ignored, so a field holding only blanks counts as empty.
    const QString t = e->text().trimmed();
    if (t.isEmpty()) return QDate();
    const QDateTime d = TurkishDate::parse(t);
    // Text that TurkishDate::parse cannot read gives nullopt, which suz tells apart from the empty
    // field's null QDate.
    if (!d.isValid()) return std::nullopt;
    return d.date();
}

} // namespace

TSatisBulForm::TSatisBulForm(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Satış Bul"));
    setModal(true);
    resize(900, 520);

    auto* baslik = new QLabel(QStringLiteral("Satış Arama"), this);
    QFont bf = baslik->font();
    bf.setPointSize(14);
    bf.setBold(true);
    baslik->setFont(bf);

    auto* yan = new QGroupBox(QStringLiteral("RAPOR İŞLEMLERİ"), this);
    // Both ends start at today, so the first SÜZ lists today's entries.
    const QString bugun = TurkishDate::toText(QDate::currentDate());
    BasTarihEd = new QLineEdit(bugun, yan);
    BasTarihEd->setObjectName(QStringLiteral("BasTarihEd"));
    BitTarihEd = new QLineEdit(bugun, yan);
    BitTarihEd->setObjectName(QStringLiteral("BitTarihEd"));
    TipiCmb = new QComboBox(yan);
    TipiCmb->setObjectName(QStringLiteral("TipiCmb"));
    TipiCmb->addItems(SatisArama::tipler());
    TipiCmb->setCurrentIndex(0);
    SuzBtn = new QPushButton(QStringLiteral("SÜZ"), yan);
    SecBtn = new QPushButton(QStringLiteral("SEÇ - KAPAT"), yan);
    KapatBtn = new QPushButton(QStringLiteral("KAPAT"), yan);
    for (QPushButton* b : {SuzBtn, SecBtn, KapatBtn})
        b->setAutoDefault(false);

    auto* yanLay = new QVBoxLayout(yan);
    yanLay->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), yan));
    yanLay->addWidget(BasTarihEd);
    yanLay->addWidget(BitTarihEd);
    yanLay->addWidget(new QLabel(QStringLiteral("Tipi"), yan));
    yanLay->addWidget(TipiCmb);
    yanLay->addWidget(SuzBtn);
    yanLay->addWidget(SecBtn);
    yanLay->addWidget(KapatBtn);
    yanLay->addStretch();

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    ToplamLbl = new QLabel(this);
    ToplamLbl->setObjectName(QStringLiteral("ToplamLbl"));
    ToplamLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* sag = new QVBoxLayout;
    sag->addWidget(Grid);
    sag->addWidget(ToplamLbl);
    auto* govde = new QHBoxLayout;
    govde->addWidget(yan);
    govde->addLayout(sag, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(baslik);
    lay->addLayout(govde, 1);

    m_satislar = SatisArama::liste(m_dm.connection(), this);
    // Errors the model reports later, while it reads, show the same message as a failed open in
    // suz.
    connect(m_satislar, &SayfaliModel::hata, this, [this](const QString& m) {
        Mesaj::veritabaniHatasi(this, m, QStringLiteral("Satışlar okunamadı.."));
    });

    connect(SuzBtn, &QPushButton::clicked, this, &TSatisBulForm::suz);
    connect(SecBtn, &QPushButton::clicked, this, &TSatisBulForm::secKapat);
    connect(Grid, &QTableView::doubleClicked, this, &TSatisBulForm::secKapat);
    Grid->installEventFilter(this);
    connect(KapatBtn, &QPushButton::clicked, this, [this] {
        m_secilenId.clear();
        reject();
    });

    FormLayout::attach(this, QStringLiteral("SATIŞ ARAMA"));
}

TSatisBulForm::~TSatisBulForm()
{
    // SatTB is also closed when the dialog is destroyed, not only in done.
    m_dm.SatTB->close();
}

QString TSatisBulForm::sec(QWidget* parent, TDM& dm)
{
    // The dialog lives on the stack, so the choice is read before the dialog is destroyed and the
    // destructor closes SatTB.
    TSatisBulForm f(dm, parent);
    f.exec();
    return f.secilenId();
}

void TSatisBulForm::suz()
{
    const auto bas = tarihOku(BasTarihEd);
    const auto bit = tarihOku(BitTarihEd);
    if (!bas || !bit) {
        Mesaj::uyari(this, QStringLiteral("Lütfen geçerli bir tarih giriniz (gg.aa.yyyy).."));
        (bas ? BitTarihEd : BasTarihEd)->setFocus();
        return;
    }
    try {
        SatisArama::ac(*m_satislar, *bas, *bit, TipiCmb->currentText());
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Satışlar okunamadı.."));
        // On error the sum label is not refreshed.
        return;
    }
    SayfaliModel* ds = m_satislar;
    // The model is attached on the first successful search; before that, the grid shows no model.
    if (Grid->model() != ds) Grid->setModel(ds);
    // Widths once the columns are there: the kind of sale ("PARÇA
    // TAHSİLATLI SATIŞ") and the customer's name whole, the note takes the rest.
    const QFontMetrics fm = Grid->fontMetrics();
    const auto genislik = [&](const QString& alan, const QString& ornek) {
        const int c = ds->sutunu(alan);
        // sutunu returns a negative index for a field the model lacks, and that column is skipped.
        // Each width is the sample text's advance plus 18 pixels of margin.
        if (c >= 0) Grid->setColumnWidth(c, fm.horizontalAdvance(ornek) + 18);
    };
    genislik(QStringLiteral("TARIH"), QStringLiteral("00.00.0000"));
    genislik(QStringLiteral("CARI_KODU"), QStringLiteral("CARİ KODU"));
    genislik(QStringLiteral("CARI_ADI"), QStringLiteral("MUHTELİF MÜŞTERİ AD"));
    genislik(QStringLiteral("GENEL_TOPLAM"), QStringLiteral("999.999,99"));
    genislik(QStringLiteral("ACIKLAMA"), QStringLiteral("PARÇA TAHSİLATLI SATIŞ"));
    // Selecting row 0 gives secKapat a current row right after a search.
    if (ds->rowCount() > 0) Grid->selectRow(0);
    toplamGuncelle();
}

void TSatisBulForm::toplamGuncelle()
{
    // A model that is not open sums to 0.
    const double toplam = m_satislar->acik() ? m_satislar->toplam(QStringLiteral("GENEL_TOPLAM")) : 0;
    ToplamLbl->setText(QStringLiteral(" ") + TurkishNumber::amount(toplam));
}

void TSatisBulForm::secKapat()
{
    SayfaliModel* ds = m_satislar;
    // Nothing is chosen from an unopened or empty list, and the dialog stays open.
    if (!ds->acik() || ds->rowCount() == 0) return;
    // With no current index, the first row is taken.
    int r = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : 0;
    if (r < 0) r = 0;
    m_secilenId = ds->deger(r, QStringLiteral("SATIS_ID")).toString();
    accept();
}

void TSatisBulForm::done(int r)
{
    // Any result other than Accepted, including Esc or the window's close, leaves no choice
    // behind.
    if (r != QDialog::Accepted) m_secilenId.clear();
    // This runs on every close path, so the model and SatTB are closed however the dialog ends.
    m_satislar->kapat();
    m_dm.SatTB->close();
    QDialog::done(r);
}

bool TSatisBulForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == Grid && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Only Return and Enter are swallowed; every other key reaches the grid as usual.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            secKapat();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
