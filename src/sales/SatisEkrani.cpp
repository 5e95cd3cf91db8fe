#include "SatisEkrani.h"

#include "BarkodIsleyici.h"
#include "HataSesi.h"
#include "KdvPaneli.h"
#include "SatirDuzenleyici.h"
#include "SatisIslemi.h"
#include "SepetModeli.h"

#include "core/TurkishNumber.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
#include "data/FbConnection.h"
#include "ui/MetinKutusu.h"
#include "ui/MenuMetinleri.h"
#include "ui/Mesaj.h"
#include "ui/Yetki.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

struct SatisEkrani::Private
{
    Private(TDM& d, Yetki& y) : dm(d), yetki(y) {}

    TDM& dm;
    Yetki& yetki;
    SalesSettings ayarlar;
    SatisIslemi* satis = nullptr;
    std::unique_ptr<BarkodIsleyici> barkodIsleyici;
    std::unique_ptr<SatirDuzenleyici> duzenleyici;

    SepetModeli* model = nullptr;
    QTableView* grid = nullptr;
    QWidget* altBilgi = nullptr;
    QLabel* tutarToplam = nullptr;
    QLabel* alisFiyat = nullptr;
    QLabel* toplam = nullptr;
    QFont toplamYazisi; // the big total's full-size font
    QLineEdit* barkod = nullptr;
    QPushButton* satisBtn = nullptr;
    QPushButton* alisBtn = nullptr;
    QPushButton* satirSil = nullptr;
    QPushButton* vazgec = nullptr;
    QPushButton* iskonto = nullptr;
    KdvPaneli* kdvPaneli = nullptr;
    QLineEdit* cariKodu = nullptr;
    QLineEdit* cariAdi = nullptr;
    QLineEdit* aciklama = nullptr;
    QLabel* ipucu = nullptr;
    QGroupBox* cariKutusu = nullptr;
    QLabel* barkodBaslik = nullptr;

    QPointer<DataSet> stTb;
    HataSesi* ses = nullptr;

    // The grid's current row is being set from the basket, not by the user.
    bool senkron = false;
};

SatisEkrani::SatisEkrani(TDM& dm, Yetki& yetki, QWidget* parent) : QWidget(parent), d(new Private(dm, yetki))
{
    setObjectName(QStringLiteral("SatisEkrani"));
    d->stTb = dm.StTb;
    d->satis = new SatisIslemi(this);
    connect(d->satis, &SatisIslemi::durumDegisti, this, &SatisEkrani::durumuUygula);
    d->ses = new HataSesi(this);
    connect(d->ses, &HataSesi::calindi, this, &SatisEkrani::hataSesiCalindi);
    d->barkodIsleyici = std::make_unique<BarkodIsleyici>(dm, *this);
    d->duzenleyici = std::make_unique<SatirDuzenleyici>(*this, d->barkodIsleyici->giris(), yetki);
    kurYerlesim();
    connect(d->satis, &SatisIslemi::cariDegisti, this, &SatisEkrani::cariGoster);
    connect(d->satis, &SatisIslemi::aciklamaDegisti, this, &SatisEkrani::aciklamaGoster);
    connect(d->satis, &SatisIslemi::fiyatModuDegisti, this, &SatisEkrani::fiyatModuGoster);
    connect(d->satis, &SatisIslemi::sepetYenilendi, this, [this] { ToplamGuncelle(); });
    connect(d->satis, &SatisIslemi::iadeModuDegisti, this, &SatisEkrani::iadeModunuGoster);
    ToplamGuncelle();
}

SatisEkrani::~SatisEkrani()
{
    // The children are hidden while the widget is destroyed, after its state
    // is gone: their events and the grid's header and selection signals
    // (which lay out the footer and follow the current line) must not reach
    // it any more.
    d->grid->removeEventFilter(this);
    d->barkod->removeEventFilter(this);
    disconnect(d->grid->horizontalHeader(), nullptr, this, nullptr);
    disconnect(d->grid->selectionModel(), nullptr, this, nullptr);
    // The purchase-price strip's query lives only as long as the window.
    if (d->stTb) d->stTb->close();
    delete d;
}

