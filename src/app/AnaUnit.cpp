/*
 * Builds and runs the till's main window. The constructor lays out the left column, the sale
 * screen in the centre, a hidden right column and a bottom strip. It then registers the menu
 * actions and builds the menu from the MenuMetni table. Each menu pick goes through menuSecildi,
 * which checks the sale's state and the report rights, runs the registered action and gives focus
 * back to the sale. The first show loads the settings, session data and rights. An
 * application-wide event filter routes keys to the sale, and closing offers a database backup
 * before StTb is closed.
 */
#include "AnaUnit.h"

#include "app/AyarUnit.h"
#include "app/HkUnit.h"
#include "app/KasiyerUnit.h"
#include "app/UzaktanKapanis.h"
#include "app/YedekOtomatik.h"
#include "app/YedekUnit.h"
#include "app/YedeklerUnit.h"
#include "core/AppVersion.h"
#include "data/BackupRun.h"
#include "data/DmUnit.h"
#include "sales/SatisEkrani.h"
#include "sales/SatisIslemi.h"
#include "ui/FormLayout.h"
#include "ui/MenuMetinleri.h"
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
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

// m_yetki is built from dm here but is loaded for the cashier only in the first showEvent.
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
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(2);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // Left column: store name, checkout panel, calendar, picture, version.
    // Narrow enough that the basket keeps room for whole product names on a
    // 1024-pixel screen.
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(3);
    BaslikLbl = new QLabel;
    BaslikLbl->setObjectName(QStringLiteral("BaslikLbl"));
    BaslikLbl->setAlignment(Qt::AlignCenter);
    BaslikLbl->setWordWrap(true);
    BaslikLbl->setMinimumHeight(34);
    BaslikLbl->setCursor(Qt::PointingHandCursor);
    BaslikLbl->setToolTip(QStringLiteral("İşletme adını değiştirmek için tıklayınız"));
    BaslikLbl->setStyleSheet(QStringLiteral("color: #0b4f8a;"));
    // Clicks on the store name reach eventFilter, which opens the name question.
    BaslikLbl->installEventFilter(this);
    auto* line = new QFrame;
    line->setFixedHeight(3);
    line->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0b4f8a, stop:1 #12a37e);"));
    left->addWidget(BaslikLbl);
    left->addWidget(line);
    // The sale screen is created before kurOdemePaneli, which passes *m_satis to the checkout
    // panel, and before the bottom strip, which takes two of its buttons.
    m_satis = new SatisEkrani(m_dm, m_yetki);
    left->addWidget(kurOdemePaneli());
    Takvim = new QCalendarWidget;
    Takvim->setObjectName(QStringLiteral("Takvim"));
    Takvim->setGridVisible(false);
    Takvim->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Takvim->setNavigationBarVisible(true);
    Takvim->setFocusPolicy(Qt::NoFocus);
    Takvim->setMaximumHeight(170);
    // A slightly smaller face, so that the day names fit the narrow column.
    QFont tf = Takvim->font();
    tf.setPointSizeF(tf.pointSizeF() * 0.85);
    Takvim->setFont(tf);
    left->addWidget(Takvim);
    left->addStretch();
    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    left->addWidget(Label2);
    m_solSutun = new QWidget;
    m_solSutun->setObjectName(QStringLiteral("SolSutun"));
    m_solSutun->setLayout(left);
    // baslikYaz fits the store name to this width minus 8 pixels.
    m_solSutun->setFixedWidth(232);
    body->addWidget(m_solSutun);

    // Centre: the sale itself.
    body->addWidget(m_satis, 1);

    // Right column: the place of the quick-sale buttons. Empty and hidden
    // until a panel is put into it.
    m_hizliSatisYeri = new QWidget;
    m_hizliSatisYeri->setObjectName(QStringLiteral("HizliSatisYeri"));
    auto* sag = new QVBoxLayout(m_hizliSatisYeri);
    sag->setContentsMargins(0, 0, 0, 0);
    m_hizliSatisYeri->hide();
    body->addWidget(m_hizliSatisYeri);

    // Bottom strip: line deletion, cancel, cashier and machine role.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_satis->satirSilBtn());
    bottom->addWidget(m_satis->vazgecBtn());
    KasaHareketBtn = new QPushButton(QStringLiteral("F11 - Kasa Giriş/Çıkış"));
    KasaHareketBtn->setObjectName(QStringLiteral("KasaHareketBtn"));
    KasaHareketBtn->setFocusPolicy(Qt::TabFocus);
    KasaHareketBtn->setAutoDefault(false);
    // F11 is also caught in eventFilter; this button gives the same action by mouse.
    connect(KasaHareketBtn, &QPushButton::clicked, this, &TAnaForm::kasaHareketi);
    bottom->addWidget(KasaHareketBtn);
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

    // registerActions runs before buildMenu, so m_actions is already filled when buildMenu creates
    // the entries and sets each one's enabled state.
    registerActions();
    buildMenu();

    connect(m_satis, &SatisEkrani::menuIstendi, this,
            [this](const QString& alt) { menuSecildi(MenuMetni::ustu(alt), alt); });
    // The menu is closed while a recalled sale is shown.
    connect(&m_satis->satis(), &SatisIslemi::durumDegisti, menuBar(), &QWidget::setEnabled);

    // The main machine's request to let go of the database before a restore.
    uzaktanKapanisiKur(this, m_dm);

    // The window sees every key first: the sales keys act wherever the focus is.
    qApp->installEventFilter(this);

    // First start: as large as the screen allows up to 1280 x 760, centred
    // within it. A stored layout then takes over, kept within the screen.
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without any screen, an area of 1280 x 760 is assumed.
    QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 1280, 760);
    // 16 x 40 pixels are kept free inside the available area: on a 1024 x 738 area the window
    // becomes 1008 x 698.
    const QSize boy = QSize(1280, 760).boundedTo(alan.size() - QSize(16, 40));
    resize(boy);
    // Using half of the height plus 30 places the window 15 pixels above the exact centre.
    move(alan.center() - QPoint(boy.width() / 2, (boy.height() + 30) / 2));
    FormLayout::attach(this, QStringLiteral("SATIŞ EKRANI"));
}

