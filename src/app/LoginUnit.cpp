/*
 * A frameless login dialog with two stacked pages: a splash page with the version label and a
 * progress bar, and a login page with the cashier list and the password box. The first show starts
 * a one-second single-shot timer. connectNow then creates the TDM, opens the database, completes
 * the schema, loads KASIYER into the drop-down and switches to the login page. loginCheck hands
 * the entries to LoginLogic::check and records the session on success. done closes KasiyerTB and
 * turns a logged-in session into Accepted. A caller takes the TDM with takeDataModule, and
 * otherwise the destructor deletes it.
 */
#include "LoginUnit.h"

#include "IlkKurulumUnit.h"
#include "app/LoginLogic.h"
#include "core/AppPaths.h"
#include "core/AppVersion.h"
#include "core/Settings.h"
#include "data/DmUnit.h"
#include "data/SchemaUpgrade.h"
#include "data/SemaDenetimi.h"
#include "ui/Afis.h"
#include "ui/Mesaj.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <new>

namespace {

// The picture of the splash and login pages.
QPixmap drawPicture(const QSize& size, bool splash)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    Afis::zemin(p, pm.rect());
    // A row of barcode bars.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    // The bars start 220 pixels left of the right edge, each followed by a 3-pixel gap.
    int x = size.width() - 220; // right of the title
    for (int i = 0; i < 48; ++i) {
        // Width rule: 4 when i*7 is a multiple of 5, else 2 when i is not a multiple of 3, else 1.
        // So i=0 gives 4, i=1 gives 2 and i=3 gives 1.
        const int w = (i * 7 % 5 == 0) ? 4 : ((i % 3) ? 2 : 1);
        p.drawRect(x, size.height() - 70, w, 46);
        x += w + 3;
    }
    // The title is drawn larger on the splash page (26) than on the login page (20); the subtitle
    // is size 11 on both.
    Afis::yazi(p, QRect(24, 18, size.width() - 48, 50), splash ? 26 : 20,
               QRect(24, 64, size.width() - 48, 24), QStringLiteral("Barkodlu Satış Programı"), 11,
               Qt::AlignLeft | Qt::AlignVCenter);
    return pm;
}

} // namespace

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Meltana Barkodlu Satış"));
    // Without a frame, the visible border comes only from the style sheet set below.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("LoginForm"));
    setFixedSize(520, 360);
    setStyleSheet(QStringLiteral("TLoginForm { background: white; border: 1px solid #0b4f8a; }"));

    Pages = new QStackedWidget(this);

    // Splash page
    auto* splash = new QWidget;
    auto* sl = new QVBoxLayout(splash);
    auto* splashPic = new QLabel;
    splashPic->setPixmap(drawPicture(QSize(500, 230), true));
    SurumLb = new QLabel;
    SurumLb->setObjectName(QStringLiteral("SurumLb"));
    Progress = new QProgressBar;
    Progress->setRange(0, 100);
    Progress->setValue(0);
    sl->addWidget(splashPic);
    sl->addWidget(SurumLb);
    sl->addWidget(Progress);
    Pages->addWidget(splash);

    // Login page
    auto* login = new QWidget;
    auto* ll = new QVBoxLayout(login);
    auto* loginPic = new QLabel;
    loginPic->setPixmap(drawPicture(QSize(500, 110), false));
    ll->addWidget(loginPic);
    auto* row1 = new QHBoxLayout;
    auto* kl = new QLabel(QStringLiteral(" Kasiyer"));
    kl->setMinimumWidth(70);
    KasiyerCb = new QComboBox;
    KasiyerCb->setObjectName(QStringLiteral("KasiyerCb"));
    KasiyerCb->setEditable(true);
    // Typed names are never added to the list; a typed name is matched by LoginLogic against the
    // names in the data set.
    KasiyerCb->setInsertPolicy(QComboBox::NoInsert);
    row1->addWidget(kl);
    row1->addWidget(KasiyerCb, 1);
    ll->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    auto* sfl = new QLabel(QStringLiteral(" Şifre"));
    sfl->setMinimumWidth(70);
    SifreEd = new QLineEdit;
    SifreEd->setObjectName(QStringLiteral("SifreEd"));
    SifreEd->setEchoMode(QLineEdit::Password);
    row2->addWidget(sfl);
    row2->addWidget(SifreEd, 1);
    ll->addLayout(row2);
    auto* note = new QLabel(QStringLiteral("Büyük-küçük harf ayrımına dikkat ediniz."));
    note->setStyleSheet(QStringLiteral("color: #a00;"));
    ll->addWidget(note);
    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("IpucuLb"));
    m_hint->setWordWrap(true);
    ll->addWidget(m_hint);
    auto* buttons = new QHBoxLayout;
    KapatBtn = new QPushButton(QStringLiteral("TAMAM"));
    KapatBtn->setObjectName(QStringLiteral("KapatBtn"));
    VazgecBtn = new QPushButton(QStringLiteral("VAZGEÇ"));
    VazgecBtn->setObjectName(QStringLiteral("VazgecBtn"));
    // Neither button is clicked by Enter; Enter is handled in eventFilter instead.
    KapatBtn->setAutoDefault(false);
    VazgecBtn->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(KapatBtn);
    buttons->addWidget(VazgecBtn);
    ll->addLayout(buttons);
    Pages->addWidget(login);

    // Outside the pages: the schema upgrade button and its progress label.
    GecisBtn = new QPushButton(QStringLiteral("Versiyon Geçiş İşlemi"));
    GecisBtn->setObjectName(QStringLiteral("GecisBtn"));
    GecisBtn->setFlat(true);
    GecisBtn->setAutoDefault(false);
    // The upgrade button cannot take focus, so Tab and Enter never reach it.
    GecisBtn->setFocusPolicy(Qt::NoFocus);
    GecLb = new QLabel;
    GecLb->setObjectName(QStringLiteral("GecLb"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(GecisBtn);
    bottom->addWidget(GecLb, 1);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->addWidget(Pages, 1);
    main->addLayout(bottom);

    // When the combo box is editable, keys arrive at its line edit, so both objects are filtered.
    KasiyerCb->installEventFilter(this);
    KasiyerCb->lineEdit()->installEventFilter(this);
    SifreEd->installEventFilter(this);
    connect(KapatBtn, &QPushButton::clicked, this, &TLoginForm::loginCheck);
    connect(VazgecBtn, &QPushButton::clicked, this, &TLoginForm::reject);
    connect(GecisBtn, &QPushButton::clicked, this, &TLoginForm::runUpgrade);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // The delay lets the splash page appear before connectNow blocks the GUI thread while
    // connecting.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TLoginForm::connectNow);

    m_client = ClientSettings::load();
    m_hint->setText(
        m_client.defaultCashier.isEmpty()
            ? QStringLiteral(
                  "F9 ile hızlı giriş için Client.Ini dosyasında\nvarsayılan kasiyer tanımlanmamış.")
            : QStringLiteral("F9 : %1 hesabı ile hızlı giriş\n(Client.Ini'de tanımlı varsayılan kasiyer)")
                  .arg(m_client.defaultCashier));
}

TLoginForm::~TLoginForm()
{
    // After takeDataModule m_dm is null, and deleting null does nothing.
    delete m_dm;
}

TDM* TLoginForm::takeDataModule()
{
    TDM* dm = m_dm;
    // The parent is cleared so the receiver alone owns the module.
    if (dm) dm->setParent(nullptr);
    m_dm = nullptr;
    return dm;
}

void TLoginForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // m_started stops a later show (e.g. after restore) from starting the connection again.
    if (m_started) return;
    m_started = true;
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    SurumLb->setText(AppVersion::labelText());
    // loggedIn is reset so done() cannot turn a failed start into Accepted.
    m_session.loggedIn = false;
    Pages->setCurrentIndex(0);
    Progress->setRange(0, 100);
    Progress->setValue(0);
    m_timer->start();
}

