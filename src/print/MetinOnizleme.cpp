/*
 * Builds the designer's preview of a thermal receipt: a paper-width chooser above a scroll area
 * that holds a label showing the receipt image. goster() keeps the image and redraws it. ciz()
 * shrinks the image to the viewport's width. An event filter on the viewport calls ciz() on every
 * resize. A change of paper emits kolonDegisti; the widget does not lay the receipt out again
 * itself, so the owner must render for kolon() and nokta() and call goster().
 */
#include "print/MetinOnizleme.h"

#include "print/TermalYazici.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

MetinOnizleme::MetinOnizleme(QWidget* parent) : QWidget(parent)
{
    KolonCb = new QComboBox(this);
    KolonCb->addItem(QStringLiteral("32 kolon (58 mm)"), 32);
    KolonCb->addItem(QStringLiteral("42 kolon (80 mm)"), 42);
    KolonCb->addItem(QStringLiteral("48 kolon (80 mm)"), 48);
    // Index 1 is the 42-column entry, so a new preview starts on 80 mm paper.
    KolonCb->setCurrentIndex(1);
    ResimLbl = new QLabel;
    ResimLbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_alan = new QScrollArea(this);
    m_alan->setWidget(ResimLbl);
    m_alan->setWidgetResizable(true);
    m_alan->setBackgroundRole(QPalette::Dark);
    m_alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter watches the viewport, not the widget, because only the viewport's width tells how
    // much room the picture has.
    m_alan->viewport()->installEventFilter(this);

    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Kağıt:"), this));
    ust->addWidget(KolonCb);
    ust->addStretch(1);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->addLayout(ust);
    ana->addWidget(m_alan, 1);
    connect(KolonCb, &QComboBox::currentIndexChanged, this, &MetinOnizleme::kolonDegisti);
}

int MetinOnizleme::kolon() const
{
    return KolonCb->currentData().toInt();
}

void MetinOnizleme::setKolon(int kolon)
{
    const int i = KolonCb->findData(kolon);
    // A column count that is not one of the three entries leaves the current choice unchanged.
    if (i >= 0) KolonCb->setCurrentIndex(i);
}

int MetinOnizleme::nokta() const
{
    return TermalYazici::varsayilanNokta(kolon());
}

void MetinOnizleme::goster(const QImage& resim)
{
    m_resim = resim;
    ciz();
}

bool MetinOnizleme::eventFilter(QObject* o, QEvent* e)
{
    // The picture follows the width the scroll area really has.
    if (o == m_alan->viewport() && e->type() == QEvent::Resize) ciz();
    return QWidget::eventFilter(o, e);
}

void MetinOnizleme::ciz()
{
    if (m_resim.isNull()) {
        ResimLbl->clear();
        return;
    }
    // The whole paper width in view: a wide paper is shown smaller.
    const int yer = m_alan->viewport()->width() - 4;
    QPixmap p = QPixmap::fromImage(m_resim);
    // The picture is only ever shrunk, never enlarged. The check yer > 100 keeps a viewport that
    // is not yet laid out from shrinking it to nothing. For example, a 576-dot image in a 404-wide
    // viewport gives yer 400 and a picture 400 wide.
    if (yer > 100 && p.width() > yer) p = p.scaledToWidth(yer, Qt::SmoothTransformation);
    ResimLbl->setPixmap(p);
}
