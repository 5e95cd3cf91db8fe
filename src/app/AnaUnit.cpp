#include "AnaUnit.h"

#include "app/AyarUnit.h"
#include "app/HkUnit.h"
#include "app/KasiyerUnit.h"
#include "app/YedekUnit.h"
#include "core/AppVersion.h"
#include "data/DmUnit.h"
#include "sales/SatisEkrani.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kStok = QStringLiteral("STOK");
const QString kCari = QStringLiteral("CARİ");
const QString kAyarlar = QStringLiteral("AYARLAR");
const QString kRaporlar = QStringLiteral("RAPORLAR");
const QString kKolvex = QStringLiteral("KOLVEX");
const QString kKapat = QStringLiteral("KAPAT");
} // namespace

TAnaForm::TAnaForm(TDM& dm, const Session& session, QWidget* parent)
    : QMainWindow(parent), m_dm(dm), m_session(session), m_yetki(dm)
{
    setObjectName(QStringLiteral("AnaForm"));
    setWindowTitle(QStringLiteral("Meltana Barkodlu Satış Programı"));
    setStyleSheet(QStringLiteral("QMainWindow { background: white; }"));

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("AnaPanel"));
    central->setStyleSheet(QStringLiteral("#AnaPanel { background: white; }"));
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // Left column: store name, checkout panel, calendar, picture, version.
    auto* left = new QVBoxLayout;
    BaslikLbl = new QLabel;
    BaslikLbl->setObjectName(QStringLiteral("BaslikLbl"));
    BaslikLbl->setAlignment(Qt::AlignCenter);
    BaslikLbl->setWordWrap(true);
    BaslikLbl->setMinimumHeight(48);
    BaslikLbl->setCursor(Qt::PointingHandCursor);
    BaslikLbl->setToolTip(QStringLiteral("İşletme adını değiştirmek için tıklayınız"));
    BaslikLbl->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #0b4f8a;"));
    BaslikLbl->installEventFilter(this);
    auto* line = new QFrame;
    line->setFixedHeight(3);
    line->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0b4f8a, stop:1 #12a37e);"));
    left->addWidget(BaslikLbl);
    left->addWidget(line);
    m_satis = new SatisEkrani(m_dm, m_yetki);
    left->addWidget(kurOdemePaneli());
    left->addWidget(kurHizliSatis());
    Takvim = new QCalendarWidget;
    Takvim->setObjectName(QStringLiteral("Takvim"));
    Takvim->setGridVisible(false);
    Takvim->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Takvim->setFocusPolicy(Qt::NoFocus);
    Takvim->setMaximumWidth(300);
    Takvim->setMaximumHeight(170);
    left->addWidget(Takvim);
    left->addStretch();
    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    left->addWidget(Label2);
    auto* leftBox = new QWidget;
    leftBox->setLayout(left);
    leftBox->setFixedWidth(310);
    body->addWidget(leftBox);

    // Centre: the sale itself.
    body->addWidget(m_satis, 1);

    // Bottom strip: line deletion, cancel, cashier and machine role.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_satis->satirSilBtn());
    bottom->addWidget(m_satis->vazgecBtn());
    bottom->addStretch();
    auto* kl = new QLabel(QStringLiteral(" Kasiyer"));
    kl->setStyleSheet(QStringLiteral("font-weight: bold;"));
    KasiyerLbl = new QLabel;
    KasiyerLbl->setObjectName(QStringLiteral("KasiyerLbl"));
    MakineLbl = new QLabel;
    MakineLbl->setObjectName(QStringLiteral("MakineLbl"));
    MakineLbl->setStyleSheet(QStringLiteral("color: #0b4f8a; font-weight: bold; padding-left: 12px;"));
    bottom->addWidget(kl);
    bottom->addWidget(KasiyerLbl);
    bottom->addWidget(MakineLbl);
    outer->addLayout(bottom);
    setCentralWidget(central);

    registerActions();
    buildMenu();

    connect(m_satis, &SatisEkrani::menuIstendi, this, [this](const QString& alt) {
        menuSecildi(alt == QStringLiteral("Cari Listesi ve Tanımları") ? kCari : kStok, alt);
    });
    connect(m_satis, &SatisEkrani::girisAktifDegisti, this, [this](bool aktif) { menuBar()->setEnabled(aktif); });

    // The window sees every key first: the sales keys act wherever the focus is.
    qApp->installEventFilter(this);

    resize(1280, 760);
    FormLayout::attach(this, QStringLiteral("SATIŞ EKRANI"));
}

TAnaForm::~TAnaForm() { qApp->removeEventFilter(this); }

int TAnaForm::calistir(QDialog* dialog)
{
    const int r = m_modalRunner ? m_modalRunner(dialog) : dialog->exec();
    if (m_satis) m_satis->odakla();
    return r;
}

QMenu* TAnaForm::menu(const QString& ust) const { return m_menus.value(ust); }

void TAnaForm::registerActions()
{
    m_actions.insert(QStringLiteral("Kasiyer Tanımları"), [this] {
        if (!m_yetki.yoneticiKontrol(this)) return;
        TKasiyerForm f(m_dm, this);
        calistir(&f);
        m_yetki.yenile();
    });
    m_actions.insert(QStringLiteral("Sabit Tanımlar"), [this] {
        TAyarForm f(this);
        bolumTanimlamaBagla(f);
        calistir(&f);
        ayarlariYukle();
    });
    m_actions.insert(QStringLiteral("Kolvex Hakkında"), [this] {
        THkForm f(this);
        calistir(&f);
    });
    m_actions.insert(QStringLiteral("Web Sitesi"), [] {
        const QString adres = FirmaSettings::readWebSitesi();
        if (!adres.isEmpty()) QDesktopServices::openUrl(QUrl::fromUserInput(adres));
    });
    urunRaporlariniKaydet();
    stokEylemleriniKaydet();
}

