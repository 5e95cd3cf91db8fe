/*
 * A dialog for importing products and stock counts from a workbook. The chosen file is read on a
 * worker thread while the dialog waits in a nested event loop. The user then maps columns A to O
 * and a row range onto the import's fields, and aktar builds an ExcelAktarim::Ayar from the
 * widgets and runs the import on the sheet held by m_model, redrawing the progress bar between
 * rows. m_okumaDur is set only while a file is being read: dosyaAc refuses a second reading while
 * it is set, and the stop button and reject raise it to stop the reading. Rows the import could
 * not write are then listed in a second dialog that can save them as a workbook.
 */
#include "stock/ExcelUnit.h"

#include "data/DbError.h"
#include "sheet/SheetExport.h"
#include "sheet/SheetModel.h"
#include "sheet/SheetReader.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <new>
#include <optional>

namespace {

// Builds a column picker whose index 0 is an empty entry and whose indexes 1 to 15 are the letters
// A to O, so that kolon() can map an index straight to the import's column number.
QComboBox* kolonSecici(QWidget* parent)
{
    auto* cb = new QComboBox(parent);
    cb->addItem(QString()); // empty: the sheet has no such column
    // u'A' + i gives the letters A to O for i = 0 to 14; 15 columns, matching the range that Ayar
    // documents.
    for (int i = 0; i < 15; ++i)
        cb->addItem(QString(QChar(u'A' + i)));
    cb->setCurrentIndex(0);
    return cb;
}

int kolon(const QComboBox* cb)
{
    // Index 0 (the empty entry) gives -1, index 1 (A) gives 0, and index 15 (O) gives 14.
    return cb->currentIndex() - 1; // A = 0 ... O = 14, -1 for none
}

} // namespace

