/*
 * Provides the customer window: two search boxes filter a paged list, and side buttons and
 * function keys act on the current row. Cards, collections, payments and the movement list open as
 * modal dialogs through `calistir`, then the current row is read again from the database and
 * dropped if the customer is gone. "SEÇ - KAPAT" or Enter on the grid fills the shared
 * `SecilenCari` and accepts. The cash customer is protected from edits, deletion, collections and
 * payments, and the other actions check a permission first. An event filter lets Enter, the arrows
 * and the window's keys work from the boxes and the grid.
 */
#include "CariUnit.h"

#include "accounts/CRHarUnit.h"
#include "accounts/CRKartUnit.h"
#include "accounts/CariBakim.h"
#include "accounts/CariIslemleri.h"
#include "accounts/OdemeUnit.h"
#include "accounts/TahsilatUnit.h"
#include "data/DmUnit.h"
#include "data/SayfaliModel.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"
#include "ui/MetinKutusu.h"
#include "ui/Yetki.h"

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

using CariIslemleri::kNakitKod;

QPushButton* dugme(const QString& ad, const QString& metin)
{
    auto* b = new QPushButton(metin);
    b->setObjectName(ad);
    // Enter on this dialog is handled by the event filter, so no button may take it as the
    // default.
    b->setAutoDefault(false);
    b->setMinimumHeight(34);
    return b;
}

} // namespace

TCariForm::TCariForm(TDM& dm, const Yetki& yetki, SecilenCari& secilen, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_yetki(yetki), m_secilen(secilen)
{
    setWindowTitle(QStringLiteral("Cari İşlemleri"));
    // Cleared at the start, so a window closed without a choice leaves no customer selected.
    m_secilen.temizle();

    m_liste = CariIslemleri::liste(dm.connection(), this);

    auto* kok = new QHBoxLayout(this);
    auto* sol = new QVBoxLayout;
    auto* arama = new QHBoxLayout;
    cxTextEdit1 = new QLineEdit;
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    cxTextEdit2 = new QLineEdit;
    cxTextEdit2->setObjectName(QStringLiteral("cxTextEdit2"));
    // A search box takes no more than its column holds and nothing the
    // database could not hold.
    MetinKutusu::sinirla(cxTextEdit1, dm.connection(), QStringLiteral("CARI"), QStringLiteral("CARI_KODU"));
    MetinKutusu::sinirla(cxTextEdit2, dm.connection(), QStringLiteral("CARI"), QStringLiteral("CARI_ADI"));
    arama->addWidget(new QLabel(QStringLiteral(" Cari Kodu")));
    arama->addWidget(cxTextEdit1, 1);
    arama->addWidget(new QLabel(QStringLiteral(" Cari Adı")));
    arama->addWidget(cxTextEdit2, 2);
    sol->addLayout(arama);

    Grid = new QTableView;
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_liste);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->setDefaultSectionSize(22);
    Grid->verticalHeader()->hide();
    // Column 2 is the name; the fixed widths match the list's column order KL, code, name,
    // balance.
    Grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    Grid->setColumnWidth(0, 34);
    Grid->setColumnWidth(1, 130);
    Grid->setColumnWidth(3, 120);
    sol->addWidget(Grid, 1);
    AdetLbl = new QLabel;
    AdetLbl->setObjectName(QStringLiteral("AdetLbl"));
    AdetLbl->setStyleSheet(QStringLiteral("font-weight: bold;"));
    sol->addWidget(AdetLbl);
    kok->addLayout(sol, 1);

    auto* panel = new QGroupBox(QStringLiteral("CARİ İŞLEMLERİ"));
    auto* pl = new QVBoxLayout(panel);
    HareketBtn = dugme(QStringLiteral("HareketBtn"), QStringLiteral("Hareket Listesi"));
    SecKapatBtn = dugme(QStringLiteral("SecKapatBtn"), QStringLiteral("SEÇ - KAPAT"));
    KapatBtn = dugme(QStringLiteral("KapatBtn"), QStringLiteral("KAPAT"));
    YeniBtn = dugme(QStringLiteral("YeniBtn"), QStringLiteral("Yeni Cari Ekle (F1)"));
    DuzeltBtn = dugme(QStringLiteral("DuzeltBtn"), QStringLiteral("Cari Bilgilerini Düzelt (F4)"));
    SilBtn = dugme(QStringLiteral("SilBtn"), QStringLiteral("Cari Kartını Sil (F3)"));
    TahsilatBtn = dugme(QStringLiteral("TahsilatBtn"), QStringLiteral("Tahsilat"));
    OdemeBtn = dugme(QStringLiteral("OdemeBtn"), QStringLiteral("Ödeme"));
    for (QPushButton* b : {HareketBtn, SecKapatBtn, KapatBtn})
        pl->addWidget(b);
    pl->addSpacing(12);
    for (QPushButton* b : {YeniBtn, DuzeltBtn, SilBtn})
        pl->addWidget(b);
    pl->addSpacing(12);
    for (QPushButton* b : {TahsilatBtn, OdemeBtn})
        pl->addWidget(b);
    pl->addStretch();
    panel->setFixedWidth(230);
    kok->addWidget(panel);

    connect(HareketBtn, &QPushButton::clicked, this, &TCariForm::hareketListesi);
    connect(SecKapatBtn, &QPushButton::clicked, this, &TCariForm::secKapat);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(YeniBtn, &QPushButton::clicked, this, &TCariForm::yeni);
    connect(DuzeltBtn, &QPushButton::clicked, this, &TCariForm::duzelt);
    connect(SilBtn, &QPushButton::clicked, this, &TCariForm::sil);
    connect(TahsilatBtn, &QPushButton::clicked, this, &TCariForm::tahsilat);
    connect(OdemeBtn, &QPushButton::clicked, this, &TCariForm::odeme);
    connect(cxTextEdit1, &QLineEdit::textChanged, this, [this] { ara(cxTextEdit1); });
    connect(cxTextEdit2, &QLineEdit::textChanged, this, [this] { ara(cxTextEdit2); });
    connect(m_liste, &SayfaliModel::toplamlarDegisti, this, &TCariForm::adetYaz);
    // After every reopen (a new search or maintenance) the first row becomes current, so Enter and
    // the arrows have a row to act on.
    connect(m_liste, &QAbstractItemModel::modelReset, this, [this] {
        if (m_liste->rowCount() > 0) setMevcutSatir(0);
    });
    for (QWidget* w : {static_cast<QWidget*>(cxTextEdit1), static_cast<QWidget*>(cxTextEdit2),
                       static_cast<QWidget*>(Grid)})
        w->installEventFilter(this);

    // Opened unfiltered; each later search reopens it with a condition.
    m_liste->ac(QString(), {});
    resize(900, 600);
    FormLayout::attach(this, QStringLiteral("CARİ İŞLEMLERİ"));
    cxTextEdit2->setFocus();
}

