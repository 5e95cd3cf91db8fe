/*
 * Shows a report in a modal preview while a RaporAkisi is still reading and laying it out. The
 * constructor builds the navigation bar, the drawn-page label inside a scroll area and the status
 * line. It connects the stream's sayfaHazir and tamamlandi signals and starts a 250 ms timer that
 * refreshes the status until the stream finishes. sayfaGoster picks and records the current page,
 * ciz paints only that page into an image, and durumGuncelle rebuilds every label and button state
 * from the stream. Closing or destroying the window stops the stream, and printing and PDF output
 * go through ilerlemeyleCiz with a cancellable progress window.
 */
#include "print/RaporOnizleme.h"

#include "print/RaporAkisi.h"
#include "ui/Mesaj.h"
#include "ui/Uygulama.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Formats a count with the default QLocale's digit grouping, so large row counts stay readable in
// the status line.
QString sayi(qint64 n)
{
    return QLocale().toString(n);
}

} // namespace

// m_akis is a reference, so the stream must outlive this window.
RaporOnizleme::RaporOnizleme(RaporAkisi& akis, QWidget* parent) : QDialog(parent), m_akis(akis)
{
    setWindowTitle(QStringLiteral("Baskı Önizleme - %1").arg(akis.ad()));
    setModal(true);
    resize(900, 700);

    // None of these buttons becomes the dialog's default when focused, so pressing Return does not
    // trigger YAZDIR or KAPAT by accident.
    auto mk = [this](const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setAutoDefault(false);
        return b;
    };
    IlkBtn = mk(QStringLiteral("|<"));
    OncekiBtn = mk(QStringLiteral("<"));
    SonrakiBtn = mk(QStringLiteral(">"));
    SonBtn = mk(QStringLiteral(">|"));
    IlkBtn->setToolTip(QStringLiteral("İlk sayfa (Home)"));
    OncekiBtn->setToolTip(QStringLiteral("Önceki sayfa (Page Up)"));
    SonrakiBtn->setToolTip(QStringLiteral("Sonraki sayfa (Page Down)"));
    SonBtn->setToolTip(QStringLiteral("Son sayfa (End)"));
    SayfaLbl = new QLabel(this);
    SayfaLbl->setMinimumWidth(130);
    SayfaLbl->setAlignment(Qt::AlignCenter);
    DurdurBtn = mk(QStringLiteral("DURDUR"));
    DurdurBtn->setToolTip(QStringLiteral("Raporun hazırlanmasını durdurur; hazır sayfalar kalır."));
    YazdirBtn = mk(QStringLiteral("YAZDIR"));
    PdfBtn = mk(QStringLiteral("PDF"));
    KapatBtn = mk(QStringLiteral("KAPAT"));
    DurumLbl = new QLabel(this);
    Ilerleme = new QProgressBar(this);
    Ilerleme->setRange(0, 0); // how many rows will come is not known
    Ilerleme->setMaximumWidth(160);
    Ilerleme->setTextVisible(false);

    auto* ust = new QHBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(IlkBtn), static_cast<QWidget*>(OncekiBtn), static_cast<QWidget*>(SayfaLbl),
          static_cast<QWidget*>(SonrakiBtn), static_cast<QWidget*>(SonBtn)})
        ust->addWidget(w);
    ust->addSpacing(12);
    ust->addWidget(DurdurBtn);
    ust->addStretch();
    ust->addWidget(YazdirBtn);
    ust->addWidget(PdfBtn);
    ust->addWidget(KapatBtn);

    // Sayfa is created without a parent; setWidget below hands it to the scroll area, which then
    // owns it.
    Sayfa = new QLabel;
    Sayfa->setAlignment(Qt::AlignCenter);
    Sayfa->setText(QStringLiteral("İlk sayfa hazırlanıyor.."));
    m_alan = new QScrollArea(this);
    m_alan->setWidget(Sayfa);
    m_alan->setWidgetResizable(true);
    m_alan->setAlignment(Qt::AlignHCenter);
    m_alan->setBackgroundRole(QPalette::Dark);

    auto* alt = new QHBoxLayout;
    alt->addWidget(DurumLbl, 1);
    alt->addWidget(Ilerleme);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addWidget(m_alan, 1);
    lay->addLayout(alt);

    // Every navigation goes through sayfaGoster, which clamps its target. For example, "<" on the
    // first page asks for -1 and ends up on page 0, and ">|" with no pages returns at once.
    connect(IlkBtn, &QPushButton::clicked, this, [this] { sayfaGoster(0); });
    connect(OncekiBtn, &QPushButton::clicked, this, [this] { sayfaGoster(m_sayfa - 1); });
    connect(SonrakiBtn, &QPushButton::clicked, this, [this] { sayfaGoster(m_sayfa + 1); });
    connect(SonBtn, &QPushButton::clicked, this, [this] { sayfaGoster(m_akis.sayfaSayisi() - 1); });
    connect(DurdurBtn, &QPushButton::clicked, this, [this] {
        m_akis.durdur();
        durumGuncelle();
    });
    connect(YazdirBtn, &QPushButton::clicked, this, &RaporOnizleme::yazdir);
    connect(PdfBtn, &QPushButton::clicked, this, &RaporOnizleme::pdf);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The first page is shown automatically only while nothing is shown (m_sayfa is -1). Later
    // pages only update the count and the forward buttons.
    connect(&m_akis, &RaporAkisi::sayfaHazir, this, [this] {
        if (m_sayfa < 0) sayfaGoster(0);
        durumGuncelle();
    });
    // When the stream finishes with pages but none has been shown yet, the first page is shown
    // here.
    connect(&m_akis, &RaporAkisi::tamamlandi, this, [this] {
        if (m_sayfa < 0 && m_akis.sayfaSayisi() > 0) sayfaGoster(0);
        durumGuncelle();
    });
    // The row count moves between pages too.
    m_zaman = new QTimer(this);
    // durumGuncelle stops this timer once the stream has finished, so the ticks end with the
    // reading.
    m_zaman->setInterval(250);
    connect(m_zaman, &QTimer::timeout, this, &RaporOnizleme::durumGuncelle);
    m_zaman->start();

    durumGuncelle();
    // A stream that has already finished is not restarted; its pages are shown as they are.
    if (!m_akis.bitti()) m_akis.baslat();
}

