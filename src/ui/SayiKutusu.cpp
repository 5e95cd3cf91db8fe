#include "SayiKutusu.h"

#include "core/TurkishNumber.h"
#include "ui/Mesaj.h"

#include <QLocale>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

SayiKutusu::SayiKutusu(QWidget* parent) : QLineEdit(parent)
{
    // Only what a number can hold; the parser decides what the marks mean.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\s*[-+]?[0-9.,]*\\s*$")), this));
    setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::textChanged, this, [this] { emit degerDegisti(deger()); });
    connect(this, &QLineEdit::textEdited, this, [this] { m_yazildi = true; });
}

void SayiKutusu::setOndalik(int ondalik)
{
    m_ondalik = std::clamp(ondalik, 0, 7);
}

void SayiKutusu::setAralik(double enAz, double enCok)
{
    m_enAz = enAz;
    m_enCok = enCok;
}

QString SayiKutusu::hata() const
{
    if (m_bosSifir && text().trimmed().isEmpty()) return {};
    const TurkishNumber::Reading r = TurkishNumber::read(text());
    if (!r.value) return r.error;
    const double v = *r.value;
    if ((m_enAz && v < *m_enAz) || (m_enCok && v > *m_enCok))
        return QStringLiteral("Değer %1 ile %2 arasında olmalıdır..")
            .arg(bicimle(*m_enAz), bicimle(*m_enCok));
    return {};
}

std::optional<double> SayiKutusu::deger() const
{
    if (m_bosSifir && text().trimmed().isEmpty()) return 0.0;
    if (!hata().isEmpty()) return std::nullopt;
    return TurkishNumber::parse(text());
}

QString SayiKutusu::bicimle(double deger) const
{
    if (m_ondalik > 0) return TurkishNumber::fixed(deger, m_ondalik);
    // A lone dot would read back as a decimal mark: no grouping here.
    return TurkishNumber::fixed(deger, 0).remove(QLocale().groupSeparator());
}

void SayiKutusu::setDeger(double deger)
{
    setText(bicimle(deger));
}

int SayiKutusu::ondalikGerekli(double deger, int enAz)
{
    int d = std::clamp(enAz, 0, 7);
    while (d < 7 && TurkishNumber::parse(TurkishNumber::fixed(deger, d)) != deger)
        ++d;
    return d;
}

void SayiKutusu::setDegerTam(double deger)
{
    const int d = ondalikGerekli(deger, m_ondalik);
    if (d == m_ondalik) {
        setDeger(deger);
        return;
    }
    setText(TurkishNumber::fixed(deger, d));
}

std::optional<double> SayiKutusu::denetle()
{
    if (const auto v = deger()) return v;
    Mesaj::uyari(this, hata());
    setFocus();
    selectAll();
    return std::nullopt;
}

void SayiKutusu::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Selected once the focus has settled (a mouse click would otherwise
    // place the cursor over the selection). A key that reached the field
    // before then is the start of what is being typed: a grid opens its
    // cell editor on a key and hands that key on, and selecting it would
    // let the second key replace the first.
    m_yazildi = false;
    QTimer::singleShot(0, this, [this] {
        if (!m_yazildi) selectAll();
    });
}

void SayiKutusu::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (text().trimmed().isEmpty()) return;
    // Shown again in the program's format, unless that would drop digits
    // typed beyond `ondalik` decimals: what was typed is what counts.
    if (const auto v = deger()) {
        const QString bicimli = bicimle(*v);
        if (bicimli != text() && TurkishNumber::parse(bicimli) == v) {
            // Whether the user changed the field stays known (isModified).
            const bool degisti = isModified();
            setText(bicimli);
            setModified(degisti);
        }
    }
}