TCariForm::~TCariForm() = default;

int TCariForm::calistir(QDialog* d)
{
    // An installed runner takes the place of `exec` for every dialog opened here, and it is passed
    // on to the movement list.
    return m_calistir ? m_calistir(d) : d->exec();
}

void TCariForm::adetYaz()
{
    AdetLbl->setText(QStringLiteral("Cari Adedi : %L1").arg(m_liste->sayim()));
}

void TCariForm::ara(QLineEdit* kutu)
{
    // Only the edited box's filter is applied; the other box's text is not combined with it.
    const CariIslemleri::Arama a = CariIslemleri::arama(
        kutu == cxTextEdit1 ? QStringLiteral("CARI_KODU") : QStringLiteral("CARI_ADI"), kutu->text());
    m_liste->ac(a.kosul, a.parametreler);
}

int TCariForm::mevcutSatir() const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TCariForm::setMevcutSatir(int satir)
{
    if (satir < 0 || satir >= m_liste->rowCount()) return;
    // Column 2 is used so the name cell becomes current.
    Grid->setCurrentIndex(m_liste->index(satir, 2));
    Grid->scrollTo(Grid->currentIndex());
}

QVariant TCariForm::alan(const QString& kolon) const
{
    return m_liste->deger(mevcutSatir(), kolon);
}

void TCariForm::satiriYenile(bool bildir)
{
    const int r = mevcutSatir();
    if (r < 0) return;
    // A false result from the model means the row no longer exists; `bildir` decides whether the
    // cashier is told.
    if (!m_liste->satiriYenile(r) && bildir)
        Mesaj::uyari(this, QStringLiteral("Bu cari kartı başka bir kasada silinmiş.."));
}