TAnaForm::~TAnaForm()
{
    // The filter was installed on qApp, so it must come off before this window goes away.
    qApp->removeEventFilter(this);
}

int TAnaForm::calistir(QDialog* dialog)
{
    // A test runner replaces exec when one is set. Either way the sale gets the keyboard back
    // afterwards.
    const int r = m_modalRunner ? m_modalRunner(dialog) : dialog->exec();
    if (m_satis) m_satis->odakla();
    return r;
}

QMenu* TAnaForm::menu(const QString& ust) const
{
    return m_menus.value(ust);
}

void TAnaForm::registerActions()
{
    m_actions.insert(MenuMetni::kasiyerTanimlari(), [this] {
        if (!m_yetki.yoneticiKontrol(this)) return;
        TKasiyerForm f(m_dm, this);
        calistir(&f);
        // Rights are read again after the cashier definitions, so any change to them takes effect
        // at once.
        m_yetki.yenile();
    });
    m_actions.insert(MenuMetni::yedekler(), [this] {
        if (!m_yetki.yoneticiKontrol(this)) return;
        TYedeklerForm f(m_dm, this);
        calistir(&f);
        // The database was replaced: the program starts again on it.
        if (f.geriYuklendi()) sorusuzKapat();
    });
    m_actions.insert(MenuMetni::sabitTanimlar(), [this] {
        TAyarForm f(this);
        bolumTanimlamaBagla(f);
        calistir(&f);
        // Settings are reloaded and applied to the sale after the dialog closes, whether or not it
        // was accepted.
        ayarlariYukle();
    });
    m_actions.insert(MenuMetni::kolvexHakkinda(), [this] {
        THkForm f(this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::webSitesi(), [] {
        const QString adres = FirmaSettings::readWebSitesi();
        // An empty address does nothing. fromUserInput also accepts an address without a scheme.
        if (!adres.isEmpty()) QDesktopServices::openUrl(QUrl::fromUserInput(adres));
    });
    urunRaporlariniKaydet();
    tabloEylemleriniKaydet();
    cariEylemleriniKaydet();
    raporEylemleriniKaydet();
    stokEylemleriniKaydet();
}

void TAnaForm::addItem(QMenu* menu, const QString& ust, const QString& alt, const QString& shortcutHint)
{
    // The shortcut hint follows a tab, so the menu shows it in its own column. The action's data
    // keeps the plain text.
    QAction* a = menu->addAction(shortcutHint.isEmpty() ? alt : alt + QLatin1Char('\t') + shortcutHint);
    a->setData(alt);
    a->setEnabled(menuVar(alt));
    // ust and alt are captured by value, so each action remembers its own entry.
    connect(a, &QAction::triggered, this, [this, ust, alt] { menuSecildi(ust, alt); });
}

void TAnaForm::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setStyleSheet(QStringLiteral("QMenuBar { font-weight: bold; }"));
    for (const MenuMetni::Ust& ust : MenuMetni::menu()) {
        QMenu* m = bar->addMenu(ust.metin);
        m_menus.insert(ust.metin, m);
        for (const QString& alt : ust.altlar) {
            // An empty entry in the menu table draws a separator.
            if (alt.isEmpty())
                m->addSeparator();
            else
                addItem(m, ust.metin, alt, MenuMetni::kisayol(alt));
        }
    }
    QAction* kapat = bar->addAction(MenuMetni::kapat());
    // The top-level Kapat action passes an empty sub-entry; menuSecildi closes on the top name
    // alone.
    connect(kapat, &QAction::triggered, this, [this] { menuSecildi(MenuMetni::kapat(), QString()); });
}

void TAnaForm::menuSecildi(const QString& ust, const QString& alt)
{
    // The window's state decides first: no menu while a recalled sale is
    // shown or another action (a scale reading, a dialog) is running.
    if (m_satis && !m_satis->satis().duzenlenebilir()) return;
    // This one check covers every entry under Raporlar before any of them runs.
    if (ust == MenuMetni::raporlar() &&
        !m_yetki.kontrol(this, QStringLiteral("RAPORLAR"),
                         QStringLiteral("Raporları Görmeye Yetkiniz Bulunmamaktadır..")))
        return;
    if (ust == MenuMetni::kapat()) {
        close();
        return;
    }
    const auto it = m_actions.constFind(alt);
    if (it == m_actions.constEnd()) return; // not part of this build
    it.value()();
    // A changed rate table shows in the VAT panel at once.
    if (m_satis && alt == MenuMetni::kdvTanimlari()) m_satis->kdvOranlariniYukle();
    // Focus returns to the sale after every menu action.
    if (m_satis) m_satis->odakla();
}

void TAnaForm::ayarlariYukle()
{
    // The settings are read from storage each time and replace m_ayarlar as a whole.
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
    // A blank or whitespace-only answer keeps the old name.
    if (ad.isEmpty()) return;
    baslikYaz(ad);
    // The new title stays on screen even when saving fails; the warning says it was not kept.
    if (!FirmaSettings::writeAdi(ad)) Mesaj::uyari(this, QStringLiteral("İşletme Adı Kaydedilemedi.."));
}

void TAnaForm::baslikYaz(const QString& ad)
{
    BaslikLbl->setText(ad);
    // Every receipt carries the store name the window shows.
    m_satis->satis().setMagazaAdi(ad);
    QFont f = BaslikLbl->font();
    f.setBold(true);
    f.setPointSizeF(14);
    // Leaves room for two lines of the bold 14-point face plus 4 pixels.
    const int yukseklik = 2 * QFontMetrics(f).lineSpacing() + 4;
    const int genislik = m_solSutun->width() - 8;
    const int bicim = Qt::TextWordWrap | Qt::AlignCenter;
    // Shrinks the face one point at a time until the wrapped name fits the two-line height,
    // stopping at 8 points. A name that needs three lines at 14 points is tried at 13, then 12,
    // and so on.
    while (f.pointSizeF() > 8 &&
           QFontMetrics(f).boundingRect(QRect(0, 0, genislik, 10000), bicim, ad).height() > yukseklik)
        f.setPointSizeF(f.pointSizeF() - 1);
    BaslikLbl->setFont(f);
    BaslikLbl->setMaximumHeight(yukseklik);
}

void TAnaForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only the first show does the setup; later shows, such as a restore from minimised, skip it.
    if (m_shown) return;
    m_shown = true;
    ayarlariYukle();
    baslikYaz(FirmaSettings::readAdi());
    Takvim->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    Takvim->setSelectedDate(QDate::currentDate());
    Label2->setText(AppVersion::labelText());
    KasiyerLbl->setText(QLatin1Char(' ') + m_session.cashierName);
    m_satis->satis().setKasiyer(m_session.cashierName);
    m_satis->odakla();
    m_satis->satis().sifirla(SatisIslemi::Sifirlama::YeniSatis);
    MakineLbl->setText(m_session.machineRole);
    // Rights are loaded here rather than in the constructor, for the cashier of the session.
    m_yetki.yukle(m_session.cashierId);
    m_satis->kdvOranlariniYukle();
    odemePaneliBaslat();
    // The day's first start makes the daily backup, beside the selling.
    (new YedekOtomatik(m_dm.connection().params(), this))->acilistaPlanla();
}