// ---------------------------------------------------------------------------
// Layout

void SatisEkrani::kurYerlesim()
{
    // Basket grid with its hint, footer sum and purchase-price strip.
    d->ipucu =
        new QLabel(QStringLiteral("Miktar-Fiyat bilgileri başlıklarına tıklayarak değişitirilebilir."), this);
    d->ipucu->setObjectName(QStringLiteral("IpucuLbl"));

    d->model = new SepetModeli(d->satis->sepet(), this);
    d->grid = new QTableView(this);
    d->grid->setObjectName(QStringLiteral("SepetGrid"));
    d->grid->setModel(d->model);
    d->grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cursor stays in the barcode line; the grid is only looked at.
    d->grid->setFocusPolicy(Qt::NoFocus);
    d->grid->setSortingEnabled(false);
    d->grid->setAlternatingRowColors(true);
    d->grid->setWordWrap(false);
    d->grid->setTextElideMode(Qt::ElideRight);
    d->grid->verticalHeader()->hide();
    QFont gf = d->grid->font();
    gf.setPointSizeF(gf.pointSizeF() * 1.15);
    d->grid->setFont(gf);
    d->grid->verticalHeader()->setDefaultSectionSize(d->grid->fontMetrics().height() + 8);
    QHeaderView* baslik = d->grid->horizontalHeader();
    baslik->setSectionsClickable(true);
    baslik->setHighlightSections(false);
    baslik->setMinimumSectionSize(24);
    // The name takes what the figures leave; the figure columns are as wide
    // as their captions and a till's figures need, no wider, so that a name
    // shows whole on a 1024-pixel screen.
    baslik->setSectionResizeMode(SepetModeli::UrunAdi, QHeaderView::Stretch);
    const QFontMetrics fm = d->grid->fontMetrics();
    const auto genislik = [&](const QString& ornek, int kolon) {
        const QString baslikMetni = d->model->headerData(kolon, Qt::Horizontal).toString();
        return std::max(fm.horizontalAdvance(ornek), baslik->fontMetrics().horizontalAdvance(baslikMetni)) +
               16;
    };
    const int genislikler[SepetModeli::KolonSayisi] = {
        0, genislik(QStringLiteral("20"), SepetModeli::Kdv),
        genislik(QStringLiteral("1.250,125"), SepetModeli::Miktar),
        genislik(QStringLiteral("999.999,99"), SepetModeli::Fiyat),
        genislik(QStringLiteral("999.999,99"), SepetModeli::Tutar)};
    for (int k = SepetModeli::Kdv; k < SepetModeli::KolonSayisi; ++k) {
        baslik->setSectionResizeMode(k, QHeaderView::Interactive);
        d->grid->setColumnWidth(k, genislikler[k]);
    }
    connect(baslik, &QHeaderView::sectionClicked, this, [this](int k) {
        if (k == SepetModeli::Miktar)
            miktarDegistir();
        else if (k == SepetModeli::Fiyat)
            fiyatDegistir();
        else
            odakla();
    });
    connect(d->grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
                if (d->senkron || !cur.isValid()) return;
                d->satis->setSatir(cur.row());
                // The purchase-price strip follows the line the cashier picked.
                stTbBagla();
            });

    d->altBilgi = new QWidget(this);
    d->altBilgi->setObjectName(QStringLiteral("SepetAltBilgi"));
    d->tutarToplam = new QLabel(d->altBilgi);
    d->tutarToplam->setObjectName(QStringLiteral("TutarToplamLbl"));
    d->tutarToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont tf = d->tutarToplam->font();
    tf.setBold(true);
    d->tutarToplam->setFont(tf);
    d->altBilgi->setFixedHeight(d->tutarToplam->sizeHint().height() + 6);
    connect(baslik, &QHeaderView::sectionResized, this, [this] { altBilgiYerlestir(); });
    connect(baslik, &QHeaderView::geometriesChanged, this, [this] { altBilgiYerlestir(); });
    d->grid->installEventFilter(this);

    d->alisFiyat = new QLabel(d->altBilgi);
    d->alisFiyat->setObjectName(QStringLiteral("AlisFiyatLbl"));
    d->alisFiyat->move(2, 3);

    d->satirSil = new QPushButton(QStringLiteral("F3-Satır Sil"), this);
    d->satirSil->setObjectName(QStringLiteral("SatirSilBtn"));
    d->vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    d->vazgec->setObjectName(QStringLiteral("VazgecBtn"));
    d->iskonto = new QPushButton(QStringLiteral("F10-İsk."), this);
    d->iskonto->setObjectName(QStringLiteral("IskontoBtn"));
    for (QPushButton* b : {d->satirSil, d->vazgec, d->iskonto})
        b->setFocusPolicy(Qt::NoFocus);
    connect(d->satirSil, &QPushButton::clicked, this, &SatisEkrani::satirSil);
    connect(d->vazgec, &QPushButton::clicked, this, &SatisEkrani::vazgec);
    connect(d->iskonto, &QPushButton::clicked, this, &SatisEkrani::iskonto);

    // Big total, barcode line and the price-mode pair under it.
    d->toplam = new QLabel(QStringLiteral("0,00"), this);
    d->toplam->setObjectName(QStringLiteral("AdvSmoothLedLabel1"));
    d->toplam->setAlignment(Qt::AlignCenter);
    QFont led = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    led.setPointSize(36);
    led.setBold(true);
    d->toplam->setFont(led);
    d->toplamYazisi = led;
    // Room for a four-digit total in full size; a larger one takes a
    // smaller face (toplamiSigdir) and leaves the VAT panel its room.
    d->toplam->setMinimumWidth(QFontMetrics(led).horizontalAdvance(QStringLiteral("9.999,99")) + 36);
    // The explicit minimum, not the figure shown, is the least width the
    // window must give it.
    d->toplam->installEventFilter(this);
    d->toplam->setStyleSheet(
        QStringLiteral("QLabel { background-color: #101010; color: #39ff14; "
                       "border: 2px solid #404040; border-radius: 6px; padding: 2px 12px; }"));

    d->barkodBaslik = new QLabel(QStringLiteral(" BARKOD"), this);
    QFont bf = d->barkodBaslik->font();
    bf.setBold(true);
    bf.setPointSizeF(bf.pointSizeF() * 1.3);
    d->barkodBaslik->setFont(bf);
    d->barkod = new QLineEdit(this);
    d->barkod->setObjectName(QStringLiteral("BarkodEd"));
    d->barkod->setAlignment(Qt::AlignRight);
    d->barkod->setFont(bf);
    d->barkod->setMinimumWidth(180);
    d->barkod->installEventFilter(this);
    d->barkodBaslik->setBuddy(d->barkod);

    d->satisBtn = new QPushButton(QStringLiteral("Satış Fiyat"), this);
    d->satisBtn->setObjectName(QStringLiteral("SatisBTn"));
    d->alisBtn = new QPushButton(QStringLiteral("Alış Fiyat"), this);
    d->alisBtn->setObjectName(QStringLiteral("AlisBTn"));
    auto* grup = new QButtonGroup(this);
    grup->setExclusive(true);
    for (QPushButton* b : {d->satisBtn, d->alisBtn}) {
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        grup->addButton(b);
    }
    d->satisBtn->setChecked(true);
    connect(d->satisBtn, &QPushButton::clicked, this, [this] { fiyatModuDegistir(PriceMode::Satis); });
    connect(d->alisBtn, &QPushButton::clicked, this, [this] { fiyatModuDegistir(PriceMode::Alis); });

    d->kdvPaneli = new KdvPaneli(this);

    // The sale's customer. A long name shows from its beginning.
    d->cariKutusu = new QGroupBox(QStringLiteral("Cari Bilgileri"), this);
    d->cariKutusu->setObjectName(QStringLiteral("CariBilgileri"));
    auto* cariIzgara = new QGridLayout(d->cariKutusu);
    cariIzgara->setVerticalSpacing(3);
    cariIzgara->setContentsMargins(6, 4, 6, 4);
    d->cariKodu = new QLineEdit(d->satis->cariKodu(), d->cariKutusu);
    d->cariKodu->setObjectName(QStringLiteral("cxTextEdit1"));
    d->cariKodu->setReadOnly(true);
    d->cariAdi = new QLineEdit(d->satis->cariAdi(), d->cariKutusu);
    d->cariAdi->setObjectName(QStringLiteral("cxTextEdit2"));
    d->cariAdi->setReadOnly(true);
    d->aciklama = new QLineEdit(d->cariKutusu);
    d->aciklama->setObjectName(QStringLiteral("cxTextEdit3"));
    MetinKutusu::sinirla(d->aciklama, d->dm.connection(), QStringLiteral("SATIS"), QStringLiteral("SATIS_ACIKLAMA"));
    // The note typed is the sale's at once; nothing reads it back from the box.
    connect(d->aciklama, &QLineEdit::textEdited, d->satis, &SatisIslemi::setAciklama);
    for (QLineEdit* e : {d->cariKodu, d->cariAdi}) {
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(150);
    }
    cariIzgara->addWidget(new QLabel(QStringLiteral(" Cari Kodu"), d->cariKutusu), 0, 0);
    cariIzgara->addWidget(d->cariKodu, 0, 1);
    cariIzgara->addWidget(new QLabel(QStringLiteral(" Cari Ünvanı"), d->cariKutusu), 1, 0);
    cariIzgara->addWidget(d->cariAdi, 1, 1);
    cariIzgara->addWidget(new QLabel(QStringLiteral(" Açıklama"), d->cariKutusu), 2, 0);
    cariIzgara->addWidget(d->aciklama, 2, 1);

    // Layout: the basket takes the whole width and what height is left; under
    // it the big total with the barcode line, then the VAT figures and the
    // customer, side by side.
    auto* butonlar = new QHBoxLayout;
    butonlar->addWidget(d->satirSil);
    butonlar->addWidget(d->vazgec);
    butonlar->addWidget(d->iskonto);
    butonlar->addStretch();

    auto* barkodSatiri = new QHBoxLayout;
    barkodSatiri->addWidget(d->barkodBaslik);
    barkodSatiri->addWidget(d->barkod, 1);
    auto* modSatiri = new QHBoxLayout;
    modSatiri->addLayout(butonlar);
    modSatiri->addWidget(d->satisBtn);
    modSatiri->addWidget(d->alisBtn);

    auto* giris = new QVBoxLayout;
    giris->addWidget(d->toplam);
    giris->addLayout(barkodSatiri);
    giris->addLayout(modSatiri);
    giris->addStretch();

    auto* alt = new QHBoxLayout;
    alt->addLayout(giris, 1);
    alt->addWidget(d->kdvPaneli, 0, Qt::AlignTop);
    alt->addWidget(d->cariKutusu, 0, Qt::AlignTop);

    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(4);
    ana->addWidget(d->ipucu);
    ana->addWidget(d->grid, 1);
    ana->addWidget(d->altBilgi);
    ana->addLayout(alt);

    setFocusProxy(d->barkod);
}