void TAnaForm::addItem(QMenu* menu, const QString& ust, const QString& alt, const QString& shortcutHint)
{
    QAction* a = menu->addAction(shortcutHint.isEmpty() ? alt : alt + QLatin1Char('\t') + shortcutHint);
    a->setData(alt);
    a->setEnabled(menuVar(alt));
    connect(a, &QAction::triggered, this, [this, ust, alt] { menuSecildi(ust, alt); });
}

void TAnaForm::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setStyleSheet(QStringLiteral("QMenuBar { font-weight: bold; }"));
    auto make = [&](const QString& ust) {
        QMenu* m = bar->addMenu(ust);
        m_menus.insert(ust, m);
        return m;
    };
    QMenu* stok = make(kStok);
    addItem(stok, kStok, QStringLiteral("Ürün Tanımları ve İşlemleri"), QStringLiteral("F1"));
    addItem(stok, kStok, QStringLiteral("Excelden Veri Al"));
    addItem(stok, kStok, QStringLiteral("Teraziye Gönder"));
    QMenu* cari = make(kCari);
    addItem(cari, kCari, QStringLiteral("Cari Listesi ve Tanımları"), QStringLiteral("F2"));
    QMenu* ayar = make(kAyarlar);
    addItem(ayar, kAyarlar, QStringLiteral("Kdv Tanımları"));
    addItem(ayar, kAyarlar, QStringLiteral("Birim Tanımları"));
    addItem(ayar, kAyarlar, QStringLiteral("Hızlı Satış Butonları"));
    ayar->addSeparator();
    addItem(ayar, kAyarlar, QStringLiteral("Kasiyer Tanımları"));
    addItem(ayar, kAyarlar, QStringLiteral("Sabit Tanımlar"));
    ayar->addSeparator();
    addItem(ayar, kAyarlar, QStringLiteral("Bakım İşlemi"));
    QMenu* rapor = make(kRaporlar);
    for (const char* t : {"Satış Listesi Raporu", "Ürün Listesi Raporu", "Envanter Raporu", "Ciro Raporları",
                          "Cari Bakiye Raporu", "Özet Rapor", "En Çok Satan Ürünler"})
        addItem(rapor, kRaporlar, QString::fromUtf8(t));
    QMenu* kolvex = make(kKolvex);
    addItem(kolvex, kKolvex, QStringLiteral("Kolvex Hakkında"));
    addItem(kolvex, kKolvex, QStringLiteral("Web Sitesi"));
    QAction* kapat = bar->addAction(kKapat);
    connect(kapat, &QAction::triggered, this, [this] { menuSecildi(kKapat, QString()); });
}

void TAnaForm::menuSecildi(const QString& ust, const QString& alt)
{
    if (ust == kRaporlar &&
        !m_yetki.kontrol(this, QStringLiteral("RAPORLAR"), QStringLiteral("Raporları Görmeye Yetkiniz Bulunmamaktadır..")))
        return;
    if (ust == kKapat) {
        close();
        return;
    }
    const auto it = m_actions.constFind(alt);
    if (it == m_actions.constEnd()) return; // not part of this build
    it.value()();
    if (m_satis) m_satis->odakla();
}

void TAnaForm::ayarlariYukle()
{
    m_ayarlar = SalesSettings::load();
    if (m_satis) m_satis->ayarlariUygula(m_ayarlar);
}

void TAnaForm::firmaAdiSor()
{
    QInputDialog d(this);
    d.setWindowTitle(QStringLiteral("Market İsmi"));
    d.setLabelText(QStringLiteral("İşletme Adı:"));
    d.setTextValue(QString());
    d.setOkButtonText(QStringLiteral("Tamam"));
    d.setCancelButtonText(QStringLiteral("Vazgeç"));
    if (calistir(&d) != QDialog::Accepted) return;
    const QString ad = d.textValue().trimmed();
    if (ad.isEmpty()) return;
    BaslikLbl->setText(ad);
    if (!FirmaSettings::writeAdi(ad)) Mesaj::uyari(this, QStringLiteral("İşletme Adı Kaydedilemedi.."));
}

void TAnaForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_shown) return;
    m_shown = true;
    ayarlariYukle();
    BaslikLbl->setText(FirmaSettings::readAdi());
    Takvim->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    Takvim->setSelectedDate(QDate::currentDate());
    Label2->setText(AppVersion::labelText());
    KasiyerLbl->setText(QLatin1Char(' ') + m_session.cashierName);
    m_satis->odakla();
    m_satis->sepetiTemizle();
    m_satis->nakitMusteri();
    MakineLbl->setText(m_session.machineRole);
    m_yetki.yukle(m_session.cashierId);
    odemePaneliBaslat();
}

bool TAnaForm::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && obj == BaslikLbl) {
        firmaAdiSor();
        return true;
    }
    if (e->type() == QEvent::KeyRelease && m_satis) {
        auto* w = qobject_cast<QWidget*>(obj);
        if (w && w->window() == this && m_satis->tusIsle(static_cast<QKeyEvent*>(e))) return true;
    }
    return QMainWindow::eventFilter(obj, e);
}

void TAnaForm::closeEvent(QCloseEvent* e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    m_closing = true;
    if (Mesaj::soru(this, QStringLiteral("Veritabanı Yedeklensin mi ?"))) {
        TYedekForm f(m_dm.connection().params(), this);
        calistir(&f);
    }
    m_dm.StTb->close();
    e->accept();
}
