/*
 * A tabbed panel of quick-sale buttons, one page per group and a grid of kButonSayisi buttons on
 * each page. ButonlariYukle fills the captions from BUTON and leaves undefined buttons grey with a
 * numbered caption. resizeEvent chooses two or four columns, and yerlestir rebuilds every grid
 * only when that count changes. A press looks up the button's barcode and, if the sale can be
 * edited, hands it to the sales window's barcode entry on the next turn of the event loop, as if
 * it had been scanned.
 */
#include "sales/HizliSatisPaneli.h"

#include "data/DbError.h"
#include "data/DmUnit.h"
#include "sales/HizliButonlar.h"
#include "sales/SatisEkrani.h"
#include "sales/SatisIslemi.h"
#include "ui/Mesaj.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A quick-sale button whose caption wraps within the button and ends with
// "…" when it needs more lines than the button holds, so that a long
// product name never widens the panel.
class HizliButon : public QPushButton
{
public:
    using QPushButton::QPushButton;

    // A small fixed hint lets the grid decide the size instead of the caption; the wrapping in
    // paintEvent keeps long names inside.
    QSize sizeHint() const override { return {60, 40}; }
    QSize minimumSizeHint() const override { return {40, 34}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        // The style draws the frame and the pressed state without text, and the wrapped caption is
        // drawn over it.
        o.text.clear();
        p.drawControl(QStyle::CE_PushButton, o);
        // The 4 px at the sides and 3 px at the top and bottom keep the text off the frame.
        const QRect r = rect().adjusted(4, 3, -4, -3);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter, satirlar(r));
    }

private:
    // The caption broken into the lines that fit the rectangle.
    QString satirlar(const QRect& r) const
    {
        const QFontMetrics fm(font());
        // There is at least one line even when the rectangle is shorter than one; for example, 28
        // px of height with an 18 px line spacing gives 1.
        const int enCok = std::max(1, r.height() / fm.lineSpacing());
        QTextLayout tl(text(), font());
        QTextOption secenek;
        secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(secenek);
        QStringList sonuc;
        tl.beginLayout();
        for (;;) {
            QTextLine l = tl.createLine();
            if (!l.isValid()) break;
            l.setLineWidth(r.width());
            if (sonuc.size() == enCok - 1) {
                // The last line that fits takes the rest of the caption, cut.
                sonuc << fm.elidedText(text().mid(l.textStart()).simplified(), Qt::ElideRight, r.width());
                break;
            }
            // Spaces at a wrap point are trimmed, so each centred line sits on its words.
            sonuc << text().mid(l.textStart(), l.textLength()).trimmed();
        }
        tl.endLayout();
        return sonuc.join(QLatin1Char('\n'));
    }
};

} // namespace

HizliSatisPaneli::HizliSatisPaneli(TDM& dm, SatisEkrani& satis, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_satis(satis)
{
    setObjectName(QStringLiteral("HizliSatisPaneli"));
    m_sayfalar = new QTabWidget;
    // Neither the tabs nor the buttons take focus, so the barcode line keeps it while the panel is
    // used.
    m_sayfalar->setFocusPolicy(Qt::NoFocus);
    // The three page tabs share the panel's width without scroll arrows.
    m_sayfalar->setUsesScrollButtons(false);
    m_sayfalar->tabBar()->setExpanding(true);
    m_sayfalar->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; min-width: 40px; }"));
    const QStringList sayfaAdlari = {QStringLiteral("Grup1"), QStringLiteral("Grup 2"),
                                     QStringLiteral("Grup 3")};
    for (int g = 0; g < HizliButonlar::kGrupSayisi; ++g) {
        auto* kutu = new QGroupBox(QStringLiteral("Hızlı Satış - Grup %1").arg(g + 1));
        auto* izgara = new QGridLayout(kutu);
        izgara->setSpacing(2);
        izgara->setContentsMargins(2, 2, 2, 2);
        for (int n = 0; n < HizliButonlar::kButonSayisi; ++n) {
            auto* b = new HizliButon;
            b->setObjectName(QStringLiteral("Buton_%1_%2").arg(g + 1).arg(n + 1));
            b->setFocusPolicy(Qt::NoFocus);
            // The Ignored horizontal policy lets columns shrink below the caption width; the
            // panel's width limits set below decide instead.
            b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
            // g and n are captured as 0-based indexes, and the handler gets the 1-based group and
            // number that BUTON uses.
            connect(b, &QPushButton::clicked, this, [this, g, n] { butonaBasildi(g + 1, n + 1); });
            m_butonlar[g][n] = b;
        }
        m_izgaralar[g] = izgara;
        auto* sayfa = new QWidget;
        auto* sl = new QVBoxLayout(sayfa);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->addWidget(kutu);
        m_sayfalar->addTab(sayfa, sayfaAdlari[g]);
    }
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_sayfalar);
    setMinimumWidth(kEnDar);
    setMaximumWidth(kEnGenis);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Two columns are used until the first resize.
    yerlestir(2);
    ButonlariYukle();
}