void SatisEkrani::ayarlariUygula(const SalesSettings& ayarlar)
{
    d->ayarlar = ayarlar;
    d->model->setKurus(ayarlar.kurus);
    alisFiyatGoster();
}

const SalesSettings& SatisEkrani::ayarlar() const
{
    return d->ayarlar;
}

void SatisEkrani::kdvOranlariniYukle()
{
    if (!d->dm.isOpen()) return;
    try {
        d->satis->setKdvOranlari(d->dm.kdvOranlari());
    } catch (const db::DbError&) {
        // The panel keeps the rates it had; the lines' own rates still show.
    }
    ToplamGuncelle();
}

SatisIslemi& SatisEkrani::satis() const
{
    return *d->satis;
}

const SaleBasket& SatisEkrani::basket() const
{
    return d->satis->sepet();
}

void SatisEkrani::ToplamGuncelle()
{
    toplamlariGoster(nullptr);
}

void SatisEkrani::ToplamGuncelle(const db::ResultSet& urun)
{
    toplamlariGoster(&urun);
}

void SatisEkrani::toplamlariGoster(const db::ResultSet* okunan)
{
    // The model tells the grid only the rows that changed (SepetModeli::yenile),
    // so a scan repaints the new or changed line, the selection and the
    // labels below, not the whole grid.
    const SaleBasket::Totals t = d->satis->toplamlariHesapla();
    const SaleBasket& sepet = d->satis->sepet();
    d->senkron = true;
    d->model->yenile();
    const int cari = sepet.currentRow();
    if (cari >= 0) {
        const QModelIndex i = d->model->index(cari, SepetModeli::UrunAdi);
        d->grid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        d->grid->scrollTo(i);
    }
    d->senkron = false;

    // In return mode the total is a refund: money going out.
    d->toplam->setText(d->satis->iadeModu() && !sepet.isEmpty() ? QStringLiteral("-") + t.grandTotalText()
                                                                : t.grandTotalText());
    toplamiSigdir();
    d->tutarToplam->setText(sepet.isEmpty() ? QString() : TurkishNumber::amount(t.grandTotal));
    d->kdvPaneli->goster(t);
    stTbBagla(okunan);
}

