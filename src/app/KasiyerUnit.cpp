/*
 * Cashier definitions window working on the shared data set m_dm.KasiyerTB. The list shows its
 * rows, and the name, password, administrator and rights controls mirror the current row. Typing,
 * a check-box click, "Düzelt" or "Yeni" put the row into Edit or Insert state; only "Kaydet"
 * (post) or "İptal" (cancel) take it out, and the list, the other row buttons and closing are
 * blocked until then. m_senkron stops the list's own row changes from moving the data set while
 * the window adds, removes, reloads or reselects rows. The data set is reopened on show and closed
 * on done and in the destructor.
 */
#include "KasiyerUnit.h"

#include "core/TurkishText.h"
#include "data/DmUnit.h"
#include "data/Password.h"
#include "ui/Mesaj.h"
#include "ui/MetinKutusu.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Column names of the KASIYER rows, and the two flag values: "E" ticks a right or the
// administrator flag, "H" clears it.
const QString kId = QStringLiteral("KASIYER_ID");
const QString kAdi = QStringLiteral("KASIYER_ADI");
const QString kSifre = QStringLiteral("KASIYER_SIFRE");
const QString kYonetici = QStringLiteral("YONETICI");
const QString kEvet = QStringLiteral("E");
const QString kHayir = QStringLiteral("H");

