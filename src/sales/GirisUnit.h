#pragma once

#include <QDialog>

class SayiKutusu;
class QLabel;
class QPushButton;

// "Giriş Ekranı": one number for the quantity or the price of a basket line.
// The field starts at 0 each time, not at the line's current value. Enter
// acts as "Tamam", Esc as "Vazgeç".
class TGirisForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGirisForm(QWidget* parent = nullptr);

    // The caption of the field ("Miktar", "Fiyat").
    void setEtiket(const QString& metin);
    // Decimals of the field; the figure is shown grouped with exactly that
    // many decimals (",0.000" for 3).
    void setOndalik(int ondalik);

    // The result: the value typed and whether it was confirmed with "Tamam".
    double deger() const { return m_deger; }
    bool onaylandi() const { return m_onay; }

    QLabel* etiket() const { return m_etiket; }
    SayiKutusu* alan() const { return m_alan; }
    QPushButton* tamamBtn() const { return m_tamam; }
    QPushButton* vazgecBtn() const { return m_vazgec; }

    void tamam();
    void vazgec();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* m_etiket;
    SayiKutusu* m_alan;
    QPushButton* m_tamam;
    QPushButton* m_vazgec;
    double m_deger = 0;
    bool m_onay = false;
};
