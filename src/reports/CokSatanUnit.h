#pragma once

#include <QDialog>

#include <functional>

class AltSerit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class TDM;

// "Çok Satan Ürünler" (heading "En Çok Satan Ürünler"): the products sold in
// the largest quantities over a date range, as many as asked for, on the
// shared data set StokHarQr. Nothing is listed at opening; the quick ranges
// "Bugün", "7 Gün" and "30 Gün" fill the dates and prepare the list at once.
// Centred on its parent.
class TCokSatanForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCokSatanForm(TDM& dm, QWidget* parent = nullptr);

    QLineEdit* BasTarihEd = nullptr;
    QLineEdit* BitTarihEd = nullptr;
    QSpinBox* SayiEd = nullptr; // "Ürün Sayısı"
    QPushButton* BugunBtn = nullptr;
    QPushButton* YediGunBtn = nullptr;
    QPushButton* OtuzGunBtn = nullptr;
    QPushButton* HazirlaBtn = nullptr;
    QPushButton* KapatBtn = nullptr;
    QTableView* Grid = nullptr;
    AltSerit* Alt = nullptr;
    // Shown while the list is being prepared, with "DURDUR".
    QWidget* HazirlikPnl = nullptr;
    QLabel* HazirlikLbl = nullptr;
    QProgressBar* HazirlikBar = nullptr;
    QPushButton* DurdurBtn = nullptr;

    // The footer as shown ("Ürün Adedi : 10").
    QString adetMetni() const;

    // The list is read on a connection of its own off the window's thread
    // (a year of sales takes seconds); the window shows that it works and
    // answers "DURDUR", which ends the reading in the server and keeps the
    // rows listed before. Returns when the reading has ended.
    void raporuHazirla();
    // Called once the reading has started (tests press "DURDUR" from it).
    void setHazirlikBasladi(std::function<void()> f) { m_hazirlikBasladi = std::move(f); }

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void hizliAralik(int aralik);
    // A count typed below the least is not put back silently: the user is
    // told why the field shows the least again. False when it was too small.
    bool sayiDenetle();

    TDM& m_dm;
    std::function<void()> m_hazirlikBasladi;
    bool m_hazirlaniyor = false;
};