QPushButton* dugme(const QString& metin, const QString& ad, QWidget* parent)
{
    auto* b = new QPushButton(metin, parent);
    b->setObjectName(ad);
    // Enter in the fields moves on; it must never press a button by itself.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// hakKolonlari and hakBasliklari are parallel lists of 15 entries each: index i gives both the
// column and its caption, and m_hakKutulari holds the check box for index i. A new right has to be
// added to both lists at the same place.
const QStringList& TKasiyerForm::hakKolonlari()
{
    static const QStringList k = {
        QStringLiteral("CARI_KART_DUZELT"),
        QStringLiteral("CARI_KART_SIL"),
        QStringLiteral("CARI_HAREKET_DUZELT"),
        QStringLiteral("CARI_HAREKET_SIL"),
        QStringLiteral("STOK_KARTI_DUZELT"),
        QStringLiteral("STOK_KARTI_SIL"),
        QStringLiteral("SATIS_FIYAT_DEGISTIR"),
        QStringLiteral("SATIS_SIL"),
        QStringLiteral("IADE"),
        QStringLiteral("IADESIZ_FIS"),
        QStringLiteral("ODEME"),
        QStringLiteral("TAHSILAT"),
        QStringLiteral("RAPORLAR"),
        QStringLiteral("KASA_HAREKET"),
        QStringLiteral("Z_BEKLENEN"),
    };
    return k;
}

const QStringList& TKasiyerForm::hakBasliklari()
{
    static const QStringList b = {
        QStringLiteral("Cari kartı düzeltme"),
        QStringLiteral("Cari kartı silme"),
        QStringLiteral("Cari hareketi düzeltme"),
        QStringLiteral("Cari hareketi silme"),
        QStringLiteral("Stok kartı düzeltme"),
        QStringLiteral("Stok kartı silme"),
        QStringLiteral("Satışda fiyat değiştirme"),
        QStringLiteral("Satış silme"),
        QStringLiteral("İade alma"),
        QStringLiteral("Fişsiz iade alma"),
        QStringLiteral("Ödeme"),
        QStringLiteral("Tahsilat"),
        QStringLiteral("Raporlar"),
        QStringLiteral("Kasaya para girişi / çıkışı"),
        QStringLiteral("Gün sonunda beklenen nakdi sayımdan önce görme"),
    };
    return b;
}

TKasiyerForm::TKasiyerForm(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KasiyerForm"));
    setWindowTitle(QStringLiteral("Kasiyer Tanımları"));

    BaslikLbl = new QLabel(QStringLiteral("Kasiyer Tanımları"), this);
    BaslikLbl->setObjectName(QStringLiteral("BaslikLbl"));
    QFont f = BaslikLbl->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    BaslikLbl->setFont(f);
    BaslikLbl->setAlignment(Qt::AlignCenter);

    YeniBtn = dugme(QStringLiteral("Yeni"), QStringLiteral("YeniBtn"), this);
    YeniBtn->setToolTip(QStringLiteral("Yeni kasiyer ekle"));
    SilBtn = dugme(QStringLiteral("Sil"), QStringLiteral("SilBtn"), this);
    SilBtn->setToolTip(QStringLiteral("Seçili kasiyeri sil"));
    DuzeltBtn = dugme(QStringLiteral("Düzelt"), QStringLiteral("DuzeltBtn"), this);
    DuzeltBtn->setToolTip(QStringLiteral("Seçili kasiyeri düzelt"));
    KaydetBtn = dugme(QStringLiteral("Kaydet"), QStringLiteral("KaydetBtn"), this);
    KaydetBtn->setToolTip(QStringLiteral("Değişiklikleri kaydet"));
    IptalBtn = dugme(QStringLiteral("İptal"), QStringLiteral("IptalBtn"), this);
    IptalBtn->setToolTip(QStringLiteral("Değişikliklerden vazgeç"));
    auto* navigator = new QHBoxLayout;
    for (QPushButton* b : {YeniBtn, SilBtn, DuzeltBtn, KaydetBtn, IptalBtn})
        navigator->addWidget(b);

    KasiyerGrid = new QTableView(this);
    KasiyerGrid->setObjectName(QStringLiteral("KasiyerGrid"));
    KasiyerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KasiyerGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    KasiyerGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    KasiyerGrid->setSortingEnabled(false);
    KasiyerGrid->horizontalHeader()->setStretchLastSection(true);
    KasiyerGrid->horizontalHeader()->setSectionsMovable(false);
    KasiyerGrid->verticalHeader()->hide();
    // The list view shows the shared data set directly; the edit controls below are filled from it
    // by satiriGoster, not bound to it.
    KasiyerGrid->setModel(m_dm.KasiyerTB);
    m_dm.KasiyerTB->setCaption(kAdi, QStringLiteral("Kasiyer"));
    m_dm.KasiyerTB->setCaption(kYonetici, QStringLiteral("Yönetici"));

    auto* bilgiGrubu = new QGroupBox(QStringLiteral("Kasiyer Bilgileri"), this);
    KasiyerAdiEd = new QLineEdit(bilgiGrubu);
    KasiyerAdiEd->setObjectName(QStringLiteral("KasiyerAdiEd"));
    MetinKutusu::sinirla(KasiyerAdiEd, m_dm.connection(), QStringLiteral("KASIYER"), kAdi);
    SifreEd = new QLineEdit(bilgiGrubu);
    SifreEd->setObjectName(QStringLiteral("SifreEd"));
    SifreEd->setEchoMode(QLineEdit::Password);
    SifreEd->setToolTip(QStringLiteral("Boş bırakılırsa kayıtlı şifre değişmez"));
    YoneticiCb = new QCheckBox(QStringLiteral("Yönetici"), bilgiGrubu);
    YoneticiCb->setObjectName(QStringLiteral("YoneticiCb"));
    // A check box is only its box and caption, so a click anywhere on it ticks it.
    YoneticiCb->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* bilgiDuzeni = new QFormLayout(bilgiGrubu);
    auto* adEtiketi = new QLabel(QStringLiteral(" Kasiyer Adı"), bilgiGrubu);
    adEtiketi->setBuddy(KasiyerAdiEd);
    auto* sifreEtiketi = new QLabel(QStringLiteral(" Şifre"), bilgiGrubu);
    sifreEtiketi->setBuddy(SifreEd);
    bilgiDuzeni->addRow(adEtiketi, KasiyerAdiEd);
    bilgiDuzeni->addRow(sifreEtiketi, SifreEd);
    bilgiDuzeni->addRow(QString(), YoneticiCb);

    auto* yetkiGrubu = new QGroupBox(QStringLiteral("Kasiyer Yetkileri"), this);
    auto* yetkiDuzeni = new QVBoxLayout(yetkiGrubu);
    for (int i = 0; i < hakKolonlari().size(); ++i) {
        auto* cb = new QCheckBox(hakBasliklari().at(i), yetkiGrubu);
        cb->setObjectName(hakKolonlari().at(i));
        // Each box is named after its column, and hakKutusu finds a box through its index in
        // hakKolonlari.
        m_hakKutulari << cb;
        yetkiDuzeni->addWidget(cb, 0, Qt::AlignLeft);
    }
    TumunuIsaretleBtn =
        dugme(QStringLiteral("Tümünü İşaretle"), QStringLiteral("TumunuIsaretleBtn"), yetkiGrubu);
    TumunuKaldirBtn = dugme(QStringLiteral("Tümünü Kaldır"), QStringLiteral("TumunuKaldirBtn"), yetkiGrubu);
    auto* tumu = new QHBoxLayout;
    tumu->addWidget(TumunuIsaretleBtn);
    tumu->addWidget(TumunuKaldirBtn);
    yetkiDuzeni->addLayout(tumu);

    KapatBtn = dugme(QStringLiteral("Kapat"), QStringLiteral("KapatBtn"), this);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(KapatBtn);

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(BaslikLbl);
    ana->addLayout(navigator);
    ana->addWidget(KasiyerGrid, 1);
    ana->addWidget(bilgiGrubu);
    ana->addWidget(yetkiGrubu);
    ana->addLayout(alt);
    resize(440, 720);

    connect(YeniBtn, &QPushButton::clicked, this, &TKasiyerForm::yeni);
    connect(SilBtn, &QPushButton::clicked, this, &TKasiyerForm::sil);
    connect(DuzeltBtn, &QPushButton::clicked, this, &TKasiyerForm::duzelt);
    connect(KaydetBtn, &QPushButton::clicked, this, &TKasiyerForm::kaydet);
    connect(IptalBtn, &QPushButton::clicked, this, &TKasiyerForm::iptal);
    connect(TumunuIsaretleBtn, &QPushButton::clicked, this, &TKasiyerForm::tumunuIsaretle);
    connect(TumunuKaldirBtn, &QPushButton::clicked, this, &TKasiyerForm::tumunuKaldir);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Typing into a field of a browsed row starts editing it; pasted text is
    // turned to capitals the same way typed characters are.
    for (QLineEdit* ed : {KasiyerAdiEd, SifreEd}) {
        // textEdited fires only for the user's typing or pasting, not for the setText calls of
        // satiriGoster, so showing a row never starts editing it.
        connect(ed, &QLineEdit::textEdited, this, [this, ed] {
            yaziBuyut(ed);
            duzenlemeyeBasla();
        });
    }
    // A click puts the value into the row at once; only "Kaydet" stores it.
    auto baglaKutu = [this](QCheckBox* cb, const QString& kolon) {
        connect(cb, &QCheckBox::clicked, this, [this, cb, kolon](bool isaretli) {
            if (!satirVar()) return;
            try {
                // When setField fails, the box is set back to its previous state so that it
                // matches the row.
                m_dm.KasiyerTB->setField(kolon, isaretli ? kEvet : kHayir);
            } catch (const db::DbError& e) {
                cb->setChecked(!isaretli);
                Mesaj::veritabaniHatasi(this, e);
            }
            durumuGuncelle();
        });
    };
    baglaKutu(YoneticiCb, kYonetici);
    for (int i = 0; i < m_hakKutulari.size(); ++i)
        baglaKutu(m_hakKutulari[i], hakKolonlari().at(i));

    // The list and the edit controls follow the data set's current row, and
    // a row picked in the list becomes the data set's current row.
    auto satiraGit = [this] {
        satiriGoster();
        gridSatiriniSec();
    };
    // A move to another row or a fresh open refills the controls and moves the list's selection to
    // the data set's current row.
    connect(m_dm.KasiyerTB, &DataSet::currentChanged, this, satiraGit);
    connect(m_dm.KasiyerTB, &DataSet::opened, this, satiraGit);
    // Columns are hidden again after each reset, because a reset can bring a new set of columns.
    connect(m_dm.KasiyerTB, &QAbstractItemModel::modelReset, this, &TKasiyerForm::kolonlariGizle);
    connect(KasiyerGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // While the window itself adds, removes or reloads rows, the
                // list's own moves must not move the data set: it would act
                // on another row than the one being changed.
                if (m_senkron || !current.isValid() || duzenleniyor()) return;
                m_dm.KasiyerTB->setCurrent(current.row());
            });

    // The filter goes on every child widget that exists at this point; a widget made later would
    // get no Enter handling or capitalisation.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    kolonlariGizle();
    satiriGoster();
}

