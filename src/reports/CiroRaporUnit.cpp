/*
 * A modal turnover report: a paged model of sales lines for a date range, with cost, sales and
 * profit sums under columns 4 to 6, and an Excel export. Today's range is loaded on first show,
 * and SÜZ reloads for the typed range and remembers it. The export reads the remembered range
 * again on a worker thread, from connection parameters only. Meanwhile a local event loop keeps
 * the window alive, a timer shows progress and DURDUR asks the reader to stop. Closing is refused
 * until the export ends.
 */
#include "CiroRaporUnit.h"

#include "AltSerit.h"
#include "CiroRaporu.h"
#include "RaporBicimi.h"
#include "RaporEkrani.h"
#include "RaporTarihi.h"
#include "data/SayfaliModel.h"
#include "core/TurkishDate.h"
#include "data/DmUnit.h"
#include "sheet/SheetExport.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace {
// Columns of the footer figures.
constexpr int kMaliyet = 4;
constexpr int kSatis = 5;
constexpr int kKar = 6;
} // namespace

TCiroRapor::TCiroRapor(TDM& dm, int kurus, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_kurus(kurus), m_model(CiroRaporu::model(dm.connection(), kurus, this))
{
    setObjectName(QStringLiteral("CiroRapor"));
    setWindowTitle(QStringLiteral("Ciro Raporları"));
    setModal(true);
    resize(980, 600);

    auto* yan = RaporEkrani::solPanel(QStringLiteral("RAPOR İŞLEMLERİ"), this);
    const QString bugun = TurkishDate::toText(QDate::currentDate());
    BasTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BasTarihEd"), bugun, yan);
    BitTarihEd = RaporEkrani::tarihAlani(QStringLiteral("BitTarihEd"), bugun, yan);
    SuzBtn = RaporEkrani::dugme(QStringLiteral("SÜZ"), yan);
    ExcelBtn = RaporEkrani::dugme(QStringLiteral("EXCELE GÖNDER"), yan);
    KapatBtn = RaporEkrani::dugme(QStringLiteral("KAPAT"), yan);
    auto* yanLay = new QVBoxLayout(yan);
    yanLay->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), yan));
    yanLay->addWidget(BasTarihEd);
    yanLay->addWidget(BitTarihEd);
    yanLay->addSpacing(8);
    yanLay->addWidget(SuzBtn);
    yanLay->addWidget(ExcelBtn);
    AktarimPnl = new QWidget(yan);
    auto* aktarimLay = new QVBoxLayout(AktarimPnl);
    aktarimLay->setContentsMargins(0, 4, 0, 0);
    AktarimLbl = new QLabel(AktarimPnl);
    AktarimLbl->setObjectName(QStringLiteral("AktarimLbl"));
    AktarimLbl->setWordWrap(true);
    AktarimBar = new QProgressBar(AktarimPnl);
    AktarimBar->setObjectName(QStringLiteral("AktarimBar"));
    DurdurBtn = RaporEkrani::dugme(QStringLiteral("DURDUR"), AktarimPnl);
    DurdurBtn->setObjectName(QStringLiteral("DurdurBtn"));
    aktarimLay->addWidget(AktarimLbl);
    aktarimLay->addWidget(AktarimBar);
    aktarimLay->addWidget(DurdurBtn);
    AktarimPnl->hide();
    yanLay->addWidget(AktarimPnl);
    yanLay->addStretch();
    yanLay->addWidget(KapatBtn);

    Grid = RaporEkrani::grid(this);
    Grid->setModel(m_model);
    QHeaderView* h = Grid->horizontalHeader();
    // Starting widths of the seven columns, in column order.
    const int genislik[] = {80, 110, 190, 70, 90, 90, 90};
    for (int c = 0; c < 7; ++c)
        h->resizeSection(c, genislik[c]);
    Alt = new AltSerit(Grid, this);
    // The footer shows zero sums until the first load.
    toplamlariYaz(0, 0, 0);

    RaporEkrani::yerlestir(this, QStringLiteral("Ciro Raporları"), yan, Grid, Alt);

    connect(SuzBtn, &QPushButton::clicked, this, &TCiroRapor::suz);
    connect(ExcelBtn, &QPushButton::clicked, this, &TCiroRapor::excel);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Errors the model meets later, while fetching pages, arrive through this signal.
    connect(m_model, &SayfaliModel::hata, this, [this](const QString& t) {
        Mesaj::veritabaniHatasi(this, t, QStringLiteral("Satış satırları okunamadı.."));
    });

    FormLayout::attach(this, QStringLiteral("Ciro Raporları"));
}