RaporOnizleme::~RaporOnizleme()
{
    // Stops the stream even when the window is destroyed without done() having run.
    m_akis.durdur();
}

// The status text is chosen in this order: an error wins, then roll paper (rows and roll length),
// then paged paper (rows and pages), each in a stopped, ready or preparing form. The method runs
// on every signal, timer tick and page change.
void RaporOnizleme::durumGuncelle()
{
    const int n = m_akis.sayfaSayisi();
    const bool bitti = m_akis.bitti();
    const QString hata = m_akis.hata();
    QString durum;
    if (!hata.isEmpty())
        durum = QStringLiteral("Rapor hazırlanamadı: %1").arg(hata);
    else if (m_akis.rulo()) {
        // How long the roll has grown.
        const QString boy =
            QLocale().toString(m_akis.ruloYuksekligi() / 10.0, 'f', 1) + QStringLiteral(" cm");
        const QString satir = sayi(m_akis.satirSayisi());
        if (bitti && m_akis.durduruldu())
            durum = QStringLiteral("Durduruldu: %1 satır, %2 rulo.").arg(satir, boy);
        else if (bitti)
            durum = QStringLiteral("Hazır: %1 satır, %2 rulo.").arg(satir, boy);
        else
            durum = QStringLiteral("Hazırlanıyor: %1 satır, %2 rulo..").arg(satir, boy);
    } else if (bitti && m_akis.durduruldu())
        durum = QStringLiteral("Durduruldu: %1 satır, %2 sayfa.").arg(sayi(m_akis.satirSayisi()), sayi(n));
    else if (bitti)
        durum = QStringLiteral("Hazır: %1 satır, %2 sayfa.").arg(sayi(m_akis.satirSayisi()), sayi(n));
    else
        durum = QStringLiteral("Hazırlanıyor: %1 satır, %2 sayfa..").arg(sayi(m_akis.satirSayisi()), sayi(n));
    DurumLbl->setText(durum);
    Ilerleme->setVisible(!bitti);
    // DURDUR is disabled once the reading has finished or a stop has already been asked for.
    DurdurBtn->setEnabled(!bitti && !m_akis.durduruldu());
    if (bitti) m_zaman->stop();
    // While reading, the total carries a "+", as in "Sayfa 3 / 12+", because more pages can still
    // arrive.
    const QString toplam = bitti ? sayi(n) : sayi(n) + QStringLiteral("+");
    // Roll paper has no pages: the preview shows it a strip at a time.
    const QString birim = m_akis.rulo() ? QStringLiteral("Parça") : QStringLiteral("Sayfa");
    SayfaLbl->setText(m_sayfa < 0 ? QStringLiteral("%1 - / %2").arg(birim, toplam)
                                  : QStringLiteral("%1 %2 / %3").arg(birim, sayi(m_sayfa + 1), toplam));
    // The back buttons are off on the first page and while nothing is shown. The forward buttons
    // need a page after the current one: on index 4 of 5 pages, 4 + 1 < 5 is false, so both go
    // off.
    IlkBtn->setEnabled(m_sayfa > 0);
    OncekiBtn->setEnabled(m_sayfa > 0);
    SonrakiBtn->setEnabled(m_sayfa + 1 < n);
    SonBtn->setEnabled(m_sayfa + 1 < n);
    // Printing and PDF can be started from the buttons only after the stream has finished with at
    // least one page.
    YazdirBtn->setEnabled(bitti && n > 0);
    PdfBtn->setEnabled(bitti && n > 0);
    // When there is an error and no page at all, the page area shows the error text instead of the
    // waiting message.
    if (bitti && n == 0 && !hata.isEmpty()) Sayfa->setText(durum);
    if (bitti && !hata.isEmpty() && !m_hataGosterildi) {
        // A database error (the server stopped, the connection lost) reaches
        // the cashier in the general error window, as everywhere else; a
        // preview with no page to show then closes by itself, one with the
        // pages read so far stays open on them.
        m_hataGosterildi = true;
        // singleShot(0) defers the error window and a possible reject() until the current signal
        // handler or timer tick has returned. m_hataGosterildi makes this happen once, and bos is
        // captured at this moment.
        QTimer::singleShot(0, this, [this, hata, bos = n == 0] {
            Uygulama::hataGoster(hata);
            if (bos) reject();
        });
    }
}