double SatisEkrani::genelToplam() const
{
    return d->satis->genelToplam();
}

void SatisEkrani::sepetiTemizle()
{
    d->satis->sepetiBosalt();
}

void SatisEkrani::GirisAktif(bool aktif)
{
    d->satis->GirisAktif(aktif);
}

void SatisEkrani::durumuUygula(bool giris)
{
    // A recalled sale is shown as stored: nothing that changes lines, prices,
    // customer or note is reachable.
    for (QWidget* w : std::initializer_list<QWidget*>{d->barkod, d->aciklama, d->satirSil, d->vazgec,
                                                      d->iskonto, d->satisBtn, d->alisBtn})
        w->setEnabled(giris);
    d->grid->horizontalHeader()->setSectionsClickable(giris);
    emit girisAktifDegisti(giris);
}

bool SatisEkrani::girisAktif() const
{
    return d->satis->giris();
}

qint64 SatisEkrani::cariId() const
{
    return d->satis->cariId();
}

QString SatisEkrani::cariKodu() const
{
    return d->satis->cariKodu();
}

QString SatisEkrani::cariAdi() const
{
    return d->satis->cariAdi();
}

void SatisEkrani::cariSec(qint64 id, const QString& kod, const QString& adi)
{
    d->satis->cariSec(id, kod, adi);
}