void TLoginForm::setProgress(int value)
{
    Progress->setValue(value);
    // Repainting at once keeps the bar moving while connectNow runs without returning to the event
    // loop.
    Progress->repaint();
}

void TLoginForm::message(const QString& text)
{
    Mesaj::uyari(this, text);
}

void TLoginForm::fail(const QString& text)
{
    Mesaj::uyari(this, text);
    reject();
}

bool TLoginForm::firstStart(const QString& databasePath)
{
    TIlkKurulumForm f(databasePath, this);
    return f.exec() == QDialog::Accepted;
}

void TLoginForm::connectNow()
{
    m_timer->stop();
    // m_connected prevents a second connection when the slot runs again.
    if (m_connected) return;
    setProgress(20);
    try {
        m_dm = new TDM;
    } catch (const std::bad_alloc&) {
        // fail warns and rejects the dialog; m_dm stays null.
        fail(LoginLogic::outOfMemoryText());
        return;
    } catch (...) {
        fail(QStringLiteral("Veritabanı Modülü Oluşturulamıyor.."));
        return;
    }
    setProgress(40);

    const ClientSettings& client = m_client;
    const db::ConnectParams params = db::ConnectParams::fromClient(client);
    m_session.machineRole = client.machineRole();
    // The file holds the server password: say so when others can read it.
    const QString izinUyarisi = ClientSettings::permissionWarning();
    // The warning is only shown; the connection goes ahead.
    if (!izinUyarisi.isEmpty()) message(izinUyarisi);

    // Only the main machine without any database makes a new one.
    if (!client.terminal && !QFileInfo::exists(params.database) && !client.useServer) {
        if (!firstStart(params.database)) {
            reject();
            return;
        }
    }
    try {
        m_dm->openDatabase(params, client.useServer);
    } catch (const db::DbError& e) {
        fail(LoginLogic::connectFailureText(e, params.legacySignIn));
        return;
    } catch (const std::bad_alloc&) {
        fail(LoginLogic::outOfMemoryText());
        return;
    }
    // Set before the schema checks, so the upgrade button and the login work even when a schema
    // message was shown.
    m_connected = true;
    // A database of the earlier version is brought to the current layout
    // now, not left to fail at every sale; what cannot be added is named to
    // the administrator.
    try {
        const QStringList eksik = SemaDenetimi::tamamla(m_dm->connection());
        if (!eksik.isEmpty()) message(SemaDenetimi::yoneticiMesaji(eksik));
        // Codes an older database holds on several cards, until they are changed.
        const QString tekrar = SemaDenetimi::tekrarMesaji(SemaDenetimi::tekrarlar(m_dm->connection()));
        if (!tekrar.isEmpty()) message(tekrar);
    } catch (const db::DbError& e) {
        // A schema check error is reported to the administrator but does not stop the login.
        message(SemaDenetimi::yoneticiMesaji({e.text()}));
    }
    setProgress(60);
    try {
        // Unlike the schema checks, a failure to read the cashiers ends the login.
        m_dm->KasiyerTB->reopen(QStringLiteral("SELECT * FROM KASIYER"));
    } catch (const db::DbError& e) {
        fail(e.isOutOfMemory() ? LoginLogic::outOfMemoryText()
                               : QStringLiteral("Veritabanına Bağlanılamıyor..\n") + e.text());
        return;
    } catch (const std::bad_alloc&) {
        fail(LoginLogic::outOfMemoryText());
        return;
    }
    KasiyerCb->clear();
    // Items are added in row order, so the combo index equals the data-set row that
    // LoginLogic::check receives.
    for (int r = 0; r < m_dm->KasiyerTB->recordCount(); ++r)
        KasiyerCb->addItem(m_dm->KasiyerTB->fieldAt(r, QStringLiteral("KASIYER_ADI")).toString());
    setProgress(80);
    for (int v = 90; v <= 100; ++v)
        setProgress(v);
    Pages->setCurrentIndex(1);
    SifreEd->setFocus();
    KasiyerCb->setFocus();
}

