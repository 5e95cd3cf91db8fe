/*
 * Shows one customer's account movements from CARI_HAREKET in a paged grid, with running debit and
 * credit totals. A second grid holds the STOK_HAREKET lines of the sale behind the current
 * movement. The current row of the movement grid drives detayAc through the selection model, and
 * every reset of the movement model moves the selection back to row 0. The date filter stores
 * m_bas and m_bit; together with the date texts and the totals read at construction, these make up
 * the Ekstre that preview and design use. Child dialogs go through calistir, which uses m_calistir
 * when one is set and exec otherwise.
 */
#include "CRHarUnit.h"

#include "accounts/CariIslemleri.h"
#include "accounts/CariRaporlari.h"
#include "accounts/OdemeUnit.h"
#include "accounts/TahsilatUnit.h"
#include "core/TurkishDate.h"
#include "core/TurkishNumber.h"
#include "data/DmUnit.h"
#include "data/SayfaliModel.h"
#include "print/Rapor.h"
#include "print/RaporAkisi.h"
#include "print/RaporCikti.h"
#include "print/RaporOnizleme.h"
#include "print/RaporTasarimci.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"
#include "ui/Yetki.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Includes SATIS_ID, which no visible column shows. detayAc, hareketSil and hareketDuzelt use it
// to tell sale movements from the others, and HAREKET_ID is the model's key.
const QStringList kHareketAlanlari = {QStringLiteral("HAREKET_ID"), QStringLiteral("CARI_ID"),
                                      QStringLiteral("TIPI"),       QStringLiteral("ACIKLAMA"),
                                      QStringLiteral("BORC"),       QStringLiteral("ALACAK"),
                                      QStringLiteral("TARIH"),      QStringLiteral("SATIS_ID"),
                                      QStringLiteral("TURU"),       QStringLiteral("SATIS_ACIKLAMA")};
const QStringList kDetayAlanlari = {QStringLiteral("HAREKET_ID"), QStringLiteral("BARKOD"),
                                    QStringLiteral("STOK_ADI"),   QStringLiteral("MIKTAR"),
                                    QStringLiteral("SAT_FIYAT"),  QStringLiteral("GENEL_TOPLAM"),
                                    QStringLiteral("ACIKLAMA")};

// Grids are read-only, select whole rows one at a time and show no row numbers.
QTableView* grid(const QString& ad, QAbstractItemModel* model)
{
    auto* g = new QTableView;
    g->setObjectName(ad);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    return g;
}

// Movements the report designer is given.
constexpr int kTasarimHareketi = 200;

// With autoDefault off, a button does not become the dialog's default when it takes focus. So
// Enter in a date field does not press the last focused button.
QPushButton* dugme(const QString& ad, const QString& metin)
{
    auto* b = new QPushButton(metin);
    b->setObjectName(ad);
    b->setAutoDefault(false);
    b->setMinimumHeight(32);
    return b;
}

} // namespace