void SatisEkrani::cariGoster()
{
    const QString& adi = d->satis->cariAdi();
    d->cariKodu->setText(d->satis->cariKodu());
    d->cariAdi->setText(adi);
    // A name longer than the box shows its beginning, not its end.
    d->cariKodu->setCursorPosition(0);
    d->cariAdi->setCursorPosition(0);
    d->cariAdi->setToolTip(adi);
}

void SatisEkrani::nakitMusteri()
{
    d->satis->nakitMusteri();
}

QString SatisEkrani::aciklama() const
{
    return d->satis->aciklama();
}

void SatisEkrani::setAciklama(const QString& metin)
{
    d->satis->setAciklama(metin);
}

void SatisEkrani::aciklamaGoster()
{
    if (d->aciklama->text() == d->satis->aciklama()) return;
    d->aciklama->setText(d->satis->aciklama());
    d->aciklama->setCursorPosition(0);
}

PriceMode SatisEkrani::fiyatModu() const
{
    return d->satis->fiyatModu();
}

void SatisEkrani::setFiyatModu(PriceMode mod)
{
    d->satis->setFiyatModu(mod);
}

void SatisEkrani::fiyatModuGoster(PriceMode mod)
{
    (mod == PriceMode::Alis ? d->alisBtn : d->satisBtn)->setChecked(true);
}

QLineEdit* SatisEkrani::barkodEd() const
{
    return d->barkod;
}

QPushButton* SatisEkrani::satirSilBtn() const
{
    return d->satirSil;
}

QPushButton* SatisEkrani::vazgecBtn() const
{
    return d->vazgec;
}

QPushButton* SatisEkrani::iskontoBtn() const
{
    return d->iskonto;
}

void SatisEkrani::odakla()
{
    d->barkod->setFocus();
}

bool SatisEkrani::mesgul() const
{
    return d->satis->mesgul();
}

void SatisEkrani::hataSesi()
{
    d->ses->cal();
}

