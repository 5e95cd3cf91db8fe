/*
 * The product list window. The constructor builds the two search fields, the paged grid over
 * StokListeModeli, the side buttons and a single-shot timer that asks for the number of matches
 * once typing pauses, runs the first search, and installs an application-wide event filter for the
 * function and Enter keys that the destructor removes. Searches go through ara; new and edited
 * products go through kartAc into TUrunForm and come back through yenile with the saved key;
 * deletion, movements, labels and the spreadsheet export act on the current row or on every row of
 * the search. A pick is left in the static Secilen* fields, which are cleared when a window is
 * made and filled only by secKapat.
 */
#include "stock/StokUnit.h"

#include "core/TurkishNumber.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
#include "print/Rapor.h"
#include "print/RaporCikti.h"
#include "print/RaporTasarimci.h"
#include "sheet/SheetExport.h"
#include "stock/BarkodResmi.h"
#include "stock/StokHarUnit.h"
#include "stock/StokListeModeli.h"
#include "stock/UrunKaydi.h"
#include "stock/UrunUnit.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"
#include "ui/MetinKutusu.h"
#include "ui/SayiHucresi.h"
#include "ui/Yetki.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Static, so shared by every instance; -1 with the two empty strings means nothing was picked.
qint64 TStokForm::SecilenStokId = -1;
QString TStokForm::SecilenBarkod;
QString TStokForm::SecilenStokAdi;

namespace {

QPushButton* yanButon(const QString& metin)
{
    auto* b = new QPushButton(metin);
    // Clicking a side button leaves focus where it was, in a search field or the grid.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(36);
    return b;
}

QToolButton* tasarimButonu(const QString& ipucu)
{
    auto* b = new QToolButton;
    b->setText(QStringLiteral("✎"));
    b->setToolTip(ipucu);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(36);
    return b;
}

} // namespace

