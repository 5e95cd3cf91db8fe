/*
 * Dialog that lists the backups in the backup folder, edits the daily-backup settings, makes a
 * backup on demand through TYedekForm and restores a chosen backup. A restore goes in this order:
 * it checks for other tills (it can ask them to close and wait for them), asks for confirmation
 * and restores into a new file on a worker thread. It then checks the tills again, closes this
 * program's connection and swaps the new file in. On success the dialog is accepted and
 * m_geriYuklendi is set; the program must then be restarted.
 */
#include "YedeklerUnit.h"

#include "YedekUnit.h"
#include "core/AppPaths.h"
#include "data/BackupRestore.h"
#include "data/DbError.h"
#include "data/DmUnit.h"
#include "data/KapanisIstegi.h"
#include "ui/Mesaj.h"
#include "ui/SayiKutusu.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString boyutMetni(qint64 bayt)
{
    // A negative size shows as a dash.
    if (bayt < 0) return QStringLiteral("-");
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Sizes use the Turkish decimal comma. For example, 524288 bytes gives "512,0 KB" and 3145728
    // bytes gives "3,0 MB".
    if (bayt < 1024 * 1024) return tr.toString(double(bayt) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return tr.toString(double(bayt) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

// Runs work on a thread while the window keeps painting; the window takes
// no input meanwhile.
template <typename F> void bekleyerekCalistir(QWidget* w, F work)
{
    // The local loop keeps repainting while input events are excluded and w is disabled. The
    // caller's locals that work captures by reference stay valid, because this function returns
    // only after the thread is joined.
    QEventLoop loop;
    QThread* t = QThread::create(work);
    // The signal crosses threads and is queued, so a thread that ends before exec starts still
    // ends the loop.
    QObject::connect(t, &QThread::finished, &loop, &QEventLoop::quit);
    w->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    t->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop has ended, but the thread is joined before it is deleted.
    t->wait();
    delete t;
    QApplication::restoreOverrideCursor();
    w->setEnabled(true);
}

} // namespace

TYedeklerForm::TYedeklerForm(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("YedeklerForm"));
    setWindowTitle(QStringLiteral("Yedekler"));
    resize(860, 600);

    auto* kok = new QVBoxLayout(this);
    BaslikLbl = new QLabel(QStringLiteral("Yedekler"));
    BaslikLbl->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    kok->addWidget(BaslikLbl);
    KlasorLbl = new QLabel(QStringLiteral("Klasör: %1").arg(QDir::toNativeSeparators(AppPaths::backupDir())));
    KlasorLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kok->addWidget(KlasorLbl);

    // Five columns: file, date, size, check text and second-folder copy.
    YedekGrid = new QTableWidget(0, 5);
    YedekGrid->setObjectName(QStringLiteral("YedekGrid"));
    YedekGrid->setHorizontalHeaderLabels({QStringLiteral("Yedek"), QStringLiteral("Tarih"),
                                          QStringLiteral("Boyut"), QStringLiteral("Denetim"),
                                          QStringLiteral("İkinci Klasör")});
    YedekGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    YedekGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    YedekGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    YedekGrid->verticalHeader()->hide();
    YedekGrid->horizontalHeader()->setStretchLastSection(true);
    kok->addWidget(YedekGrid, 1);

    auto* dugmeler = new QHBoxLayout;
    YedekleBtn = new QPushButton(QStringLiteral("Şimdi Yedekle"));
    GeriYukleBtn = new QPushButton(QStringLiteral("Geri Yükle"));
    KapatBtn = new QPushButton(QStringLiteral("Kapat"));
    dugmeler->addWidget(YedekleBtn);
    dugmeler->addWidget(GeriYukleBtn);
    dugmeler->addStretch();
    dugmeler->addWidget(KapatBtn);
    kok->addLayout(dugmeler);

    auto* ayarKutusu = new QGroupBox(QStringLiteral("Ayarlar"));
    auto* form = new QFormLayout(ayarKutusu);
    OtomatikCmb = new QComboBox;
    // The combo's item order must match the values of BackupSettings::Zaman, since the index is
    // cast to and from it when loading and saving.
    OtomatikCmb->addItems({QStringLiteral("Kapalı"), QStringLiteral("Günün ilk açılışında"),
                           QStringLiteral("Kapanışta (sormadan)")});
    OtomatikCmb->setMaximumWidth(260);
    form->addRow(QStringLiteral("Günlük yedek:"), OtomatikCmb);
    GunlukEd = new SayiKutusu;
    GunlukEd->setOndalik(0);
    // At least 1 day and at most 366 are kept; weeks may be 0, up to 520.
    GunlukEd->setAralik(1, 366);
    GunlukEd->setMaximumWidth(90);
    form->addRow(QStringLiteral("Saklanacak gün:"), GunlukEd);
    HaftalikEd = new SayiKutusu;
    HaftalikEd->setOndalik(0);
    HaftalikEd->setAralik(0, 520);
    HaftalikEd->setMaximumWidth(90);
    form->addRow(QStringLiteral("Saklanacak hafta:"), HaftalikEd);
    auto* kopyaSatiri = new QHBoxLayout;
    KopyaEd = new QLineEdit;
    KopyaEd->setPlaceholderText(QStringLiteral("USB bellek ya da ağ klasörü (boş: kopya yok)"));
    KopyaSecBtn = new QPushButton(QStringLiteral("Seç..."));
    kopyaSatiri->addWidget(KopyaEd, 1);
    kopyaSatiri->addWidget(KopyaSecBtn);
    form->addRow(QStringLiteral("İkinci klasör:"), kopyaSatiri);
    KaydetBtn = new QPushButton(QStringLiteral("Ayarları Kaydet"));
    auto* kaydetSatiri = new QHBoxLayout;
    kaydetSatiri->addWidget(KaydetBtn);
    kaydetSatiri->addStretch();
    form->addRow(QString(), kaydetSatiri);
    kok->addWidget(ayarKutusu);

    const db::BackupSettings ayar = db::BackupSettings::load();
    OtomatikCmb->setCurrentIndex(static_cast<int>(ayar.otomatik));
    GunlukEd->setDeger(ayar.gunluk);
    HaftalikEd->setDeger(ayar.haftalik);
    KopyaEd->setText(ayar.ikinciKlasor);

    connect(YedekleBtn, &QPushButton::clicked, this, &TYedeklerForm::simdiYedekle);
    connect(GeriYukleBtn, &QPushButton::clicked, this, [this] {
        // The dialog is accepted only after a restore succeeds, so the caller sees Accepted
        // exactly then.
        if (geriYukle()) accept();
    });
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(KaydetBtn, &QPushButton::clicked, this, [this] {
        if (ayarlariKaydet()) Mesaj::bilgi(this, QStringLiteral("Yedek ayarları kaydedildi.."));
    });
    connect(KopyaSecBtn, &QPushButton::clicked, this, [this] {
        const QString d =
            QFileDialog::getExistingDirectory(this, QStringLiteral("İkinci Yedek Klasörü"), KopyaEd->text());
        if (!d.isEmpty()) KopyaEd->setText(d);
    });
    yenile();
}

void TYedeklerForm::yenile()
{
    // Rows follow the order that BackupPolicy::list returns, and m_liste keeps that order for
    // seciliDosya.
    m_liste = db::BackupPolicy::list(AppPaths::backupDir());
    YedekGrid->setRowCount(int(m_liste.size()));
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    for (int r = 0; r < m_liste.size(); ++r) {
        const auto& e = m_liste.at(r);
        // A check text starting with "Bozuk" is cut to that word, and one starting with
        // "Yazılamadı" shows as "Yarım". Any other text is shown as it is.
        const QString denetim = e.check.startsWith(QLatin1String("Bozuk"))        ? QStringLiteral("Bozuk")
                                : e.check.startsWith(QLatin1String("Yazılamadı")) ? QStringLiteral("Yarım")
                                                                                  : e.check;
        const QStringList hucreler{e.file, tr.toString(e.at, QStringLiteral("dd.MM.yyyy HH:mm")),
                                   boyutMetni(e.size), denetim, e.copy};
        for (int c = 0; c < hucreler.size(); ++c) {
            auto* it = new QTableWidgetItem(hucreler.at(c));
            if (c == 2) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The check cell is coloured whenever its shown text differs from
            // BackupPolicy::saglam(), which includes both cut texts.
            if (c == 3 && denetim != db::BackupPolicy::saglam()) it->setForeground(QColor(0xb3, 0x26, 0x1e));
            YedekGrid->setItem(r, c, it);
        }
    }
    YedekGrid->resizeColumnsToContents();
    // The first row is selected, so Geri Yükle has a backup to work on without a click.
    if (!m_liste.isEmpty()) YedekGrid->selectRow(0);
}

QString TYedeklerForm::seciliDosya() const
{
    const int r = YedekGrid->currentRow();
    // With no current row, or a row beyond the list, the result is empty, which geriYukle treats
    // as no choice.
    if (r < 0 || r >= m_liste.size()) return {};
    return QDir(AppPaths::backupDir()).filePath(m_liste.at(r).file);
}

bool TYedeklerForm::ayarlariKaydet()
{
    const auto gun = GunlukEd->denetle();
    // An empty value from denetle stops the save, and nothing is written.
    if (!gun) return false;
    const auto hafta = HaftalikEd->denetle();
    if (!hafta) return false;
    db::BackupSettings s;
    s.otomatik = static_cast<db::BackupSettings::Zaman>(OtomatikCmb->currentIndex());
    s.gunluk = int(*gun);
    s.haftalik = int(*hafta);
    // Trimmed, so a field holding only spaces saves as empty.
    s.ikinciKlasor = KopyaEd->text().trimmed();
    if (!s.save()) {
        Mesaj::uyari(this, QStringLiteral("Yedek ayarları kaydedilemedi.."));
        return false;
    }
    return true;
}

void TYedeklerForm::simdiYedekle()
{
    // The backup uses the live connection's parameters; the list is refreshed afterwards to show
    // the new file.
    TYedekForm f(m_dm.connection().params(), this);
    f.exec();
    yenile();
}

bool TYedeklerForm::geriYukle()
{
    const QString dosya = seciliDosya();
    if (dosya.isEmpty()) {
        Mesaj::uyari(this, QStringLiteral("Geri yüklenecek yedeği seçin.."));
        return false;
    }
    const db::ConnectParams params = m_dm.connection().params();
    QString hata;
    const QString canli = db::BackupRestore::localPath(params, &hata);
    // An empty path means the restore cannot go on; hata carries the reason.
    if (canli.isEmpty()) {
        Mesaj::uyari(this, hata);
        return false;
    }
    // Returns true when the restore must stop: the tills could not be read, the request failed, or
    // tills are still connected. It returns false only when no other till remains. If the cashier
    // declines to notify them, the final warning follows.
    auto digerleri = [&]() -> bool {
        QStringList kasalar;
        try {
            kasalar = db::BackupRestore::otherTills(m_dm.connection());
        } catch (const db::DbError&) {
            Mesaj::uyari(this, QStringLiteral("Bağlı kasalar okunamadı; geri yükleme yapılmadı.."));
            return true;
        }
        if (kasalar.isEmpty()) return false;
        if (Mesaj::soru(this, QStringLiteral("Veritabanına bağlı başka kasalar var:\n\n%1\n\n"
                                             "Bu kasalara programı kapatmaları bildirilsin mi ?")
                                  .arg(kasalar.join(QLatin1Char('\n'))))) {
            try {
                // Returns the tills still connected when the wait ends. Each of them closes
                // through the listener set up by uzaktanKapanisiKur.
                kasalar = kapanmalariniBekle(kasalar);
            } catch (const db::DbError&) {
                Mesaj::uyari(
                    this, QStringLiteral("Kasalara kapanma isteği gönderilemedi; geri yükleme yapılmadı.."));
                return true;
            }
            if (kasalar.isEmpty()) return false;
        }
        Mesaj::uyari(this, QStringLiteral("Veritabanına bağlı başka kasalar var; geri yükleme yapılmadı.\n"
                                          "Önce bu kasalarda programı kapatın:\n\n%1")
                               .arg(kasalar.join(QLatin1Char('\n'))));
        return true;
    };
    if (digerleri()) return false;
    if (!Mesaj::soru(this,
                     QStringLiteral("%1 geri yüklensin mi ?\n\nŞu anki veritabanı Dovrak klasöründe kenara "
                                    "alınır; program sonra kapanır ve yeniden açılmalıdır.")
                         .arg(QFileInfo(dosya).fileName()),
                     true))
        return false;

    // The backup is restored into a new file first: a damaged one stops
    // here, before anything is replaced.
    QString hazir;
    QString hazirlikHatasi;
    bekleyerekCalistir(this, [&] {
        try {
            // Runs off the window's thread with no progress callback. If it throws, hazir stays
            // empty and the error text is kept for the warning.
            hazir = db::BackupRestore::prepare(params, dosya, {});
        } catch (const db::DbError& e) {
            hazirlikHatasi = e.text();
        }
    });
    if (hazir.isEmpty()) {
        Mesaj::uyari(this, hazirlikHatasi);
        return false;
    }
    // A till may have connected while the file was being restored.
    if (digerleri()) {
        // The prepared file is dropped, and the live database is left as it was.
        db::BackupRestore::discard(params, hazir);
        return false;
    }
    // This program's own connection must be closed before the live file is replaced.
    m_dm.closeDatabase();
    try {
        // m_kenar receives the name under which the previous database was kept; it is shown in the
        // success message.
        m_kenar = db::BackupRestore::swapIn(canli, hazir, QDateTime::currentDateTime());
    } catch (const db::DbError& e) {
        // On failure the prepared file is dropped and the old connection is reopened. A reopen
        // error is ignored, so the swap error is the one the cashier sees.
        db::BackupRestore::discard(params, hazir);
        try {
            m_dm.openDatabase(params);
        } catch (const db::DbError&) {
        }
        Mesaj::uyari(this, e.text());
        return false;
    }
    m_geriYuklendi = true;
    Mesaj::bilgi(this, QStringLiteral("Yedek geri yüklendi.\nÖnceki veritabanı şu adla saklandı:\n%1\n\n"
                                      "Program kapanıyor; yeniden açın..")
                           .arg(QDir::toNativeSeparators(m_kenar)));
    return true;
}

QStringList TYedeklerForm::kapanmalariniBekle(const QStringList& kasalar)
{
    // The close request is sent once; the loop below then only polls.
    db::KapanisIstegi::gonder(m_dm.connection());
    QProgressDialog bekle(this);
    bekle.setWindowTitle(QStringLiteral("Yedekler"));
    bekle.setCancelButtonText(QStringLiteral("Vazgeç"));
    // The bar counts whole seconds, from 0 to m_beklemeSn.
    bekle.setRange(0, m_beklemeSn);
    bekle.setMinimumDuration(0);
    bekle.setWindowModality(Qt::WindowModal);
    QStringList kalan = kasalar;
    QElapsedTimer sure;
    sure.start();
    // The loop ends when no till remains, when Vazgeç is pressed or when the time is up. With
    // m_beklemeSn at 30 that is at most about 100 polls, 300 ms apart.
    while (!kalan.isEmpty() && !bekle.wasCanceled() && sure.elapsed() < qint64(m_beklemeSn) * 1000) {
        const int gecen = int(sure.elapsed() / 1000);
        bekle.setValue(gecen);
        bekle.setLabelText(QStringLiteral("Diğer kasaların kapanması bekleniyor (%1 / %2 sn)...\n\n%3")
                               .arg(gecen)
                               .arg(m_beklemeSn)
                               .arg(kalan.join(QLatin1Char('\n'))));
        // A short nested loop keeps the progress dialog painted and lets it receive the Vazgeç
        // click between polls.
        QEventLoop dongu;
        QTimer::singleShot(300, &dongu, &QEventLoop::quit);
        dongu.exec();
        // The list is read fresh each round, so a till that connects during the wait is also shown
        // and returned.
        kalan = db::BackupRestore::otherTills(m_dm.connection());
    }
    return kalan;
}