// ---------------------------------------------------------------------------
// Barcode line

void SatisEkrani::barkodGir(const QString& metin)
{
    if (!d->satis->duzenlenebilir()) return;
    SatisIslemi::Is is(*d->satis);
    d->barkod->setText(metin);
    try {
        d->barkodIsleyici->isle(metin);
    } catch (const db::DbError& e) {
        // The entry stays in the line, so it can be tried again.
        Mesaj::veritabaniHatasi(this, e);
    }
}

// ---------------------------------------------------------------------------
// Keys

void SatisEkrani::toplamiSigdir()
{
    // The room inside the frame and padding of the style sheet.
    const int alan = d->toplam->width() - 36;
    const QString metin = d->toplam->text();
    QFont f = d->toplamYazisi;
    while (f.pointSize() > 12 && QFontMetrics(f).horizontalAdvance(metin) > alan)
        f.setPointSize(f.pointSize() - 2);
    if (f != d->toplam->font()) d->toplam->setFont(f);
}

bool SatisEkrani::eventFilter(QObject* o, QEvent* e)
{
    if (o == d->toplam && e->type() == QEvent::Resize) {
        toplamiSigdir();
        return false;
    }
    if (o == d->barkod && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            barkodGir(d->barkod->text());
            return true;
        case Qt::Key_Down:
            if (d->satis->sonrakiSatir()) gridiEsitle();
            return true;
        case Qt::Key_Up:
            if (d->satis->oncekiSatir()) gridiEsitle();
            return true;
        default:
            break;
        }
    }
    if (o == d->grid && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) altBilgiYerlestir();
    return QWidget::eventFilter(o, e);
}

bool SatisEkrani::tusIsle(QKeyEvent* e)
{
    // One action per key stroke: a held key repeats its release events.
    if (e->type() != QEvent::KeyRelease || e->isAutoRepeat()) return false;
    if (d->satis->mesgul()) return false;
    // A dialog over the window has the keys to itself.
    if (QWidget* m = QApplication::activeModalWidget(); m && m != window()) return false;
    const bool giris = d->satis->degistirilebilir();
    switch (e->key()) {
    case Qt::Key_F1:
        // The menu is closed while a recalled sale is shown.
        if (giris) emit menuIstendi(MenuMetni::urunTanimlari());
        return true;
    case Qt::Key_F2:
        if (giris) emit menuIstendi(MenuMetni::cariListesi());
        return true;
    case Qt::Key_F3:
        satirSil();
        return true;
    case Qt::Key_F4:
        miktarDegistir();
        return true;
    case Qt::Key_F5:
        fiyatDegistir();
        return true;
    case Qt::Key_F6:
    case Qt::Key_F8:
    case Qt::Key_F9:
        // Their buttons are disabled while a recalled sale is viewed.
        if (giris) emit odemeTusu(e->key());
        return true;
    case Qt::Key_F7:
        emit odemeTusu(e->key());
        return true;
    case Qt::Key_F10:
        iskonto();
        return true;
    case Qt::Key_F12:
        if (giris) iadeModunuDegistir();
        return true;
    default:
        return false;
    }
}

void SatisEkrani::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    stTbBagla();
    altBilgiYerlestir();
    odakla();
}

// ---------------------------------------------------------------------------
// Line editing (SatirDuzenleyici)

void SatisEkrani::satirSil()
{
    d->duzenleyici->satirSil();
}

void SatisEkrani::miktarDegistir()
{
    d->duzenleyici->miktarDegistir();
}

void SatisEkrani::fiyatDegistir()
{
    d->duzenleyici->fiyatDegistir();
}

void SatisEkrani::iskonto()
{
    d->duzenleyici->iskonto();
}

void SatisEkrani::iadeModunuDegistir()
{
    SatisIslemi::Is is(*d->satis);
    if (!is || !d->satis->degistirilebilir()) return;
    const bool acik = !d->satis->iadeModu();
    if (acik && !d->yetki.verildiKontrol(window(), QStringLiteral("IADESIZ_FIS"),
                                         QStringLiteral("Fişsiz İade Almaya Yetkiniz Bulunmamaktadır..")))
        return;
    d->satis->setIadeModu(acik);
}

