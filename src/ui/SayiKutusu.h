#pragma once

#include <QLineEdit>

#include <optional>

// The one entry of the program for a number a person types: quantities,
// prices, discount rates, amounts, VAT rates, stock counts. It reads the text
// through TurkishNumber::read, so "," and "." both serve as the decimal mark
// and an unclear figure ("1.234.5", "1,2,3") is refused with a Turkish reason
// instead of being guessed.
//
//   SayiKutusu* e = new SayiKutusu(this);
//   e->setOndalik(3);                 // shows 0,750 for 0.75
//   e->setAralik(0, 999999);          // optional bounds
//   e->setDeger(0.75);                // shows "0,750"
//   if (auto v = e->denetle()) ...    // the value, or a warning shown and nothing
//
// Typing is limited to digits, "," "." and a sign. On entering, the text is
// selected so that typing replaces it, unless typing has already begun (a
// grid cell opened by a key holds that key); on leaving, a valid figure is
// shown again in the program's format with `ondalik` decimals.
class SayiKutusu : public QLineEdit
{
    Q_OBJECT
public:
    explicit SayiKutusu(QWidget* parent = nullptr);

    // Decimals a value is shown with (0 to 7; 2 at first). With 0 the figure
    // is shown without thousands dots, so that it reads back the same.
    void setOndalik(int ondalik);
    int ondalik() const { return m_ondalik; }

    // Bounds of an acceptable value, both included (none at first).
    void setAralik(double enAz, double enCok);
    // Whether an empty field counts as 0 (payment amounts) or is refused
    // (refused at first).
    void setBosSifir(bool bosSifir) { m_bosSifir = bosSifir; }

    // The value typed; nothing when the text is not an acceptable number.
    std::optional<double> deger() const;
    // The value, or `yoksa` when there is none.
    double degerVeya(double yoksa) const { return deger().value_or(yoksa); }
    // The Turkish reason why the text is not acceptable; empty when it is.
    QString hata() const;

    // Shows `deger` with `ondalik` decimals.
    void setDeger(double deger);
    // Shows a stored value with all its decimals, `ondalik` at least: a
    // price kept as 1.234 shows "1,234" with two price decimals, so that
    // reading the field back never rounds what nobody changed.
    void setDegerTam(double deger);
    // The fewest decimals, `enAz` at least and 7 at most, that show `deger`
    // without rounding it.
    static int ondalikGerekli(double deger, int enAz);

    // The value, or: shows hata() as a warning, selects the text, keeps the
    // focus here and gives nothing. For the "Tamam" of a dialog.
    std::optional<double> denetle();

signals:
    // Each time the text changes; nothing while it is not acceptable.
    void degerDegisti(std::optional<double> deger);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString bicimle(double deger) const;

    int m_ondalik = 2;
    std::optional<double> m_enAz;
    std::optional<double> m_enCok;
    bool m_bosSifir = false;
    // Set by the first key typed after the focus came in.
    bool m_yazildi = false;
};
