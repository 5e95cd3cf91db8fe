#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;
class SatisEkrani;
class TDM;

// The quick-sale buttons of the sales window: three pages ("Grup1",
// "Grup 2", "Grup 3") of twenty buttons. A press feeds the button's barcode
// to the barcode line as if it had been typed and Enter pressed.
class HizliSatisPaneli : public QWidget
{
    Q_OBJECT
public:
    HizliSatisPaneli(TDM& dm, SatisEkrani& satis, QWidget* parent = nullptr);

    // Fills the captions: "Buton " and the number in grey, the product's
    // name in black for a defined button.
    void ButonlariYukle();
    // What a press of button `no` (1-20) of group `grup` (1-3) does.
    void butonaBasildi(int grup, int no);

    QTabWidget* sayfalar() const { return m_sayfalar; }
    QPushButton* buton(int grup, int no) const;

private:
    TDM& m_dm;
    SatisEkrani& m_satis;
    QTabWidget* m_sayfalar = nullptr;
    QPushButton* m_butonlar[3][20] = {};
};
