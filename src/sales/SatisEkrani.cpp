#include "SatisEkrani.h"

#include "GirisUnit.h"
#include "HataSesi.h"
#include "IskUnit.h"
#include "SatisGirisi.h"
#include "SepetModeli.h"
#include "Terazi.h"

#include "core/BarcodeLine.h"
#include "core/InStoreBarcode.h"
#include "core/TurkishNumber.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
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
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace {

const QString kUrunMenusu = QStringLiteral("Ürün Tanımları ve İşlemleri");
const QString kCariMenusu = QStringLiteral("Cari Listesi ve Tanımları");
const QString kNakitKod = QStringLiteral("NAKİT");
const QString kNakitAdi = QStringLiteral("NAKİT SATIŞ");
const QString kFiyatHakki = QStringLiteral("SATIS_FIYAT_DEGISTIR");
const QString kFiyatRed = QStringLiteral("Fiyat Değişitirmeye Yetkiniz Bulunmamaktadır..");
const QString kSifir = QStringLiteral("0,00 ");

QLabel* degerEtiketi(const QString& ad, QWidget* parent)
{
    auto* l = new QLabel(kSifir, parent);
    l->setObjectName(ad);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

struct SatisEkrani::Private
{
    Private(TDM& d, Yetki& y) : dm(d), yetki(y), giris(d) {}

    TDM& dm;
    Yetki& yetki;
    SatisGirisi giris;
    SalesSettings ayarlar;
    SaleBasket sepet;

    SepetModeli* model = nullptr;
    QTableView* grid = nullptr;
    QWidget* altBilgi = nullptr;
    QLabel* tutarToplam = nullptr;
    QLabel* alisFiyat = nullptr;
    QLabel* toplam = nullptr;
    QLineEdit* barkod = nullptr;
    QPushButton* satisBtn = nullptr;
    QPushButton* alisBtn = nullptr;
    QPushButton* satirSil = nullptr;
    QPushButton* vazgec = nullptr;
    QPushButton* iskonto = nullptr;
    std::array<QLabel*, SaleBasket::vatRates.size()> matrah{};
    std::array<QLabel*, SaleBasket::vatRates.size()> kdv{};
    QLabel* satisToplam = nullptr;
    QLabel* kdvToplam = nullptr;
    QLineEdit* cariKodu = nullptr;
    QLineEdit* cariAdi = nullptr;
    QLineEdit* aciklama = nullptr;

    QPointer<DataSet> stTb;
    HataSesi* ses = nullptr;
    Terazi* terazi = nullptr;

    qint64 cariId = 0;
    PriceMode mod = PriceMode::Satis;
    bool girisAktif = true;
    // An entry is being worked on (the scale reading keeps the window's
    // events running); a second Enter or function key waits for it.
    bool mesgul = false;
    // The grid's current row is being set from the basket, not by the user.
    bool senkron = false;
};

SatisEkrani::SatisEkrani(TDM& dm, Yetki& yetki, QWidget* parent) : QWidget(parent), d(new Private(dm, yetki))
{
    setObjectName(QStringLiteral("SatisEkrani"));
    d->stTb = dm.StTb;
    d->ses = new HataSesi(this);
    connect(d->ses, &HataSesi::calindi, this, &SatisEkrani::hataSesiCalindi);
    d->terazi = new Terazi(this);

    // Basket grid with its hint, footer sum and purchase-price strip.
    auto* ipucu =
        new QLabel(QStringLiteral("Miktar-Fiyat bilgileri başlıklarına tıklayarak değişitirilebilir."), this);
    ipucu->setObjectName(QStringLiteral("IpucuLbl"));

    d->model = new SepetModeli(d->sepet, this);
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
    d->grid->verticalHeader()->hide();
    d->grid->verticalHeader()->setDefaultSectionSize(d->grid->fontMetrics().height() + 10);
    QHeaderView* baslik = d->grid->horizontalHeader();
    baslik->setSectionsClickable(true);
    baslik->setHighlightSections(false);
    baslik->setSectionResizeMode(SepetModeli::UrunAdi, QHeaderView::Stretch);
    const int genislik = d->grid->fontMetrics().horizontalAdvance(QStringLiteral("999.999,0000")) + 24;
    for (int k = SepetModeli::Kdv; k < SepetModeli::KolonSayisi; ++k) {
        baslik->setSectionResizeMode(k, QHeaderView::Interactive);
        d->grid->setColumnWidth(k, k == SepetModeli::Kdv ? genislik / 2 : genislik);
    }
    QFont gf = d->grid->font();
    gf.setPointSizeF(gf.pointSizeF() * 1.15);
    d->grid->setFont(gf);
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
                d->sepet.setCurrentRow(cur.row());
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

    d->alisFiyat = new QLabel(this);
    d->alisFiyat->setObjectName(QStringLiteral("AlisFiyatLbl"));
    d->alisFiyat->setFrameShape(QFrame::StyledPanel);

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
    led.setPointSize(44);
    led.setBold(true);
    d->toplam->setFont(led);
    d->toplam->setMinimumWidth(466);
    d->toplam->setStyleSheet(
        QStringLiteral("QLabel { background-color: #101010; color: #39ff14; "
                       "border: 2px solid #404040; border-radius: 6px; padding: 4px 16px; }"));

    auto* barkodBaslik = new QLabel(QStringLiteral(" BARKOD"), this);
    QFont bf = barkodBaslik->font();
    bf.setBold(true);
    bf.setPointSizeF(bf.pointSizeF() * 1.3);
    barkodBaslik->setFont(bf);
    d->barkod = new QLineEdit(this);
    d->barkod->setObjectName(QStringLiteral("BarkodEd"));
    d->barkod->setAlignment(Qt::AlignRight);
    d->barkod->setFont(bf);
    d->barkod->setMinimumWidth(300);
    d->barkod->installEventFilter(this);
    barkodBaslik->setBuddy(d->barkod);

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

    // VAT panel.
    auto* kdvKutusu = new QGroupBox(this);
    kdvKutusu->setObjectName(QStringLiteral("KdvPanel"));
    auto* kdvIzgara = new QGridLayout(kdvKutusu);
    int satir = 0;
    for (std::size_t i = 0; i < SaleBasket::vatRates.size(); ++i) {
        const int oran = SaleBasket::vatRates[i];
        d->matrah[i] = degerEtiketi(QStringLiteral("Kdv%1MatrahLbl").arg(oran), kdvKutusu);
        kdvIzgara->addWidget(new QLabel(SaleBasket::baseCaption(oran), kdvKutusu), satir, 0);
        kdvIzgara->addWidget(d->matrah[i], satir++, 1);
    }
    for (std::size_t i = 0; i < SaleBasket::vatRates.size(); ++i) {
        const int oran = SaleBasket::vatRates[i];
        d->kdv[i] = degerEtiketi(QStringLiteral("Kdv%1Lbl").arg(oran), kdvKutusu);
        kdvIzgara->addWidget(new QLabel(SaleBasket::vatCaption(oran), kdvKutusu), satir, 0);
        kdvIzgara->addWidget(d->kdv[i], satir++, 1);
    }
    d->satisToplam = degerEtiketi(QStringLiteral("SatisToplamLbl"), kdvKutusu);
    kdvIzgara->addWidget(new QLabel(QStringLiteral(" Satış Toplam"), kdvKutusu), satir, 0);
    kdvIzgara->addWidget(d->satisToplam, satir++, 1);
    d->kdvToplam = degerEtiketi(QStringLiteral("KdvToplamLbl"), kdvKutusu);
    kdvIzgara->addWidget(new QLabel(QStringLiteral(" Kdv Tutarı"), kdvKutusu), satir, 0);
    kdvIzgara->addWidget(d->kdvToplam, satir++, 1);

    // The sale's customer.
    auto* cariKutusu = new QGroupBox(QStringLiteral("Cari Bilgileri"), this);
    cariKutusu->setObjectName(QStringLiteral("CariBilgileri"));
    auto* cariIzgara = new QGridLayout(cariKutusu);
    d->cariKodu = new QLineEdit(kNakitKod, cariKutusu);
    d->cariKodu->setObjectName(QStringLiteral("cxTextEdit1"));
    d->cariKodu->setReadOnly(true);
    d->cariAdi = new QLineEdit(kNakitAdi, cariKutusu);
    d->cariAdi->setObjectName(QStringLiteral("cxTextEdit2"));
    d->cariAdi->setReadOnly(true);
    d->aciklama = new QLineEdit(cariKutusu);
    d->aciklama->setObjectName(QStringLiteral("cxTextEdit3"));
    d->aciklama->setMaxLength(100);
    for (QLineEdit* e : {d->cariKodu, d->cariAdi})
        e->setFocusPolicy(Qt::NoFocus);
    cariIzgara->addWidget(new QLabel(QStringLiteral(" Cari Kodu"), cariKutusu), 0, 0);
    cariIzgara->addWidget(d->cariKodu, 0, 1);
    cariIzgara->addWidget(new QLabel(QStringLiteral(" Cari Ünvanı"), cariKutusu), 1, 0);
    cariIzgara->addWidget(d->cariAdi, 1, 1);
    cariIzgara->addWidget(new QLabel(QStringLiteral(" Açıklama"), cariKutusu), 2, 0);
    cariIzgara->addWidget(d->aciklama, 2, 1);

    // Layout: basket on the left, VAT figures and customer on the right,
    // total and barcode line centred underneath.
    auto* butonlar = new QHBoxLayout;
    butonlar->addWidget(d->satirSil);
    butonlar->addWidget(d->vazgec);
    butonlar->addWidget(d->iskonto);
    butonlar->addStretch();

    auto* sol = new QVBoxLayout;
    sol->addWidget(ipucu);
    sol->addWidget(d->grid, 1);
    sol->addWidget(d->altBilgi);
    sol->addWidget(d->alisFiyat);
    sol->addLayout(butonlar);

    auto* sag = new QVBoxLayout;
    sag->addWidget(kdvKutusu);
    sag->addWidget(cariKutusu);
    sag->addStretch();

    auto* ust = new QHBoxLayout;
    ust->addLayout(sol, 1);
    ust->addLayout(sag);

    auto* toplamSatiri = new QHBoxLayout;
    toplamSatiri->addStretch();
    toplamSatiri->addWidget(d->toplam);
    toplamSatiri->addStretch();

    auto* barkodSatiri = new QHBoxLayout;
    barkodSatiri->addStretch();
    barkodSatiri->addWidget(barkodBaslik);
    barkodSatiri->addWidget(d->barkod);
    barkodSatiri->addSpacing(12);
    barkodSatiri->addWidget(d->satisBtn);
    barkodSatiri->addWidget(d->alisBtn);
    barkodSatiri->addStretch();

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust, 1);
    ana->addLayout(toplamSatiri);
    ana->addLayout(barkodSatiri);

    setFocusProxy(d->barkod);
    ToplamGuncelle();
}

SatisEkrani::~SatisEkrani()
{
    // The purchase-price strip's query lives only as long as the window.
    if (d->stTb) d->stTb->close();
    delete d;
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

SaleBasket& SatisEkrani::basket()
{
    return d->sepet;
}

void SatisEkrani::ToplamGuncelle()
{
    // The grid is not repainted line by line while the figures are worked out.
    d->grid->setUpdatesEnabled(false);
    const SaleBasket::Totals t = d->sepet.refreshTotals();
    d->senkron = true;
    d->model->yenile();
    const int cari = d->sepet.currentRow();
    if (cari >= 0) {
        const QModelIndex i = d->model->index(cari, SepetModeli::UrunAdi);
        d->grid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        d->grid->scrollTo(i);
    }
    d->senkron = false;
    d->grid->setUpdatesEnabled(true);

    d->toplam->setText(t.grandTotalText());
    d->tutarToplam->setText(d->sepet.isEmpty() ? QString() : TurkishNumber::amount(t.grandTotal));
    for (std::size_t i = 0; i < SaleBasket::vatRates.size(); ++i) {
        const int oran = SaleBasket::vatRates[i];
        d->matrah[i]->setText(t.baseText(oran));
        // A VAT-inclusive amount at rate 0 holds no VAT.
        d->kdv[i]->setText(oran == 0 ? kSifir : t.vatText(oran));
    }
    d->satisToplam->setText(t.salesTotalText());
    d->kdvToplam->setText(t.vatTotalText());
    stTbBagla();
    emit sepetDegisti();
}

double SatisEkrani::genelToplam() const
{
    return d->sepet.grandTotal();
}

void SatisEkrani::sepetiTemizle()
{
    d->sepet.clear();
    ToplamGuncelle();
}

void SatisEkrani::GirisAktif(bool aktif)
{
    d->girisAktif = aktif;
    d->barkod->setEnabled(aktif);
    d->aciklama->setEnabled(aktif);
    d->satirSil->setEnabled(aktif);
    d->vazgec->setEnabled(aktif);
    emit girisAktifDegisti(aktif);
}

bool SatisEkrani::girisAktif() const
{
    return d->girisAktif;
}

qint64 SatisEkrani::cariId() const
{
    return d->cariId;
}

QString SatisEkrani::cariKodu() const
{
    return d->cariKodu->text();
}

QString SatisEkrani::cariAdi() const
{
    return d->cariAdi->text();
}

void SatisEkrani::cariSec(qint64 id, const QString& kod, const QString& adi)
{
    d->cariId = id;
    d->cariKodu->setText(kod);
    d->cariAdi->setText(adi);
}

void SatisEkrani::nakitMusteri()
{
    cariSec(0, kNakitKod, kNakitAdi);
}

QString SatisEkrani::aciklama() const
{
    return d->aciklama->text();
}

void SatisEkrani::setAciklama(const QString& metin)
{
    d->aciklama->setText(metin);
}

PriceMode SatisEkrani::fiyatModu() const
{
    return d->mod;
}

void SatisEkrani::setFiyatModu(PriceMode mod)
{
    d->mod = mod;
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
    return d->mesgul;
}

// ---------------------------------------------------------------------------
// Barcode line

void SatisEkrani::barkodGir(const QString& metin)
{
    if (d->mesgul || !d->girisAktif) return;
    d->mesgul = true;
    const auto bitis = qScopeGuard([this] { d->mesgul = false; });
    d->barkod->setText(metin);
    try {
        barkodIsle(metin);
    } catch (const db::DbError& e) {
        // The entry stays in the line, so it can be tried again.
        Mesaj::uyari(this, e.text());
    }
}

void SatisEkrani::barkodIsle(const QString& metin)
{
    using Kind = BarcodeLine::Entry::Kind;
    const BarcodeLine::Entry e = BarcodeLine::parse(metin);
    switch (e.kind) {
    case Kind::None:
        return;
    case Kind::CustomerByCode:
        cariSonucu(d->giris.cariBul(e.code));
        return;
    case Kind::CustomerByCodeEnd:
        cariSonucu(d->giris.cariBulBenzer(e.likePattern()));
        return;
    case Kind::InvalidQuantity:
        cevirmeHatasi(e.error);
        return;
    case Kind::Product:
        urunEkle(e.barcode, e.quantity);
        return;
    case Kind::InStoreCode:
        tartiliKod(e);
        return;
    }
}

void SatisEkrani::cariSonucu(const std::optional<SatisGirisi::Cari>& c)
{
    if (!c) {
        d->ses->cal();
        Mesaj::goster(this, Mesaj::bilgiBasligi(), QStringLiteral("Aranan Cari Bulunamadı.."),
                      QMessageBox::Warning);
        return;
    }
    cariSec(c->id, c->kod, c->adi);
    emit cariSecildi(c->id, c->kod, c->adi);
    d->barkod->clear();
    odakla();
}

void SatisEkrani::urunEkle(const QString& barkod, double miktar)
{
    const std::optional<SaleBasket::Product> p = d->giris.urunBul(barkod);
    if (!p) {
        d->ses->cal();
        Mesaj::uyari(this, QStringLiteral("Aradığınız ürün bulunamadı.."));
        d->barkod->clear();
        odakla();
        return;
    }
    d->sepet.addProduct(*p, miktar, d->mod, d->ayarlar.ayri);
    ToplamGuncelle();
    d->barkod->clear();
    odakla();
}

void SatisEkrani::tartiliKod(const BarcodeLine::Entry& e)
{
    const std::optional<bool> teraziden = d->giris.anahtarBul(e.key);
    if (!teraziden) {
        // No product has this key: the whole entry may still be an ordinary
        // barcode, and then it is one piece of it.
        urunEkle(e.barcode, 1);
        return;
    }
    const InStoreBarcode::Resolution r = InStoreBarcode::resolve(e.barcode, d->ayarlar.adet, *teraziden);
    double miktar = r.quantity;
    switch (r.action) {
    case InStoreBarcode::Resolution::Action::Invalid:
        cevirmeHatasi(r.error);
        return;
    case InStoreBarcode::Resolution::Action::Add:
        break;
    case InStoreBarcode::Resolution::Action::ReadScale: {
        const Terazi::Sonuc s = d->terazi->oku(d->ayarlar.scalePort());
        switch (s.durum) {
        case Terazi::Durum::Tamam:
            miktar = s.kg;
            break;
        case Terazi::Durum::BaglantiYok:
            d->ses->cal();
            duzMesaj(QStringLiteral("TERAZİYE BAĞLANTI SAĞLANAMADI.."));
            d->barkod->clear();
            return;
        case Terazi::Durum::BilgiYok:
            d->ses->cal();
            duzMesaj(QStringLiteral("TERAZİDEN BİLGİ ALINAMADI.."));
            d->barkod->clear();
            return;
        case Terazi::Durum::Okunamadi:
            d->barkod->clear();
            return;
        }
        break;
    }
    }
    urunEkle(r.lookupBarcode, miktar);
}

void SatisEkrani::duzMesaj(const QString& metin)
{
    Mesaj::goster(this, QApplication::applicationDisplayName(), metin, QMessageBox::NoIcon);
}

void SatisEkrani::cevirmeHatasi(const QString& metin)
{
    Mesaj::goster(this, QApplication::applicationDisplayName(), metin, QMessageBox::Critical);
}

// ---------------------------------------------------------------------------
// Keys

bool SatisEkrani::eventFilter(QObject* o, QEvent* e)
{
    if (o == d->barkod && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            barkodGir(d->barkod->text());
            return true;
        case Qt::Key_Down:
            if (d->sepet.moveNext()) gridiEsitle();
            return true;
        case Qt::Key_Up:
            if (d->sepet.movePrevious()) gridiEsitle();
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
    if (d->mesgul) return false;
    // A dialog over the window has the keys to itself.
    if (QWidget* m = QApplication::activeModalWidget(); m && m != window()) return false;
    switch (e->key()) {
    case Qt::Key_F1:
        emit menuIstendi(kUrunMenusu);
        return true;
    case Qt::Key_F2:
        emit menuIstendi(kCariMenusu);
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
        if (d->girisAktif) emit odemeTusu(e->key());
        return true;
    case Qt::Key_F7:
        emit odemeTusu(e->key());
        return true;
    case Qt::Key_F10:
        iskonto();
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
// Line editing

void SatisEkrani::satirSil()
{
    if (d->mesgul || !d->girisAktif || d->sepet.isEmpty()) return;
    d->sepet.removeCurrent();
    ToplamGuncelle();
    odakla();
}

void SatisEkrani::miktarDegistir()
{
    if (d->mesgul || d->sepet.isEmpty()) return;
    const int satir = d->sepet.currentRow();
    TGirisForm f(this);
    f.setEtiket(QStringLiteral("Miktar"));
    f.setOndalik(3);
    f.exec();
    if (f.onaylandi() && satir < d->sepet.count()) {
        d->sepet.setQuantity(satir, f.deger());
        ToplamGuncelle();
    }
    odakla();
}

void SatisEkrani::fiyatDegistir()
{
    if (d->mesgul || d->sepet.isEmpty()) return;
    if (!d->yetki.kontrol(this, kFiyatHakki, kFiyatRed)) {
        odakla();
        return;
    }
    const int satir = d->sepet.currentRow();
    TGirisForm f(this);
    f.setEtiket(QStringLiteral("Fiyat"));
    f.setOndalik(d->ayarlar.kurus);
    f.exec();
    if (f.onaylandi() && satir < d->sepet.count()) {
        d->sepet.setPrice(satir, f.deger());
        ToplamGuncelle();
    }
    odakla();
}

void SatisEkrani::iskonto()
{
    if (d->mesgul || d->sepet.isEmpty()) return;
    TIskForm f(this);
    f.exec();
    if (f.oran() > 0) d->sepet.applyDiscount(f.oran(), d->ayarlar.kurus);
    ToplamGuncelle();
    odakla();
}

void SatisEkrani::vazgec()
{
    if (d->mesgul || d->sepet.isEmpty()) return;
    if (!Mesaj::soru(this, QStringLiteral("Satışı iptal etmek istediğinizden emin misiniz ?"))) return;
    sepetiTemizle();
    odakla();
}

void SatisEkrani::fiyatModuDegistir(PriceMode mod)
{
    if (d->mesgul) {
        // The button went down with the click; the mode stays as it was.
        setFiyatModu(d->mod);
        return;
    }
    setFiyatModu(mod);
    const QString soru = mod == PriceMode::Alis ? QStringLiteral("Ürünlerin Alış Fiyatları Çağırılsın mı ?")
                                                : QStringLiteral("Ürünlerin Satış Fiyatları Çağırılsın mı ?");
    if (Mesaj::soru(this, soru)) {
        try {
            d->giris.fiyatlariYukle(d->sepet, mod);
        } catch (const db::DbError& e) {
            Mesaj::uyari(this, e.text());
        }
        ToplamGuncelle();
    }
    odakla();
}

// ---------------------------------------------------------------------------
// Grid helpers

void SatisEkrani::gridiEsitle()
{
    const int cari = d->sepet.currentRow();
    if (cari < 0) return;
    d->senkron = true;
    const QModelIndex i = d->model->index(cari, SepetModeli::UrunAdi);
    d->grid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    d->grid->scrollTo(i);
    d->senkron = false;
    stTbBagla();
}

void SatisEkrani::stTbBagla()
{
    if (!d->stTb || !d->dm.isOpen()) {
        alisFiyatGoster();
        return;
    }
    const int cari = d->sepet.currentRow();
    const QVariant id = cari >= 0 ? QVariant(d->sepet.line(cari).STOK_ID) : QVariant();
    try {
        d->stTb->setParam(QStringLiteral("STOK_ID"), id);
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
        return;
    }
    const double fiyat = d->stTb->field(QStringLiteral("ALIS_FIYATI")).toDouble();
    d->alisFiyat->setText(QStringLiteral(" Alış Fiyatı : ") + TurkishNumber::price(fiyat, d->ayarlar.kurus));
}

void SatisEkrani::altBilgiYerlestir()
{
    // The footer sum stands under the "Tutar" column.
    QHeaderView* h = d->grid->horizontalHeader();
    const int x = d->grid->frameWidth() + h->sectionViewportPosition(SepetModeli::Tutar);
    d->tutarToplam->setGeometry(x, 0, h->sectionSize(SepetModeli::Tutar) - 4, d->altBilgi->height());
}