QString TCiroRapor::maliyetMetni() const
{
    return Alt->metin(kMaliyet);
}
QString TCiroRapor::satisMetni() const
{
    return Alt->metin(kSatis);
}
QString TCiroRapor::karMetni() const
{
    return Alt->metin(kKar);
}

void TCiroRapor::toplamlariYaz(double maliyet, double satis, double kar)
{
    Alt->setMetin(kMaliyet, RaporBicimi::altToplam(maliyet));
    Alt->setMetin(kSatis, RaporBicimi::altToplam(satis));
    Alt->setMetin(kKar, RaporBicimi::altToplam(kar));
}

void TCiroRapor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loading happens on first show only, so building the dialog reads nothing and later shows
    // keep the current range.
    if (m_yuklendi) return;
    m_yuklendi = true;
    const QDate bugun = QDate::currentDate();
    yukle(bugun, bugun);
}

void TCiroRapor::done(int r)
{
    // Not while the export runs: "DURDUR" ends it first.
    if (m_aktariyor) return;
    // The model is closed on every accepted or rejected close.
    m_model->kapat();
    QDialog::done(r);
}

bool TCiroRapor::yukle(const QDate& bas, const QDate& bit)
{
    // The range is stored before the query, so an export after a failed load still uses this
    // range.
    m_bas = bas;
    m_bit = bit;
    try {
        CiroRaporu::ac(*m_model, bas, bit);
        const CiroRaporu::Toplamlar t = CiroRaporu::toplamlar(*m_model);
        toplamlariYaz(t.maliyet, t.satis, t.kar);
    } catch (const db::DbError& e) {
        // On a database error the sums go back to zero, so they never describe an older range.
        toplamlariYaz(0, 0, 0);
        Mesaj::veritabaniHatasi(this, e, QStringLiteral("Satış satırları okunamadı.."));
        return false;
    }
    if (m_model->rowCount() > 0) Grid->selectRow(0);
    return true;
}

void TCiroRapor::suz()
{
    const RaporTarihi::Aralik a = RaporTarihi::oku(BasTarihEd->text(), BitTarihEd->text());
    // An unusable range has already been reported to the user, and nothing is reloaded.
    if (!RaporEkrani::aralikKullanilir(this, a, QStringLiteral("Lütfen Tarih Aralığını Giriniz.."))) return;
    yukle(a.bas, a.bit);
}

void TCiroRapor::excel()
{
    QString yol;
    // When set, m_dosyaSorucu replaces the file dialog and its answer is used as it is.
    if (m_dosyaSorucu) {
        yol = m_dosyaSorucu(this);
    } else {
        QString secilen;
        yol = QFileDialog::getSaveFileName(
            this, QStringLiteral("Excel Dosyası Kaydet"), QStringLiteral("CiroRaporu.xls"),
            QStringLiteral("Excel Dosyası (*.xls);;Excel 2007 ve Sonrası (*.xlsx)"), &secilen);
        // A name typed without an extension takes the chosen kind's.
        if (!yol.isEmpty() && QFileInfo(yol).suffix().isEmpty())
            yol +=
                secilen.contains(QStringLiteral("xlsx")) ? QStringLiteral(".xlsx") : QStringLiteral(".xls");
    }
    if (yol.isEmpty()) return;
    if (excelYaz(yol)) Mesaj::bilgi(this, QStringLiteral("Kayıt İşlemi Tamamlandı..."));
}

