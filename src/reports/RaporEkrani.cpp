/*
 * Builds the widgets the report windows reuse, plus one layout that places them. Each factory
 * parents its widget to the given parent. yerlestir installs the top layout on the window, so it
 * is called once, after the panel, grid and footer exist. aralikKullanilir turns a
 * RaporTarihi::Aralik into a yes or no, and tells the user when it is no.
 */
#include "RaporEkrani.h"

#include "ui/Mesaj.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace RaporEkrani {

QLabel* baslik(const QString& metin, QWidget* parent)
{
    auto* l = new QLabel(metin, parent);
    l->setObjectName(QStringLiteral("BaslikLbl"));
    QFont f = l->font();
    f.setPointSize(14);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #0b4f8a;"));
    return l;
}

// The grid takes all spare height (stretch 1) and the footer sits flush under it with zero
// spacing. The right column likewise takes all spare width beside the fixed-width panel.
void yerlestir(QWidget* pencere, const QString& baslikMetni, QWidget* yan, QWidget* grid, QWidget* alt)
{
    auto* sag = new QVBoxLayout;
    sag->setSpacing(0);
    sag->addWidget(grid, 1);
    sag->addWidget(alt);
    auto* govde = new QHBoxLayout;
    govde->addWidget(yan);
    govde->addLayout(sag, 1);
    auto* lay = new QVBoxLayout(pencere);
    lay->addWidget(baslik(baslikMetni, pencere));
    lay->addLayout(govde, 1);
}

QGroupBox* solPanel(const QString& baslik, QWidget* parent)
{
    auto* g = new QGroupBox(baslik, parent);
    g->setObjectName(QStringLiteral("SolPanel"));
    g->setFixedWidth(200);
    return g;
}

QLineEdit* tarihAlani(const QString& ad, const QString& metin, QWidget* parent)
{
    auto* e = new QLineEdit(metin, parent);
    e->setObjectName(ad);
    e->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    // 19 characters leave room for a time after the 10-character date, which the date check
    // allows.
    e->setMaxLength(19);
    return e;
}

QPushButton* dugme(const QString& metin, QWidget* parent)
{
    auto* b = new QPushButton(metin, parent);
    // Not auto-default, so a focused button does not become the dialog's default button for Enter.
    b->setAutoDefault(false);
    b->setMinimumHeight(32);
    return b;
}

QTableView* grid(QWidget* parent)
{
    auto* g = new QTableView(parent);
    g->setObjectName(QStringLiteral("Grid"));
    // Read-only, with single whole-row selection; the last column takes the remaining width.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

bool aralikKullanilir(QWidget* parent, const RaporTarihi::Aralik& a, const QString& bosMesaj)
{
    // An empty field is reported before an invalid one, in the same order that RaporTarihi::oku
    // checks them.
    if (a.durum == RaporTarihi::Durum::Bos) {
        Mesaj::bilgi(parent, bosMesaj);
        return false;
    }
    if (a.durum == RaporTarihi::Durum::Gecersiz) {
        Mesaj::uyari(parent, QStringLiteral("Geçersiz Tarih Aralığı.."));
        return false;
    }
    return true;
}

} // namespace RaporEkrani