TKasiyerForm::~TKasiyerForm()
{
    // Disconnects first, so that the cancel and close below do not call back into a window that is
    // being destroyed, and takes the model out of the list before the data set closes.
    disconnect(m_dm.KasiyerTB, nullptr, this, nullptr);
    KasiyerGrid->setModel(nullptr);
    // A row left unsaved is dropped, so that later work on the shared data
    // set cannot store it past the checks of this window.
    if (duzenleniyor()) m_dm.KasiyerTB->cancel();
    m_dm.KasiyerTB->close();
}

QCheckBox* TKasiyerForm::hakKutusu(const QString& kolon) const
{
    // A column that is not a right gives nullptr.
    const int i = hakKolonlari().indexOf(kolon);
    return i < 0 ? nullptr : m_hakKutulari.at(i);
}

bool TKasiyerForm::satirVar() const
{
    // A row exists only while the data set is open and has a current row (index 0 or higher).
    return m_dm.KasiyerTB->isActive() && m_dm.KasiyerTB->current() >= 0;
}

bool TKasiyerForm::duzenleniyor() const
{
    const DataSet::State s = m_dm.KasiyerTB->state();
    return s == DataSet::State::Edit || s == DataSet::State::Insert;
}

void TKasiyerForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // While a row is being edited the data set is not reloaded, since a reload would drop what was
    // typed.
    if (duzenleniyor()) return;
    try {
        // The list's own row moves during the reload are ignored; the opened signal then sets the
        // row shown.
        const QScopedValueRollback<bool> kilit(m_senkron, true);
        m_dm.KasiyerTB->reopen(QStringLiteral("SELECT * FROM KASIYER"));
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
    }
    durumuGuncelle();
}