TCRHarForm::TCRHarForm(TDM& dm, const Yetki& yetki, qint64 cariId, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_yetki(yetki), m_cariId(cariId)
{
    setWindowTitle(QStringLiteral("Cari Hareket Listesi"));
    using S = SayfaliModel::Sutun;
    SayfaliModel::Tanim hareket;
    hareket.tablo = QStringLiteral("CARI_HAREKET");
    hareket.alanlar = kHareketAlanlari;
    // Movements are listed in TARIH order.
    hareket.sira = QStringList{QStringLiteral("TARIH")};
    hareket.anahtar = QStringLiteral("HAREKET_ID");
    // Totals of these fields are what toplamYaz shows after toplamlarDegisti.
    hareket.toplamlar = QStringList{QStringLiteral("BORC"), QStringLiteral("ALACAK")};
    m_hareketler = new SayfaliModel(dm.connection(), hareket, this);
    m_hareketler->setSayfaBoyu(100);
    m_hareketler->setSutunlar(
        {S::tarih(QStringLiteral("TARIH"), QStringLiteral("Tarih")),
         S::metin(QStringLiteral("TIPI"), QStringLiteral("Tipi")),
         S::metin(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")),
         S::tutar(QStringLiteral("BORC"), QStringLiteral("Borç")),
         S::tutar(QStringLiteral("ALACAK"), QStringLiteral("Alacak")),
         S::metin(QStringLiteral("TURU"), QStringLiteral("Türü")),
         S::metin(QStringLiteral("SATIS_ACIKLAMA"), QStringLiteral("Satış Açıklaması"))});
    // This model has no sort order of its own; detayAc opens it by SATIS_ID.
    SayfaliModel::Tanim detay;
    detay.tablo = QStringLiteral("STOK_HAREKET");
    detay.alanlar = kDetayAlanlari;
    detay.anahtar = QStringLiteral("HAREKET_ID");
    m_detay = new SayfaliModel(dm.connection(), detay, this);
    m_detay->setSayfaBoyu(100);
    m_detay->setSutunlar({S::metin(QStringLiteral("BARKOD"), QStringLiteral("Barkod")),
                          S::metin(QStringLiteral("STOK_ADI"), QStringLiteral("Ürün Adı")),
                          S::miktar(QStringLiteral("MIKTAR"), QStringLiteral("Miktar")),
                          S::tutar(QStringLiteral("SAT_FIYAT"), QStringLiteral("Fiyat")),
                          S::tutar(QStringLiteral("GENEL_TOPLAM"), QStringLiteral("Toplam")),
                          S::metin(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"))});

    // The customer as it is now; its totals go on the statement.
    const db::ResultSet cari = dm.connection().query(
        QStringLiteral("SELECT CARI_KODU,CARI_ADI,BORC,ALACAK,BAKIYE FROM CARI WHERE CARI_ID=?"), {cariId});
    // The totals are read only here, so every Ekstre carries the values from when the dialog
    // opened.
    m_borc = cari.first(QStringLiteral("BORC")).toDouble();
    m_alacak = cari.first(QStringLiteral("ALACAK")).toDouble();
    m_bakiye = cari.first(QStringLiteral("BAKIYE")).toDouble();

    auto* kok = new QHBoxLayout(this);
    auto* sol = new QVBoxLayout;
    auto* ust = new QHBoxLayout;
    // The code and name fields are also handed to the edit forms in hareketDuzelt.
    KoduEd = new QLineEdit(cari.first(QStringLiteral("CARI_KODU")).toString());
    KoduEd->setReadOnly(true);
    AdiEd = new QLineEdit(cari.first(QStringLiteral("CARI_ADI")).toString());
    AdiEd->setReadOnly(true);
    ust->addWidget(new QLabel(QStringLiteral(" Cari Kodu")));
    ust->addWidget(KoduEd, 1);
    ust->addWidget(new QLabel(QStringLiteral(" Cari Adı")));
    ust->addWidget(AdiEd, 2);
    sol->addLayout(ust);

    // Column numbers follow the setSutunlar order above: 2 is Açıklama and takes the spare width,
    // 3 and 4 are the amounts, and 6 is the sale description.
    HareketGrid = grid(QStringLiteral("HareketGrid"), m_hareketler);
    HareketGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    HareketGrid->setColumnWidth(0, 86);
    HareketGrid->setColumnWidth(1, 70);
    HareketGrid->setColumnWidth(3, 96);
    HareketGrid->setColumnWidth(4, 96);
    HareketGrid->setColumnWidth(5, 44);
    HareketGrid->setColumnWidth(6, 150);
    DetayGrid = grid(QStringLiteral("DetayGrid"), m_detay);
    DetayGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DetayGrid->setColumnWidth(0, 120);
    auto* ayirici = new QSplitter(Qt::Vertical);
    auto* ustBolum = new QWidget;
    auto* ub = new QVBoxLayout(ustBolum);
    ub->setContentsMargins(0, 0, 0, 0);
    ub->addWidget(HareketGrid, 1);
    auto* alt = new QHBoxLayout;
    HareketSayisiLbl = new QLabel;
    BorcToplamLbl = new QLabel;
    AlacakToplamLbl = new QLabel;
    for (QLabel* l : {HareketSayisiLbl, BorcToplamLbl, AlacakToplamLbl})
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    alt->addWidget(HareketSayisiLbl, 1);
    alt->addWidget(new QLabel(QStringLiteral("Borç :")));
    alt->addWidget(BorcToplamLbl);
    alt->addSpacing(16);
    alt->addWidget(new QLabel(QStringLiteral("Alacak :")));
    alt->addWidget(AlacakToplamLbl);
    ub->addLayout(alt);
    ayirici->addWidget(ustBolum);
    ayirici->addWidget(DetayGrid);
    // The movements get three parts of the height and the sale lines two.
    ayirici->setStretchFactor(0, 3);
    ayirici->setStretchFactor(1, 2);
    sol->addWidget(ayirici, 1);
    kok->addLayout(sol, 1);

    auto* panel = new QGroupBox(QStringLiteral("HAREKET İŞLEMLERİ"));
    auto* pl = new QVBoxLayout(panel);
    KapatBtn = dugme(QStringLiteral("KapatBtn"), QStringLiteral("KAPAT"));
    SilBtn = dugme(QStringLiteral("SilBtn"), QStringLiteral("Hareket Sil"));
    DuzeltBtn = dugme(QStringLiteral("DuzeltBtn"), QStringLiteral("Hareket Düzelt"));
    pl->addWidget(KapatBtn);
    pl->addSpacing(10);
    pl->addWidget(SilBtn);
    pl->addWidget(DuzeltBtn);
    auto* aralik = new QGroupBox(QStringLiteral("Tarih Aralığı"));
    auto* af = new QVBoxLayout(aralik);
    Tarih1Ed = new QLineEdit;
    Tarih1Ed->setObjectName(QStringLiteral("Tarih1Ed"));
    Tarih2Ed = new QLineEdit;
    Tarih2Ed->setObjectName(QStringLiteral("Tarih2Ed"));
    // A length of 10 fits the gg.aa.yyyy form that suz parses.
    for (QLineEdit* e : {Tarih1Ed, Tarih2Ed}) {
        e->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
        e->setMaxLength(10);
        af->addWidget(e);
    }
    SuzBtn = dugme(QStringLiteral("SuzBtn"), QStringLiteral("Süz"));
    af->addWidget(SuzBtn);
    pl->addWidget(aralik);
    pl->addSpacing(10);
    OnizlemeBtn = dugme(QStringLiteral("OnizlemeBtn"), QStringLiteral("Rapor Önizleme"));
    // The button has no text; only the icon and tooltip identify it.
    TasarimBtn = dugme(QStringLiteral("TasarimBtn"), QString());
    TasarimBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    TasarimBtn->setToolTip(QStringLiteral("CREkstra rapor tasarımı"));
    auto* rapor = new QHBoxLayout;
    rapor->addWidget(OnizlemeBtn, 1);
    rapor->addWidget(TasarimBtn);
    pl->addLayout(rapor);
    pl->addStretch();
    panel->setFixedWidth(210);
    kok->addWidget(panel);

    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SilBtn, &QPushButton::clicked, this, &TCRHarForm::hareketSil);
    connect(DuzeltBtn, &QPushButton::clicked, this, &TCRHarForm::hareketDuzelt);
    connect(SuzBtn, &QPushButton::clicked, this, &TCRHarForm::suz);
    connect(OnizlemeBtn, &QPushButton::clicked, this, &TCRHarForm::onizle);
    connect(TasarimBtn, &QPushButton::clicked, this, &TCRHarForm::tasarla);
    connect(m_hareketler, &SayfaliModel::toplamlarDegisti, this, &TCRHarForm::toplamYaz);
    // After each reset, from opening or from filtering, row 0 becomes current. With no rows,
    // setMevcutSatir falls back to detayAc.
    connect(m_hareketler, &QAbstractItemModel::modelReset, this, [this] { setMevcutSatir(0); });
    // Every change of the current movement reloads or closes the detail grid.
    connect(HareketGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TCRHarForm::detayAc);

    // The dialog opens with all of the customer's movements and no date limits.
    m_hareketler->ac(QStringLiteral("CARI_ID=?"), {cariId});
    // Brings the detail grid in line with whatever row is current after opening.
    detayAc();
    resize(1000, 640);
    FormLayout::attach(this, QStringLiteral("CARİ hareketleri"));
}

TCRHarForm::~TCRHarForm() = default;

// The hook lets a caller run child dialogs without a blocking exec; either way the dialog's result
// code is returned.
int TCRHarForm::calistir(QDialog* d)
{
    return m_calistir ? m_calistir(d) : d->exec();
}

int TCRHarForm::mevcutSatir() const
{
    const QModelIndex i = HareketGrid->currentIndex();
    // Gives -1 when there is no current row, and alan passes that on to deger.
    return i.isValid() ? i.row() : -1;
}

void TCRHarForm::setMevcutSatir(int satir)
{
    // Out of range covers -1 and an empty model (rowCount 0). No index is set, but the detail grid
    // is still brought in line.
    if (satir < 0 || satir >= m_hareketler->rowCount()) {
        detayAc();
        return;
    }
    // When the row changes, this emits currentRowChanged, which calls detayAc.
    HareketGrid->setCurrentIndex(m_hareketler->index(satir, 0));
}

QVariant TCRHarForm::alan(const QString& kolon) const
{
    return m_hareketler->deger(mevcutSatir(), kolon);
}

void TCRHarForm::toplamYaz()
{
    // %L1 formats the count with the default QLocale's digit grouping.
    HareketSayisiLbl->setText(QStringLiteral("Hareket Sayısı : %L1").arg(m_hareketler->sayim()));
    BorcToplamLbl->setText(TurkishNumber::amount(m_hareketler->toplam(QStringLiteral("BORC"))));
    AlacakToplamLbl->setText(TurkishNumber::amount(m_hareketler->toplam(QStringLiteral("ALACAK"))));
}

void TCRHarForm::detayAc()
{
    const QVariant satis = alan(QStringLiteral("SATIS_ID"));
    // Movements without a SATIS_ID have no stock lines, so the detail grid is closed for them.
    if (satis.isNull()) {
        m_detay->kapat();
        return;
    }
    m_detay->ac(QStringLiteral("SATIS_ID=?"), {satis}, false);
}

bool TCRHarForm::suz()
{
    const QDateTime d1 = TurkishDate::parse(Tarih1Ed->text().trimmed());
    const QDateTime d2 = TurkishDate::parse(Tarih2Ed->text().trimmed());
    // Both dates are required. If either fails to parse, a warning is shown, the previous filter
    // and dates stay, and false is returned.
    if (!d1.isValid() || !d2.isValid()) {
        Mesaj::goster(this, Mesaj::bilgiBasligi(), QStringLiteral("Geçersiz Tarih Aralığı.."),
                      QMessageBox::Warning);
        return false;
    }
    m_bas = d1.date();
    m_bit = d2.date();
    // The dates are stored before reopening, so later statements use this range.
    m_hareketler->ac(QStringLiteral("CARI_ID=?"), {m_cariId}, m_bas, m_bit);
    return true;
}

void TCRHarForm::hareketSil()
{
    // Nothing to act on without a current row.
    if (mevcutSatir() < 0) return;
    // Sale movements are refused before the permission check and the confirmation.
    if (!alan(QStringLiteral("SATIS_ID")).isNull()) {
        Mesaj::goster(this, Mesaj::uyariBasligi(), QStringLiteral("Satış Hareketleri buradan silinemez.."),
                      QMessageBox::Information);
        return;
    }
    if (!m_yetki.kontrol(this, QStringLiteral("CARI_HAREKET_SIL"),
                         QStringLiteral("Cari Hareketi Silmeye Yetkiniz Bulunmamaktadır..")))
        return;
    if (!Mesaj::sor(this, Mesaj::uyariBasligi(),
                    QStringLiteral("Bu Hareketi Silmek İstediğinizden Emin misiniz ?")))
        return;
    // The row is captured before the delete so the selection can return to the same position.
    const int r = mevcutSatir();
    CariIslemleri::hareketSil(m_dm.connection(), alan(QStringLiteral("HAREKET_ID")).toLongLong());
    m_hareketler->satiriYenile(r);
    // If refreshing leaves fewer rows, min keeps the position valid. For example, deleting row 4
    // of 5 gives min(4, 3) = 3; with no rows left, -1 falls back to detayAc.
    setMevcutSatir(std::min(r, m_hareketler->rowCount() - 1));
}

void TCRHarForm::hareketDuzelt()
{
    if (mevcutSatir() < 0) return;
    if (!alan(QStringLiteral("SATIS_ID")).isNull()) {
        Mesaj::goster(this, Mesaj::uyariBasligi(),
                      QStringLiteral("Satış Hareketleri buradan düzeltilemez..."), QMessageBox::Information);
        return;
    }
    if (!m_yetki.kontrol(this, QStringLiteral("CARI_HAREKET_DUZELT"),
                         QStringLiteral("Cari Hareketi Düzeltmeye Yetkiniz Bulunmamaktadır..")))
        return;
    const int r = mevcutSatir();
    // If the movement cannot be read, no form opens, but the row is still refreshed below.
    const std::optional<CariIslemleri::Hareket> h =
        CariIslemleri::hareketOku(m_dm.connection(), alan(QStringLiteral("HAREKET_ID")).toLongLong());
    if (h) {
        std::unique_ptr<QDialog> d;
        // kBorc opens the payment form and kAlacak the collection form. Any other type opens
        // nothing.
        if (h->tipi == CariIslemleri::kBorc)
            d = std::make_unique<TOdemeForm>(m_dm.connection(), KoduEd->text(), AdiEd->text(), *h, this);
        else if (h->tipi == CariIslemleri::kAlacak)
            d = std::make_unique<TTahsilatForm>(m_dm.connection(), KoduEd->text(), AdiEd->text(), *h, this);
        // The dialog's result is not used; the row is refreshed whether it was accepted or not.
        if (d) calistir(d.get());
    }
    m_hareketler->satiriYenile(r);
    // Totals are read again because an edit can change BORC or ALACAK.
    m_hareketler->toplamlariOku();
    setMevcutSatir(std::min(r, m_hareketler->rowCount() - 1));
}

CariRaporlari::Ekstre TCRHarForm::ekstre() const
{
    // Date texts are taken as typed, bas and bit from the last successful suz (null QDate before
    // one), and the totals from construction.
    CariRaporlari::Ekstre e;
    e.cariId = m_cariId;
    e.cariAdi = AdiEd->text();
    e.tarih1 = Tarih1Ed->text();
    e.tarih2 = Tarih2Ed->text();
    e.bas = m_bas;
    e.bit = m_bit;
    e.borc = m_borc;
    e.alacak = m_alacak;
    e.bakiye = m_bakiye;
    return e;
}

RaporVerisi TCRHarForm::raporVerisi() const
{
    return CariRaporlari::ekstreVerisi(m_dm.connection(), ekstre());
}

void TCRHarForm::onizle()
{
    Rapor rapor;
    // Without a loaded CREkstra template there is nothing to preview.
    if (!rapor.yukle(this, QStringLiteral("CREkstra"))) return;
    {
        // Read and laid out a movement at a time on a thread of its own,
        // however long the account: the preview shows how far it has come
        // and can stop it, and the window keeps answering.
        rapor.veri() = CariRaporlari::ekstreDegiskenleri(ekstre());
        // The row source is built from the connection parameters rather than the dialog's
        // connection.
        RaporAkisi akis(rapor, CariRaporlari::ekstreKaynagi(m_dm.connection().params(), ekstre()));
        // When hazirla fails, the code falls through to rendering the whole statement at once.
        if (akis.hazirla()) {
            RaporOnizleme onizleme(akis, this);
            calistir(&onizleme);
            return;
        }
    }
    // A template that cannot be laid out row by row is rendered whole.
    rapor.veri() = raporVerisi();
    // If preparation fails, no preview is shown.
    if (!rapor.hazirla(this)) return;
    RaporCikti::onizle(this, rapor);
}

// Caps the designer's data at kTasarimHareketi movements, 200, rather than the whole account.
void TCRHarForm::tasarla()
{
    // The designer shows the template over the first movements; it need
    // not hold a long account whole.
    RaporTasarimci::ac(this, QStringLiteral("CREkstra"),
                       CariRaporlari::ekstreVerisi(m_dm.connection(), ekstre(), kTasarimHareketi));
}
