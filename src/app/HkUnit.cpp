#include "HkUnit.h"

#include "core/AppVersion.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

THkForm::THkForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HkForm"));
    setWindowTitle(QStringLiteral("Kolvex Hakkında"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(400, 285);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void THkForm::mousePressEvent(QMouseEvent*) { accept(); }

void THkForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x0b, 0x4f, 0x8a));
    g.setColorAt(1, QColor(0x12, 0x8a, 0x6e));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 50, width(), 50), Qt::AlignCenter, QStringLiteral("Meltana"));
    f.setPointSize(12);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 100, width(), 30), Qt::AlignCenter, QStringLiteral("Barkodlu Satış Programı"));
    p.drawText(QRect(0, 140, width(), 30), Qt::AlignCenter, AppVersion::labelText());
    f.setPointSize(9);
    p.setFont(f);
    p.drawText(QRect(0, 230, width(), 30), Qt::AlignCenter, QStringLiteral("Kapatmak için tıklayınız veya Esc"));
}
