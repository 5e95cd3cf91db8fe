#include "TutarKutusu.h"

#include "core/TurkishNumber.h"

#include <QRegularExpressionValidator>
#include <QTimer>

TutarKutusu::TutarKutusu(QWidget* parent) : QLineEdit(parent)
{
    // Digits, the thousands dot, one decimal comma and a sign: nothing else
    // can be typed, so a stray letter never reaches the amount.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9.]*,?[0-9]*$")), this));
    setAlignment(Qt::AlignRight);
    setDeger(0);
}

std::optional<double> TutarKutusu::tutar() const
{
    if (text().trimmed().isEmpty()) return 0.0;
    return TurkishNumber::parse(text());
}

void TutarKutusu::setDeger(double deger)
{
    setText(TurkishNumber::amount(deger));
}

void TutarKutusu::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void TutarKutusu::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (const auto t = tutar(); t && !text().isEmpty()) {
        const QString bicimli = TurkishNumber::amount(*t);
        if (bicimli != text()) setText(bicimli);
    }
}
