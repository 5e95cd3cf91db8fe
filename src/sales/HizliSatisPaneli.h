#pragma once

#include <QWidget>

class QGridLayout;
class QPushButton;
class QTabWidget;
class SatisEkrani;
class TDM;

// The quick-sale buttons of the sales window: three pages ("Grup1",
// "Grup 2", "Grup 3") of twenty buttons. A press feeds the button's barcode
// to the barcode line as if it had been typed and Enter pressed.
//
// The panel keeps a bounded width (kEnDar to kEnGenis) so that the sales
// window fits a 1024-pixel screen: narrower than kDortSutun it lays the
// twenty buttons out in two columns of ten, wider in four columns of five.
// A caption wraps on two lines and is cut with "…" when longer.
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
    // Buttons side by side in a row of a page (2 or 4).
    int sutunSayisi() const { return m_sutun; }

    static constexpr int kEnDar = 180;
    static constexpr int kDortSutun = 300;
    static constexpr int kEnGenis = 340;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void yerlestir(int sutun);

    TDM& m_dm;
    SatisEkrani& m_satis;
    QTabWidget* m_sayfalar = nullptr;
    QPushButton* m_butonlar[3][20] = {};
    QGridLayout* m_izgaralar[3] = {};
    int m_sutun = 0;
};