void TCariForm::cariyeGit(qint64 id)
{
    // Loads further pages until the id is found or no page is left. An id the current search
    // excludes is never found, and the current row stays as it is.
    for (;;) {
        const int r = m_liste->satirBul(id);
        if (r >= 0) {
            setMevcutSatir(r);
            return;
        }
        if (!m_liste->canFetchMore({})) return;
        m_liste->fetchMore({});
    }
}

void TCariForm::yeni()
{
    // The key is drawn before the dialog opens and is used even if the card is cancelled.
    TCrKartForm kart(m_dm.connection(), CariIslemleri::yeniKart(m_dm.connection()), this);
    if (calistir(&kart) != QDialog::Accepted) return;
    m_liste->yenile();
    cariyeGit(kart.cariId());
}

void TCariForm::duzelt()
{
    if (mevcutSatir() < 0) return;
    if (!m_yetki.kontrol(this, QStringLiteral("CARI_KART_DUZELT"),
                         QStringLiteral("Cari Kartı Düzeltmeye Yetkiniz Bulunmamaktadır..")))
        return;
    if (alan(QStringLiteral("CARI_KODU")).toString() == kNakitKod) {
        Mesaj::goster(this, Mesaj::uyariBasligi(), QStringLiteral("Nakit Cari Kartı Düzeltilemez.."),
                      QMessageBox::Information);
        return;
    }
    const std::optional<CariIslemleri::Kart> k =
        CariIslemleri::kartOku(m_dm.connection(), alan(QStringLiteral("CARI_ID")).toLongLong());
    // The customer vanished after the list was read: refreshing the row warns and drops it.
    if (!k) {
        satiriYenile();
        return;
    }
    TCrKartForm kart(m_dm.connection(), *k, this);
    calistir(&kart);
    // A card that found its customer deleted on another till has said so.
    satiriYenile(!kart.silinmisBildirildi());
}

void TCariForm::sil()
{
    if (mevcutSatir() < 0) return;
    if (alan(QStringLiteral("CARI_KODU")).toString() == kNakitKod) {
        Mesaj::goster(this, Mesaj::uyariBasligi(), QStringLiteral("NAKİT SATIŞ Carisi Silinemez.."),
                      QMessageBox::Information);
        return;
    }
    if (!m_yetki.kontrol(this, QStringLiteral("CARI_KART_SIL"),
                         QStringLiteral("Cari Kartı Silmeye Yetkiniz Bulunmamaktadır..")))
        return;
    const qint64 id = alan(QStringLiteral("CARI_ID")).toLongLong();
    const QString hareketli = QStringLiteral("Hareketi olan cari silinemez..");
    // An early answer read outside the delete; `kartSil` checks again before it deletes.
    if (CariIslemleri::hareketiVar(m_dm.connection(), id)) {
        Mesaj::goster(this, Mesaj::uyariBasligi(), hareketli, QMessageBox::Information);
        return;
    }
    if (!Mesaj::sor(this, Mesaj::uyariBasligi(),
                    QStringLiteral("Cari Kartını silmek istediğinizden emin misiniz ?")))
        return;
    // A movement written on another till since the question keeps the card.
    if (!CariIslemleri::kartSil(m_dm.connection(), id)) {
        Mesaj::goster(this, Mesaj::uyariBasligi(), hareketli, QMessageBox::Information);
        satiriYenile();
        return;
    }
    // Gone on purpose: the row leaves the list without a word.
    satiriYenile(false);
}

void TCariForm::tahsilat()
{
    if (mevcutSatir() < 0) return;
    if (alan(QStringLiteral("CARI_KODU")).toString() == kNakitKod) {
        Mesaj::goster(this, Mesaj::uyariBasligi(),
                      QStringLiteral("NAKİT SATIŞ Carisine Tahsilat İşlenemez.."), QMessageBox::Information);
        return;
    }
    if (!m_yetki.kontrol(this, QStringLiteral("TAHSILAT"),
                         QStringLiteral("Tahsilat Yapmaya Yetkiniz Bulunmamaktadır..")))
        return;
    // Opens with a new collection for the current row's customer; the dialog saves it.
    TTahsilatForm f(m_dm.connection(), alan(QStringLiteral("CARI_KODU")).toString(),
                    alan(QStringLiteral("CARI_ADI")).toString(),
                    CariIslemleri::yeniTahsilat(alan(QStringLiteral("CARI_ID")).toLongLong()), this);
    calistir(&f);
    satiriYenile(!f.silinmisBildirildi());
}