TStokForm::TStokForm(TDM& dm, Yetki& yetki, int kurus, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_yetki(yetki), m_kurus(kurus)
{
    setObjectName(QStringLiteral("StokForm"));
    setWindowTitle(QStringLiteral("Stok İşlemleri"));

    // 1. The pick result is reset whenever the window opens.
    SecilenStokId = -1;
    SecilenBarkod.clear();
    SecilenStokAdi.clear();

    m_model = new StokListeModeli(dm.connection(), this);
    m_sayimZamani = new QTimer(this);
    m_sayimZamani->setSingleShot(true);
    m_sayimZamani->setInterval(kSayimBeklemesi);
    // The count runs only after the pause set by kSayimBeklemesi; a database error in it is
    // dropped, and the label keeps what it showed.
    connect(m_sayimZamani, &QTimer::timeout, this, [this] {
        try {
            m_model->sayimYap();
        } catch (const db::DbError&) {
        }
    });
    m_model->setKurus(kurus);

    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral(" Ürün Adı")));
    AdEd = new QLineEdit;
    AdEd->setObjectName(QStringLiteral("AdEd"));
    MetinKutusu::sinirla(AdEd, dm.connection(), QStringLiteral("STOK"), QStringLiteral("STOK_ADI"));
    ust->addWidget(AdEd, 3);
    ust->addWidget(new QLabel(QStringLiteral(" Barkod")));
    BarkodEd = new QLineEdit;
    BarkodEd->setObjectName(QStringLiteral("BarkodEd"));
    MetinKutusu::sinirla(BarkodEd, dm.connection(), QStringLiteral("STOK"), QStringLiteral("BARKOD"));
    ust->addWidget(BarkodEd, 2);
    ExcelBtn = new QPushButton(QStringLiteral("Excele Gönder"));
    ExcelBtn->setFocusPolicy(Qt::NoFocus);
    ust->addWidget(ExcelBtn);

    Grid = new QTableView;
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit on an editable cell; the price cells become editable
    // only after F9 (fiyatDuzenlemeAc).
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // Tab leaves the grid instead of moving from cell to cell.
    Grid->setTabKeyNavigation(false);
    // The price cells edited after F9 take numbers through the program's
    // number entry; an unclear figure is refused and nothing is written.
    auto* fiyatHucresi = new SayiHucresi(kurus, Grid);
    Grid->setItemDelegateForColumn(StokListeModeli::AlisFiyati, fiyatHucresi);
    Grid->setItemDelegateForColumn(StokListeModeli::SatisFiyati, fiyatHucresi);
    Grid->verticalHeader()->setDefaultSectionSize(22);
    Grid->verticalHeader()->hide();
    // A long name ends in "..." on its one line instead of wrapping out of the row.
    Grid->setWordWrap(false);
    QHeaderView* h = Grid->horizontalHeader();
    // Every column is set to stretch first, and all but the name are then put back to Interactive,
    // so only the name takes the spare width.
    h->setSectionResizeMode(QHeaderView::Stretch);
    h->setSectionResizeMode(StokListeModeli::StokAdi, QHeaderView::Stretch);
    for (int c : {StokListeModeli::Barkod, StokListeModeli::Birim, StokListeModeli::AlisFiyati,
                  StokListeModeli::SatisFiyati, StokListeModeli::Mevcut, StokListeModeli::Kdv,
                  StokListeModeli::Plu, StokListeModeli::Yerli})
        h->setSectionResizeMode(c, QHeaderView::Interactive);
    // Narrow figures, so that the name keeps the room at 1024 pixels.
    Grid->setColumnWidth(StokListeModeli::Barkod, 112);
    Grid->setColumnWidth(StokListeModeli::Birim, 50);
    Grid->setColumnWidth(StokListeModeli::AlisFiyati, 88);
    Grid->setColumnWidth(StokListeModeli::SatisFiyati, 92);
    Grid->setColumnWidth(StokListeModeli::Mevcut, 100);
    Grid->setColumnWidth(StokListeModeli::Kdv, 38);
    Grid->setColumnWidth(StokListeModeli::Plu, 42);
    Grid->setColumnWidth(StokListeModeli::Yerli, 48);
    AdetLbl = new QLabel;
    AdetLbl->setObjectName(QStringLiteral("AdetLbl"));
    AdetLbl->setStyleSheet(QStringLiteral("font-weight: bold;"));

    auto* sol = new QVBoxLayout;
    sol->addLayout(ust);
    sol->addWidget(Grid, 1);
    sol->addWidget(AdetLbl);

    auto* yan = new QGroupBox(QStringLiteral("STOK İŞLEMLERİ"));
    yan->setFixedWidth(220);
    auto* yl = new QVBoxLayout(yan);
    YeniBtn = yanButon(QStringLiteral("Yeni Ürün Ekle (F1)"));
    DuzeltBtn = yanButon(QStringLiteral("Ürün Bilgilerini Düzelt (F4)"));
    DuzeltBtn->setToolTip(QStringLiteral("Ürün Bilgileri Düzelt (F4)"));
    SilBtn = yanButon(QStringLiteral("Ürünü Sil (F3)"));
    HareketBtn = yanButon(QStringLiteral("Hareketler"));
    BarkodBtn = yanButon(QStringLiteral("Barkod Basımı"));
    RafBtn = yanButon(QStringLiteral("Raf Etiketi  Basımı"));
    BarkodTasarimBtn = tasarimButonu(QStringLiteral("BARKOD şablonunu tasarla"));
    RafTasarimBtn = tasarimButonu(QStringLiteral("Rafetiket şablonunu tasarla"));
    SecBtn = yanButon(QStringLiteral("SEÇ - KAPAT"));
    KapatBtn = yanButon(QStringLiteral("KAPAT"));
    yl->addWidget(YeniBtn);
    yl->addWidget(DuzeltBtn);
    yl->addWidget(SilBtn);
    yl->addWidget(HareketBtn);
    auto* b1 = new QHBoxLayout;
    b1->addWidget(BarkodBtn, 1);
    b1->addWidget(BarkodTasarimBtn);
    yl->addLayout(b1);
    auto* b2 = new QHBoxLayout;
    b2->addWidget(RafBtn, 1);
    b2->addWidget(RafTasarimBtn);
    yl->addLayout(b2);
    yl->addStretch();
    yl->addWidget(SecBtn);
    yl->addWidget(KapatBtn);

    auto* govde = new QHBoxLayout(this);
    govde->addLayout(sol, 1);
    govde->addWidget(yan);

    // Scrolled up to the first row held while earlier rows of the search
    // are not read (the list jumped to a product far down): they come in
    // front, and the rows in view stay where they are.
    connect(
        Grid->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this](int deger) {
            // Acts only at the very top and only when rows before the first one held are unread.
            // Example: 100 earlier rows come in front, the old first row is now row 100, and
            // scrolling it back to the top keeps the view where it was. The queued connection lets
            // the scroll finish before rows are added.
            if (deger != Grid->verticalScrollBar()->minimum() || !m_model->oncesiVar()) return;
            const int n = oncesiniGetir();
            if (n > 0) Grid->scrollTo(m_model->index(n, 0), QAbstractItemView::PositionAtTop);
        },
        Qt::QueuedConnection);
    // Every change of either field starts a new search on that field alone; the other field's text
    // is left as it is.
    connect(AdEd, &QLineEdit::textChanged, this, [this] { ara(true); });
    connect(BarkodEd, &QLineEdit::textChanged, this, [this] { ara(false); });
    // The model signals when its count is known, and the label is written from it.
    connect(m_model, &StokListeModeli::toplamlarDegisti, this, [this] { sayimGoster(m_model->sayim()); });
    connect(m_model, &StokListeModeli::hata, this,
            [this](const QString& m) { Mesaj::veritabaniHatasi(this, m); });
    connect(ExcelBtn, &QPushButton::clicked, this, &TStokForm::excelGonder);
    connect(YeniBtn, &QPushButton::clicked, this, &TStokForm::yeniUrun);
    connect(DuzeltBtn, &QPushButton::clicked, this, &TStokForm::duzelt);
    connect(SilBtn, &QPushButton::clicked, this, &TStokForm::sil);
    connect(HareketBtn, &QPushButton::clicked, this, &TStokForm::hareketler);
    connect(BarkodBtn, &QPushButton::clicked, this, &TStokForm::barkodBasimi);
    connect(RafBtn, &QPushButton::clicked, this, &TStokForm::rafEtiketi);
    connect(BarkodTasarimBtn, &QToolButton::clicked, this,
            [this] { etiket(QStringLiteral("BARKOD"), true); });
    connect(RafTasarimBtn, &QToolButton::clicked, this,
            [this] { etiket(QStringLiteral("Rafetiket"), true); });
    connect(SecBtn, &QPushButton::clicked, this, &TStokForm::secKapat);
    connect(KapatBtn, &QPushButton::clicked, this, &TStokForm::reject);

    // 2. All products, a screenful at a time.
    ara(true);

    // Installed on the application so the keys are seen whichever child has focus; eventFilter
    // lets through events of other windows.
    qApp->installEventFilter(this);
    resize(1000, 640);
    FormLayout::attach(this, QStringLiteral("STOK İŞLEMLERİ"));
    AdEd->setFocus();
}