// Only builds widgets and connections; no sheet is loaded until dosyaSec or dosyaAc runs, so an
// import started at once works on an empty sheet.
TExcelForm::TExcelForm(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Excelden Veri Alma"));
    setObjectName(QStringLiteral("ExcelForm"));

    auto* dosyaGrp = new QGroupBox(QStringLiteral(" Excel Dosyası"), this);
    auto* dosyaLay = new QHBoxLayout(dosyaGrp);
    DosyaEd = new QLineEdit(dosyaGrp);
    DosyaEd->setReadOnly(true);
    DosyaBtn = new QToolButton(dosyaGrp);
    DosyaBtn->setText(QStringLiteral("..."));
    DosyaBtn->setToolTip(QStringLiteral("Excel dosyası seç"));
    dosyaLay->addWidget(DosyaEd, 1);
    dosyaLay->addWidget(DosyaBtn);
    OkunuyorLbl = new QLabel(QStringLiteral("Dosya okunuyor, lütfen bekleyiniz.."), dosyaGrp);
    VazgecBtn = new QPushButton(QStringLiteral("VAZGEÇ"), dosyaGrp);
    VazgecBtn->setAutoDefault(false);
    dosyaLay->addWidget(OkunuyorLbl);
    dosyaLay->addWidget(VazgecBtn);
    // The label and the stop button show only while dosyaAc is reading a file.
    OkunuyorLbl->hide();
    VazgecBtn->hide();

    m_model = new SheetModel(this);
    Izgara = new QTableView(this);
    Izgara->setModel(m_model);
    Izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Izgara->verticalHeader()->setDefaultSectionSize(22);
    Izgara->horizontalHeader()->setDefaultSectionSize(110);

    m_ayarlar = new QGroupBox(QStringLiteral("AYARLAR"), this);
    m_ayarlar->setFixedWidth(270);
    auto* ayarLay = new QVBoxLayout(m_ayarlar);
    auto* kolonlar = new QFormLayout;
    BarkodCb = kolonSecici(m_ayarlar);
    StokAdiCb = kolonSecici(m_ayarlar);
    AlisCb = kolonSecici(m_ayarlar);
    SatisCb = kolonSecici(m_ayarlar);
    KdvCb = kolonSecici(m_ayarlar);
    BirimCb = kolonSecici(m_ayarlar);
    MiktarCb = kolonSecici(m_ayarlar);
    kolonlar->addRow(QStringLiteral(" Barkod"), BarkodCb);
    kolonlar->addRow(QStringLiteral(" Stok Adı"), StokAdiCb);
    kolonlar->addRow(QStringLiteral(" Alış Fiyatı"), AlisCb);
    kolonlar->addRow(QStringLiteral(" Satış Fiyatı"), SatisCb);
    kolonlar->addRow(QStringLiteral(" Kdv"), KdvCb);
    kolonlar->addRow(QStringLiteral(" Birimi"), BirimCb);
    kolonlar->addRow(QStringLiteral(" Miktar"), MiktarCb);
    IlkSatirEd = new QSpinBox(m_ayarlar);
    SonSatirEd = new QSpinBox(m_ayarlar);
    for (QSpinBox* s : {IlkSatirEd, SonSatirEd}) {
        // 1048576 is the row limit of an xlsx worksheet, so any row of a workbook can be chosen as
        // either end of the range.
        s->setRange(1, 1048576);
        s->setValue(1);
    }
    kolonlar->addRow(QStringLiteral(" İlk Satır"), IlkSatirEd);
    kolonlar->addRow(QStringLiteral(" Son Satır"), SonSatirEd);
    ayarLay->addLayout(kolonlar);

    auto* varsaGrp = new QGroupBox(QStringLiteral("Ürün varsa"), m_ayarlar);
    auto* varsaLay = new QVBoxLayout(varsaGrp);
    AdiGuncelleCb = new QCheckBox(QStringLiteral("Ürün adını güncelle"), varsaGrp);
    AlisGuncelleCb = new QCheckBox(QStringLiteral("Alış Fiyatını güncelle"), varsaGrp);
    SatisGuncelleCb = new QCheckBox(QStringLiteral("Satış Fiyatını güncelle"), varsaGrp);
    varsaLay->addWidget(AdiGuncelleCb);
    varsaLay->addWidget(AlisGuncelleCb);
    varsaLay->addWidget(SatisGuncelleCb);
    auto* miktarGrp = new QGroupBox(QStringLiteral("Miktarı"), varsaGrp);
    auto* miktarLay = new QVBoxLayout(miktarGrp);
    EsitleRb = new QRadioButton(QStringLiteral("Listedekine eşitle"), miktarGrp);
    EkleRb = new QRadioButton(QStringLiteral("Listedekini ekle"), miktarGrp);
    EsitleRb->setChecked(true);
    auto* grup = new QButtonGroup(miktarGrp);
    grup->addButton(EsitleRb);
    grup->addButton(EkleRb);
    miktarLay->addWidget(EsitleRb);
    miktarLay->addWidget(EkleRb);
    varsaLay->addWidget(miktarGrp);
    ayarLay->addWidget(varsaGrp);
    ayarLay->addStretch(1);

    Ilerleme = new QProgressBar(m_ayarlar);
    Ilerleme->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty, still bar; dosyaAc switches it to 0 to 0, the
    // moving busy bar, while it reads.
    Ilerleme->setRange(0, 1);
    Ilerleme->setValue(0);
    ayarLay->addWidget(Ilerleme);
    AktarBtn = new QPushButton(QStringLiteral("AKTAR"), m_ayarlar);
    KapatBtn = new QPushButton(QStringLiteral("KAPAT"), m_ayarlar);
    for (QPushButton* b : {AktarBtn, KapatBtn}) {
        b->setMinimumHeight(36);
        b->setAutoDefault(false);
        ayarLay->addWidget(b);
    }

    auto* orta = new QHBoxLayout;
    orta->addWidget(Izgara, 1);
    orta->addWidget(m_ayarlar);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(dosyaGrp);
    ana->addLayout(orta, 1);

    connect(DosyaBtn, &QToolButton::clicked, this, &TExcelForm::dosyaSec);
    connect(AktarBtn, &QPushButton::clicked, this, &TExcelForm::aktar);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Only raises the flag that the reading thread was handed; dosyaAc itself restores the window
    // once the thread ends.
    connect(VazgecBtn, &QPushButton::clicked, this, [this] {
        if (m_okumaDur) *m_okumaDur = true;
    });

    resize(1000, 700);
    FormLayout::attach(this, QStringLiteral("EXCELDEN VERİ"));
}

TExcelForm::~TExcelForm() = default;