bool TCiroRapor::excelYaz(const QString& yol)
{
    if (m_aktariyor) return false;
    // How many lines there are, for the progress bar; without it the bar
    // only shows that work goes on.
    // The list counted its lines when it was opened.
    const qint64 toplam = std::max<qint64>(0, m_model->sayim());
    // The worker gets copies of what it needs instead of the model or widgets. The locals it
    // captures by reference outlive it because of the wait below.
    const db::ConnectParams baglanti = m_dm.connection().params();
    const QDate bas = m_bas, bit = m_bit;
    const int kurus = m_kurus;
    const QStringList basliklar = CiroRaporu::basliklar(*m_model);
    std::atomic<bool> dur{false};
    std::atomic<qint64> okunan{0};
    QString hata, dbHata;
    bool tamam = false;
    // Every line of the list as shown, the sums of those lines last; read
    // and written off the window's thread.
    std::unique_ptr<QThread> is(QThread::create([&] {
        try {
            bool durdu = false;
            const QList<QVariantList> satirlar = CiroRaporu::satirlar(
                baglanti, bas, bit, kurus,
                [&](qint64 n) {
                    okunan = n;
                    return !dur.load();
                },
                &durdu);
            // The file is written only when reading was neither stopped nor asked to stop.
            if (!durdu && !dur.load())
                tamam = SheetExport::writeTable(yol, basliklar, satirlar, CiroRaporu::bicimler(kurus), &hata);
        } catch (const db::DbError& e) {
            dbHata = e.text();
        }
    }));

    m_aktariyor = true;
    // With these disabled, nothing reloads or closes while the worker runs.
    for (QPushButton* b : {SuzBtn, ExcelBtn, KapatBtn})
        b->setEnabled(false);
    // A range of 0 to 0 makes QProgressBar show activity without a percentage.
    AktarimBar->setRange(0, toplam > 0 ? 100 : 0);
    AktarimBar->setValue(0);
    AktarimLbl->setText(QStringLiteral("Satırlar okunuyor.."));
    DurdurBtn->setEnabled(true);
    AktarimPnl->show();
    QEventLoop dongu;
    QTimer saat;
    // Every 100 ms the count is read: with 10 000 lines and 2 500 read the bar shows 25. Once all
    // lines are read, the text says the file is being written.
    connect(&saat, &QTimer::timeout, this, [&] {
        const qint64 n = okunan.load();
        if (toplam > 0 && n >= toplam)
            AktarimLbl->setText(QStringLiteral("Dosya yazılıyor.."));
        else
            AktarimLbl->setText(QStringLiteral("Satırlar okunuyor.. %1").arg(QLocale().toString(n)));
        if (toplam > 0) AktarimBar->setValue(int(std::min<qint64>(100, n * 100 / toplam)));
    });
    const auto durdurBag = connect(DurdurBtn, &QPushButton::clicked, this, [&] {
        dur = true;
        DurdurBtn->setEnabled(false);
        AktarimLbl->setText(QStringLiteral("Durduruluyor.."));
    });
    // The loop ends when the thread finishes; wait() then makes sure it has ended before the
    // captured locals go away.
    connect(is.get(), &QThread::finished, &dongu, &QEventLoop::quit);
    saat.start(100);
    is->start();
    // The optional m_aktarimBasladi hook runs once the thread is started and before the loop
    // blocks.
    if (m_aktarimBasladi) m_aktarimBasladi();
    dongu.exec();
    is->wait();
    saat.stop();
    // After this, clicks on DURDUR no longer reach this call's locals.
    disconnect(durdurBag);
    AktarimPnl->hide();
    for (QPushButton* b : {SuzBtn, ExcelBtn, KapatBtn})
        b->setEnabled(true);
    m_aktariyor = false;

    // A stop is checked first, so a stop that came during writing removes the file and reports
    // only the stop.
    if (dur.load()) {
        // Stopped: no half-written file stays behind under the chosen name.
        if (tamam) QFile::remove(yol);
        Mesaj::bilgi(this, QStringLiteral("Excel'e gönderme durduruldu.."));
        return false;
    }
    // A database error is reported before a write failure, for which hata holds SheetExport's
    // reason.
    if (!dbHata.isEmpty()) {
        Mesaj::veritabaniHatasi(this, dbHata, QStringLiteral("Satış satırları okunamadı.."));
        return false;
    }
    if (!tamam) Mesaj::uyari(this, hata);
    return tamam;
}
