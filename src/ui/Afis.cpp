/*
 * Paint helpers for a banner: zemin fills an area with a two-colour diagonal gradient, and yazi
 * draws a fixed bold title over a smaller plain subtitle, both in white.
 */
#include "Afis.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>

namespace Afis {

void zemin(QPainter& p, const QRect& alan)
{
    QLinearGradient g(alan.topLeft(), alan.bottomRight());
    g.setColorAt(0, QColor(0x0b, 0x4f, 0x8a));
    g.setColorAt(1, QColor(0x12, 0x8a, 0x6e));
    p.fillRect(alan, g);
}

void yazi(QPainter& p, const QRect& baslikAlani, int punto, const QRect& altAlani, const QString& alt, int altPunto,
          Qt::Alignment hiza)
{
    p.setPen(Qt::white);
    // Both lines start from the application font, changing only size and weight between them.
    QFont f = QApplication::font();
    f.setPointSize(punto);
    f.setBold(true);
    p.setFont(f);
    p.drawText(baslikAlani, hiza, QStringLiteral("Meltana"));
    f.setPointSize(altPunto);
    f.setBold(false);
    p.setFont(f);
    p.drawText(altAlani, hiza, alt);
}

} // namespace Afis
