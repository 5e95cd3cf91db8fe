#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class SayiKutusu;

// "Tahsilat": the change screen of a cash sale. Shows the sale total, takes
// the amount tendered and shows the change. It only closes (no cancel): the
// cash sale goes on whichever way it is closed.
//
// The amount tendered and the change that the receipt prints (TAHSILAT and
// PARAUSTU) start at 0 and follow every positive amount typed; clearing the
// entry or typing 0 shows no change but keeps the last figures for the
// receipt. A tendered amount below the total shows the shortfall as a
// positive figure.
class TParaUstuForm : public QDialog
{
    Q_OBJECT
public:
    explicit TParaUstuForm(double satisTutari, QWidget* parent = nullptr);

    double tahsilat() const { return m_tahsilat; }
    double paraUstu() const { return m_paraUstu; }

    QLabel* AdvSmoothLedLabel1 = nullptr;  // sale total
    SayiKutusu* cxCurrencyEdit1 = nullptr; // amount tendered
    QLabel* AdvSmoothLedLabel2 = nullptr;  // change
    QPushButton* TamamBtn = nullptr;

private:
    void tutarDegisti();

    double m_satisTutari;
    double m_tahsilat = 0;
    double m_paraUstu = 0;
};
