#pragma once

#include <QLineEdit>

#include <optional>

// A money entry of the payment dialogs: takes an amount typed the Turkish
// way ("1.234,50", "50"), shows it as "1.234,50" once the focus leaves, and
// selects its text when entered so that typing replaces it. An empty entry
// is 0.
class TutarKutusu : public QLineEdit
{
    Q_OBJECT
public:
    explicit TutarKutusu(QWidget* parent = nullptr);

    // The amount typed; nothing when the text is not an amount.
    std::optional<double> tutar() const;
    // The amount, 0 when the text is empty or not an amount.
    double deger() const { return tutar().value_or(0); }
    void setDeger(double deger);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};