TStokForm::~TStokForm()
{
    qApp->removeEventFilter(this);
}

int TStokForm::calistir(QDialog* d)
{
    // A runner set in m_runner replaces exec() for every dialog this window opens.
    return m_runner ? m_runner(d) : d->exec();
}

int TStokForm::currentRow() const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TStokForm::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) return;
    // The current column is kept; with no current index column() is -1, and max turns it into 0.
    const int col = std::max(0, Grid->currentIndex().column());
    Grid->setCurrentIndex(m_model->index(row, col));
    Grid->scrollTo(m_model->index(row, col));
}

void TStokForm::ara(bool adAlani)
{
    const QString metin = adAlani ? AdEd->text() : BarkodEd->text();
    try {
        m_model->ara(adAlani ? StokArama::ada(metin) : StokArama::barkoda(metin));
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        // On a failed search the timer is not started, so no count is asked for.
        return;
    }
    if (m_model->rowCount() > 0) setCurrentRow(0);
    // The count comes once the typing pauses: the first rows are painted
    // first, and a count over many matching products never holds up the
    // next key.
    m_sayimZamani->start();
}

void TStokForm::sayimGoster(qint64 sayim)
{
    // A negative count means the database has not counted yet.
    if (sayim < 0) {
        AdetLbl->setText(QStringLiteral("Ürün Adedi : ..."));
        return;
    }
    AdetLbl->setText(QStringLiteral("Ürün Adedi : ") + QLocale().toString(sayim));
}