void TLoginForm::loginCheck()
{
    // Ignores TAMAM, Enter and F9 before the connection or while the splash page is shown.
    if (!m_connected || Pages->currentIndex() != 1) return;
    // The cashier chosen in the list; a name typed over it is looked up by name.
    const LoginLogic::Outcome o = LoginLogic::check(*m_dm->KasiyerTB, KasiyerCb->currentIndex(),
                                                    KasiyerCb->currentText(), SifreEd->text());
    switch (o.result) {
    case LoginLogic::Result::Empty:
        message(QStringLiteral("Lütfen Kasiyer ve Şifresini Giriniz.."));
        return;
    case LoginLogic::Result::Wrong:
        message(QStringLiteral("Kasiyer Adı veya Şifresi Yanlış.."));
        return;
    case LoginLogic::Result::Ok:
        break;
    }
    // The session name is the trimmed combo text, which matched the stored name in
    // LoginLogic::check.
    m_session.cashierName = KasiyerCb->currentText().trimmed();
    m_session.cashierId = o.cashierId;
    m_session.loggedIn = true;
    accept();
}

void TLoginForm::runUpgrade()
{
    // An upgrade needs an open connection, so the button does nothing before connectNow succeeds.
    if (!m_connected || !m_dm) return;
    SchemaUpgrade::run(m_dm->connection(), [this](const QString& caption) { GecLb->setText(caption); });
    // The cache is cleared so later statements are prepared afresh against the changed schema.
    m_dm->connection().clearStatementCache();
    GecLb->setText(QStringLiteral("Bitti"));
    GecLb->repaint();
    try {
        const QString tekrar = SemaDenetimi::tekrarMesaji(SemaDenetimi::tekrarlar(m_dm->connection()));
        if (!tekrar.isEmpty()) message(tekrar);
    } catch (const db::DbError&) {
        // The keys are looked at again at the next start.
    }
}

bool TLoginForm::eventFilter(QObject* obj, QEvent* e)
{
    // F9 released in a filtered child goes straight to keyReleaseEvent and is consumed there.
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9) {
        keyReleaseEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter in the cashier box moves to the password box; Enter in the password box tries the
        // login.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (obj == KasiyerCb || obj == KasiyerCb->lineEdit()) {
                SifreEd->setFocus();
                return true;
            }
            if (obj == SifreEd) {
                loginCheck();
                return true;
            }
        }
    }
    return QDialog::eventFilter(obj, e);
}

void TLoginForm::keyReleaseEvent(QKeyEvent* e)
{
    // F9 fills the default cashier and password from Client.Ini and logs in. An empty default
    // produces the "Lütfen Kasiyer ve Şifresini Giriniz.." message from the Empty result.
    if (e->key() == Qt::Key_F9 && Pages->currentIndex() == 1) {
        KasiyerCb->setEditText(m_client.defaultCashier);
        SifreEd->setText(m_client.defaultPassword);
        loginCheck();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

void TLoginForm::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
}

void TLoginForm::done(int r)
{
    m_timer->stop();
    // m_dm is null when the module could not be created, so the table is closed only when the
    // module exists.
    if (m_dm) m_dm->KasiyerTB->close();
    // Once logged in, every way of closing returns Accepted, whatever code was passed.
    QDialog::done(m_session.loggedIn ? QDialog::Accepted : r);
}