void HizliSatisPaneli::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A width of kDortSutun or more gives four columns.
    yerlestir(e->size().width() >= kDortSutun ? 4 : 2);
}

void HizliSatisPaneli::yerlestir(int sutun)
{
    // Repeated resizes at the same column count do no work.
    if (sutun == m_sutun) return;
    m_sutun = sutun;
    // Rows round up: 20 buttons in 2 columns take 10 rows, and in 4 columns 5 rows.
    const int satir = (HizliButonlar::kButonSayisi + sutun - 1) / sutun;
    for (int g = 0; g < HizliButonlar::kGrupSayisi; ++g) {
        QGridLayout* iz = m_izgaralar[g];
        for (int n = 0; n < HizliButonlar::kButonSayisi; ++n)
            iz->removeWidget(m_butonlar[g][n]);
        for (int n = 0; n < HizliButonlar::kButonSayisi; ++n)
            iz->addWidget(m_butonlar[g][n], n / sutun, n % sutun);
        // Stretch is set for the first ten rows and columns, enough for the 10 rows of the
        // two-column layout, so rows left from the other layout get no space.
        for (int i = 0; i < 10; ++i) {
            iz->setRowStretch(i, i < satir ? 1 : 0);
            iz->setColumnStretch(i, i < sutun ? 1 : 0);
        }
    }
}

QPushButton* HizliSatisPaneli::buton(int grup, int no) const
{
    // Takes the 1-based group and number used in BUTON; anything outside 1..3 and 1..20 gives
    // null, which ButonlariYukle skips.
    if (grup < 1 || grup > 3 || no < 1 || no > 20) return nullptr;
    return m_butonlar[grup - 1][no - 1];
}

void HizliSatisPaneli::ButonlariYukle()
{
    // Every button is first reset to its grey numbered caption, so a button cleared since the last
    // load loses its old name.
    for (int g = 0; g < 3; ++g)
        for (int n = 0; n < 20; ++n) {
            m_butonlar[g][n]->setText(HizliButonlar::baslik(nullptr, n + 1));
            m_butonlar[g][n]->setToolTip(QString());
            m_butonlar[g][n]->setStyleSheet(QStringLiteral("color: grey;"));
        }
    // With no open connection, the panel keeps only the numbered captions.
    if (!m_dm.isOpen()) return;
    QVector<HizliButonlar::Buton> hepsi;
    try {
        hepsi = HizliButonlar(m_dm.connection()).hepsi();
    } catch (const db::DbError&) {
        return; // the captions stay as numbers; a press reports what is wrong
    }
    for (const HizliButonlar::Buton& b : hepsi) {
        QPushButton* w = buton(b.grup, b.no);
        if (!w || !b.tanimli()) continue;
        w->setText(HizliButonlar::baslik(&b, b.no));
        w->setToolTip(b.aciklama);
        w->setStyleSheet(QStringLiteral("color: black;"));
    }
    // After each load the first group's page is shown.
    m_sayfalar->setCurrentIndex(0);
}

void HizliSatisPaneli::butonaBasildi(int grup, int no)
{
    // When the sale cannot be edited, a press does nothing and shows no message.
    if (!m_satis.satis().duzenlenebilir()) return;
    QString barkod;
    try {
        barkod = HizliButonlar(m_dm.connection()).barkod(grup, no);
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        m_satis.odakla();
        return;
    }
    if (barkod.isEmpty()) {
        Mesaj::bilgi(this, QStringLiteral("Buton Tanımı Yapılmamış.."));
        m_satis.odakla();
        return;
    }
    // Focus goes back to the sales window before the entry is processed.
    m_satis.odakla();
    // The entry is handled once the press itself has been dealt with.
    QTimer::singleShot(0, &m_satis, [s = &m_satis, barkod] {
        s->barkodGir(barkod);
        s->odakla();
    });
}
