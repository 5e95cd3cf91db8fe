/*
 * Shows a frameless about box of fixed size 400×285, centred on the primary screen and drawn
 * wholly in paintEvent. Any mouse press on it accepts it.
 */
#include "HkUnit.h"

#include "core/AppVersion.h"
#include "ui/Afis.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

THkForm::THkForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HkForm"));
    setWindowTitle(QStringLiteral("Kolvex Hakkında"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(400, 285);
    // Moves the box so that its centre falls on the centre of the screen's usable area; with no
    // primary screen it stays where the system puts it.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void THkForm::mousePressEvent(QMouseEvent*) { accept(); }

void THkForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Each text line is drawn in a full-width band at a fixed height within the 285-pixel box.
    Afis::zemin(p, rect());
    Afis::yazi(p, QRect(0, 50, width(), 50), 22, QRect(0, 100, width(), 30), QStringLiteral("Barkodlu Satış Programı"),
               12, Qt::AlignCenter);
    QFont f = font();
    f.setPointSize(12);
    p.setFont(f);
    p.drawText(QRect(0, 140, width(), 30), Qt::AlignCenter, AppVersion::labelText());
    f.setPointSize(9);
    p.setFont(f);
    p.drawText(QRect(0, 230, width(), 30), Qt::AlignCenter, QStringLiteral("Kapatmak için tıklayınız veya Esc"));
}
