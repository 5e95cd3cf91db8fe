/*
 * Keeps one bold, right-aligned label per column under a QTableView, made on first use and stored
 * by column number. yerlestir() lines up each label's right edge with its column's right edge. It
 * runs on every header resize, move or geometry change, on horizontal scrolling, and on this
 * widget's own resize or show.
 */
#include "AltSerit.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

AltSerit::AltSerit(QTableView* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setMinimumHeight(fontMetrics().height() + 8);
    setStyleSheet(QStringLiteral("AltSerit { background: #eef3f8; }"));
    // Without this attribute a plain QWidget subclass does not paint its stylesheet background.
    setAttribute(Qt::WA_StyledBackground, true);
    QHeaderView* h = grid->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this, &AltSerit::yerlestir);
    connect(h, &QHeaderView::sectionMoved, this, &AltSerit::yerlestir);
    connect(h, &QHeaderView::geometriesChanged, this, &AltSerit::yerlestir);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &AltSerit::yerlestir);
}

QLabel* AltSerit::etiket(int sutun)
{
    // The reference puts an empty entry in the hash for a new column, which is filled at once, so
    // each column gets exactly one label.
    QLabel*& l = m_etiketler[sutun];
    if (!l) {
        l = new QLabel(this);
        l->setObjectName(QStringLiteral("AltToplam%1").arg(sutun));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->show();
        yerlestir();
    }
    return l;
}

void AltSerit::setMetin(int sutun, const QString& metin)
{
    etiket(sutun)->setText(metin);
}

QString AltSerit::metin(int sutun) const
{
    // value() reads without inserting, so an unused column gives an empty text.
    const QLabel* l = m_etiketler.value(sutun);
    return l ? l->text() : QString();
}

void AltSerit::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    yerlestir();
}

void AltSerit::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yerlestir();
}

void AltSerit::yerlestir()
{
    QHeaderView* h = m_grid->horizontalHeader();
    // The grid's cells start after its frame and its row numbers.
    const int x0 = m_grid->mapTo(window(), QPoint(m_grid->frameWidth(), 0)).x() -
                   mapTo(window(), QPoint(0, 0)).x() +
                   (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
    for (auto it = m_etiketler.begin(); it != m_etiketler.end(); ++it) {
        const int c = it.key();
        QLabel* l = it.value();
        if (c >= h->count() || h->isSectionHidden(c)) {
            l->hide();
            continue;
        }
        int w = h->sectionSize(c);
        // A figure wider than its column shows in full, ending at the column's right edge.
        const int need = l->sizeHint().width();
        const int right = x0 + h->sectionViewportPosition(c) + w;
        w = qMax(w, need);
        // Example: a column 90 wide whose text needs 120 gets a label 116 wide, starting 120 left
        // of the column's right edge and reaching into its neighbour; the spare 4 pixels leave a
        // gap.
        l->setGeometry(right - w, 2, w - 4, height() - 4);
        l->show();
    }
}
