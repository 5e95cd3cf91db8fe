#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The program's drawn pictures (login, about and backup windows) share one
// look: the blue-green background and "Meltana" over a line of text. Drawn,
// so the program needs no image files beside it.
namespace Afis {

void zemin(QPainter& p, const QRect& alan);
// "Meltana" in bold in baslikAlani, the text below in altAlani, white.
void yazi(QPainter& p, const QRect& baslikAlani, int punto, const QRect& altAlani, const QString& alt, int altPunto,
          Qt::Alignment hiza);

} // namespace Afis
