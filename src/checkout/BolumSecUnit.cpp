/*
 * A modal chooser that shows one bold button per department, taken from BolumYazicilari::bolumler,
 * and accepts with the clicked department's name. sec wraps it for one-off use and secici hands
 * that call to receipt printing. The buttons sit in ListePnl without a layout. yerlestir places
 * them by hand at construction, on every show and on every resize of the panel, which the event
 * filter catches.
 */
#include "checkout/BolumSecUnit.h"

#include "data/DmUnit.h"
#include "print/BolumYazicilari.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

TBolumSecForm::TBolumSecForm(TDM& dm, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("BÖLÜM SEÇ"));
    setModal(true);
    ListePnl = new QWidget(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(ListePnl);
    resize(320, 380);

    QFont f = font();
    f.setPointSize(16);
    f.setBold(true);
    for (const BolumYazicilari::Bolum& b : BolumYazicilari::bolumler(dm)) {
        auto* btn = new QPushButton(b.ad, ListePnl);
        btn->setFont(f);
        btn->setAutoDefault(false);
        const QString ad = b.ad;
        // The name is captured by value, so each button keeps its own copy however the department
        // list changes later.
        connect(btn, &QPushButton::clicked, this, [this, ad] {
            m_secilen = ad;
            accept();
        });
        m_butonlar << btn;
    }
    ListePnl->installEventFilter(this);
    yerlestir();
}

QString TBolumSecForm::sec(QWidget* parent, TDM& dm)
{
    TBolumSecForm f(dm, parent);
    f.exec();
    return f.secilen();
}

FisYazici::BolumSecici TBolumSecForm::secici(TDM& dm)
{
    // dm is captured by reference, so the TDM must outlive the returned chooser.
    return [&dm](QWidget* parent) { return TBolumSecForm::sec(parent, dm); };
}

void TBolumSecForm::showEvent(QShowEvent* e)
{
    // Cleared before showing, so a chooser closed without a click returns empty rather than an
    // earlier pick.
    m_secilen.clear();
    QDialog::showEvent(e);
    yerlestir();
}

bool TBolumSecForm::eventFilter(QObject* o, QEvent* e)
{
    // The resize is only watched, never consumed; it is passed on to the base filter.
    if (o == ListePnl && e->type() == QEvent::Resize) yerlestir();
    return QDialog::eventFilter(o, e);
}

void TBolumSecForm::yerlestir()
{
    if (m_butonlar.isEmpty()) return;
    // Each button is (list height - 6) / count high, rounded down.
    const int h = (ListePnl->height() - 6) / int(m_butonlar.size());
    const int w = ListePnl->width() - 6;
    for (int i = 0; i < m_butonlar.size(); ++i) {
        QPushButton* b = m_butonlar[i];
        b->setGeometry(3, 3 + i * h, w, h);
        // A long department name gets a smaller font so that it shows whole.
        QFont f = b->font();
        // Starting again from 16 each time lets a name grow back after the panel widens. The font
        // shrinks a point at a time, down to 8 at the least, until the text fits 16 pixels inside
        // the button width.
        f.setPointSize(16);
        while (f.pointSize() > 8 && QFontMetrics(f).horizontalAdvance(b->text()) > w - 16)
            f.setPointSize(f.pointSize() - 1);
        b->setFont(f);
    }
}