void TCariForm::odeme()
{
    if (mevcutSatir() < 0) return;
    if (alan(QStringLiteral("CARI_KODU")).toString() == kNakitKod) {
        Mesaj::goster(this, Mesaj::uyariBasligi(), QStringLiteral("NAKİT SATIŞ Carisine Ödeme İşlenemez.."),
                      QMessageBox::Information);
        return;
    }
    if (!m_yetki.kontrol(this, QStringLiteral("ODEME"),
                         QStringLiteral("Ödeme Yapmaya Yetkiniz Bulunmamaktadır..")))
        return;
    TOdemeForm f(m_dm.connection(), alan(QStringLiteral("CARI_KODU")).toString(),
                 alan(QStringLiteral("CARI_ADI")).toString(),
                 CariIslemleri::yeniOdeme(alan(QStringLiteral("CARI_ID")).toLongLong()), this);
    calistir(&f);
    satiriYenile(!f.silinmisBildirildi());
}

void TCariForm::hareketListesi()
{
    if (mevcutSatir() < 0) return;
    TCRHarForm f(m_dm, m_yetki, alan(QStringLiteral("CARI_ID")).toLongLong(), this);
    // Dialogs opened from the movement list use the same runner as this window.
    f.setModalRunner(m_calistir);
    calistir(&f);
    satiriYenile();
}

void TCariForm::secKapat()
{
    if (mevcutSatir() < 0) return;
    // Copied from the list row as shown, not read again.
    m_secilen.id = alan(QStringLiteral("CARI_ID")).toLongLong();
    m_secilen.kodu = alan(QStringLiteral("CARI_KODU")).toString();
    m_secilen.adi = alan(QStringLiteral("CARI_ADI")).toString();
    accept();
}

void TCariForm::hizliBakim()
{
    if (!Mesaj::soru(this, QStringLiteral("Bakım işlemine başlanılsın mı ?"))) return;
    // The search is dropped and every customer done in the list's order.
    {
        // Blocked, so clearing the boxes does not trigger two searches before the full reopen
        // below.
        const QSignalBlocker b1(cxTextEdit1), b2(cxTextEdit2);
        cxTextEdit1->clear();
        cxTextEdit2->clear();
    }
    CariBakim(m_dm.connection()).calistir(CariBakim::Yontem::Yuvarlanmamis);
    m_liste->ac(QString(), {});
    Mesaj::bilgi(this, QStringLiteral("Bakım işlemi sona erdi.."));
}

void TCariForm::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        // Escape closes only while "KAPAT" is enabled.
        if (KapatBtn->isEnabled()) reject();
        return;
    case Qt::Key_F1:
        yeni();
        return;
    case Qt::Key_F4:
        duzelt();
        return;
    case Qt::Key_F3:
        sil();
        return;
    case Qt::Key_F9:
        // F9 acts only with Ctrl alone held; any other F9 is swallowed.
        if (e->modifiers() == Qt::ControlModifier) hizliBakim();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

bool TCariForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == Grid) {
        if (enter) {
            secKapat();
            return true;
        }
    } else if (o == cxTextEdit1 || o == cxTextEdit2) {
        if (enter) {
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
            const int r = mevcutSatir();
            // Down on the last loaded row fetches the next page first, so row r+1 exists. With no
            // current row (r = -1), Down and Up both go to row 0, and an out-of-range row is
            // ignored.
            if (k->key() == Qt::Key_Down && r + 1 >= m_liste->rowCount() && m_liste->canFetchMore({}))
                m_liste->fetchMore({});
            setMevcutSatir(k->key() == Qt::Key_Down ? r + 1 : std::max(0, r - 1));
            return true;
        }
    }
    // The window's own keys act wherever the focus is.
    switch (k->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F1:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F9:
        // Handled here, even though the key goes to a box or the grid, and the event is consumed.
        keyPressEvent(k);
        return true;
    default:
        return QDialog::eventFilter(o, e);
    }
}