void SatisEkrani::iadeModunuGoster(bool acik)
{
    d->toplam->setStyleSheet(QStringLiteral("QLabel { background-color: #101010; color: %1; "
                                            "border: 2px solid %2; border-radius: 6px; padding: 2px 12px; }")
                                 .arg(acik ? QStringLiteral("#ff5050") : QStringLiteral("#39ff14"),
                                      acik ? QStringLiteral("#ff5050") : QStringLiteral("#404040")));
    d->barkodBaslik->setText(acik ? QStringLiteral(" İADE") : QStringLiteral(" BARKOD"));
    d->barkodBaslik->setStyleSheet(acik ? QStringLiteral("QLabel { color: #d00000; }") : QString());
    d->toplam->setToolTip(
        acik ? QStringLiteral("İade: okutulan ürünler bugünkü fiyatla geri alınır. F9 nakit, "
                              "F8 seçili cariye iade; F12 ile satışa dönülür.")
             : QString());
    ToplamGuncelle();
}

void SatisEkrani::vazgec()
{
    d->duzenleyici->vazgec();
}

void SatisEkrani::fiyatModuDegistir(PriceMode mod)
{
    d->duzenleyici->fiyatModuDegistir(mod);
}

// ---------------------------------------------------------------------------
// Grid helpers

void SatisEkrani::gridiEsitle()
{
    const int cari = d->satis->sepet().currentRow();
    if (cari < 0) return;
    d->senkron = true;
    const QModelIndex i = d->model->index(cari, SepetModeli::UrunAdi);
    d->grid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    d->grid->scrollTo(i);
    d->senkron = false;
    stTbBagla();
}

void SatisEkrani::stTbBagla(const db::ResultSet* okunan)
{
    if (!d->stTb || !d->dm.isOpen()) {
        alisFiyatGoster();
        return;
    }
    const SaleBasket& sepet = d->satis->sepet();
    const int cari = sepet.currentRow();
    const QVariant id = cari >= 0 ? QVariant(sepet.line(cari).STOK_ID) : QVariant();
    const QString stokId = QStringLiteral("STOK_ID");
    if (okunan && cari >= 0) {
        // After a scan: the look-up has just read the scanned product, which
        // is the current line's product unless the scan added to an earlier
        // line; then the strip already holds the current line's product.
        if (okunan->rows.size() == 1 && okunan->first(stokId).toLongLong() == id.toLongLong()) {
            d->stTb->setParam(stokId, id);
            d->stTb->openWith(*okunan);
            alisFiyatGoster();
            return;
        }
        if (d->stTb->isActive() && d->stTb->recordCount() == 1 &&
            d->stTb->field(stokId).toLongLong() == id.toLongLong()) {
            alisFiyatGoster();
            return;
        }
    }
    try {
        d->stTb->setParam(stokId, id);
        if (d->stTb->isActive())
            d->stTb->refresh();
        else
            d->stTb->open();
    } catch (const db::DbError&) {
        // The strip is only information; a failed read leaves it empty.
        d->stTb->close();
    }
    alisFiyatGoster();
}

void SatisEkrani::alisFiyatGoster()
{
    if (!d->stTb || !d->stTb->isActive() || d->stTb->recordCount() == 0) {
        d->alisFiyat->setText(QStringLiteral(" Alış Fiyatı : "));
    } else {
        const double fiyat = d->stTb->field(QStringLiteral("ALIS_FIYATI")).toDouble();
        d->alisFiyat->setText(QStringLiteral(" Alış Fiyatı : ") +
                              TurkishNumber::price(fiyat, d->ayarlar.kurus));
    }
    d->alisFiyat->adjustSize();
}

void SatisEkrani::altBilgiYerlestir()
{
    // The footer sum stands under the "Tutar" column; the purchase price of
    // the current line at the left of the same strip.
    QHeaderView* h = d->grid->horizontalHeader();
    const int x = d->grid->frameWidth() + h->sectionViewportPosition(SepetModeli::Tutar);
    d->tutarToplam->setGeometry(x, 0, h->sectionSize(SepetModeli::Tutar) - 4, d->altBilgi->height());
}
