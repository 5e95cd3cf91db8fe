#pragma once

#include "IadeKaydi.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableWidget;
class SayiKutusu;

// "İADE AL": the lines of a recalled sale with the quantity still returnable
// on each (sold less what earlier returns took back); the cashier types the
// quantity to take back on each line (a weighed line to the gram), never
// more than returnable. The refund is shown as it will be stored and goes
// back the way the money came (IadeKaydi::yolu); for a split sale the cash
// and card parts start in the split's proportions and may be changed within
// what each part paid. "İADE AL" takes the return only when every figure is
// acceptable; otherwise the dialog stays open and says why.
class TIadeForm : public QDialog
{
    Q_OBJECT
public:
    explicit TIadeForm(const IadeKaydi::SatisBilgisi& satis, QWidget* parent = nullptr);

    bool onaylandi() const { return m_onaylandi; }
    IadeKaydi::Yol yol() const { return m_yol; }
    // The lines with a quantity to take back.
    QList<IadeKaydi::Satir> satirlar() const;
    // The refund of the quantities typed, as the posting computes it.
    Money tutar() const;
    Money nakit() const { return m_nakit; }
    Money kart() const { return m_kart; }

    QLabel* BilgiLbl = nullptr;
    QTableWidget* SatirGrid = nullptr;
    QList<SayiKutusu*> MiktarEd; // one a line, in the grid's last column
    QLabel* TutarLbl = nullptr;
    QLabel* YolLbl = nullptr;
    SayiKutusu* NakitEd = nullptr; // split sales only
    SayiKutusu* KartEd = nullptr;  // split sales only
    QPushButton* TumuBtn = nullptr;
    QPushButton* TamamBtn = nullptr;
    QPushButton* VazgecBtn = nullptr;

private:
    void hesapla();
    void tamam();

    IadeKaydi::SatisBilgisi m_satis;
    IadeKaydi::Yol m_yol;
    bool m_onaylandi = false;
    Money m_nakit;
    Money m_kart;
};
