/*
 * Shows the VAT breakdown in a grid: a header row, one row per rate with its base and VAT labels,
 * then the sales total and VAT total spanning two columns. goster() rebuilds the rate rows through
 * satirlariKur() when the totals' rates differ from those shown, then rewrites only the labels
 * whose figure changed, remembered in m_gosterilen and the two total fields. Every value label
 * keeps its full-size font in the "tamYazi" property and sends its resize events to the panel,
 * whose eventFilter() calls sigdir() to shrink the font until the text fits.
 */
#include "KdvPaneli.h"

#include <QGridLayout>
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <limits>

namespace {

QLabel* degerEtiketi(const QString& ad, QWidget* parent)
{
    auto* l = new QLabel(SaleBasket::Totals::labelText(0), parent);
    l->setObjectName(ad);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // The room a figure asks for when there is room; the least the window
    // gives it is the width of a small figure (an explicit minimum, so that a
    // large figure does not raise the window's minimum), and a figure wider
    // than its room takes a smaller face (KdvPaneli::sigdir).
    l->setMinimumWidth(QFontMetrics(f).horizontalAdvance(SaleBasket::Totals::labelText(999.99)));
    // sigdir() always starts from this stored font, so a label returns to full size when its
    // figure becomes short again.
    l->setProperty("tamYazi", f);
    // The panel is the filter; eventFilter() refits the label on each of its resizes.
    l->installEventFilter(parent);
    return l;
}

QLabel* baslik(const QString& metin, QWidget* parent, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(metin, parent);
    l->setAlignment(hiza);
    return l;
}

} // namespace

KdvPaneli::KdvPaneli(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("KdvPanel"));
    m_izgara = new QGridLayout(this);
    m_izgara->setVerticalSpacing(2);
    m_izgara->setContentsMargins(6, 4, 6, 4);
    m_izgara->addWidget(baslik(QStringLiteral("Matrah"), this, Qt::AlignRight), 0, 1);
    m_izgara->addWidget(baslik(QStringLiteral("Kdv"), this, Qt::AlignRight), 0, 2);
    m_satisBaslik = baslik(QStringLiteral(" Satış Toplam"), this);
    m_kdvBaslik = baslik(QStringLiteral(" Kdv Tutarı"), this);
    m_satisToplam = degerEtiketi(QStringLiteral("SatisToplamLbl"), this);
    m_kdvToplam = degerEtiketi(QStringLiteral("KdvToplamLbl"), this);
    satirlariKur(QList<int>(SaleBasket::vatRates.begin(), SaleBasket::vatRates.end()));
}

void KdvPaneli::satirlariKur(const QList<int>& oranlar)
{
    // Only the rate rows are deleted; the total captions and labels are kept and placed again
    // below the new rate rows.
    qDeleteAll(m_oranSatirlari);
    m_oranSatirlari.clear();
    m_matrah.clear();
    m_kdv.clear();
    m_oranlar = oranlar;
    int satir = 1;
    for (int oran : oranlar) {
        auto* ad = baslik(SaleBasket::vatCaption(oran), this);
        ad->setToolTip(SaleBasket::baseCaption(oran).trimmed());
        auto* matrah = degerEtiketi(QStringLiteral("Kdv%1MatrahLbl").arg(oran), this);
        auto* kdv = degerEtiketi(QStringLiteral("Kdv%1Lbl").arg(oran), this);
        m_izgara->addWidget(ad, satir, 0);
        m_izgara->addWidget(matrah, satir, 1);
        m_izgara->addWidget(kdv, satir, 2);
        m_oranSatirlari << ad << matrah << kdv;
        m_matrah << matrah;
        m_kdv << kdv;
        ++satir;
    }
    // The totals follow the last rate row: with three rates they sit in rows 4 and 5, since the
    // header is row 0.
    m_izgara->addWidget(m_satisBaslik, satir, 0);
    m_izgara->addWidget(m_satisToplam, satir, 1, 1, 2);
    ++satir;
    m_izgara->addWidget(m_kdvBaslik, satir, 0);
    m_izgara->addWidget(m_kdvToplam, satir, 1, 1, 2);
}

void KdvPaneli::goster(const SaleBasket::Totals& t)
{
    const QList<int> oranlar = t.rates();
    // A new set of rates has fresh labels, so the remembered figures are dropped and every new
    // label gets written.
    if (oranlar != m_oranlar) {
        satirlariKur(oranlar);
        m_gosterilen.clear();
    }
    // NaN never equals itself: every label of new rows is set once.
    const double bos = std::numeric_limits<double>::quiet_NaN();
    m_gosterilen.resize(m_oranlar.size(), SaleBasket::VatFigure{0, bos, bos});
    for (qsizetype i = 0; i < m_oranlar.size(); ++i) {
        const int oran = m_oranlar.at(i);
        // A rate with no figure in the totals shows a zero base and zero VAT.
        const SaleBasket::VatFigure* f = t.figure(oran);
        const SaleBasket::VatFigure simdi{oran, f ? f->base : 0.0, f ? f->vat : 0.0};
        SaleBasket::VatFigure& once = m_gosterilen[i];
        if (!(simdi.base == once.base)) yaz(m_matrah.at(i), t.baseText(oran));
        // A VAT-inclusive amount at rate 0 holds no VAT.
        if (!(simdi.vat == once.vat))
            yaz(m_kdv.at(i), oran == 0 ? SaleBasket::Totals::labelText(0) : t.vatText(oran));
        once = simdi;
    }
    // The remembered totals start at -1, so the first call writes both labels for any non-negative
    // total.
    if (!(t.salesTotal == m_gosterilenSatis)) yaz(m_satisToplam, t.salesTotalText());
    if (!(t.vatTotal == m_gosterilenKdv)) yaz(m_kdvToplam, t.vatTotalText());
    m_gosterilenSatis = t.salesTotal;
    m_gosterilenKdv = t.vatTotal;
}

void KdvPaneli::yaz(QLabel* l, const QString& metin)
{
    l->setText(metin);
    sigdir(l);
}

void KdvPaneli::sigdir(QLabel* l)
{
    // The minimum width is the floor, so a label not yet laid out still measures against the small
    // sample figure's width.
    const int alan = std::max(l->contentsRect().width(), l->minimumWidth());
    QFont f = l->property("tamYazi").value<QFont>();
    // The face shrinks half a point at a time until the text fits or the size reaches 6: from 9
    // points it tries 8.5, 8 and so on, and stops at 6 even if the text is still too wide.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(l->text()) > alan)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    // The font is set only when it changed, so a refresh whose figure still fits leaves the
    // label's font alone.
    if (f != l->font()) l->setFont(f);
}

bool KdvPaneli::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Resize)
        if (auto* l = qobject_cast<QLabel*>(o)) sigdir(l);
    // The event is passed on unfiltered, so the label still handles its own resize.
    return QGroupBox::eventFilter(o, e);
}