void TStokForm::kartAc(bool yeni)
{
    UrunKaydi kayit(m_dm.connection());
    const int row = currentRow();
    try {
        if (yeni) {
            kayit.yeni();
        } else if (!kayit.duzelt(m_model->stokId(row))) {
            Mesaj::uyari(this, QStringLiteral("Bu ürün başka bir kasada silinmiş.."));
            m_model->yenile();
            return;
        }
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return;
    }
    TUrunForm kart(m_dm, kayit, m_kurus, this);
    kart.setWebSorgu(m_web);
    calistir(&kart);
    // Only a saved card reads the list again; a cancelled one leaves it as it was.
    if (!kart.kaydedildi()) return;
    try {
        // A new or edited product that the search still finds becomes current; otherwise the
        // cursor stays at the old row, clamped to the list's end, and an empty list gives -1,
        // which setCurrentRow ignores.
        const int yer = m_model->yenile(kayit.stokId());
        if (yer >= 0)
            setCurrentRow(yer);
        else if (row >= 0)
            setCurrentRow(std::min(row, m_model->rowCount() - 1));
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
    }
}

int TStokForm::oncesiniGetir()
{
    // Returns how many rows came in front, which callers use to shift a row number; 0 when there
    // were none or the read failed.
    if (!m_model->oncesiVar()) return 0;
    try {
        return m_model->oncesiniOku();
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return 0;
    }
}

void TStokForm::yeniUrun()
{
    kartAc(true);
}

void TStokForm::duzelt()
{
    if (currentRow() < 0) return;
    if (!m_yetki.kontrol(this, QStringLiteral("STOK_KARTI_DUZELT"),
                         QStringLiteral("Stok Kartı Düzeltmeye Yetkiniz Bulunmamaktadır..")))
        return;
    kartAc(false);
}

void TStokForm::sil()
{
    const int row = currentRow();
    if (row < 0) return;
    if (!m_yetki.kontrol(this, QStringLiteral("STOK_KARTI_SIL"),
                         QStringLiteral("Stok Kartı Silmeye Yetkiniz Bulunmamaktadır..")))
        return;
    const qint64 id = m_model->stokId(row);
    try {
        // Checked before asking, so the user is not asked about a product that cannot be deleted.
        if (UrunKaydi::hareketiVar(m_dm.connection(), id)) {
            Mesaj::goster(this, Mesaj::uyariBasligi(), QStringLiteral("Hareketi olan ürün silinemez.."),
                          QMessageBox::Information);
            return;
        }
        if (!Mesaj::sor(this, Mesaj::uyariBasligi(),
                        QStringLiteral("Stok Kartını silmek istediğinizden emin misiniz ?")))
            return;
        // A failed delete is checked again for movements, in case one was written after the first
        // check; a failure without a movement falls through to the refresh with no message.
        if (!UrunKaydi::sil(m_dm.connection(), id) && UrunKaydi::hareketiVar(m_dm.connection(), id)) {
            Mesaj::goster(this, Mesaj::uyariBasligi(), QStringLiteral("Hareketi olan ürün silinemez.."),
                          QMessageBox::Information);
            return;
        }
        m_model->yenile();
        // Deleting the last row makes the new last row current; an empty list gives -1, which
        // setCurrentRow ignores.
        setCurrentRow(std::min(row, m_model->rowCount() - 1));
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
    }
}

