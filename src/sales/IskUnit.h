#pragma once

#include <QDialog>

class SayiKutusu;
class QPushButton;

// "İskonto": the percentage of a discount on the whole basket. "Tamam" with a
// rate of 0 or less says so and keeps the dialog open; "Vazgeç" leaves the
// rate at 0. Enter acts as "Tamam", Esc as "Vazgeç". A rate above 100 is
// refused: it would make the prices negative and sell at a loss to the till.
class TIskForm : public QDialog
{
    Q_OBJECT
public:
    explicit TIskForm(QWidget* parent = nullptr);

    // The rate in percent; 0 means no discount.
    double oran() const { return m_oran; }

    SayiKutusu* alan() const { return m_alan; }
    QPushButton* tamamBtn() const { return m_tamam; }
    QPushButton* vazgecBtn() const { return m_vazgec; }

    void tamam();
    void vazgec();

protected:
    void showEvent(QShowEvent* e) override;

private:
    SayiKutusu* m_alan;
    QPushButton* m_tamam;
    QPushButton* m_vazgec;
    double m_oran = 0;
};