bool TAnaForm::eventFilter(QObject* obj, QEvent* e)
{
    // A click on the store name opens the name question, and the event is consumed.
    if (e->type() == QEvent::MouseButtonRelease && obj == BaslikLbl) {
        firmaAdiSor();
        return true;
    }
    if (e->type() == QEvent::KeyRelease && m_satis) {
        auto* w = qobject_cast<QWidget*>(obj);
        auto* k = static_cast<QKeyEvent*>(e);
        // F11 acts once per press, with auto-repeat ignored, and only for widgets of this window
        // while no modal dialog is open.
        if (w && w->window() == this && k->key() == Qt::Key_F11 && !k->isAutoRepeat() &&
            !QApplication::activeModalWidget()) {
            kasaHareketi();
            return true;
        }
        // Other key releases in this window go to the sale. Keys in dialogs, which are separate
        // windows, pass on untouched.
        if (w && w->window() == this && m_satis->tusIsle(static_cast<QKeyEvent*>(e))) return true;
    }
    return QMainWindow::eventFilter(obj, e);
}

void TAnaForm::sorusuzKapat()
{
    // Setting m_closing makes closeEvent accept at once and skip the backup question. It also
    // keeps StTb from being closed twice.
    if (!m_closing) {
        m_closing = true;
        m_dm.StTb->close();
    }
    close();
}

void TAnaForm::closeEvent(QCloseEvent* e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    m_closing = true;
    // A daily backup that is still running is waited for before any backup at close is considered.
    if (auto* gunluk = findChild<YedekOtomatik*>()) gunluk->bekle();
    const db::ConnectParams params = m_dm.connection().params();
    // The daily backup at close is made without the question.
    if (db::BackupRun::dailyDue(params, db::BackupSettings::load(), QDateTime::currentDateTime(),
                                db::BackupSettings::Zaman::Kapanista)) {
        TYedekForm f(params, this);
        calistir(&f);
    } else if (Mesaj::soru(this, QStringLiteral("Veritabanı Yedeklensin mi ?"))) {
        TYedekForm f(m_dm.connection().params(), this);
        calistir(&f);
    }
    // StTb is closed only after any backup dialog has finished.
    m_dm.StTb->close();
    e->accept();
}