void TStokForm::hareketler()
{
    const int row = currentRow();
    if (row < 0) return;
    {
        TStokHarForm f(m_dm, m_model->stokId(row), m_model->deger(row, QStringLiteral("BARKOD")).toString(),
                       m_model->deger(row, QStringLiteral("STOK_ADI")).toString(), this);
        try {
            f.ac();
        } catch (const db::DbError& e) {
            Mesaj::veritabaniHatasi(this, e);
            return;
        }
        // With no movements the dialog is not shown at all.
        if (f.hareketSayisi() == 0) {
            Mesaj::bilgi(this, QStringLiteral("Bu ürüne ait hareket bulunamadı.."));
            return;
        }
        calistir(&f);
    }
    try {
        // Only this row is read again, since deleting a count adjustment can change its stock; an
        // error leaves the row with its old values.
        m_model->satiriYenile(row);
    } catch (const db::DbError&) {
    }
}

void TStokForm::etiket(const QString& sablon, bool tasarim)
{
    // Design opens the designer with the data, while printing loads the template, prepares it and
    // shows a preview.
    if (tasarim) {
        RaporVerisi v;
        if (!etiketVerisi(v)) return;
        RaporTasarimci::ac(this, sablon, v);
        return;
    }
    Rapor rapor;
    if (!etiketHazirla(sablon, rapor)) return;
    RaporCikti::onizle(this, rapor);
}

bool TStokForm::etiketVerisi(RaporVerisi& v)
{
    v.setKurus(m_kurus);
    QList<QVariantMap> urunler;
    try {
        // Every row the search finds, not only the rows read into the grid.
        urunler = m_model->tumSatirlar();
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return false;
    }
    // A code the bars cannot carry gets no label, and the user is told
    // which; the other labels still print.
    QStringList basilamayan;
    const QList<QVariantMap> etiketler = BarkodResmi::etiketSatirlari(urunler, &basilamayan);
    if (!basilamayan.isEmpty()) {
        Mesaj::uyari(this, BarkodResmi::basilamayanMesaji(basilamayan));
        // When no product can get a label, nothing is opened after the warning.
        if (etiketler.isEmpty()) return false;
    }
    v.setVeriSeti(QStringLiteral("StokLis"), etiketler);
    return true;
}

bool TStokForm::etiketHazirla(const QString& sablon, Rapor& rapor)
{
    RaporVerisi v;
    if (!etiketVerisi(v)) return false;
    if (!rapor.yukle(this, sablon)) return false;
    // The data goes into the report after the template has loaded and before it is prepared.
    rapor.veri() = v;
    return rapor.hazirla(this);
}

void TStokForm::barkodBasimi()
{
    etiket(QStringLiteral("BARKOD"), false);
}

void TStokForm::rafEtiketi()
{
    etiket(QStringLiteral("Rafetiket"), false);
}

