/*
 * Shows the best-selling products of a date range, up to a chosen count. The grouped query runs on
 * a worker thread with its own connection, while a local event loop keeps the window responsive
 * and lets "DURDUR" cancel the query on the server. The finished result is loaded into the shared
 * StokHarQr data set, which the grid shows, and the footer shows how many products came back.
 * Closing is refused while a read runs, and closing the window also closes the data set.
 */
#include "CokSatanUnit.h"

#include "AltSerit.h"
#include "CokSatanlar.h"
#include "RaporBicimi.h"
#include "RaporEkrani.h"
#include "RaporTarihi.h"
#include "core/TurkishDate.h"
#include "core/TurkishNumber.h"
#include "data/DataSet.h"
#include "data/DmUnit.h"
#include "data/FbConnection.h"
#include "ui/Mesaj.h"

#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <memory>
#include <mutex>

#include <limits>

namespace {

// Quantities as "#,##0.##", right-aligned.
class MiktarBicimi : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only double cells, the sold quantities, go through miktarKisa; texts and other types keep
    // the default text.
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        if (value.typeId() == QMetaType::Double) return RaporBicimi::miktarKisa(value);
        return QStyledItemDelegate::displayText(value, locale);
    }
    // Right-aligns only the double cells, so product names stay left-aligned.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.data().typeId() == QMetaType::Double) o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

// The footer label under this column carries the product count and is aligned left to match the
// names.
constexpr int kAdSutunu = 1; // STOK_ADI in the data set

} // namespace

TCokSatanForm::TCokSatanForm(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("CokSatanForm"));
    setWindowTitle(QStringLiteral("Çok Satan Ürünler"));
    setModal(true);
    resize(780, 560);

    auto* yan = RaporEkrani::solPanel(QStringLiteral("STOK İŞLEMLERİ"), this);
    const QString bugun = TurkishDate::toText(QDate::currentDate());
    BasTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BasTarihEd"), bugun, yan);
    BitTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BitTarihEd"), bugun, yan);
    SayiEd = new QSpinBox(yan);
    SayiEd->setObjectName(QStringLiteral("SayiEd"));
    // The upper bound is the int maximum. With group separators off, the raw text stays a plain
    // digit string that toLongLong in sayiDenetle can parse.
    SayiEd->setRange(CokSatanlar::enAzSayi, std::numeric_limits<int>::max());
    SayiEd->setValue(CokSatanlar::enAzSayi);
    SayiEd->setGroupSeparatorShown(false);
    // Lets eventFilter check the typed count on focus loss and on Enter, before the spin box
    // silently corrects it.
    SayiEd->installEventFilter(this);
    BugunBtn = RaporEkrani::dugme(QStringLiteral("Bugün"), yan);
    YediGunBtn = RaporEkrani::dugme(QStringLiteral("7 Gün"), yan);
    OtuzGunBtn = RaporEkrani::dugme(QStringLiteral("30 Gün"), yan);
    HazirlaBtn = RaporEkrani::dugme(QStringLiteral("RAPORU HAZIRLA"), yan);
    KapatBtn = RaporEkrani::dugme(QStringLiteral("KAPAT"), yan);
    auto* hizli = new QHBoxLayout;
    hizli->setSpacing(2);
    for (QPushButton* b : {BugunBtn, YediGunBtn, OtuzGunBtn})
        hizli->addWidget(b);
    auto* yanLay = new QVBoxLayout(yan);
    yanLay->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), yan));
    yanLay->addWidget(BasTarihEd);
    yanLay->addWidget(BitTarihEd);
    yanLay->addLayout(hizli);
    yanLay->addSpacing(8);
    yanLay->addWidget(new QLabel(QStringLiteral("Ürün Sayısı"), yan));
    yanLay->addWidget(SayiEd);
    yanLay->addSpacing(8);
    yanLay->addWidget(HazirlaBtn);
    HazirlikPnl = new QWidget(yan);
    auto* hazirlikLay = new QVBoxLayout(HazirlikPnl);
    hazirlikLay->setContentsMargins(0, 4, 0, 0);
    HazirlikLbl = new QLabel(HazirlikPnl);
    HazirlikLbl->setObjectName(QStringLiteral("HazirlikLbl"));
    HazirlikBar = new QProgressBar(HazirlikPnl);
    HazirlikBar->setObjectName(QStringLiteral("HazirlikBar"));
    HazirlikBar->setRange(0, 0); // one grouped read: it shows only that work goes on
    DurdurBtn = RaporEkrani::dugme(QStringLiteral("DURDUR"), HazirlikPnl);
    DurdurBtn->setObjectName(QStringLiteral("DurdurBtn"));
    hazirlikLay->addWidget(HazirlikLbl);
    hazirlikLay->addWidget(HazirlikBar);
    hazirlikLay->addWidget(DurdurBtn);
    HazirlikPnl->hide();
    yanLay->addWidget(HazirlikPnl);
    yanLay->addStretch();
    yanLay->addWidget(KapatBtn);

    Grid = RaporEkrani::grid(this);
    Grid->setItemDelegate(new MiktarBicimi(Grid));
    Alt = new AltSerit(Grid, this);
    Alt->etiket(kAdSutunu)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    RaporEkrani::yerlestir(this, QStringLiteral("En Çok Satan Ürünler"), yan, Grid, Alt);

    connect(HazirlaBtn, &QPushButton::clicked, this, &TCokSatanForm::raporuHazirla);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BugunBtn, &QPushButton::clicked, this, [this] { hizliAralik(int(CokSatanlar::Aralik::Bugun)); });
    connect(YediGunBtn, &QPushButton::clicked, this,
            [this] { hizliAralik(int(CokSatanlar::Aralik::YediGun)); });
    connect(OtuzGunBtn, &QPushButton::clicked, this,
            [this] { hizliAralik(int(CokSatanlar::Aralik::OtuzGun)); });

    // Centers the dialog on the parent's top-level window, not on the parent widget itself.
    if (parent) move(parent->window()->frameGeometry().center() - rect().center());
}