void TKasiyerForm::done(int r)
{
    // Kapat, Esc and closing the window all reach done, so none of them can close while a row is
    // unsaved.
    if (duzenleniyor()) {
        Mesaj::uyari(this, QStringLiteral("Lütfen önce kayıt işlemini tamamlayınız..."));
        return;
    }
    {
        const QScopedValueRollback<bool> kilit(m_senkron, true);
        m_dm.KasiyerTB->close();
    }
    QDialog::done(r);
}

bool TKasiyerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    // Enter moves to the next control; on a button it still presses it.
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(watched)) {
        focusNextChild();
        return true;
    }
    const QString metin = ke->text();
    const QString buyuk = TurkishText::upper(metin);
    // When the key's text changes under TurkishText::upper, a copy with the changed text is sent
    // to the same widget and the original is swallowed. The copy passes through this filter again
    // and goes on only when upper leaves its text unchanged.
    if (buyuk != metin) {
        QKeyEvent yerine(ke->type(), ke->key(), ke->modifiers(), ke->nativeScanCode(), ke->nativeVirtualKey(),
                         ke->nativeModifiers(), buyuk, ke->isAutoRepeat(), ke->count());
        QCoreApplication::sendEvent(watched, &yerine);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TKasiyerForm::yaziBuyut(QLineEdit* ed)
{
    // Covers the text that arrives without key presses, such as pasting; it is a no-op when the
    // text is already as upper makes it.
    const QString buyuk = TurkishText::upper(ed->text());
    if (buyuk == ed->text()) return;
    // One character maps to one character, so the cursor keeps its place.
    const int imlec = ed->cursorPosition();
    ed->setText(buyuk);
    ed->setCursorPosition(imlec);
}

void TKasiyerForm::kolonlariGizle()
{
    const QStringList adlar = m_dm.KasiyerTB->columnNames();
    for (int c = 0; c < adlar.size(); ++c) {
        // Only the name and administrator columns stay visible. The match ignores case, so a
        // column is shown whatever case its name comes in.
        const bool goster = adlar[c].compare(kAdi, Qt::CaseInsensitive) == 0 ||
                            adlar[c].compare(kYonetici, Qt::CaseInsensitive) == 0;
        KasiyerGrid->setColumnHidden(c, !goster);
    }
}

void TKasiyerForm::gridSatiriniSec()
{
    // Set by hand here: setCurrentIndex emits currentRowChanged at once, and the handler skips it
    // while m_senkron is true.
    m_senkron = true;
    const int satir = m_dm.KasiyerTB->current();
    // Selects on the name column; when columnIndex returns -1 (column not found), std::max makes
    // it column 0.
    const int kolon = std::max(0, m_dm.KasiyerTB->columnIndex(kAdi));
    if (satir >= 0)
        KasiyerGrid->selectionModel()->setCurrentIndex(m_dm.KasiyerTB->index(satir, kolon),
                                                       QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    else
        KasiyerGrid->selectionModel()->clear();
    m_senkron = false;
}

void TKasiyerForm::satiriGoster()
{
    const DataSet& t = *m_dm.KasiyerTB;
    const bool var = satirVar();
    KasiyerAdiEd->setText(var ? t.fieldText(kAdi) : QString());
    // The stored hash is never shown: the box starts empty, and left empty
    // it keeps the stored password.
    SifreEd->clear();
    // The placeholder appears only when the stored password field is not blank, so a row with no
    // password shows an empty box with no hint.
    const bool kayitli = var && !t.fieldText(kSifre).trimmed().isEmpty();
    SifreEd->setPlaceholderText(kayitli ? QStringLiteral("Kayıtlı şifre korunur") : QString());
    kutulariGoster();
    durumuGuncelle();
}

void TKasiyerForm::kutulariGoster()
{
    const DataSet& t = *m_dm.KasiyerTB;
    const bool var = satirVar();
    // Only "E" is ticked; an empty flag shows unticked.
    YoneticiCb->setChecked(var && t.fieldText(kYonetici) == kEvet);
    for (int i = 0; i < m_hakKutulari.size(); ++i)
        m_hakKutulari[i]->setChecked(var && t.fieldText(hakKolonlari().at(i)) == kEvet);
}

void TKasiyerForm::durumuGuncelle()
{
    const bool var = satirVar();
    const bool duz = duzenleniyor();
    // "Yeni" needs only an open data set, not a current row, so it also works on an empty list.
    YeniBtn->setEnabled(m_dm.KasiyerTB->isActive() && !duz);
    SilBtn->setEnabled(var && !duz);
    DuzeltBtn->setEnabled(var && !duz);
    KaydetBtn->setEnabled(duz);
    IptalBtn->setEnabled(duz);
    // Moving to another row would store the edited one unchecked, so the
    // list is locked until the row is saved or cancelled.
    KasiyerGrid->setEnabled(!duz);
    KasiyerAdiEd->setEnabled(var);
    SifreEd->setEnabled(var);
    // The built-in administrator keeps its administrator flag whichever way
    // its row came into editing.
    YoneticiCb->setEnabled(var && m_dm.KasiyerTB->field(kId).toLongLong() != 0);
    for (QCheckBox* cb : m_hakKutulari)
        cb->setEnabled(var);
    TumunuIsaretleBtn->setEnabled(var);
    TumunuKaldirBtn->setEnabled(var);
}

void TKasiyerForm::duzenlemeyeBasla()
{
    // Does nothing without a row or when already editing, so each keystroke or click after the
    // first leaves the state as it is.
    if (!satirVar() || duzenleniyor()) return;
    m_dm.KasiyerTB->edit();
    durumuGuncelle();
}

void TKasiyerForm::yeni()
{
    if (duzenleniyor()) return;
    DataSet& t = *m_dm.KasiyerTB;
    try {
        const QScopedValueRollback<bool> kilit(m_senkron, true);
        // The new row is appended with list syncing held off, so the rows shifting in the list
        // cannot make another row current.
        t.append();
        // A new cashier has no rights until they are ticked.
        t.setField(kYonetici, kHayir);
        for (const QString& k : hakKolonlari())
            t.setField(k, kHayir);
    } catch (const db::DbError& e) {
        // If filling the new row fails, the half-made row is cancelled, so the data set is not
        // left in Insert state.
        if (duzenleniyor()) t.cancel();
        Mesaj::veritabaniHatasi(this, e);
    }
    satiriGoster();
    gridSatiriniSec();
    KasiyerAdiEd->setFocus();
}

void TKasiyerForm::sil()
{
    if (!satirVar() || duzenleniyor()) return;
    DataSet& t = *m_dm.KasiyerTB;
    // Checked before the question, so the built-in administrator is refused without a confirmation
    // prompt.
    if (t.field(kId).toLongLong() == 0) {
        Mesaj::goster(this, Mesaj::bilgiBasligi(), QStringLiteral("Bu kullanıcıyı silemezsiniz.."),
                      QMessageBox::Warning);
        return;
    }
    if (!Mesaj::soru(this, QStringLiteral("Bu Kasiyeri Silmek İstediğinizden Emin misiniz ?"))) return;
    try {
        const QScopedValueRollback<bool> kilit(m_senkron, true);
        t.remove();
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
    }
    satiriGoster();
    gridSatiriniSec();
}

void TKasiyerForm::duzelt()
{
    if (!satirVar() || duzenleniyor()) return;
    duzenlemeyeBasla();
    KasiyerAdiEd->setFocus();
}

bool TKasiyerForm::kaydet()
{
    // Returns false when nothing is being edited; true only after a successful post.
    if (!duzenleniyor()) return false;
    DataSet& t = *m_dm.KasiyerTB;
    const QString ad = KasiyerAdiEd->text().trimmed();
    const QString yazilan = SifreEd->text();
    // An empty box keeps the stored password; a box of blanks is no password.
    const bool sifreYazildi = !yazilan.isEmpty();
    // Example: box empty and a stored hash present gives sifreVar true, so the old hash stays; box
    // "   " gives false and a warning; box " ab " stores the hash of "ab".
    const bool sifreVar =
        sifreYazildi ? !yazilan.trimmed().isEmpty() : !t.fieldText(kSifre).trimmed().isEmpty();
    if (ad.isEmpty() || !sifreVar) {
        Mesaj::uyari(this, QStringLiteral("Kasiyer Adı veya Şifresi boş bırakılamaz.."));
        return false;
    }
    try {
        t.setField(kAdi, ad);
        // Only the hash of the trimmed text is written into the row, never the typed text.
        if (sifreYazildi) t.setField(kSifre, Password::hash(yazilan.trimmed()));
        t.post();
    } catch (const db::DbError& e) {
        // The row stays in editing with everything typed, for another try.
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Kasiyer kaydedilemedi.."));
        durumuGuncelle();
        return false;
    }
    // After the post the controls are refilled from the stored row, which also clears the password
    // box.
    satiriGoster();
    gridSatiriniSec();
    return true;
}

void TKasiyerForm::iptal()
{
    if (!duzenleniyor()) return;
    {
        const QScopedValueRollback<bool> kilit(m_senkron, true);
        // Cancelling an inserted row removes it from the list; list syncing is held off meanwhile,
        // and the selection is then set again below.
        m_dm.KasiyerTB->cancel();
    }
    satiriGoster();
    gridSatiriniSec();
}

void TKasiyerForm::haklariAyarla(const QString& deger)
{
    if (!satirVar()) return;
    try {
        // Starts editing first, so that all 15 rights columns change within one edit.
        duzenlemeyeBasla();
        for (const QString& k : hakKolonlari())
            m_dm.KasiyerTB->setField(k, deger);
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
    }
    // The boxes are refilled from the data set even after an error, so they show what the row
    // actually holds.
    kutulariGoster();
    durumuGuncelle();
}

void TKasiyerForm::tumunuIsaretle()
{
    haklariAyarla(kEvet);
}

void TKasiyerForm::tumunuKaldir()
{
    haklariAyarla(kHayir);
}