void TStokForm::excelGonder()
{
    // A set m_kayitYolu replaces the save dialog; an empty path from it or from the dialog stops
    // the export.
    QString yol = m_kayitYolu ? m_kayitYolu() : QString();
    if (!m_kayitYolu) {
        QFileDialog d(this, QStringLiteral("Excele Gönder"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("xls"));
        d.setNameFilters({QStringLiteral("Excel 97-2003 (*.xls)"), QStringLiteral("Excel (*.xlsx)")});
        if (calistir(&d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
        yol = d.selectedFiles().first();
    }
    if (yol.isEmpty()) return;
    // Every row the search finds, the grid's columns with their captions.
    QList<QVariantList> satirlar;
    try {
        // Same fields in the same order as basliklar(), so each caption heads its own column in
        // the sheet.
        static const QStringList kolonlar = {
            QStringLiteral("BARKOD"),      QStringLiteral("STOK_ADI"),     QStringLiteral("BIRIM"),
            QStringLiteral("ALIS_FIYATI"), QStringLiteral("SATIS_FIYATI"), QStringLiteral("MEVCUT"),
            QStringLiteral("KDV"),         QStringLiteral("TERAZI_PLU"),   QStringLiteral("YERLI")};
        for (const QVariantMap& m : m_model->tumSatirlar()) {
            QVariantList r;
            for (const QString& k : kolonlar)
                r << m.value(k);
            satirlar << r;
        }
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return;
    }
    QString hata;
    // On failure the writer's message is shown as a warning.
    if (!SheetExport::writeTable(yol, StokListeModeli::basliklar(), satirlar, &hata))
        Mesaj::uyari(this, hata);
}

void TStokForm::secKapat()
{
    const int row = currentRow();
    if (row < 0) return;
    // Only "SEÇ - KAPAT" and Enter on the grid fill the pick; KAPAT and Esc close with the cleared
    // values.
    SecilenStokId = m_model->stokId(row);
    SecilenBarkod = m_model->deger(row, QStringLiteral("BARKOD")).toString();
    SecilenStokAdi = m_model->deger(row, QStringLiteral("STOK_ADI")).toString();
    accept();
}

void TStokForm::fiyatDuzenlemeAc()
{
    m_model->setFiyatDuzenleme(true);
    // Selecting single cells lets one price be edited instead of the whole row.
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
}

bool TStokForm::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    // Events of widgets in other windows, or while this window is hidden, pass through untouched.
    if (!w || w->window() != this || !isVisible()) return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The function keys act on release and skip auto-repeat, so a held F1 opens one card.
        if (k->isAutoRepeat()) return false;
        switch (k->key()) {
        case Qt::Key_F1:
            yeniUrun();
            return true;
        case Qt::Key_F4:
            duzelt();
            return true;
        case Qt::Key_F3:
            sil();
            return true;
        case Qt::Key_F9:
            fiyatDuzenlemeAc();
            return true;
        default:
            break;
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool alan = o == AdEd || o == BarkodEd;
        // A price editor open in the grid takes its own keys.
        const bool duzenleniyor = Grid->isAncestorOf(w) && w != Grid->viewport();
        if (k->key() == Qt::Key_Escape && KapatBtn->isEnabled() && !duzenleniyor) {
            reject();
            return true;
        }
        // Enter in a search field moves focus on without picking anything.
        if (alan && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
        if (alan && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) {
            int r = currentRow();
            if (k->key() == Qt::Key_Down) {
                // Down at the last row held reads the next page first. Up at the top brings
                // earlier rows in front and shifts r by their count: with 100 rows added, r
                // becomes 100 and row 99, the one just above, becomes current.
                if (r + 1 >= m_model->rowCount() && m_model->canFetchMore({})) m_model->fetchMore({});
                setCurrentRow(r + 1);
            } else {
                if (r <= 0) r += oncesiniGetir();
                setCurrentRow(std::max(0, r - 1));
            }
            return true;
        }
        // Up from the first row held reads the rows before it.
        if (o == Grid && (k->key() == Qt::Key_Up || k->key() == Qt::Key_PageUp) && currentRow() == 0)
            oncesiniGetir();
        if (o == Grid && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Enter that ends a price edit comes here after the cell editor
            // let it pass (the editor commits right after): it ends the edit
            // only, and picks nothing.
            QWidget* odak = QApplication::focusWidget();
            // A product is picked only when focus is on the grid itself or outside it.
            if (!odak || odak == Grid || !Grid->isAncestorOf(odak)) secKapat();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