QString TCokSatanForm::adetMetni() const
{
    return Alt->metin(kAdSutunu);
}

void TCokSatanForm::hizliAralik(int aralik)
{
    // The quick range is computed from today, and the report is prepared at once without a
    // separate button press.
    const auto [bas, bit] = CokSatanlar::aralik(CokSatanlar::Aralik(aralik), QDate::currentDate());
    BasTarihEd->setText(TurkishDate::toText(bas));
    BitTarihEd->setText(TurkishDate::toText(bit));
    raporuHazirla();
}

bool TCokSatanForm::sayiDenetle()
{
    // Reads the typed text rather than value(), because value() is already clamped to the minimum.
    // Empty text, or a number below the minimum, resets to the minimum, warns and returns false.
    // Text that does not parse passes, and interpretText later settles it.
    const QString t = SayiEd->text().trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (t.isEmpty() || (ok && n < SayiEd->minimum())) {
        SayiEd->setValue(SayiEd->minimum());
        Mesaj::uyari(this, QStringLiteral("Ürün Sayısı en az %1 olmalıdır..").arg(SayiEd->minimum()));
        SayiEd->selectAll();
        return false;
    }
    return true;
}

bool TCokSatanForm::eventFilter(QObject* o, QEvent* e)
{
    // Leaving the field or Enter in it: the spin box would put a smaller
    // count back without a word.
    if (o == SayiEd) {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // Focus lost only because another window or a popup became active is not checked, so
            // no warning appears on a mere switch.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) sayiDenetle();
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // An invalid count swallows Enter so it cannot reach the dialog and start the report.
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !sayiDenetle()) return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TCokSatanForm::raporuHazirla()
{
    const RaporTarihi::Aralik a = RaporTarihi::oku(BasTarihEd->text(), BitTarihEd->text());
    if (a.durum != RaporTarihi::Durum::Tamam) {
        Mesaj::bilgi(this, QStringLiteral("Tarih Aralığı Geçersiz.."));
        return;
    }
    if (!sayiDenetle()) return;
    // Guards against a second start while the nested event loop below is still running.
    if (m_hazirlaniyor) return;
    // Commits the typed text to value() before the parameters are built from it.
    SayiEd->interpretText();
    DataSet* ds = m_dm.StokHarQr;

    // Read on a connection of its own; DURDUR asks the server to end it.
    const db::ConnectParams baglanti = m_dm.connection().params();
    const QVariantList params = CokSatanlar::params(SayiEd->value(), a.bas, a.bit);
    std::atomic<bool> dur{false};
    std::mutex kilit;
    db::Connection* calisan = nullptr;
    db::ResultSet sonuc;
    QString hata;
    // The worker captures these locals by reference; they stay alive because is->wait() runs
    // before the function returns.
    std::unique_ptr<QThread> is(QThread::create([&] {
        try {
            db::Connection c;
            c.open(baglanti);
            {
                // If "DURDUR" came while the connection was opening, the worker ends without
                // querying. Otherwise it publishes the connection under the lock so "DURDUR" can
                // cancel it.
                std::lock_guard<std::mutex> g(kilit);
                if (dur.load()) return;
                calisan = &c;
            }
            try {
                sonuc = c.query(CokSatanlar::sql(), params);
            } catch (const db::DbError& e) {
                hata = e.text();
            }
            // The pointer is cleared under the lock before c is destroyed, so a cancel can never
            // reach a destroyed connection.
            std::lock_guard<std::mutex> g(kilit);
            calisan = nullptr;
        } catch (const db::DbError& e) {
            hata = e.text();
        }
    }));
    m_hazirlaniyor = true;
    const QList<QWidget*> kilitli{BasTarihEd, BitTarihEd, SayiEd,     BugunBtn,
                                  YediGunBtn, OtuzGunBtn, HazirlaBtn, KapatBtn};
    // KAPAT is disabled too; done below also refuses while m_hazirlaniyor is set.
    for (QWidget* w : kilitli)
        w->setEnabled(false);
    HazirlikLbl->setText(QStringLiteral("Hazırlanıyor.."));
    DurdurBtn->setEnabled(true);
    HazirlikPnl->show();
    QEventLoop dongu;
    // Sets the flag first, then cancels under the lock. The worker either sees the flag before
    // querying or has published a connection that cancel can reach.
    const auto durdurBag = connect(DurdurBtn, &QPushButton::clicked, this, [&] {
        dur = true;
        DurdurBtn->setEnabled(false);
        HazirlikLbl->setText(QStringLiteral("Durduruluyor.."));
        std::lock_guard<std::mutex> g(kilit);
        if (calisan) calisan->cancel();
    });
    connect(is.get(), &QThread::finished, &dongu, &QEventLoop::quit);
    is->start();
    if (m_hazirlikBasladi) m_hazirlikBasladi();
    // exec is skipped when the thread has already ended, for example during the start callback, so
    // the loop does not wait for a quit that may never come.
    if (!is->isFinished()) dongu.exec();
    // Waits for the thread to end before the captured locals go out of scope.
    is->wait();
    disconnect(durdurBag);
    HazirlikPnl->hide();
    for (QWidget* w : kilitli)
        w->setEnabled(true);
    m_hazirlaniyor = false;

    // Stopping is checked before the error, so a cancelled query reports only that it was stopped,
    // not the database error the cancel may have raised.
    if (dur.load()) {
        // The rows listed before stay.
        Mesaj::bilgi(this, QStringLiteral("Rapor hazırlığı durduruldu.."));
        return;
    }
    if (!hata.isEmpty()) {
        Mesaj::veritabaniHatasi(this, hata, QStringLiteral("Satılan ürünler okunamadı.."));
        return;
    }
    // Loads the rows already fetched by the worker into the data set, with no second query on the
    // window's thread.
    ds->openWith(CokSatanlar::sql(), params, sonuc);
    // The model is set only once; later runs reuse the same data set.
    if (Grid->model() != ds) Grid->setModel(ds);
    ds->setCaption(QStringLiteral("STOK_ADI"), QStringLiteral("STOK ADI"));
    ds->setCaption(QStringLiteral("SATILAN"), QStringLiteral("MİKTAR"));
    Grid->setColumnHidden(ds->columnIndex(QStringLiteral("STOK_ID")), true);
    Grid->horizontalHeader()->resizeSection(ds->columnIndex(QStringLiteral("STOK_ADI")), 360);
    // The footer counts the rows returned, which is at most the requested product count.
    Alt->setMetin(kAdSutunu, QStringLiteral("Ürün Adedi : ") + TurkishNumber::fixed(ds->recordCount(), 0));
    if (!ds->isEmpty()) Grid->selectRow(0);
}

void TCokSatanForm::done(int r)
{
    // Not while the list is being read: "DURDUR" ends it first.
    if (m_hazirlaniyor) return;
    // Releases the shared data set's rows when the window closes.
    if (m_dm.StokHarQr->isActive()) m_dm.StokHarQr->close();
    QDialog::done(r);
}