void TExcelForm::dosyaSec()
{
    // m_dosyaSecici, when set, supplies the path instead of the file dialog; the dialog opens in
    // the folder of the file shown last.
    const QString yol = m_dosyaSecici
                            ? m_dosyaSecici()
                            : QFileDialog::getOpenFileName(this, QStringLiteral("Excel Dosyası"),
                                                           QFileInfo(DosyaEd->text()).absolutePath(),
                                                           QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    if (yol.isEmpty()) return;
    dosyaAc(yol);
}

// Returns false when a reading is already running or when the reading fails; on failure the grid
// is left empty and the reader's message is shown.
bool TExcelForm::dosyaAc(const QString& yol)
{
    if (m_okumaDur) return false; // one reading at a time
    DosyaEd->setText(QDir::toNativeSeparators(yol));
    // Emptying the model first means the old sheet and the new one are never held in memory
    // together.
    m_model->setSheet(SheetData()); // the old sheet is let go before the new one is read

    // The reading works on its own copy of everything it touches; the
    // window waits in an event loop of its own, so it is drawn and the
    // stop button answers, while the user cannot start anything else.
    struct Okuma
    {
        SheetData sheet;
        QString hata;
        bool ok = false;
    };
    // The thread's lambda holds its own shared references to the result and to the stop flag, so
    // both stay alive however long the thread runs.
    auto okuma = std::make_shared<Okuma>();
    auto dur = std::make_shared<std::atomic_bool>(false);
    m_okumaDur = dur;
    std::unique_ptr<QThread> is(QThread::create(
        [yol, okuma, dur] { okuma->ok = SheetReader::read(yol, &okuma->sheet, &okuma->hata, dur.get()); }));
    QEventLoop bekle;
    // Queued, because finished is emitted from the worker thread; if the thread ends before exec
    // starts, the queued quit still waits in the queue and ends the loop, so the wait cannot hang.
    connect(is.get(), &QThread::finished, &bekle, &QEventLoop::quit, Qt::QueuedConnection);
    m_ayarlar->setEnabled(false);
    DosyaBtn->setEnabled(false);
    Izgara->setEnabled(false);
    OkunuyorLbl->show();
    VazgecBtn->show();
    Ilerleme->setRange(0, 0); // moving: the length of the wait is not known
    QApplication::setOverrideCursor(Qt::BusyCursor);
    is->start();
    bekle.exec();
    // The loop ends on finished, which the thread emits before it has fully stopped; wait joins it
    // so that the unique_ptr never destroys a running QThread.
    is->wait();
    QApplication::restoreOverrideCursor();
    Ilerleme->setRange(0, 1);
    Ilerleme->setValue(0);
    OkunuyorLbl->hide();
    VazgecBtn->hide();
    Izgara->setEnabled(true);
    DosyaBtn->setEnabled(true);
    m_ayarlar->setEnabled(true);
    // Clearing the flag lets reject close the window again and lets the next dosyaAc start a
    // reading.
    m_okumaDur.reset();

    m_model->setSheet(okuma->ok ? std::move(okuma->sheet) : SheetData());
    if (!okuma->ok) {
        Mesaj::uyari(this, okuma->hata);
        return false;
    }
    // The range reaches the sheet's last row unless narrowed.
    if (m_model->sheet().rowCount() > 0) SonSatirEd->setValue(m_model->sheet().rowCount());
    return true;
}

// While a workbook is read, Esc and the window's close button stop the
// reading instead of closing the window under it.
void TExcelForm::reject()
{
    if (m_okumaDur) {
        *m_okumaDur = true;
        return;
    }
    QDialog::reject();
}

ExcelAktarim::Ayar TExcelForm::ayar() const
{
    ExcelAktarim::Ayar a;
    a.barkod = kolon(BarkodCb);
    a.stokAdi = kolon(StokAdiCb);
    a.alisFiyati = kolon(AlisCb);
    a.satisFiyati = kolon(SatisCb);
    a.kdv = kolon(KdvCb);
    a.birim = kolon(BirimCb);
    a.miktar = kolon(MiktarCb);
    a.ilkSatir = IlkSatirEd->value();
    a.sonSatir = SonSatirEd->value();
    a.adiGuncelle = AdiGuncelleCb->isChecked();
    a.alisGuncelle = AlisGuncelleCb->isChecked();
    a.satisGuncelle = SatisGuncelleCb->isChecked();
    a.miktarKurali =
        EkleRb->isChecked() ? ExcelAktarim::MiktarKurali::Ekle : ExcelAktarim::MiktarKurali::Esitle;
    return a;
}

void TExcelForm::aktar()
{
    // Index 0 is the empty entry, so both required columns are checked before the user is asked to
    // start.
    if (BarkodCb->currentIndex() <= 0) {
        Mesaj::goster(this, Mesaj::bilgiBasligi(), QStringLiteral("Lütfen Barkod kolonunu seçiniz.."),
                      QMessageBox::Warning);
        return;
    }
    if (StokAdiCb->currentIndex() <= 0) {
        Mesaj::goster(this, Mesaj::bilgiBasligi(), QStringLiteral("Lütfen Stok Adı kolonunu seçiniz.."),
                      QMessageBox::Warning);
        return;
    }
    if (!Mesaj::soru(this, QStringLiteral("Aktarım işlemine başlamak istiyor musunuz ?"))) return;

    const ExcelAktarim::Ayar a = ayar();
    // For example, rows 2 to 101 give 100; a first row above the last gives 0, and the bar's
    // maximum is then kept at 1.
    const int toplam = std::max(0, a.sonSatir - a.ilkSatir + 1);
    Ilerleme->setRange(0, std::max(1, toplam));
    Ilerleme->setValue(0);
    // The window waits for the import; only the progress bar is redrawn.
    m_ayarlar->setEnabled(false);
    DosyaBtn->setEnabled(false);
    Ilerleme->setEnabled(true);
    QElapsedTimer cizim;
    cizim.start();
    int biten = 0;
    // Redraws at most every 40 ms, but always at the last row (n == toplam); user input is left
    // unprocessed, so nothing can be clicked in the middle of the import, while biten keeps the
    // latest count even when nothing is drawn.
    auto ilerle = [&](int n) {
        biten = n;
        if (cizim.elapsed() < 40 && n < toplam) return;
        cizim.restart();
        Ilerleme->setValue(n);
        Ilerleme->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Set when a database error escapes the import; the message then reports the rows processed
    // before it stopped.
    std::optional<db::DbError> yarim;
    bool bellek = false;
    try {
        m_sonuc = ExcelAktarim(m_dm).aktar(m_model->sheet(), a, ilerle);
    } catch (const db::DbError& e) {
        // The result is cleared, so no partial counts stay in m_sonuc after a stopped import.
        m_sonuc = ExcelAktarim::Sonuc();
        yarim = e;
    } catch (const std::bad_alloc&) {
        m_sonuc = ExcelAktarim::Sonuc();
        bellek = true;
    }
    m_ayarlar->setEnabled(true);
    DosyaBtn->setEnabled(true);
    // Shows the last count even when the throttled callback skipped drawing it.
    Ilerleme->setValue(biten);
    if (bellek) {
        // Not the database's fault: said as what it is.
        Mesaj::uyari(this, QStringLiteral("Bilgisayarın belleği yetmediği için aktarım yarıda kaldı; ilk %1 "
                                          "satır işlendi..")
                               .arg(biten));
        return;
    }
    if (yarim) {
        Mesaj::veritabaniHatasi(
            this, *yarim,
            QStringLiteral("Veritabanına ulaşılamadığı için aktarım yarıda kaldı; ilk %1 satır işlendi..")
                .arg(biten));
        return;
    }
    Mesaj::goster(this, Mesaj::bilgiBasligi(), QStringLiteral("Aktarım Tamamlandı.."), QMessageBox::NoIcon);
    // The failed rows are listed only after the completion message; m_hataGosterici, when set,
    // receives the result instead of the built-in list.
    if (!m_sonuc.hatalar.isEmpty()) {
        if (m_hataGosterici)
            m_hataGosterici(m_sonuc);
        else
            hatalariGoster(m_sonuc);
    }
}

// The rows not imported, with their column and reason; the list can be saved
// as a workbook to fix the rows and import them again.
void TExcelForm::hatalariGoster(const ExcelAktarim::Sonuc& s)
{
    // A modal list of the failed rows; the model and the widgets are owned by d and go away when
    // the function returns.
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Aktarılamayan Satırlar"));
    auto* lay = new QVBoxLayout(&d);
    auto* bilgi =
        new QLabel(QStringLiteral("%1 satır aktarılamadı; diğer satırlar aktarıldı. Satırları düzeltip "
                                  "yalnız onları yeniden aktarabilirsiniz.")
                       .arg(s.hatalar.size()),
                   &d);
    bilgi->setWordWrap(true);
    lay->addWidget(bilgi);
    auto* model = new QStandardItemModel(0, 3, &d);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Satır"), QStringLiteral("Kolon"), QStringLiteral("Neden")});
    for (const ExcelAktarim::Hata& h : s.hatalar) {
        auto* satir = new QStandardItem;
        // The row number is stored as a number rather than text, so the Satır column holds
        // integers.
        satir->setData(h.satir, Qt::DisplayRole);
        model->appendRow({satir, new QStandardItem(h.kolon), new QStandardItem(h.neden)});
    }
    auto* liste = new QTableView(&d);
    liste->setModel(model);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->verticalHeader()->hide();
    lay->addWidget(liste, 1);
    auto* tuslar = new QHBoxLayout;
    auto* kaydet = new QPushButton(QStringLiteral("Listeyi Kaydet"), &d);
    auto* kapat = new QPushButton(QStringLiteral("KAPAT"), &d);
    tuslar->addStretch(1);
    tuslar->addWidget(kaydet);
    tuslar->addWidget(kapat);
    lay->addLayout(tuslar);
    connect(kapat, &QPushButton::clicked, &d, &QDialog::accept);
    // Capturing d by reference holds, because the button can only be clicked while d.exec() runs
    // inside this function.
    connect(kaydet, &QPushButton::clicked, &d, [&d, model] {
        const QString yol = QFileDialog::getSaveFileName(
            &d, QStringLiteral("Kaydet"), QStringLiteral("AktarilamayanSatirlar.xls"),
            QStringLiteral("Excel 97-2003 (*.xls);;Excel (*.xlsx)"));
        if (yol.isEmpty()) return;
        QString hata;
        // When the export fails, writeModel fills hata, which is then shown over the list.
        if (!SheetExport::writeModel(model, yol, &hata)) Mesaj::uyari(&d, hata);
    });
    d.resize(640, 420);
    d.exec();
}