// Clamps i into 0..n-1 (7 with 5 pages becomes 4). It does nothing when that page is already
// shown, and it scrolls a newly drawn page back to its top.
void RaporOnizleme::sayfaGoster(int i)
{
    const int n = m_akis.sayfaSayisi();
    if (n == 0) return;
    i = std::clamp(i, 0, n - 1);
    if (i == m_sayfa) return;
    m_sayfa = i;
    ciz();
    m_alan->verticalScrollBar()->setValue(0);
    durumGuncelle();
}

// The width is the viewport minus 24 px of margin, at least 200 px. For roll paper it is capped at
// 6 px per mm of paper width, so 80 mm paper is drawn at most 480 px wide however wide the window
// is.
int RaporOnizleme::cizimGenisligi() const
{
    // A page as wide as the window allows; a strip of roll paper about as
    // large as it prints (6 px a mm).
    const int pencere = std::max(200, m_alan->viewport()->width() - 24);
    const SayfaDuzeni& s = m_akis.sayfa();
    return s.rulo() ? std::min(pencere, qRound(s.genislik * 6)) : pencere;
}

void RaporOnizleme::ciz()
{
    if (m_sayfa < 0) return;
    const SayfaDuzeni& s = m_akis.sayfa();
    // A strip's height is seritYuksekligi, plus the top margin on the first strip and the bottom
    // margin on the last strip once reading has finished. For example, at 480 px on 80 mm paper (6
    // px/mm), a 50 mm first strip with a 5 mm top margin gives ceil(55 × 6) = 330 px. The image is
    // always at least 1 px tall.
    if (s.rulo()) {
        // A strip of the roll, about as large as it prints (6 px a mm).
        const int genislik = cizimGenisligi();
        const double pikselMm = genislik / s.genislik;
        const bool ilk = m_sayfa == 0;
        const bool son = m_akis.bitti() && m_sayfa == m_akis.sayfaSayisi() - 1;
        const double boy = m_akis.seritYuksekligi(m_sayfa) + (ilk ? s.ust : 0) + (son ? s.alt : 0);
        QImage img(genislik, std::max(1, int(std::ceil(boy * pikselMm))), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Only the first strip is pushed down by the top margin; the later strips start at their
        // top edge, so consecutive strips join up.
        p.translate(s.sol * pikselMm, ilk ? s.ust * pikselMm : 0);
        m_akis.sayfaCiz(p, m_sayfa, QSizeF(s.yaziGenisligi() * pikselMm, 0));
        p.end();
        Sayfa->setPixmap(QPixmap::fromImage(img));
        m_cizilen = m_sayfa;
        m_cizilenGenislik = genislik;
        return;
    }
    // Landscape swaps the paper's sides, so A4 at 210 × 297 mm is laid out 297 mm wide.
    const double kagitG = s.yatay ? s.yukseklik : s.genislik;
    const double kagitY = s.yatay ? s.genislik : s.yukseklik;
    const int genislik = cizimGenisligi();
    // The same px/mm factor scales the height, so the page keeps its proportions. For example, 600
    // px across 210 mm gives about 2.857 px/mm, and 297 mm becomes int(848.57) = 848 px.
    const double pikselMm = genislik / kagitG;
    QImage img(genislik, int(kagitY * pikselMm), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(s.sol * pikselMm, s.ust * pikselMm);
    // The content area is the text width by the paper height minus the top and bottom margins,
    // converted to pixels.
    m_akis.sayfaCiz(p, m_sayfa, QSizeF(s.yaziGenisligi() * pikselMm, (kagitY - s.ust - s.alt) * pikselMm));
    p.end();
    Sayfa->setPixmap(QPixmap::fromImage(img));
    m_cizilen = m_sayfa;
    // The drawn width is kept so that resizeEvent can tell whether a redraw is worth doing.
    m_cizilenGenislik = genislik;
}

void RaporOnizleme::keyPressEvent(QKeyEvent* e)
{
    // The keys mirror the four navigation buttons. Every other key, Escape included, is left to
    // QDialog.
    switch (e->key()) {
    case Qt::Key_PageDown:
        sayfaGoster(m_sayfa + 1);
        return;
    case Qt::Key_PageUp:
        sayfaGoster(m_sayfa - 1);
        return;
    case Qt::Key_Home:
        sayfaGoster(0);
        return;
    case Qt::Key_End:
        sayfaGoster(m_akis.sayfaSayisi() - 1);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void RaporOnizleme::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // A redraw happens only when the width needed differs from the last drawn width by more than 8
    // px, so small resize steps do not repaint the page each time.
    if (m_sayfa >= 0 && std::abs(cizimGenisligi() - m_cizilenGenislik) > 8) ciz();
}

void RaporOnizleme::done(int r)
{
    // Closing stops the reading; the report object waits for it when freed.
    m_akis.durdur();
    QDialog::done(r);
}

namespace {

// Paints every page with a progress window that can stop it; the window
// keeps answering between pages.
bool ilerlemeyleCiz(QWidget* parent, const RaporAkisi& akis, QPrinter& printer)
{
    // The progress range runs from 0 to the page count, and the callback reports the index of the
    // page being painted.
    QProgressDialog ilerleme(QStringLiteral("Sayfalar gönderiliyor.."), QStringLiteral("Vazgeç"), 0,
                             akis.sayfaSayisi(), parent);
    ilerleme.setWindowTitle(QStringLiteral("Yazdırılıyor"));
    ilerleme.setWindowModality(Qt::WindowModal);
    // The window appears only when painting takes longer than 500 ms.
    ilerleme.setMinimumDuration(500);
    // processEvents keeps the window responsive and lets "Vazgeç" be clicked between pages. The
    // callback returns false once it has been clicked.
    return akis.ciz(printer, [&ilerleme](int i) {
        ilerleme.setValue(i);
        QApplication::processEvents();
        return !ilerleme.wasCanceled();
    });
}

} // namespace

void RaporOnizleme::yazdir()
{
    // The printer is given the report's page layout before the dialog opens, so the dialog starts
    // on that layout. Cancelling the dialog returns without any message.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_akis.ad());
    printer.setPageLayout(m_akis.sayfa().sayfa());
    QPrintDialog dlg(&printer, this);
    dlg.setWindowTitle(QStringLiteral("Yazdır - %1").arg(m_akis.ad()));
    if (dlg.exec() != QDialog::Accepted) return;
    if (!ilerlemeyleCiz(this, m_akis, printer))
        Mesaj::uyari(this, QStringLiteral("\"%1\" yazıcısına yazdırılamadı..").arg(printer.printerName()));
}

bool RaporOnizleme::pdfYaz(const QString& dosya)
{
    // Output goes to the given file as PDF, with the report's name as the document name. A failure
    // is reported with the file name only, not the full path.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dosya);
    printer.setDocName(m_akis.ad());
    if (ilerlemeyleCiz(this, m_akis, printer)) return true;
    Mesaj::uyari(this, QStringLiteral("PDF dosyası yazılamadı: %1..").arg(QFileInfo(dosya).fileName()));
    return false;
}

void RaporOnizleme::pdf()
{
    // The suggested file name is the report's name plus ".pdf". A cancelled dialog returns an
    // empty name, and then nothing is written.
    const QString dosya = QFileDialog::getSaveFileName(this, QStringLiteral("PDF Olarak Kaydet"),
                                                       m_akis.ad() + QStringLiteral(".pdf"),
                                                       QStringLiteral("PDF dosyası (*.pdf)"));
    if (!dosya.isEmpty()) pdfYaz(dosya);
}
